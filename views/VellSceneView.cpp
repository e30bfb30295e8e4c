// VellSceneView: construction, the camera it looks through, its size and its paint.
#include "views/VellSceneView.h"

#include "animation/VellTrackManager.h"

#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

#include <string>

namespace {

// One scene view paints at a time: a paint reached from inside another (a message box shown while drawing)
// returns at once. Everything runs on the user-interface thread.
bool paintingNow = false;

// Camera names by slot number. Slots count from 1, so slot 4 is entry 3, "|CamFront".
constexpr const char* kSlotCameras[] = {"dflt_cam", "|CamAlt1",  "|CamAlt2", "|CamFront", "|CamBack",
                                        "|CamLeft", "|CamRight", "|CamTop",  "|CamBottom"};
// Must equal the number of names above: setCameraSlot checks against it before indexing.
constexpr int kSlotCount = 9;

// True for the cameras of slots 1 to 3. refreshCameraTools does not limit these to tracking when
// they are orthographic.
bool isUserCamera(const std::string& name) {
    return name == "dflt_cam" || name == "|CamAlt1" || name == "|CamAlt2";
}

ovRect clientOf(const ovWindow& window) {
    ovRect client;
    window.getClientRect(client);
    return client;
}

// A view without height, as during a collapsed layout, answers 1.0 instead of dividing by zero.
double aspectOf(const ovRect& client) {
    const int w = client.width(), h = client.height();
    return h > 0 ? static_cast<double>(w) / h : 1.0;
}

// Clears the flag on each way out of onPaint, early returns included; if it stayed set, no view
// would paint again.
struct PaintingFlag {
    PaintingFlag() { paintingNow = true; }
    ~PaintingFlag() { paintingNow = false; }
};

// While the scene's flag holds the wind it recorded, an editing view shows it at the current frame: the arrow
// along the wind and the speed in the info text, as the flag is simulated in it.
void showRecordedWind(ViewDisplayState& state, const SceneX* scene) {
    const VellTrackManager* tracks = applicationTrackManager();
    // The wind is taken only while the track manager works on the very scene being drawn, so a
    // view of another scene does not show it. It goes into the state passed in, which is the copy
    // made for one paint.
    if (tracks == nullptr || scene == nullptr || tracks->currentScene() != scene) return;
    const VellTrackManager::FlagWindDisplay& wind = tracks->flagWindDisplay();
    if (!wind.recorded) return;
    state.showWindInfo = true;
    state.windSpeed = wind.speed;
    state.windDirection = wind.target;
}

} // namespace

bool VellSceneView::painting() {
    return paintingNow;
}

VellSceneView::VellSceneView(const SceneViewContext& context, const ovRect& bounds, ovWindow* parent, int controlId,
                             const char* cameraName, bool createContextNow)
    : ovGLWindow(bounds, parent, nullptr, controlId, createContextNow), context_(context),
      cameraName_(cameraName ? cameraName : ""), trackSetMode_(context.trackSetMode) {
    SceneX* scene = context_.currentScene();
    DAGNode* camera = scene ? scene->findCamera(cameraName_.c_str()) : nullptr;
    // The manipulator is given the address of displayState_, so that member has to outlive it. The
    // assignment below replaces the contents, not the address. The camera may be null here.
    manipulator_ = std::make_unique<ViewManipulator>(&displayState_, camera, bounds, trackSetMode_);
    manipulator_->setSurroundings(ViewManipulator::Surroundings{context_.scenes, context_.renderer});
    // Copies the renderer's whole state, so it must come before the settings that follow, which
    // would otherwise be overwritten.
    if (context_.renderer) displayState_ = context_.renderer->outputSettings();
    if (camera) displayState_.camera.name = AString::fromCString(cameraName_.c_str());
    displayState_.showSceneAids = true;
    displayState_.isActiveView = false;
    displayState_.useMemberLists = true;
    displayState_.showGrid2D = false;
    displayState_.showMotionPaths = true;
    singleTextBlock_ = false;
    translucentObjects_ = false;
    lineColorScheme_ = kMedium;
    setLineColorScheme(kMedium);
}

// The manipulator goes while the display state it points to still exists. The overlay picture is
// owned by the view and deleted here.
VellSceneView::~VellSceneView() {
    releaseSceneReferences();
    manipulator_.reset();
    delete overlayPicture_;
    overlayPicture_ = nullptr;
    detachContext();
}

// The cast is unchecked: it relies on findCamera answering only Camera nodes.
Camera* VellSceneView::camera() const {
    return static_cast<Camera*>(cameraMember());
}

// The camera is looked up by name at each call instead of being kept as a pointer, so one that has
// left the scene gives null rather than a dangling pointer. Callers must expect null.
DAGNode* VellSceneView::cameraMember() const {
    SceneX* scene = context_.currentScene();
    return scene ? scene->findCamera(cameraName_.c_str()) : nullptr;
}

void VellSceneView::attachCamera(DAGNode* camera, const ovRect& viewport) {
    if (!manipulator_) return;
    // A null camera skips the aspect but is still handed to the manipulator.
    if (camera) static_cast<Camera*>(camera)->setAspect(aspectOf(viewport));
    manipulator_->attach(camera, viewport);
}

void VellSceneView::setCameraName(SceneX* scene, const char* name) {
    const std::string newName = name ? name : "";
    const bool changed = newName != cameraName_;
    // The name is kept even when the scene has no such camera. The user is told, and camera()
    // answers null until a camera of that name exists.
    cameraName_ = newName;
    displayState_.camera.name = AString::fromCString(cameraName_.c_str());
    const ovRect client = clientOf(*this);
    DAGNode* found = scene ? scene->findCamera(cameraName_.c_str()) : nullptr;
    if (!found) {
        context_.tellUser(("Missing Camera: " + cameraName_).c_str());
    } else {
        static_cast<Camera*>(found)->setAspect(aspectOf(client));
        manipulator_->attach(found, client);
    }
    // Setting the same name again keeps a displayed picture; only a different camera ends picture
    // mode.
    if (changed) leavePictureMode();
}

int VellSceneView::setCameraSlot(int slot) {
    displayState_.pixelAspect = 1.0;
    // The main camera's marks are cleared for any slot and set again for slot 1 alone. A slot
    // outside 1..9 thus clears them but keeps the current camera, and is still returned as given.
    showBackgroundPlate_ = showsMainCamera_ = mainCameraView_ = false;
    if (slot >= 1 && slot <= kSlotCount) {
        setCameraName(context_.currentScene(), kSlotCameras[slot - 1]);
        if (slot == 1) {
            showsMainCamera_ = showBackgroundPlate_ = mainCameraView_ = true;
            if (context_.renderer) {
                // The main camera's view frames the renderer's output, not the window, so it takes
                // the frame size and pixel aspect from there.
                const ViewDisplayState& output = context_.renderer->outputSettings();
                displayState_.frameWidth = output.frameWidth;
                displayState_.frameHeight = output.frameHeight;
                displayState_.pixelAspect = output.pixelAspect;
            }
        }
    }
    refreshCameraTools();
    return slot;
}

void VellSceneView::refreshCameraTools() {
    Camera* cam = camera();
    // The tools depend on all four of these, so a view without a strip or shelf keeps its
    // manipulator as it was.
    if (!cam || !manipulator_ || !hasTopMenu_ || !toolShelf_) return;
    if (cam->projection() != Camera::kOrthographic) {
        if (displayState_.isActiveView) {
            toolShelf_->enableTool(VellToolShelf::kToolTumble);
            toolShelf_->enableTool(VellToolShelf::kToolRoll);
        }
        manipulator_->setTrackOnly(false);
    } else if (!isUserCamera(cameraName_)) {
        // Fixed orthographic views such as front or top may only be tracked, as turning them would
        // make their names untrue. An orthographic user camera passes both branches and keeps its
        // present setting.
        manipulator_->setTrackOnly(true);
    }
    toolShelf_->selectTool(toolShelf_->currentTool(), -1, false);
}

void VellSceneView::frameFromClient(const ovRect& client) {
    displayState_.viewWidth = client.width();
    displayState_.viewHeight = client.height();
    // A windowed view of another camera uses its own client size with square pixels. The main
    // camera's view and windowless views take the output's frame: in a 640 by 360 pane with a 1920
    // by 1080 output, viewWidth is 640 but frameWidth 1920. Without a renderer such a view keeps
    // its earlier frame.
    if (nativeHandle() && !isWindowless() && !showsMainCameraName()) {
        displayState_.frameWidth = client.width();
        displayState_.frameHeight = client.height();
        displayState_.pixelAspect = 1.0;
    } else if (context_.renderer) {
        const ViewDisplayState& output = context_.renderer->outputSettings();
        displayState_.frameWidth = output.frameWidth;
        displayState_.frameHeight = output.frameHeight;
        displayState_.pixelAspect = output.pixelAspect;
    }
}

void VellSceneView::setBounds(const ovRect& rect) {
    leavePictureMode();
    // The base call comes before the client rectangle is read, so the camera's aspect and the
    // frame follow the new size.
    ovWindow::setBounds(rect);
    const ovRect client = clientOf(*this);
    DAGNode* cam = cameraMember();
    if (manipulator_) manipulator_->attach(cam, client);
    attachCamera(cam, client);
    frameFromClient(client);
}

void VellSceneView::forgetScene() {
    // Picture mode ends first, so that the redraw at the end is not answered with the old picture.
    setPictureMode(false);
    releaseSceneReferences();
    displayState_.showBackgroundPicture = false;
    if (manipulator_) manipulator_->forgetScene();
    redraw();
}

// Empties the lists and the background picture that could outlast the scene. It is shared by the
// destructor and forgetScene, and can be called again on an already emptied view.
void VellSceneView::releaseSceneReferences() {
    editedObjects_.clear();
    editedProfiles_.clear();
    drawnIndex_.clear();
    displayState_.clearLists();
    displayState_.backgroundPicture.release();
}

// Takes ownership: the former picture is deleted unless the same one is passed again, and null
// removes it. Null over null asks for no redraw, which matters because onPaint passes null at each
// ordinary paint and would otherwise keep causing new ones.
void VellSceneView::setOverlayPicture(ovPicture* picture) {
    const bool bothNull = !picture && !overlayPicture_;
    if (overlayPicture_ != picture) delete overlayPicture_;
    overlayPicture_ = picture;
    if (!bothNull) redraw();
}

void VellSceneView::onToolChanged(bool, bool takeFromShelf, bool) {
    if (takeFromShelf && toolShelf_) {
        currentTool_ = toolShelf_->currentTool();
        currentSubTool_ = toolShelf_->currentSubTool();
    }
}

ViewDisplayState VellSceneView::paintState() {
    // Works on a copy, so what is prepared for one paint, such as the wind or the curve points,
    // does not stay in the view's own state.
    ViewDisplayState copy(displayState_);
    const ovRect client = clientOf(*this);
    if (nativeHandle() && !isWindowless() && !showsMainCameraName()) {
        copy.frameWidth = client.width();
        copy.frameHeight = client.height();
    } else if (context_.renderer) {
        copy.frameWidth = context_.renderer->outputSettings().frameWidth;
        copy.frameHeight = context_.renderer->outputSettings().frameHeight;
    }
    copy.showCurvePoints = translucentObjects_ && toolShelf_ && toolEditsPoints(currentTool_, currentSubTool_);
    if (context_.renderer) {
        // The main camera and views with overlays get the editing look; the others are prepared
        // clean, without the recorded wind.
        if (mainCameraView_ || showOverlays_) {
            context_.renderer->prepareEditViewState(copy, client.width(), client.height());
            showRecordedWind(copy, context_.currentScene());
        } else
            context_.renderer->prepareCleanViewState(copy, client.width(), client.height());
    }
    return copy;
}

bool VellSceneView::onPaint(ovEvent&) {
    if (isHidden()) return false;
    if (pictureMode_) {
        if (overlayPicture_) {
            ovPaintDevice device(this);
            overlayPicture_->draw(device, 0, 0, 0, 0, 0);
        }
        return false;
    }
    // An ordinary paint drops a picture left over from picture mode. This stands after the picture
    // branch, which still needs it.
    setOverlayPicture(nullptr);
    if (paintingNow) return false;
    PaintingFlag flag;
    ViewDisplayState copy = paintState();
    SceneX* scene = context_.currentScene();
    ovGLContextRecord gl;
    glContext(gl);
    // Nothing is drawn without a scene, a renderer and a GL context. paintCount_ therefore counts
    // only paints that reach the renderer.
    if (!scene || !context_.renderer || !gl.context) return false;
    ++paintCount_;
    context_.renderer->drawView(nativeHandle(), gl.dc, gl.context, *scene, copy, false);
    return false;
}

void VellSceneView::resetDisplayState() {
    // The shading mode is the user's choice for this view, so it is saved across the copy of the
    // whole state.
    const int shading = displayState_.shadingMode;
    if (context_.renderer) displayState_ = context_.renderer->outputSettings();
    displayState_.shadingMode = shading;
    bevelSwitches_ = SceneViewBevelSwitches();
    displayState_.camera.name = AString::fromCString(kMainCameraName);
}

void VellSceneView::clearViewOverlays(bool keep) {
    if (keep) return;
    ViewDisplayState& s = displayState_;
    // With both of these off, paintState prepares the clean look instead of the editing one.
    mainCameraView_ = showOverlays_ = false;
    s.showFloor = s.showCheckerboard = false;
    s.showFrameGuides = s.showPath3D = false;
    s.gridActionSafe = s.gridTitleSafe = s.gridLowerThird = s.gridUpperThird = s.grid12Field = s.grid4x3Inside16x9 =
        false;
}
