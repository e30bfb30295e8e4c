// The Light Editor's lighting viewer: drawing the lit sphere and turning the chosen light by drags.
#include "panels/materials/VellLightingViewer.h"

#include "render/VellSceneRenderer.h"
#include "render/gl/LightingPreviewGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/LightX.h"
#include "toolkit/ovEvent.h"
#include "views/LightingViewState.h"

namespace {

constexpr const char* kLightingCameraName = "lighting_cam";

// One viewer paints at a time: a paint that pumps messages must not start another.
bool paintingNow = false;

struct PaintingFlag {
    PaintingFlag() { paintingNow = true; }
    ~PaintingFlag() { paintingNow = false; }
};

} // namespace

VellLightingViewer::VellLightingViewer(const ovRect& bounds, ovWindow* parent, const Hooks& hooks)
    : ovGLWindow(bounds, parent, "", 0, false), hooks_(hooks) {
    resetViewState();
}

VellLightingViewer::~VellLightingViewer() {
    ovGLContextRecord gl;
    glContext(gl);
    if (hooks_.renderer != nullptr && gl.context != nullptr) hooks_.renderer->releaseViewerLists(gl.dc, gl.context);
    view_.reset();
}

Camera* VellLightingViewer::lightingCamera() const {
    SceneX* scene = hooks_.scene ? hooks_.scene() : nullptr;
    if (scene == nullptr) return nullptr;
    return dynamic_cast<Camera*>(scene->findMember(kLightingCameraName));
}

void VellLightingViewer::resetViewState() {
    // The light is not carried over: it may be gone with the scene the reset follows; the editor chooses again.
    view_.reset();
    ovRect client;
    getClientRect(client);
    const int w = client.width(), h = client.height();
    Camera* camera = lightingCamera();
    // "lighting_cam" is a member of the scene and saved with it: a viewer nobody sees leaves it as it is, and the
    // paint that shows the viewer sets it.
    if (camera != nullptr && !isHidden()) camera->setAspect(h != 0 ? static_cast<double>(w) / h : 1.0);
    view_ = std::make_unique<LightingViewState>(camera, ViewportRect(0, w - 1, h - 1, 0));
}

void VellLightingViewer::setLight(LightX* light) {
    if (view_ != nullptr) view_->setLight(light);
}

void VellLightingViewer::matchLight(SceneMember* member) {
    if (view_ == nullptr) return;
    Camera* camera = lightingCamera();
    if (camera == nullptr) return;
    // The scene may have been replaced since the view state was made: its camera is looked up again.
    view_->init(camera, view_->viewport());
    if (!isHidden()) view_->matchLight(member);
}

void VellLightingViewer::aimLikeSceneCamera() {
    matchLight(hooks_.sceneCamera ? hooks_.sceneCamera() : nullptr);
}

void VellLightingViewer::invalidateOnce() {
    invalidate();
}

bool VellLightingViewer::onPaint(ovEvent&) {
    if (isHidden() || paintingNow) return false;
    PaintingFlag flag;
    ++paintCount_;
    SceneX* scene = hooks_.scene ? hooks_.scene() : nullptr;
    Camera* camera = lightingCamera();
    if (scene == nullptr || camera == nullptr || hooks_.renderer == nullptr) return false;
    ovRect client;
    getClientRect(client);
    camera->setAspect(client.height() != 0 ? static_cast<double>(client.width()) / client.height() : 1.0);
    aimLikeSceneCamera();
    ovGLContextRecord gl;
    glContext(gl);
    if (gl.context == nullptr) return false;
    ViewDisplayState state = hooks_.renderer->outputSettings();
    state.viewWidth = client.width();
    state.viewHeight = client.height();
    const LightX* selected = view_ != nullptr ? dynamic_cast<const LightX*>(view_->light()) : nullptr;
    hooks_.renderer->drawLightingViewer(nativeHandle(), gl.dc, gl.context, state, [&](ViewDisplayState& drawn) {
        return glDrawLightingPreview(*scene, drawn, *camera, selected);
    });
    return false;
}

bool VellLightingViewer::onMouseDown(ovEvent& event) {
    if (dragEnabled_ && view_ != nullptr) {
        dragging_ = true;
        view_->beginDrag(event.position.x(), event.position.y());
        captureMouse();
        invalidate();
    }
    return false;
}

bool VellLightingViewer::onMouseMove(ovEvent& event) {
    if (!dragging_ || view_ == nullptr) return false;
    view_->drag(event.position.x(), event.position.y());
    invalidate();
    // With Shift only the viewer follows; the rest catches up at the release.
    if (!event.shift && hooks_.dragStepped) hooks_.dragStepped();
    return false;
}

bool VellLightingViewer::onMouseUp(ovEvent&) {
    if (dragging_ && view_ != nullptr) {
        view_->endDrag();
        invalidate();
    }
    releaseMouse();
    dragging_ = false;
    if (hooks_.dragStepped) hooks_.dragStepped();
    return false;
}
