// The built-in scene from its compiled-in text and the two swatch backgrounds.
#include "document/BuiltInResources.h"

#include "document/ObjectFiles.h"
#include "foundation/StringsIO.h"
#include "render/image/ImageBuffer.h"
#include "scene/BuiltInScene.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The members the program draws with and copies into its preview scenes: the lighting viewer's sphere, the
// light and direction icons.
const char* const kBuiltInSceneText[] = {
    "begin SceneX",
    " name \"BuiltIn\"",
    " begin ObjectP",
    "  name \"sphere\"",
    "  primitiveType SPHERE",
    "  primVal1 50.000000",
    " end ObjectP",
    " begin ObjectP",
    "  name \"lightIcon\"",
    "  primitiveType SPHERE",
    "  primVal1 5.000000",
    " end ObjectP",
    " begin ObjectP",
    "  name \"directionIcon\"",
    "  primitiveType CONE",
    "  primVal1 10.000000",
    "  primVal2 40.000000",
    " end ObjectP",
    "end SceneX",
    "",
};

struct Resources {
    std::unique_ptr<SceneX> scene;
    std::unique_ptr<ImageBuffer> materialBackground;
    std::unique_ptr<ImageBuffer> lightBackground;
};

Resources& resources() {
    static Resources held;
    return held;
}

// Grey levels, row by row: a light field that darkens towards its rims for materials, a dark field for lights.
std::vector<unsigned char> greyLevels(bool forMaterials) {
    std::vector<unsigned char> levels(kSwatchBackgroundSize * kSwatchBackgroundSize);
    const double centre = (kSwatchBackgroundSize - 1) / 2.0;
    for (int y = 0; y < kSwatchBackgroundSize; ++y)
        for (int x = 0; x < kSwatchBackgroundSize; ++x) {
            const double rim = std::max(std::fabs(x - centre), std::fabs(y - centre)) / centre;
            const double level = forMaterials ? 220.0 - 90.0 * rim * rim * rim * rim : 48.0 - 16.0 * rim;
            levels[static_cast<size_t>(y * kSwatchBackgroundSize + x)] = static_cast<unsigned char>(level);
        }
    return levels;
}

std::unique_ptr<ImageBuffer> greyPicture(bool forMaterials) {
    const std::vector<unsigned char> levels = greyLevels(forMaterials);
    std::vector<float> pixels(levels.size() * 4);
    for (size_t i = 0; i < levels.size(); ++i) {
        const float v = levels[i] / 255.0f;
        pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = v;
        pixels[i * 4 + 3] = 1.0f;
    }
    return std::make_unique<ImageBuffer>(kSwatchBackgroundSize, kSwatchBackgroundSize, ImageBuffer::kFloat,
                                         pixels.data());
}

} // namespace

int createBuiltInResources() {
    Resources& held = resources();
    if (!held.scene) {
        auto scene = std::make_unique<SceneX>();
        StringsIO io(scene.get(), false);
        if (io.setInput(kBuiltInSceneText) != 0) return -1;
        char begin[64], kind[64];
        if (io.readToken(begin, sizeof begin) != 0 || io.readToken(kind, sizeof kind) != 0) return -1;
        if (readSceneBlock(&io, scene.get()) == nullptr) return -1;
        held.scene = std::move(scene);
        installBuiltInScene(held.scene.get());
    }
    if (!held.materialBackground) held.materialBackground = greyPicture(true);
    if (!held.lightBackground) held.lightBackground = greyPicture(false);
    return 0;
}

void releaseBuiltInResources() {
    Resources& held = resources();
    if (builtInScene() == held.scene.get()) installBuiltInScene(nullptr);
    held.scene.reset();
    held.materialBackground.reset();
    held.lightBackground.reset();
}

ImageBuffer* materialSwatchBackground() {
    return resources().materialBackground.get();
}

ImageBuffer* lightSwatchBackground() {
    return resources().lightBackground.get();
}
