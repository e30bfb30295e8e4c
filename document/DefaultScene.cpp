// The default scene of a new project and the default light set.
#include "document/DefaultScene.h"

#include "document/StandardViews.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileL.h"
#include "extrude/ProfileLibrary.h"
#include "foundation/OutOfMemory.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <cstring>

namespace {

// One row of the light table. Rows are paired with a scene's lights by position, and the name is
// used only when the lights are created. With rotated false the rotation field is ignored and the
// light keeps the rotation it has.
struct DefaultLight {
    const char* name;
    int type;
    RGBAColor color;
    double intensity;
    bool rotated;
    Vector3 rotation;
    bool visible;
};

constexpr RGBAColor kFillColor{0.39215f, 0.333f, 0.25882f, 1.0f};

// Row order matters: a reduced set takes the first kReducedLightCount rows, so rows 0 to 2 are
// "Ambient", "Light 1" and "Light 2". The last three rows start hidden. If kDefaultLightCount
// grows without a new row here, the table still compiles, but the extra entry has a null name.
const DefaultLight kDefaultLights[kDefaultLightCount] = {
    {"Ambient", LightX::kAmbient, {0.099992f, 0.099992f, 0.099992f, 1.0f}, 1.0, false, {}, true},
    {"Light 1", LightX::kDirectional, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0, true, {-38.1, -42.2, 0}, true},
    {"Light 2", LightX::kDirectional, {1.0f, 0.87f, 0.698f, 1.0f}, 0.8, true, {48.38, 94.154, 0}, true},
    {"Light 3", LightX::kDirectional, {1.0f, 0.71f, 0.63f, 1.0f}, 0.3, true, {10.588, -170, 0}, true},
    {"Light 4", LightX::kDirectional, kFillColor, 0.8, true, {0, 180, 0}, false},
    {"Light 5", LightX::kDirectional, kFillColor, 0.8, true, {0, 180, 0}, false},
    {"Light 6", LightX::kDirectional, kFillColor, 0.8, true, {0, 180, 0}, false},
};

// The cameras besides "dflt_cam", each with its lens preset and standard view.
struct DefaultCamera {
    const char* name;
    int lensPreset;
    int view;
};

constexpr DefaultCamera kDefaultCameras[] = {
    {"profile_cam", kLensOrthographic, kViewFront}, {"lighting_cam", kLensPortrait, kViewLightingCloseUp},
    {"|CamAlt1", kLensNormal, kViewHighRight},      {"|CamAlt2", kLensNormal, kViewHighLeft},
    {"|CamFront", kLensOrthographic, kViewFront},   {"|CamBack", kLensOrthographic, kViewBack},
    {"|CamLeft", kLensOrthographic, kViewLeft},     {"|CamRight", kLensOrthographic, kViewRight},
    {"|CamTop", kLensOrthographic, kViewTop},       {"|CamBottom", kLensOrthographic, kViewBottom},
};

// About 469 units from the origin (the root of 300² + 200² + 300²), well between the near and far
// clip distances below.
constexpr Vector3 kMainCameraEye{300, 200, 300};
constexpr double kMainCameraFieldOfView = 50.0;
constexpr double kNearClip = 0.1;
constexpr double kFarClip = 30000.0;

// Passes a freshly allocated object through, or throws when there is none, so callers can chain a
// call onto the result.
template <class T>
T* made(T* member) {
    if (member == nullptr) throwOutOfMemory();
    return member;
}

void addMainCamera(SceneX* scene) {
    auto* camera = made(new CameraX(scene, kMainCameraName));
    camera->setTarget(Vector3());
    camera->setEye(kMainCameraEye);
    // The eye point goes into the node's translation as well as into the camera, so both must be
    // given the same value.
    camera->DAGNode::transform().setTranslate(kMainCameraEye);
    camera->setProjection(Camera::kPerspective);
    camera->setFieldOfView(kMainCameraFieldOfView);
    camera->setClip(kNearClip, kFarClip);
}

// The style is created and marked keep in every case; the bevel is an extra, and without it the
// style simply has no perimeter or hole profile set here.
void addDefaultStyle(SceneX* scene, bool withBevel) {
    constexpr int kAllParts =
        ObjectXStyle::kFrontPart | ObjectXStyle::kBackPart | ObjectXStyle::kPerimPart | ObjectXStyle::kHolePart;
    auto* style = made(new ObjectXStyle(scene, kDefaultStyleName, kAllParts));
    style->setKeep(1);
    if (!withBevel) return;
    // The bevel is brought into this scene first, because the style is then given only its name.
    // With an empty library the index is -1 and the style stays plain.
    Profile* bevel = ensureLibraryProfile(scene, builtInProfileIndex(kDefaultBevelName));
    if (bevel == nullptr) return;
    style->setPerimProfileByName(bevel->name());
    style->setHoleProfileByName(bevel->name());
}

} // namespace

SceneX* createDefaultScene(const char* name, bool withBevel) {
    auto* scene = made(new SceneX(name));
    addMainCamera(scene);
    for (const DefaultCamera& entry : kDefaultCameras) {
        auto* camera = made(new CameraX(scene, entry.name));
        applyLensPreset(camera, entry.lensPreset);
        applyStandardCameraView(camera, entry.view);
    }
    made(new MaterialX(scene, kDefaultMaterialName))->setKeep(1);
    addDefaultStyle(scene, withBevel);
    createDefaultLights(scene, false);
    return scene;
}

// Works in two passes: all lights are created by name, then set by list position. The scene should
// therefore have no lights beforehand, or the values land on the older ones at the front.
void createDefaultLights(SceneX* scene, bool threeOnly) {
    if (scene == nullptr) return;
    const int count = threeOnly ? kReducedLightCount : kDefaultLightCount;
    for (int i = 0; i < count; ++i) made(new LightX(scene, kDefaultLights[i].name));
    applyDefaultLightSettings(scene, threeOnly);
}

void applyDefaultLightSettings(SceneX* scene, bool threeOnly) {
    if (scene == nullptr) return;
    const int count = threeOnly ? kReducedLightCount : kDefaultLightCount;
    // Names are not compared. A scene with two lights gets rows 0 and 1, so its first light
    // becomes ambient whatever it was before.
    for (int i = 0; i < count && i < scene->lightCount(); ++i) {
        auto* light = static_cast<LightX*>(scene->lightAt(i));
        const DefaultLight& values = kDefaultLights[i];
        light->setType(values.type);
        light->setFalloff(LightX::kNoFalloff);
        light->setColor(values.color);
        light->setIntensity(values.intensity);
        if (values.rotated) light->transform().setRotate(values.rotation);
        light->setVisible(values.visible);
    }
}

// Looks both members up by name, so it also works on a scene that createDefaultScene did not make;
// a missing one is skipped.
void keepDefaults(SceneX* scene) {
    if (scene == nullptr) return;
    if (SceneMember* material = scene->findMaterial(kDefaultMaterialName)) material->setKeep(1);
    if (SceneMember* style = scene->findObjectStyle(kDefaultStyleName)) style->setKeep(1);
}

int builtInProfileIndex(const char* name) {
    const int count = builtInProfileCount();
    // The whole list is searched for the given name before the fallback is tried, so a late exact
    // match wins over an earlier "Bevel, Medium". A null name goes straight to the fallback, and
    // an empty library gives -1.
    for (const char* wanted : {name, kDefaultBevelName}) {
        if (wanted == nullptr) continue;
        for (int i = 0; i < count; ++i)
            if (std::strcmp(builtInProfileName(i), wanted) == 0) return i;
    }
    return -1;
}

// Only the null scene is handled here; the index, including a -1 from builtInProfileIndex, is
// passed on unchecked.
Profile* ensureLibraryProfile(SceneX* scene, int index) {
    if (scene == nullptr) return nullptr;
    return ProfileL::useLibraryEntry(scene, index);
}
