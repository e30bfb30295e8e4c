// The preview scenes of the swatch thumbnails and the light-direction preview.
#include "document/PreviewScenes.h"

#include "document/DefaultScene.h"
#include "document/MemberCopying.h"
#include "foundation/OutOfMemory.h"
#include "scene/BuiltInScene.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

namespace {

// The clip range and field of view go to the camera of each preview scene through addMainCamera;
// the fit margin is used for the ball swatch alone.
constexpr double kNearClip = 0.1;
constexpr double kFarClip = 30000.0;
constexpr double kFieldOfView = 50.0;
constexpr double kFitMargin = 0.1;

template <class T>
T* made(T* member) {
    // Callers use the result without testing it, so a null has to end here.
    if (member == nullptr) throwOutOfMemory();
    return member;
}

CameraX* addMainCamera(SceneX* scene, const Vector3& target, const Vector3& eye, int projection) {
    auto* camera = made(new CameraX(scene, kMainCameraName));
    camera->setTarget(target);
    camera->setEye(eye);
    // The eye is stored in the camera and also as its node's translation, so the two start out in
    // agreement. Callers change further camera settings after this function returns.
    camera->DAGNode::transform().setTranslate(eye);
    camera->setProjection(projection);
    camera->setFieldOfView(kFieldOfView);
    camera->setClip(kNearClip, kFarClip);
    return camera;
}

// Copies of the source's lights that are visible with their parents; false when there is no source.
bool copyVisibleLights(SceneX* scene, SceneX* lightSource) {
    if (lightSource == nullptr) return false;
    for (int i = 0; i < lightSource->lightCount(); ++i) {
        auto* light = static_cast<LightX*>(lightSource->lightAt(i));
        if (light->isVisibleInherited()) made(new LightX(scene, light->name(), light));
    }
    // True means that there was a source, not that a light was copied. A source whose lights are
    // all hidden gives a scene without lights, and the callers then add no default ones.
    return true;
}

// Moves the object so that the centre of its render box (raised by lift in y) sits at the origin.
void centreOnOrigin(DAGNode* node, double lift) {
    const Bounds3 box = node->localBounds(kVariantRender);
    // A box from y 0 to 40 with a lift of 10 gives a pivot at y 30 and a translation of -30: the
    // point 10 above the centre lands on the origin, and the centre itself at -10.
    const Vector3 pivot((box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2 + lift, (box.zmin + box.zmax) / 2);
    // Pivot and translation use the same point, so a rotation set afterwards turns the object
    // about the origin and does not carry it away.
    node->transform().setPivot(pivot);
    node->transform().setTranslate(Vector3(-pivot.x, -pivot.y, -pivot.z));
}

ObjectP* copyBuiltInObjectP(SceneX* scene, const char* builtInName, const char* name) {
    // The cast gives null both for an unknown name and for a built-in member of another class;
    // callers must test the result.
    auto* source = dynamic_cast<ObjectP*>(findBuiltInMember(builtInName));
    return source != nullptr ? made(new ObjectP(scene, name, source)) : nullptr;
}

} // namespace

SceneX* ballSwatchScene(const char* name, SceneX* lightSource) {
    auto* scene = made(new SceneX(name));
    CameraX* camera = addMainCamera(scene, Vector3(), Vector3(0, 0, 300), Camera::kOrthographic);
    if (!copyVisibleLights(scene, lightSource)) createDefaultLights(scene, true);
    ObjectP* ball = copyBuiltInObjectP(scene, "sphere", "ball");
    made(new MaterialX(scene, "ballMtl"));
    // The material is given by name, so this text must match the one used to create it in the line
    // above.
    if (ball != nullptr) ball->assignMaterial(0, "ballMtl", true);
    // The fit comes last, when the ball is already in the scene to be framed.
    camera->fitToScene(Camera::FitOptions{kFitMargin, false, false}, true);
    return scene;
}

SceneX* directionPreviewScene(const char* name, SceneX* lightSource) {
    constexpr double kOrthoWidth = 125.0;
    constexpr double kArrowLift = 10.0;
    auto* scene = made(new SceneX(name));
    // The width is fixed here, not fitted to the contents as in the ball swatch, so the arrow's
    // size does not alter the framing.
    addMainCamera(scene, Vector3(), Vector3(0, 0, 100), Camera::kOrthographic)->setOrthoWidth(kOrthoWidth);
    if (!copyVisibleLights(scene, lightSource)) {
        auto* ambient = made(new LightX(scene, "Ambient"));
        ambient->setType(LightX::kAmbient);
        ambient->setFalloff(LightX::kNoFalloff);
        ambient->setColor({0.25f, 0.25f, 0.25f, 1.0f});
        ambient->setIntensity(1.0);
        auto* key = made(new LightX(scene, "Light 1"));
        key->setType(LightX::kDirectional);
        key->setFalloff(LightX::kNoFalloff);
        key->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        key->setIntensity(0.8);
        // This is the same turn that the arrow gets below, so the fallback key light and the arrow
        // have equal rotations.
        key->transform().setRotate(Vector3(-90, 0, 0));
    }
    // The group is made before the arrow because the arrow finds its parent by this name. If the
    // built-in icon is missing, the scene is still returned, with the group empty.
    made(new Group(scene, "parent"));
    if (ObjectP* arrow = copyBuiltInObjectP(scene, "directionIcon", "arrow")) {
        arrow->setParentByName("parent");
        centreOnOrigin(arrow, kArrowLift);
        arrow->transform().setRotate(Vector3(-90, 0, 0));
    }
    made(new MaterialX(scene, kDefaultMaterialName))->setKeep(1);
    return scene;
}

SceneX* objectStyleSwatchScene(const char* name, SceneX* lightSource) {
    auto* scene = made(new SceneX(name));
    CameraX* camera =
        addMainCamera(scene, Vector3(2.614763, 3.730833, -3.153439), Vector3(300, 500, 500), Camera::kPerspective);
    // These values are set after addMainCamera and add to or replace what it set up for the shared
    // case.
    camera->setMode(Camera::kOrbit);
    camera->setLensType("5");
    camera->setAspect(0.876712328767123);
    camera->setAperture(35.0);
    camera->setLens(200.0);
    camera->setDistance(288.081814);
    camera->setTumbleLeftRight(42.121212);
    camera->setTumbleUpDown(-22.222222);
    camera->setOrthoWidth(59.354035);
    if (!copyVisibleLights(scene, lightSource)) createDefaultLights(scene, false);
    made(new Group(scene, "parent"));
    if (SceneMember* source = findBuiltInMember("defaultObjXStyleObject")) {
        auto* object = dynamic_cast<DAGNode*>(copyMemberIntoScene(scene, source, kCopyNew, "oStyleObject"));
        if (object != nullptr) {
            // The name was already passed to the copy; setting it again makes the result
            // independent of how the copying chose a name.
            object->rename("oStyleObject");
            centreOnOrigin(object, 0.0);
        }
    }
    made(new MaterialX(scene, kDefaultMaterialName))->setKeep(1);
    return scene;
}
