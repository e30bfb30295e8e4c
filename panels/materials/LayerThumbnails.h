#pragma once

#include <cstddef>
#include <vector>

#include "foundation/RGBAColor.h"

class ShaderBlock;
class ovPicture;
class ovPictureFrame;

// The small pictures of the Material Editor, computed in floats so that what a thumbnail shows can be checked
// against the formulas: a layer's RGB, Alpha and combined preview pictures and a channel's composite of its
// layers. Every picture is 36 x 32, sampled at u = i / 35, v = 1 - j / 31.
struct ThumbnailPixels {
    static constexpr int kWidth = 36;
    static constexpr int kHeight = 32;

    std::vector<RGBAColor> pixels = std::vector<RGBAColor>(kWidth * kHeight);

    RGBAColor& at(int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; }
    const RGBAColor& at(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
    void fill(const RGBAColor& color);
};

// The parts of a layer's thumbnails, as a bit set.
enum LayerThumbnailPart : int { kPreviewThumbnail = 1, kRgbThumbnail = 2, kAlphaThumbnail = 4, kAllThumbnails = 7 };

struct LayerThumbnails {
    ThumbnailPixels rgb;
    ThumbnailPixels alpha;
    // The RGB picture's colour with the Alpha picture's grey as coverage (straight colour, for compositing).
    ThumbnailPixels preview;
};

// Luminance weights of the previews.
constexpr float kLumaRed = 0.37333333f, kLumaGreen = 0.32f, kLumaBlue = 0.30666667f;

// Renders the asked parts of a layer's thumbnails; greyscale is the channel row's mode for the RGB shader. The
// preview is made from the RGB and Alpha pictures as they stand after the other parts.
void renderLayerThumbnails(const ShaderBlock& layer, bool greyscale, int parts, LayerThumbnails& out);
// All of a layer's thumbnails as the editor shows them: the RGB and Alpha pictures straight into the bytes of the
// 36 x 32, 24-bit pictures given, a row at a time, and in floats only the preview, which the channel's composite
// reads. Thirty layers' float pictures are more than the cache holds; the bytes and the preview equal those of
// renderLayerThumbnails and copyIntoPicture.
void renderLayerThumbnailsShown(const ShaderBlock& layer, bool greyscale, ThumbnailPixels& preview,
                                ovPicture& rgbPicture, ovPicture& alphaPicture);

// One layer as the channel's composite sees it: its preview (null: transparent black), whether it takes part, and
// the channel layer's blending.
struct ChannelThumbnailLayer {
    const ThumbnailPixels* preview = nullptr;
    bool active = true;
    double amount = 1.0;
    int blendMode = 1;
};

// The grey 0.8 and white checkerboard of 4 x 4 squares that shows through where nothing covers a channel.
RGBAColor checkerboardSample(int x, int y);

// The channel's picture: layers in stack order (index 0 on top) composited bottom-up onto the background (the base
// colour when given, else the checkerboard); without a base colour in the channel the bottom layer replaces the
// background. The result is premultiplied.
void compositeChannelThumbnail(const std::vector<ChannelThumbnailLayer>& layers, bool channelBaseColorOn,
                               const RGBAColor* background, ThumbnailPixels& out);

// What a channel's picture was last composited from. A loaded material whose layers look as the channel's last
// ones did gives the same picture, and comparing the previews costs far less than blending them again.
struct CompositedInputs {
    bool valid = false;
    bool channelBaseColorOn = false;
    bool hasBackground = false;
    RGBAColor background;
    struct Layer {
        bool active = true;
        double amount = 1.0;
        int blendMode = 1;
        bool hasPreview = false;
        // The preview's pixels, not its address: the layer may be gone by the next composite.
        std::vector<RGBAColor> preview;
    };
    std::vector<Layer> layers;
};
// As compositeChannelThumbnail, skipped when the inputs are those last composited into out (which nothing else may
// write); true when out was composited anew.
bool compositeChannelThumbnailIfChanged(const std::vector<ChannelThumbnailLayer>& layers, bool channelBaseColorOn,
                                        const RGBAColor* background, ThumbnailPixels& out, CompositedInputs& last);

// The picture the toolkit draws: premultiplied colours as bytes (the preview's colour is multiplied by its
// coverage first).
void copyIntoPicture(const ThumbnailPixels& pixels, bool multiplyByAlpha, ovPicture& picture);
// The frame's 36 x 32, 24-bit picture to write into, made when the frame holds none such.
ovPicture& thumbnailPictureOf(ovPictureFrame& frame);
// The pixels as the frame's 36 x 32 picture (written into the one it holds when it has such a picture), redrawn.
void showInFrame(const ThumbnailPixels& pixels, bool multiplyByAlpha, ovPictureFrame& frame);
