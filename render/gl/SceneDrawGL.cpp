// The one scene draw of the OpenGL road, shared by every pass, offscreen frame and view.
#include "render/gl/SceneDrawGL.h"

#include <vector>

#include "animation/VellTrackManager.h"
#include "extrude/ObjectX.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GLBackgroundPicture.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ObjectDrawOrder.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/SceneDrawHooks.h"
#include "render/gl/SceneObjectPasses.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/MaterialStack.h"
#include "scene/ObjectC.h"
#include "scene/ObjectP.h"
#include "scene/ObjectSettings.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

namespace {

// Draws one scene into the current context between a push and a pop of the attribute groups, so
// the enables and modes set on the way are undone at the end. The order makes the picture:
// background and grids, lights, cluster layout, the object list, display geometry, the object
// passes, then the overlays. The view's extents go into the state first, because the later steps
// receive that state. Aids are reached through a hook table whose empty slots are skipped.
constexpr GLbitfield kAllAttributeGroups = 0xFFFFF;

void storeOrthographicExtents(ViewDisplayState& state, Camera& camera) {
    if (camera.projection() != Camera::kOrthographic) {
        // A perspective view has no fixed rectangle; the zeros replace extents an earlier
        // orthographic draw may have left.
        state.unitsPerPixel = state.viewLeft = state.viewRight = state.viewBottom = state.viewTop = 0.0;
        return;
    }
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The shape comes from the viewport, not from the state's frame size; a viewport of height 0
    // counts as square, which keeps this division defined.
    const double aspect = viewport[3] > 0 ? static_cast<double>(viewport[2]) / viewport[3] : 1.0;
    const double width = camera.orthoWidth();
    const double height = width / aspect;
    const Vector3 at = camera.worldMatrix().translation();
    // With an orthoWidth of 200, a 400 x 200 viewport gives height 100, so a frameHeight of 200
    // gives 0.5 units per pixel. With the camera at x = 10 the view runs from -90 to 110.
    state.unitsPerPixel = state.frameHeight > 0.0 ? height / state.frameHeight : 0.0;
    state.viewLeft = at.x - width / 2;
    state.viewRight = at.x + width / 2;
    state.viewBottom = at.y - height / 2;
    state.viewTop = at.y + height / 2;
}

void disableTexturing() {
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
}

// Flag clusters lay out their members before any member is collected.
void evaluateClusters(SceneX& scene, const ViewDisplayState& state, int variant) {
    auto evaluate = [&](Object* object) {
        // The cast also turns away a null, so a lookup that yields no object is skipped.
        if (dynamic_cast<ObjectC*>(object)) object->evaluateGeometry(variant, nullptr);
    };
    if (state.useMemberLists) {
        for (int i = 0; i < state.drawMembers.count(); ++i) evaluate(scene.findObject(state.drawMembers[i].name()));
        return;
    }
    for (int i = 0; i < scene.objectCount(); ++i) evaluate(scene.objectAt(i));
}

bool usesCartoon(Object& object) {
    DynArray<MaterialStack>& stacks = object.materialStacks(true);
    for (int i = 0; i < stacks.count(); ++i)
        if (stacks[i].usesMaterialStyle(MaterialX::kCartoon)) return true;
    return false;
}

bool parentSelected(Object& object) {
    // A parent that is no scene member counts as not selected.
    auto* parent = dynamic_cast<SceneMember*>(object.parent());
    return parent && parent->isSelected();
}

// A pivot is left out for text-block nulls and top-level objects unless the state asks for all pivots.
bool pivotExcluded(Object& object, const ViewDisplayState& state) {
    if (state.showTextNullAids) return false;
    auto* primitive = dynamic_cast<ObjectP*>(&object);
    // Both tests need an ObjectP, so an object of another class keeps its pivot even at the top
    // level.
    return (primitive && primitive->isTextBlockNull()) || (primitive && object.isTopLevel());
}

// Big crosses at selected nulls, emphasised and marked when their parent is selected; small plain ones at every
// selected object's pivot. In the flat layout the objects lie in their parents' space, so no world matrix.
void drawPivots(SceneX& scene, const ViewDisplayState& state, const std::vector<Object*>& all) {
    const auto cross = sceneDrawHooks().drawPivotCross;
    if (!cross || !state.showSceneAids || GLViewHost::current().timelinePlaying()) return;
    auto draw = [&](Object& object, bool large) {
        const Matrix4 matrix = state.flatLayout ? Matrix4() : object.worldMatrix();
        // Both loops below pass selected objects only, so a big cross comes out thick each time;
        // just the parent's mark varies.
        if (large)
            cross(state, matrix, object.transform().pivot(),
                  AxisCrossStyle{true, object.isSelected(), parentSelected(object)});
        else
            cross(state, matrix, object.transform().pivot(), AxisCrossStyle{});
    };
    if (state.showNullAxes && (!state.profileMode || state.profileOutline)) {
        for (Object* object : all) {
            auto* primitive = dynamic_cast<ObjectP*>(object);
            if (!primitive || !primitive->isNull() || !object->isSelected()) continue;
            // A null directly under the root that groups nothing gets no big cross, though the
            // loop for small ones may still mark it.
            if (object->childCount(false) == 0 && object->parent() == static_cast<DAGNode*>(scene.root())) continue;
            if (pivotExcluded(*object, state)) continue;
            draw(*object, true);
        }
    }
    if (state.showPivotAxes)
        for (Object* object : all)
            if (object->isSelected() && !pivotExcluded(*object, state)) draw(*object, false);
}

void call(SceneDrawHooks::SceneAid aid, SceneX& scene, const ViewDisplayState& state) {
    if (aid) aid(scene, state);
}

} // namespace

// The 2D editor wins over final output: with both set the result is 2. The object passes work out
// their variant by the same rule, so the two must change together, or geometry would be prepared
// for one variant and drawn for another.
int sceneDrawVariant(const ViewDisplayState& state) {
    return state.editor2DMode ? 2 : (state.finalOutput ? 1 : 0);
}

void prepareDisplaySettings(Object& object, SceneX& scene, const ViewDisplayState& state, const Vector3& eye,
                            Object::DisplayGeometrySettings& settings) {
    using Settings = Object::DisplayGeometrySettings;
    // The scene draw hands in the same settings for one object after another, so flags, direction
    // and positions are reset here; otherwise an object would inherit the previous one's requests.
    settings.flags = 0;
    settings.lightDirection = Vector3(0.0, 0.0, 1.0);
    settings.viewMatrix = object.worldMatrix();
    settings.eyePoint = Vector3();
    settings.screenPositions.setCount(0);
    if (objectHasWireMaterial(object, state)) settings.flags |= Settings::kOutlines;
    if (objectIsTransparent(object, state)) {
        settings.flags |= Settings::kDepthOrder;
        settings.eyePoint = eye;
    }
    if (usesCartoon(object)) {
        settings.flags |= Settings::kCartoon;
        // With fewer than two lights the direction stays at the +z set above.
        if (scene.lightCount() >= 2) {
            if (auto* light = dynamic_cast<DAGNode*>(scene.lightAt(1))) {
                Vector3 direction = light->worldMatrix().transformPoint(Vector3(0.0, 0.0, 1.0));
                // A zero vector cannot be normalized and is passed on as it is.
                if (direction.length() != 0.0) direction = Vector3::normalized(direction);
                settings.lightDirection = direction;
            }
        }
    }
}

int drawScene(SceneX& scene, ViewDisplayState& state) {
    auto* camera = dynamic_cast<Camera*>(scene.findCamera(state.camera.name.cString()));
    // This return must stay ahead of the push: leaving between push and pop would keep one entry
    // on the attribute stack for each such draw.
    if (!camera) return -1;
    const SceneDrawHooks& hooks = sceneDrawHooks();
    const int variant = sceneDrawVariant(state);
    glPushAttrib(kAllAttributeGroups);

    storeOrthographicExtents(state, *camera);
    glDisable(GL_BLEND);
    // Without clearBackground neither the frame nor the camera is set up here, and the draw goes
    // on with what the context already holds.
    if (state.clearBackground) {
        glInitFrame(state);
        glSetupCamera(state, *camera);
    }
    // Scaled model matrices change the length of normals, and lighting needs unit length.
    glEnable(GL_NORMALIZE);
    glDisable(GL_LIGHTING);
    glDrawBackgroundPicture(scene, state);
    if (state.showGrid2D) {
        if (!state.profileMode)
            call(hooks.drawOrthoGrid, scene, state);
        else if (hooks.drawOutlineEditGrid)
            hooks.drawOutlineEditGrid(scene, state, *camera);
    }
    // Set again after the background and grid draws, so that the aids start unblended, unlit and
    // untextured whatever those draws left on.
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    disableTexturing();
    if (state.showSceneAids) {
        if (applicationTrackManager()) call(hooks.drawMotionPaths, scene, state);
        call(hooks.drawFloorGrid, scene, state);
        call(hooks.drawDebugPoints, scene, state);
    }
    if (state.showCameraIcon && hooks.drawDefaultCameraIcon) hooks.drawDefaultCameraIcon(scene, state, *camera);

    RGBAColor ambient;
    // OpenGL offers eight lights: the ones past them light nothing and the draw goes on without them, but ambient
    // ones still add to the sum, which every object draw receives.
    static_cast<void>(glApplySceneLights(scene, state));
    const bool ambientPresent = ambientLightSum(scene, ambient);

    evaluateClusters(scene, state, variant);
    // The list is built once and serves geometry, boxes, passes and pivots, so they work on the
    // same objects in the same order. Clusters must be laid out before this call.
    std::vector<Object*> all;
    collectSceneDrawList(scene, state, all);

    // Specular light is added after texturing, so a dark texture does not dim the highlights.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    const Vector3 eye = camera->worldMatrix().translation();
    Object::DisplayGeometrySettings settings;
    // Geometry is requested for the whole list in a loop of its own, so boxes and passes start
    // only after every object has been handled.
    for (Object* object : all) {
        prepareDisplaySettings(*object, scene, state, eye, settings);
        object->displayGeometry(variant, &settings);
    }
    if ((state.showSceneAids || state.showBoundingBoxes) && hooks.drawSelectionBox)
        for (Object* object : all) hooks.drawSelectionBox(*object, state);

    if (state.profileMode) {
        // Outline editing shows the outlines of the first selected extruded object instead of the objects.
        for (Object* object : all) {
            auto* extruded = dynamic_cast<ObjectX*>(object);
            // A selected object that is not extruded, or has no style, does not end the search;
            // the next one is tried.
            if (!object->isSelected() || extruded == nullptr || extruded->style() == nullptr) continue;
            if (hooks.drawEditProfile) {
                hooks.drawEditProfile(scene, state, *object, false);
                hooks.drawEditProfile(scene, state, *object, true);
            }
            // The break stands outside the hook test, so the search ends at the first match even
            // with an empty slot.
            break;
        }
    } else {
        // A null colour says that no ambient light is present; a black sum could not, since an
        // ambient light of intensity 0 gives one too.
        glDrawObjectPasses(all, scene, state, ambientPresent ? &ambient : nullptr);
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);

    drawPivots(scene, state, all);
    if (state.showEditBox && hooks.drawTargetMarker) hooks.drawTargetMarker(state, state.editBoxCenter);
    if (state.showWindInfo) call(hooks.drawWindArrow, scene, state);
    call(hooks.drawLightIcons, scene, state);
    if (state.editor2DMode && state.showEditBox) call(hooks.drawFlatTransformBox, scene, state);
    if (state.showViewBorder) call(hooks.drawViewBorder, scene, state);
    if (state.showFrameGuides || state.showModeBorder) call(hooks.drawOfflineBanner, scene, state);
    if (state.showFrameGuides) call(hooks.drawFrameGuides, scene, state);
    call(hooks.drawPointPathOverlay, scene, state);
    call(hooks.drawColouredPolyline, scene, state);
    call(hooks.drawWarpGuides, scene, state);
    call(hooks.drawRegionMarks, scene, state);
    // The masks come after the other marks so that they cover those outside the picture, and
    // before the info text so that they do not cover it.
    if (state.showFrameGuides || state.opaqueLetterbox) call(hooks.drawLetterboxMasks, scene, state);
    if (state.showSelectionName || state.showViewName || state.showPlayingNotice || state.showWindInfo ||
        !state.titleText.isEmpty())
        call(hooks.drawInfoText, scene, state);

    // Only OpenGL attributes go back; the extents written into the state stay for the caller.
    glPopAttrib();
    return 0;
}
