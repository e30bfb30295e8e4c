// The title of the end-to-end render, built in code: the word in DejaVu Sans Bold as one extruded object per
// character with a round bevel, a gold gradient-layer material, a spot light with a soft shadow and a
// camera framing the word.
#pragma once

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileT.h"
#include "foundation/Matrix4.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/ColorStop.h"
#include "shading/LightX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderGradient.h"
#include "text/Font.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <cstdio>
#include <memory>
#include <string>

namespace titletest {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Scene units per em: the word is about 560 units wide.
constexpr double kEm = 100.0;

struct TitleScene {
    SceneX scene{"title"};
    CameraX* camera = nullptr;
    LightX* spot = nullptr;
    MaterialX* material = nullptr;
    ObjectXStyle* style = nullptr;
    int glyphCount = 0;
    double width = 0.0;
};

// Null when the font is not installed.
inline std::unique_ptr<TitleScene> buildTitleScene(const char* word = "Kinemora") {
    orvalis::Font font(false, orvalis::TrueType, "DejaVu Sans Bold", kFontPath, nullptr);
    if (font.status != 0 || font.slotCount() == 0) return nullptr;
    auto title = std::make_unique<TitleScene>();
    SceneX& scene = title->scene;

    auto* bevel = new ProfileI(&scene, "Round");
    bevel->setShape(1, 100, 100); // the bevel arc: a quarter round
    bevel->refreshInputProfile();
    title->style = new ObjectXStyle(&scene, "Title Bevel", 15);
    title->style->setDepth(0.25 * kEm);
    title->style->setPerimProfileByName("Round");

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

    auto* block = new TextBlock(&scene, "Text 1");
    Matrix4 toScene;
    toScene.makeScale(kEm, kEm, 1.0);
    double pen = 0.0;
    for (int i = 0; word[i]; ++i) {
        const uint16_t code = static_cast<uint8_t>(word[i]);
        auto* character = new TextChar(code);
        character->charWidth = font.advanceFor(code) * kEm;
        block->appendChar(character);
        char name[64];
        std::snprintf(name, sizeof name, "Text 1 %c", word[i]);
        auto* face = new ProfileT(&scene, name, block, i);
        InputProfile2 outline(font.outlineFor(code));
        outline.transform(toScene, false, false);
        face->setOutline(outline);
        char objectName[64];
        std::snprintf(objectName, sizeof objectName, "Kinemora %c", word[i]);
        auto* object = new ObjectX(&scene, objectName);
        object->setFaceByName(name);
        object->setStyleByName("Title Bevel");
        object->assignMaterial(0, "Gold Gradient", true);
        object->assignMaterial(0, "Gold Gradient", false);
        object->transform().setTranslate(Vector3{pen, 0.0, 0.0});
        object->pushSettings();
        pen += font.advanceFor(code) * kEm;
        ++title->glyphCount;
    }
    title->width = pen;
    // The word is centred on the origin by the camera and the light, not by moving its objects.
    const Vector3 centre{pen / 2.0, 0.35 * kEm, 0.0};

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
