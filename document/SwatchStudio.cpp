// Rendering swatch thumbnails.
#include "document/SwatchStudio.h"

#include "document/BuiltInResources.h"
#include "document/MemberCopying.h"
#include "document/PreviewScenes.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kPurgeUnusedObjects = 1;
// The grey the object-style thumbnails are rendered over.
constexpr RGBAColor kObjectStyleBackground{0.902f, 0.902f, 0.902f, 1.0f};
constexpr const char* kTempStyleName = "tempStyle";
// Index of the light the material styles switch: the cartoon look goes without it.
constexpr int kBackLightIndex = 2;

// Limits the value before the cast, since converting a float outside a byte's range is undefined.
// The fraction is cut, not rounded: 0.5 gives 127.5 and so 127, while anything from 1.0 up gives
// 255.
uint8_t channelByte(float value) {
    const float scaled = value * 255.0f;
    return scaled <= 0.0f ? 0 : scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

// Copies the pixels into a picture of its own, so the image may go afterwards. Each pixel takes
// three bytes in the order blue, green, red; alpha is dropped. The row address is asked for anew
// on each line, so nothing here depends on how rows follow one another in memory. The image must
// hold at least width by height pixels.
std::unique_ptr<ovPicture> pictureOf(const ImageBuffer& image, int width, int height) {
    auto picture = std::make_unique<ovPicture>(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* pixel = picture->pixelAddress(0, y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            RGBAColor color;
            image.getPixel(x, y, color);
            pixel[0] = channelByte(color.b);
            pixel[1] = channelByte(color.g);
            pixel[2] = channelByte(color.r);
        }
    }
    return picture;
}

// An index past the last light does nothing, so a scene with two lights simply has no light 2 to
// switch.
void setLightVisible(SceneX& scene, int index, bool visible) {
    if (index < scene.lightCount()) scene.lightAt(index)->setVisible(visible);
}

} // namespace

SwatchStudio::SwatchStudio(VellSceneManager& manager) : manager_(manager) {}

SwatchStudio::~SwatchStudio() = default;

// The studio keeps ownership, and what one thumbnail changes in the scene is still there for the
// next.
SceneX* SwatchStudio::materialScene() {
    if (!materialScene_) materialScene_.reset(ballSwatchScene("renderBalls", nullptr));
    return materialScene_.get();
}

SceneX* SwatchStudio::objectStyleScene() {
    if (!objectStyleScene_) objectStyleScene_.reset(objectStyleSwatchScene("oStyleScene", nullptr));
    return objectStyleScene_.get();
}

void SwatchStudio::prepareState(ViewDisplayState& state, int width, int height) {
    renderer_.prepareThumbnailState(state, width, height);
    // Set after the renderer has filled in the state, so that this value is the one that stands.
    state.quality.multiThreadedRendering = true;
}

std::unique_ptr<ovPicture> SwatchStudio::render(SceneX& scene, ViewDisplayState& state, const ImageBuffer* background) {
    // The size comes from the state, so prepareState must have run on it first.
    const int width = static_cast<int>(state.frameWidth), height = static_cast<int>(state.frameHeight);
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<ImageBuffer> image;
    // A swatch scene without its own "defaultMtl" shades bare surfaces with the document's.
    state.materialFallbackScene = manager_.currentScene();
    // Only SceneRenderError becomes a missing picture; any other exception passes on to the
    // caller.
    try {
        image = renderer_.renderFrame(scene, state);
    } catch (const SceneRenderError&) {
        return nullptr;
    }
    // pictureOf reads exactly width by height pixels, so an image of another size must not reach
    // it.
    if (!image || image->width() != width || image->height() != height) return nullptr;
    // Sizes that are not the background's keep the render as it is.
    if (background != nullptr) image->compositeOver(*background, false, true);
    return pictureOf(*image, width, height);
}

std::unique_ptr<ovPicture> SwatchStudio::renderLight(LightX& light, int width, int height) {
    // Declared before the balls scene that is built from it, so it is destroyed after that scene.
    SceneX lightScene("tempLightScene");
    copyMemberIntoScene(&lightScene, &light, kCopyNew, "renderlight");
    std::unique_ptr<SceneX> balls(ballSwatchScene("renderBalls", &lightScene));
    ViewDisplayState state;
    prepareState(state, width, height);
    return render(*balls, state, lightSwatchBackground());
}

// The settings are copied into the "ballMtl" of the kept scene, and everything after works on that
// copy; the caller's material is only read.
std::unique_ptr<ovPicture> SwatchStudio::renderMaterial(MaterialX& material, int width, int height) {
    SceneX* scene = materialScene();
    scene->purgeUnused(kPurgeUnusedObjects, true);
    auto* ball = dynamic_cast<MaterialX*>(scene->findMaterial("ballMtl"));
    if (ball == nullptr) ball = new MaterialX(scene, "ballMtl");
    ball->copySettings(material);
    const int style = ball->materialStyle();
    // These two styles return here, before any light is switched or any frame rendered.
    if (style == MaterialX::kMatte || style == MaterialX::kShadowCatcher) {
        ovPicture resource(style == MaterialX::kMatte ? 1150 : 1151);
        if (resource.width() <= 0) return nullptr;
        return std::make_unique<ovPicture>(&resource, width, height);
    }
    if (style == MaterialX::kCartoon) {
        setLightVisible(*scene, kBackLightIndex, false);
    } else if (style == MaterialX::kWireframe || style == MaterialX::kHiddenLine) {
        // Changes the ball's copy only; the material passed in keeps its own line width.
        ball->lineWidth = 1.0;
    } else {
        // The scene outlives the call: after a cartoon thumbnail the light is still off, and the
        // next ordinary material would be rendered without it.
        setLightVisible(*scene, kBackLightIndex, true);
    }
    ViewDisplayState state;
    prepareState(state, width, height);
    return render(*scene, state, materialSwatchBackground());
}

std::unique_ptr<ovPicture> SwatchStudio::renderObjectStyle(ObjectXStyle& style, bool useDefaultScene, int width,
                                                           int height) {
    SceneX* scene = objectStyleScene();
    ViewDisplayState state;
    prepareState(state, width, height);
    state.setBackgroundColor(kObjectStyleBackground);
    state.ignoreAlphaMask = true;
    if (!useDefaultScene) {
        // On this path the style argument is not used. With nothing selected the whole scene is
        // rendered, not an empty selection.
        state.renderSelectionOnly = scene->selectionCount() > 0;
        return render(*scene, state, nullptr);
    }
    auto* object = dynamic_cast<ObjectX*>(scene->findObject("oStyleObject"));
    // A render that threw past the cleanup below leaves its style behind. It must go first, or the
    // lookup by name could find the old style instead of the new copy.
    if (SceneMember* left = scene->findObjectStyle(kTempStyleName)) scene->destroyMember(left);
    SceneMember* copy = copyMemberIntoScene(scene, &style, kCopyNew, kTempStyleName);
    if (copy == nullptr) throw nullptr;
    // The object takes its style by name, so the copy must carry exactly this one.
    copy->rename(kTempStyleName);
    if (object != nullptr) {
        object->setStyleByName(kTempStyleName);
        // Measured after the style is set, so that the box is that of the object as it will be
        // rendered.
        const Bounds3 box = object->localBounds(1);
        const Vector3 centre = box.center();
        object->transform().setPivot(centre);
        // Centres the box on the origin in x and y and brings its zmax to z = 0. With z from 0 to
        // 4 the centre is 2 and half the depth 2, so the shift is -4 and the box runs from -4 to
        // 0.
        object->transform().setTranslate(Vector3(-centre.x, -centre.y, -centre.z - 0.5 * (box.zmax - box.zmin)));
    }
    std::unique_ptr<ovPicture> picture = render(*scene, state, nullptr);
    // The picture holds its own pixels by now. Left in place, the copy would stay in the kept
    // scene and be there for a later call that renders the scene as it stands.
    scene->destroyMember(copy);
    scene->purgeUnused(kPurgeUnusedObjects, true);
    return picture;
}

// Renders the document's own scene, not a copy; without a current scene there is no picture.
std::unique_ptr<ovPicture> SwatchStudio::renderCurrentScene(int width, int height) {
    SceneX* scene = manager_.currentScene();
    if (scene == nullptr) return nullptr;
    ViewDisplayState state;
    prepareState(state, width, height);
    state.ignoreAlphaMask = true;
    return render(*scene, state, nullptr);
}
