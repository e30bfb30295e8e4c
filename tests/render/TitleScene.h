// The title of the end-to-end render: the word typed in DejaVu Sans Bold, one extruded object per character
// with a bulging round bevel, a gold gradient-layer material, a spot light with a soft shadow and a camera
// framing the word where its text block placed it.
#pragma once

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/ColorStop.h"
#include "shading/LightX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderGradient.h"
#include "scene/PortVariant.h"
#include "tests/render/TypedTitle.h"
#include "text/TextBlock.h"

#include <memory>
#include <vector>

namespace titletest {

constexpr const char* kFontName = "DejaVu Sans Bold";
// Scene units per em: the word is about 560 units wide, in a text box wide enough to keep it on one line.
constexpr double kEm = 100.0;
constexpr int kTextBoxWidth = 1000;

struct TitleScene {
    SceneX scene{"title"};
    CameraX* camera = nullptr;
    LightX* spot = nullptr;
    MaterialX* material = nullptr;
    TextBlock* block = nullptr;
    std::vector<ObjectX*> characters; // in character order, under the block's text null
    int glyphCount = 0;
    double width = 0.0; // of the word's box
    Vector3 centre;     // of the word's box, where the camera looks and above which the spot stands
};

// Null when the font is not installed.
inline std::unique_ptr<TitleScene> buildTitleScene(const char* word = "Kinemora") {
    if (typedtitle::installedFontName(kFontName) != kFontName) return nullptr;
    auto title = std::make_unique<TitleScene>();
    SceneX& scene = title->scene;

    auto* bevel = new ProfileI(&scene, "Round");
    // A bulge: the bevel arches out from the face and back to it, reaching past the outline and into it.
    bevel->setShape(1, 100, 100);
    bevel->refreshInputProfile();
    // The scene's default look of extruded objects, which every typed character's style copies.
    auto* look = new ObjectXStyle(&scene, "defaultObjXStyle", 15);
    look->setDepth(0.25 * kEm);
    look->setPerimProfileByName("Round");

    title->material = new MaterialX(&scene, "Gold Gradient");
    title->material->setSpecular(40.0, 0.6);
    ShaderBlock* layer = title->material->colorChannel().appendLayer();
    auto* gradient = new ShaderGradient();
    Gradient& stops = gradient->gradientUnit.gradient;
    stops.setSingleWhite(); // an opaque gradient; its colour stops are replaced below
    stops.colorStops.setCount(0);
    // 16-bit colours: a pale gold going to a deep orange.
    stops.addStop(false, ColorStop(0.0, 65535, 54998, 23130));
    stops.addStop(false, ColorStop(1.0, 50372, 16448, 6168));
    layer->setRgbShader(gradient);

    // The word is typed as a user types a title; the block places the characters, and the camera and the light
    // follow where it put them.
    const typedtitle::TypedTitle typed = typedtitle::typeTitle(scene, {"Text 1", word, kFontName, kEm, kTextBoxWidth});
    if (typed.block == nullptr) return nullptr;
    title->block = typed.block;
    title->characters = typed.characters;
    for (ObjectX* character : typed.characters) {
        // The material dropped on the selected characters.
        character->assignMaterial(0, "Gold Gradient", true);
        character->assignMaterial(0, "Gold Gradient", false);
    }
    title->glyphCount = static_cast<int>(typed.characters.size());
    const Bounds3 box = typedtitle::worldBoundsOf(typed.characters, kVariantRender);
    title->width = box.xmax - box.xmin;
    const Vector3 centre{(box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0, 0.0};
    title->centre = centre;

    title->camera = new CameraX(&scene, "dflt_cam");
    title->camera->setMode(Camera::kLookAt);
    title->camera->setEye(Vector3{centre.x, centre.y - 0.6 * kEm, 9.0 * kEm});
    title->camera->setTarget(centre);
    // Clip planes around the word, as a user framing a title sets them: the default near plane of 0.1 at nine
    // ems' distance leaves a 24-bit depth buffer too coarse for the faces and their bevels.
    title->camera->setClip(0.5 * kEm, 50.0 * kEm);

    title->spot = new LightX(&scene, "Key Spot");
    title->spot->setType(Light::kSpot);
    title->spot->setConeAngles(0, 30.0, 45.0);
    title->spot->setIntensity(1.0);
    title->spot->setCastsShadows(true);
    title->spot->setShadowSoftness(8);
    title->spot->transform().setTranslate(Vector3{centre.x, centre.y, 12.0 * kEm});
    return title;
}

// The output settings of a final render of the title by one road at a size, anti-alias 3, through its camera.
inline ViewDisplayState titleOutputState(VellSceneRenderer& renderer, int method, int width, int height) {
    ViewDisplayState state = renderer.outputSettings();
    state.renderMethod = method;
    renderer.prepareOutputState(state, width, height, 1.0);
    state.frameWidth = width;
    state.frameHeight = height;
    state.camera.name.assignCString("dflt_cam");
    state.quality.antiAliasFactor = 3;
    state.quality.renderShadows = true;
    return state;
}

} // namespace titletest
