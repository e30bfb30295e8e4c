#pragma once

#include <cstdint>
#include <vector>

#include "platform/hostsdk/HostCustomUI.h"
#include "platform/hostsdk/HostSuites.h"
#include "testhost/PictureFiles.h"

class EffectPanel;

// The test host's side of the drawing suites' opaque records: each leads back to the panel being drawn.
namespace hostsdk {
struct HostDrawingContext {
    EffectPanel* panel = nullptr;
};
struct HostDrawRef {
    EffectPanel* panel = nullptr;
};
struct HostSupplier {
    EffectPanel* panel = nullptr;
};
struct HostSurface {
    EffectPanel* panel = nullptr;
};
struct HostImage {
    EffectPanel* panel = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgrx;
};
struct HostPathRecord {};
} // namespace hostsdk

// The effect-controls panel of the test host: the custom areas of the effect's parameters laid out one under
// another, and a picture of the panel in the host's background colour that the effect's images are drawn onto.
// Every image drawn is kept as well, with the parameter whose event drew it.
class EffectPanel {
public:
    static constexpr int kMargin = 8;
    static constexpr int kGap = 4;

    struct DrawnImage {
        int paramIndex = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bgrx;
    };

    EffectPanel();
    EffectPanel(const EffectPanel&) = delete;
    EffectPanel& operator=(const EffectPanel&) = delete;

    // A fresh panel picture of that size in the colour; the images drawn before are forgotten.
    void reset(int width, int height, const hostsdk::HostColor16& color);
    // The event's drawing context, for the parameter whose area the next event is in.
    hostsdk::HostDrawingContext* contextFor(int paramIndex);

    // What the suites do.
    hostsdk::HostImage* newImage(int32_t width, int32_t height, int32_t rowBytes, int32_t layout, const void* pixels);
    void releaseImage(hostsdk::HostImage* image);
    void drawImage(const hostsdk::HostImage& image, float x, float y, float opacity);

    const std::vector<DrawnImage>& drawn() const { return drawn_; }
    int liveImages() const { return liveImages_; }
    RgbaPicture picture() const;
    // The pixels of a kept image as a picture.
    static RgbaPicture pictureOf(const DrawnImage& image);

    hostsdk::HostDrawRef drawRef;
    hostsdk::HostSupplier supplier;
    hostsdk::HostSurface surface;

private:
    hostsdk::HostDrawingContext context_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgb_;
    std::vector<DrawnImage> drawn_;
    int paramIndex_ = 0;
    int liveImages_ = 0;
};

// The custom interface suite and the four drawing suites of the test host.
const void* panelDrawingSuite(const char* name, int version);
