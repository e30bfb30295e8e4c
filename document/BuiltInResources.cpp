// The built-in scene from its compiled-in text and the two swatch backgrounds.
#include "document/BuiltInResources.h"

#include "document/BuiltInSceneStore.h"
#include "scene/BuiltInScene.h"
#include "render/image/ImageBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Resources {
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
    // A second initialisation in the same process (a plug-in host's next instance) keeps the scene it has.
    if (!builtInScene() && loadBuiltInScene() != 0) return -1;
    if (!held.materialBackground) held.materialBackground = greyPicture(true);
    if (!held.lightBackground) held.lightBackground = greyPicture(false);
    return 0;
}

void releaseBuiltInResources() {
    Resources& held = resources();
    freeBuiltInScene();
    held.materialBackground.reset();
    held.lightBackground.reset();
}

ImageBuffer* materialSwatchBackground() {
    return resources().materialBackground.get();
}

ImageBuffer* lightSwatchBackground() {
    return resources().lightBackground.get();
}
