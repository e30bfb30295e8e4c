// The pixel size in which procedural shaders are baked into textures.
#include "shading/ProceduralTextureSize.h"

#include <algorithm>

namespace {

// Texture sides beyond this are refused by every OpenGL driver the program targets.
constexpr int kLargestSide = 16384;

int width = 256;
int height = 256;

} // namespace

void setProceduralTextureSize(int w, int h) {
    width = std::clamp(w, 1, kLargestSide);
    height = std::clamp(h, 1, kLargestSide);
}

int proceduralTextureWidth() {
    return width;
}
int proceduralTextureHeight() {
    return height;
}
