// The Material Editor's thumbnails against numpy's: a fixture channel of three colour layers (Screen at half
// amount, Multiply with an Alpha shader, Normal with repeat off under a scale of 2) loaded into a real channel row,
// whose blocks' RGB, Alpha and preview pictures and whose channel picture must equal the reference that
// tools/make_material_thumbnail_reference.py computed from the formulas.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ToolkitTestWindows.h"
#include "foundation/BlendMode.h"
#include "foundation/Transform.h"
#include "panels/materials/VellMaterialChannelKinds.h"
#include "panels/materials/VellShaderBlock.h"
#include "shading/MaterialChannelBump.h"
#include "shading/MaterialChannelColor.h"
#include "shading/ShaderColor.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFrame.h"

namespace {

using Row = std::vector<float>;
using Reference = std::map<std::string, Row>;

Reference readReference() {
    Reference reference;
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/material_thumbnails.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kase, picture;
        int row = 0;
        fields >> kase >> picture >> row;
        Row values;
        float v = 0;
        while (fields >> v) values.push_back(v);
        reference[kase + " " + picture + " " + std::to_string(row)] = values;
    }
    return reference;
}

ShaderColor* colourShader(float r, float g, float b, float a) {
    auto* shader = new ShaderColor();
    shader->setColor(RGBAColor{r, g, b, a});
    return shader;
}

// The fixture's three layers, top of the stack first.
void addFixtureLayers(MaterialChannel& channel) {
    ShaderBlock screen;
    screen.blendingStyle = kBlendScreen;
    screen.blendingAmount = 0.5;
    screen.useLumForAlpha = true;
    screen.setRgbShader(colourShader(0.2f, 0.4f, 0.9f, 1.0f));
    channel.appendLayer(&screen);
    ShaderBlock multiply;
    multiply.blendingStyle = kBlendMultiply;
    multiply.setRgbShader(colourShader(0.9f, 0.5f, 0.1f, 0.6f));
    multiply.setAlphaShader(colourShader(0.7f, 0.7f, 0.7f, 1.0f));
    channel.appendLayer(&multiply);
    ShaderBlock normal;
    normal.blendingStyle = kBlendNormal;
    normal.rgbRepeat = false;
    ShaderColor* placed = colourShader(0.3f, 0.8f, 0.2f, 0.8f);
    Transform scaled = placed->transform;
    scaled.setScale(Vector3(2.0, 2.0, 1.0));
    placed->setTransform(scaled);
    normal.setRgbShader(placed);
    channel.appendLayer(&normal);
}

void expectPicture(const Reference& reference, const std::string& key, const ThumbnailPixels& pixels) {
    for (int row : {0, 4, 8, 9, 12, 16, 22, 23, 24, 28, 31}) {
        const auto found = reference.find(key + " " + std::to_string(row));
        ASSERT_NE(found, reference.end()) << key << " row " << row;
        ASSERT_EQ(found->second.size(), 4u * ThumbnailPixels::kWidth);
        for (int x = 0; x < ThumbnailPixels::kWidth; ++x) {
            const RGBAColor& c = pixels.at(x, row);
            const float* want = &found->second[4 * static_cast<size_t>(x)];
            const float got[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(got[k], want[k], 2e-6) << key << " pixel (" << x << ", " << row << ") channel " << k;
        }
    }
}

const ovPicture* shownPicture(const VellShaderBlock& block, int frameId) {
    for (ovWindow* child : block.children())
        if (child->id() == frameId)
            if (auto* frame = dynamic_cast<ovPictureFrame*>(child)) return frame->picture();
    return nullptr;
}

// What a block's frame shows must be the bytes of the float picture it stands for, though the block writes them
// without keeping that picture.
void expectShownBytes(const VellShaderBlock& block, int frameId, const ThumbnailPixels& pixels, bool multiplyByAlpha,
                      const std::string& key) {
    const ovPicture* shown = shownPicture(block, frameId);
    ASSERT_NE(shown, nullptr) << key;
    ovPicture expected(ThumbnailPixels::kWidth, ThumbnailPixels::kHeight, 24);
    copyIntoPicture(pixels, multiplyByAlpha, expected);
    for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
        ASSERT_EQ(std::memcmp(shown->pixelAddress(0, y), expected.pixelAddress(0, y), 3 * ThumbnailPixels::kWidth), 0)
            << key << " row " << y;
}

void expectRowMatches(const Reference& reference, const std::string& kase, VellMaterialChannel& row) {
    ASSERT_EQ(row.blockCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const LayerThumbnails& pictures = row.block(i)->thumbnails();
        const std::string layer = kase + " layer" + std::to_string(i);
        expectPicture(reference, layer + ".rgb", pictures.rgb);
        expectPicture(reference, layer + ".alpha", pictures.alpha);
        expectPicture(reference, layer + ".preview", pictures.preview);
        expectPicture(reference, layer + ".preview", row.block(i)->previewImage());
        expectShownBytes(*row.block(i), VellShaderBlock::kRgbThumbnail, pictures.rgb, false, layer + ".rgb");
        expectShownBytes(*row.block(i), VellShaderBlock::kAlphaThumbnail, pictures.alpha, false, layer + ".alpha");
        expectShownBytes(*row.block(i), VellShaderBlock::kPreview, pictures.preview, true, layer + ".preview");
    }
    expectPicture(reference, kase + " channel", row.thumbnailPixels());
}

} // namespace

TEST(MaterialThumbnails, AColourRowOverItsBaseColourEqualsTheFormulas) {
    const Reference reference = readReference();
    ASSERT_FALSE(reference.empty());
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(400, 400));
    MaterialChannelColor channel;
    channel.useBaseColor = true;
    addFixtureLayers(channel);
    VellMaterialChannelColor row(ovRect(0, 0, 343, 45), parent.get(), 100, 45, false, nullptr);
    row.setBaseColorOn(true);
    row.setBaseColor(0.5f, 0.5f, 0.5f);
    row.loadFromChannel(&channel);
    expectRowMatches(reference, "colour", row);
}

TEST(MaterialThumbnails, AGreyscaleRowWithoutBaseColourEqualsTheFormulas) {
    const Reference reference = readReference();
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(400, 400));
    MaterialChannelBump channel;
    addFixtureLayers(channel);
    VellMaterialChannelSingleSlider row(ovRect(0, 0, 343, 45), parent.get(), 102, 45, true, nullptr);
    row.loadFromChannel(&channel);
    expectRowMatches(reference, "grey", row);
}

// The bytes a thumbnail shows: each channel (times the coverage for a preview) times 255, truncated, held to
// 0..255, with "not a number" as 0, written b, g, r, three bytes a pixel.
TEST(MaterialThumbnails, PicturesHoldTheTruncatedBytesOfThePixels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        RGBAColor pixel;
        bool multiplyByAlpha;
        uint8_t b, g, r;
    };
    const Case cases[] = {
        {{0.5f, 0.999f, 1.0f, 1.0f}, false, 255, 254, 127}, {{-0.5f, 2.0f, 1e30f, 0.25f}, false, 255, 255, 0},
        {{nan, 0.2f, -1e30f, 1.0f}, false, 0, 51, 0},       {{1.0f, 0.5f, 0.2f, 0.5f}, true, 25, 63, 127},
        {{1.0f, 1.0f, 1.0f, nan}, true, 0, 0, 0},           {{0.3f, 0.6f, 0.9f, 0.0f}, true, 0, 0, 0},
    };
    // Every pixel of a picture takes the next case of its kind, so that neighbours (converted together) differ.
    for (const bool multiplyByAlpha : {false, true}) {
        std::vector<const Case*> kind;
        for (const Case& c : cases)
            if (c.multiplyByAlpha == multiplyByAlpha) kind.push_back(&c);
        const auto caseAt = [&](int x, int y) { return kind[static_cast<size_t>(y * 7 + x) % kind.size()]; };
        ThumbnailPixels pixels;
        for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
            for (int x = 0; x < ThumbnailPixels::kWidth; ++x) pixels.at(x, y) = caseAt(x, y)->pixel;
        ovPicture picture(ThumbnailPixels::kWidth, ThumbnailPixels::kHeight, 24);
        for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
            std::memset(picture.pixelAddress(0, y), 0x5a, static_cast<size_t>(picture.rowBytes()));
        copyIntoPicture(pixels, multiplyByAlpha, picture);
        for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
            for (int x = 0; x < ThumbnailPixels::kWidth; ++x) {
                const Case& c = *caseAt(x, y);
                const uint8_t* at = picture.pixelAddress(x, y);
                EXPECT_EQ(at[0], c.b) << "(" << x << ", " << y << ") " << c.pixel.b;
                EXPECT_EQ(at[1], c.g) << "(" << x << ", " << y << ") " << c.pixel.g;
                EXPECT_EQ(at[2], c.r) << "(" << x << ", " << y << ") " << c.pixel.r;
            }
    }
}

// A frame holding its thumbnail picture shows new pixels in that same picture; one without gets one of its own.
TEST(MaterialThumbnails, AFrameShowsThePixelsInItsOwnPicture) {
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(100, 100));
    ovPictureFrame frame(ovRect(0, 0, ThumbnailPixels::kWidth, ThumbnailPixels::kHeight), parent.get(), 1);
    ThumbnailPixels pixels;
    pixels.fill(RGBAColor{1.0f, 0.5f, 0.0f, 1.0f});
    showInFrame(pixels, false, frame);
    const ovPicture* shown = frame.picture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), ThumbnailPixels::kWidth);
    EXPECT_EQ(shown->height(), ThumbnailPixels::kHeight);
    EXPECT_EQ(shown->pixelAddress(35, 31)[2], 255);
    EXPECT_EQ(shown->pixelAddress(35, 31)[1], 127);
    pixels.fill(RGBAColor{0.0f, 0.0f, 1.0f, 1.0f});
    showInFrame(pixels, false, frame);
    EXPECT_EQ(frame.picture(), shown);
    EXPECT_EQ(shown->pixelAddress(0, 0)[0], 255);
    EXPECT_EQ(shown->pixelAddress(0, 0)[2], 0);

    // A frame of another size holds a picture of that size, which gives way to a thumbnail-sized one.
    ovPictureFrame wide(ovRect(0, 0, 50, 20), parent.get(), 2);
    showInFrame(pixels, false, wide);
    EXPECT_EQ(wide.picture()->width(), ThumbnailPixels::kWidth);
    EXPECT_EQ(wide.picture()->pixelAddress(0, 31)[0], 255);
}

// A channel picture composited through its record: each input that changes gives the picture anew, the very same
// inputs leave the picture as it is, and the record keeps the pixels, not the layer they came from.
TEST(MaterialThumbnails, ACompositeRecordRedoesThePictureForEveryChangedInput) {
    ThumbnailPixels top, bottom;
    top.fill(RGBAColor{1.0f, 0.0f, 0.0f, 0.5f});
    bottom.fill(RGBAColor{0.0f, 0.0f, 1.0f, 1.0f});
    const RGBAColor grey{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<ChannelThumbnailLayer> layers(2);
    layers[0].preview = &top;
    layers[0].blendMode = kBlendNormal;
    layers[1].preview = &bottom;
    layers[1].blendMode = kBlendNormal;
    ThumbnailPixels shown, expected;
    CompositedInputs record;
    const auto expectComposite = [&](const char* change, bool baseOn, const RGBAColor* background) {
        shown.fill(RGBAColor{0.25f, 0.25f, 0.25f, 1.0f});
        EXPECT_TRUE(compositeChannelThumbnailIfChanged(layers, baseOn, background, shown, record)) << change;
        compositeChannelThumbnail(layers, baseOn, background, expected);
        EXPECT_EQ(std::memcmp(shown.pixels.data(), expected.pixels.data(), sizeof(RGBAColor) * shown.pixels.size()), 0)
            << change;
        shown.at(3, 4).r = 7.0f;
        EXPECT_FALSE(compositeChannelThumbnailIfChanged(layers, baseOn, background, shown, record)) << change;
        EXPECT_EQ(shown.at(3, 4).r, 7.0f) << change;
    };
    expectComposite("first", false, nullptr);
    top.at(3, 4) = RGBAColor{0.0f, 1.0f, 0.0f, 0.5f};
    expectComposite("a pixel of a preview", false, nullptr);
    layers[0].amount = 0.5;
    expectComposite("an amount", false, nullptr);
    layers[0].blendMode = kBlendMultiply;
    expectComposite("a blending mode", false, nullptr);
    layers[1].active = false;
    expectComposite("a layer switched off", false, nullptr);
    expectComposite("the base colour on", true, nullptr);
    expectComposite("a flat background", true, &grey);
    const RGBAColor darker{0.25f, 0.25f, 0.25f, 1.0f};
    expectComposite("another background", true, &darker);
    layers[1].preview = nullptr;
    expectComposite("a layer without preview", true, &darker);
    layers.pop_back();
    expectComposite("a layer fewer", true, &darker);

    // The same pixels in another picture count as the same input.
    ThumbnailPixels copy = top;
    layers[0].preview = &copy;
    EXPECT_FALSE(compositeChannelThumbnailIfChanged(layers, true, &darker, shown, record));
}

namespace {

// The channel's picture worked out pixel by pixel from the blend modes themselves: the background, each active layer
// bottom-up (without a base colour the bottom one replaces the background), premultiplied at the end.
RGBAColor compositeByHand(const std::vector<ChannelThumbnailLayer>& layers, bool baseOn, const RGBAColor* background,
                          int x, int y) {
    RGBAColor accumulator = background != nullptr ? *background : checkerboardSample(x, y);
    for (int i = static_cast<int>(layers.size()) - 1; i >= 0; --i) {
        const ChannelThumbnailLayer& layer = layers[static_cast<size_t>(i)];
        if (!layer.active) continue;
        RGBAColor pixel = layer.preview != nullptr ? layer.preview->at(x, y) : RGBAColor{0, 0, 0, 0};
        pixel.a *= static_cast<float>(layer.amount);
        if (i == static_cast<int>(layers.size()) - 1 && !baseOn)
            accumulator = pixel;
        else
            pixel.compositeOnto(layer.blendMode, accumulator);
    }
    accumulator.premultiply();
    return accumulator;
}

} // namespace

// Whichever layers take part, the channel's picture comes out premultiplied once: the topmost active layer may be
// any of them, or none may be blended at all.
TEST(MaterialThumbnails, AChannelPictureIsPremultipliedOnceWhicheverLayersTakePart) {
    ThumbnailPixels pictures[3];
    for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
        for (int x = 0; x < ThumbnailPixels::kWidth; ++x) {
            pictures[0].at(x, y) = RGBAColor{0.9f, 0.2f, x / 35.0f, 0.6f};
            pictures[1].at(x, y) = RGBAColor{y / 31.0f, 0.7f, 0.3f, 0.5f};
            pictures[2].at(x, y) = RGBAColor{0.4f, x / 35.0f, 0.8f, 0.7f};
        }
    const RGBAColor grey{0.5f, 0.5f, 0.5f, 1.0f};
    struct Case {
        const char* name;
        bool active[3];
        bool baseOn;
        const RGBAColor* background;
    };
    const Case cases[] = {
        {"all three over the checkerboard", {true, true, true}, true, nullptr},
        {"the top one off", {false, true, true}, true, &grey},
        {"only the bottom one, replacing the background", {false, false, true}, false, nullptr},
        {"the bottom one replacing, the middle one blended", {false, true, true}, false, nullptr},
        {"none, a flat background", {false, false, false}, true, &grey},
        {"none, the checkerboard", {false, false, false}, false, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<ChannelThumbnailLayer> layers(3);
        const int modes[3] = {kBlendScreen, kBlendMultiply, kBlendNormal};
        for (int i = 0; i < 3; ++i) {
            layers[i].preview = &pictures[i];
            layers[i].active = c.active[i];
            layers[i].blendMode = modes[i];
            layers[i].amount = i == 1 ? 0.5 : 1.0;
        }
        ThumbnailPixels shown;
        compositeChannelThumbnail(layers, c.baseOn, c.background, shown);
        for (int y = 0; y < ThumbnailPixels::kHeight; ++y)
            for (int x = 0; x < ThumbnailPixels::kWidth; ++x) {
                const RGBAColor want = compositeByHand(layers, c.baseOn, c.background, x, y);
                const RGBAColor& got = shown.at(x, y);
                ASSERT_NEAR(got.r, want.r, 1e-6) << c.name << " (" << x << ", " << y << ")";
                ASSERT_NEAR(got.g, want.g, 1e-6) << c.name << " (" << x << ", " << y << ")";
                ASSERT_NEAR(got.b, want.b, 1e-6) << c.name << " (" << x << ", " << y << ")";
                ASSERT_NEAR(got.a, want.a, 1e-6) << c.name << " (" << x << ", " << y << ")";
            }
    }
}
