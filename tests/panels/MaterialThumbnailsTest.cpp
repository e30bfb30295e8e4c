// The Material Editor's thumbnails against numpy's: a fixture channel of three colour layers (Screen at half
// amount, Multiply with an Alpha shader, Normal with repeat off under a scale of 2) loaded into a real channel row,
// whose blocks' RGB, Alpha and preview pictures and whose channel picture must equal the reference that
// tools/make_material_thumbnail_reference.py computed from the formulas.
#include <gtest/gtest.h>

#include <fstream>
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

void expectRowMatches(const Reference& reference, const std::string& kase, VellMaterialChannel& row) {
    ASSERT_EQ(row.blockCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const LayerThumbnails& pictures = row.block(i)->thumbnails();
        const std::string layer = kase + " layer" + std::to_string(i);
        expectPicture(reference, layer + ".rgb", pictures.rgb);
        expectPicture(reference, layer + ".alpha", pictures.alpha);
        expectPicture(reference, layer + ".preview", pictures.preview);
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
