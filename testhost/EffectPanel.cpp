// EffectPanel: the test host's effect-controls panel and the drawing suites that draw on it.
#include "testhost/EffectPanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace hostsdk;

EffectPanel::EffectPanel() {
    drawRef.panel = this;
    supplier.panel = this;
    surface.panel = this;
    context_.panel = this;
}

void EffectPanel::reset(int width, int height, const HostColor16& color) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    rgb_.assign(static_cast<size_t>(width_) * height_ * 3, 0);
    for (size_t i = 0; i < rgb_.size(); i += 3) {
        rgb_[i] = static_cast<uint8_t>(color.red / 257);
        rgb_[i + 1] = static_cast<uint8_t>(color.green / 257);
        rgb_[i + 2] = static_cast<uint8_t>(color.blue / 257);
    }
    drawn_.clear();
}

HostDrawingContext* EffectPanel::contextFor(int paramIndex) {
    paramIndex_ = paramIndex;
    return &context_;
}

HostImage* EffectPanel::newImage(int32_t width, int32_t height, int32_t rowBytes, int32_t layout, const void* pixels) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || rowBytes < width * 4 ||
        layout != kPixelLayoutBgrx || pixels == nullptr)
        return nullptr;
    auto* image = new HostImage;
    image->panel = this;
    image->width = width;
    image->height = height;
    image->bgrx.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(image->bgrx.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * rowBytes,
                    static_cast<size_t>(width) * 4);
    ++liveImages_;
    return image;
}

void EffectPanel::releaseImage(HostImage* image) {
    if (image == nullptr) return;
    --liveImages_;
    delete image;
}

void EffectPanel::drawImage(const HostImage& image, float x, float y, float opacity) {
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    drawn_.push_back(DrawnImage{paramIndex_, left, top, image.width, image.height, image.bgrx});
    // Opacity in 1/256 steps: the images the effect draws are opaque, and copied as they are.
    const int weight = static_cast<int>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256.0f));
    const int firstColumn = std::max(0, -left), endColumn = std::min(image.width, width_ - left);
    for (int row = std::max(0, -top); row < image.height && top + row < height_; ++row) {
        const uint8_t* in = image.bgrx.data() + static_cast<size_t>(row) * image.width * 4;
        uint8_t* out = rgb_.data() + (static_cast<size_t>(top + row) * width_ + left) * 3;
        for (int column = firstColumn; column < endColumn; ++column)
            for (int c = 0; c < 3; ++c) {
                uint8_t& target = out[column * 3 + c];
                const int source = in[column * 4 + 2 - c];
                target =
                    static_cast<uint8_t>(weight == 256 ? source : (source * weight + target * (256 - weight)) >> 8);
            }
    }
}

RgbaPicture EffectPanel::picture() const {
    RgbaPicture out;
    out.width = width_;
    out.height = height_;
    out.samples.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t p = 0; p < static_cast<size_t>(width_) * height_; ++p) {
        for (int c = 0; c < 3; ++c) out.samples[p * 4 + c] = rgb_[p * 3 + c];
        out.samples[p * 4 + 3] = 255;
    }
    return out;
}

RgbaPicture EffectPanel::pictureOf(const DrawnImage& image) {
    RgbaPicture out;
    out.width = image.width;
    out.height = image.height;
    out.samples.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (size_t p = 0; p < static_cast<size_t>(image.width) * image.height; ++p) {
        out.samples[p * 4 + 0] = image.bgrx[p * 4 + 2];
        out.samples[p * 4 + 1] = image.bgrx[p * 4 + 1];
        out.samples[p * 4 + 2] = image.bgrx[p * 4 + 0];
        out.samples[p * 4 + 3] = 255;
    }
    return out;
}

namespace {

int getDrawingReference(HostDrawingContext* context, HostDrawRef** drawRef) {
    if (context == nullptr || context->panel == nullptr || drawRef == nullptr) return kErrBadCallbackParam;
    *drawRef = &context->panel->drawRef;
    return 0;
}
int getSupplier(HostDrawRef* drawRef, HostSupplier** supplier) {
    if (drawRef == nullptr || supplier == nullptr) return kErrBadCallbackParam;
    *supplier = &drawRef->panel->supplier;
    return 0;
}
int getSurface(HostDrawRef* drawRef, HostSurface** surface) {
    if (drawRef == nullptr || surface == nullptr) return kErrBadCallbackParam;
    *surface = &drawRef->panel->surface;
    return 0;
}
int newImageFromBuffer(HostSupplier* supplier, int32_t width, int32_t height, int32_t rowBytes, int32_t layout,
                       const void* pixels, HostImage** image) {
    if (supplier == nullptr || image == nullptr) return kErrBadCallbackParam;
    *image = supplier->panel->newImage(width, height, rowBytes, layout, pixels);
    return *image != nullptr ? 0 : kErrBadCallbackParam;
}
int releaseImage(HostImage* image) {
    if (image == nullptr) return kErrBadCallbackParam;
    image->panel->releaseImage(image);
    return 0;
}
int drawImage(HostSurface* surface, HostImage* image, const HostPointF* origin, float opacity) {
    if (surface == nullptr || image == nullptr || origin == nullptr) return kErrBadCallbackParam;
    surface->panel->drawImage(*image, origin->x, origin->y, opacity);
    return 0;
}
int newPath(HostSupplier*, HostPathRecord** path) {
    if (path != nullptr) *path = nullptr;
    return kErrBadCallbackParam;
}
int releasePath(HostPathRecord*) {
    return 0;
}

const CustomUISuiteV1 kCustomUIV1{getDrawingReference};
const DrawSuiteV1 kDrawV1{getSupplier, getSurface};
const SupplierSuiteV1 kSupplierV1{newImageFromBuffer, releaseImage};
const SurfaceSuiteV1 kSurfaceV1{drawImage};
const PathSuiteV1 kPathV1{newPath, releasePath};

} // namespace

const void* panelDrawingSuite(const char* name, int version) {
    if (name == nullptr) return nullptr;
    if (std::strcmp(name, kCustomUISuite) == 0 && version == kCustomUISuiteVersion) return &kCustomUIV1;
    if (version != kDrawingSuitesVersion) return nullptr;
    if (std::strcmp(name, kDrawSuite) == 0) return &kDrawV1;
    if (std::strcmp(name, kSupplierSuite) == 0) return &kSupplierV1;
    if (std::strcmp(name, kSurfaceSuite) == 0) return &kSurfaceV1;
    if (std::strcmp(name, kPathSuite) == 0) return &kPathV1;
    return nullptr;
}
