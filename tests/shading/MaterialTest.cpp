// Materials and their channels: scene text, older keywords, Fresnel edges, layers and bumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShadingTestSupport.h"
#include "scene/SceneX.h"
#include "shading/ChannelSample.h"
#include "shading/ImageMap.h"
#include "shading/MaterialChannelBump.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "shading/ShaderColor.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"

namespace {

int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches are counted too.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// By default the layer has full amount and blending style 1; the block is returned by value, so
// callers pass its address or its shader on from their own copy or a temporary.
ShaderBlock flatLayer(const RGBAColor& color, double amount = 1.0, int style = 1) {
    ShaderBlock block;
    auto* shader = new ShaderColor();
    shader->setColor(color);
    block.setRgbShader(shader);
    block.blendingAmount = amount;
    block.blendingStyle = style;
    return block;
}

void expectColor(const RGBAColor& c, float r, float g, float b, float a) {
    // The tolerance absorbs float rounding, for example in products such as 0.5 * 0.5 after
    // blending.
    EXPECT_NEAR(c.r, r, 1e-5);
    EXPECT_NEAR(c.g, g, 1e-5);
    EXPECT_NEAR(c.b, b, 1e-5);
    EXPECT_NEAR(c.a, a, 1e-5);
}

// A material whose every field and channel differs from the defaults, in the given style.
MaterialX* dressedMaterial(SceneX& scene, const char* name, int style) {
    auto* m = new MaterialX(&scene, name);
    m->setMaterialStyle(style);
    m->shaderTextureWidth = 64;
    m->shaderTextureHeight = 32;
    m->setFresnelStart(0.25);
    m->setFresnelEnd(0.75);
    m->fresnelBlend = 0.3;
    m->useHiddenFillMaterial = true;
    m->hiddenFillColor = RGBAColor{0.5f, 0.25f, 0.125f, 1.0f};
    m->respondToLighting = false;
    m->lineWidth = 2.5;
    // The channels sit in two runs of the same order: colour, specular, bump, transparency,
    // reflectivity, with the edge set starting at kEdgeSet. The static casts below depend on that
    // order and would not notice a change to it. Blue (0.3 and 1.3) and sharpness (12 and 13)
    // differ between the sets, so a mix-up shows in the text.
    for (int set = 0; set < 2; ++set) {
        const int first = set * MaterialX::kEdgeSet;
        static_cast<MaterialChannelColor*>(m->channel(first))->color = RGBAColor{0.1f, 0.2f, 0.3f + set, 1.0f};
        static_cast<MaterialChannelSpecular*>(m->channel(first + 1))->sharpness = 12 + set;
        static_cast<MaterialChannelBump*>(m->channel(first + 2))->amount = 0.4;
        auto* transparency = static_cast<MaterialChannelTransparency*>(m->channel(first + 3));
        transparency->amount = 0.3, transparency->refraction = 1.5, transparency->numRays = 4;
        transparency->spread = 0.2;
        auto* reflectivity = static_cast<MaterialChannelReflectivity*>(m->channel(first + 4));
        reflectivity->amount = 0.6, reflectivity->raytraceAmount = 0.7, reflectivity->numRays = 3;
        reflectivity->falloffStart = 0.1, reflectivity->falloffEnd = 0.9, reflectivity->spread = 0.05;
        // The temporary block ends with this statement, so the layer takes a copy of its shader
        // and not the pointer.
        m->channel(first)->appendLayer(nullptr)->setRgbShaderCopy(flatLayer({1, 0, 0, 1}).rgbShader());
    }
    return m;
}

// What is written depends on the style, though the material carries all its settings each time.
// Absolute writes two channel blocks, Matte and ShadowCatcher none, and Fresnel both sets, 5 + 5 =
// 10. The text is then read into a fresh material in another scene and written again.
TEST(MaterialX, EveryStyleRoundTripsWithItsOwnChannelBlocks) {
    struct Case {
        int style;
        const char* name;
        int channelBlocks;
        int edgeBlocks;
        bool fresnelLines, hiddenLines, lineLines;
    };
    const Case cases[] = {
        {MaterialX::kStandard, "Standard", 5, 0, false, false, false},
        {MaterialX::kAbsolute, "Absolute", 2, 0, false, false, false},
        {MaterialX::kCartoon, "Cartoon", 5, 0, false, false, false},
        {MaterialX::kMatte, "Matte", 0, 0, false, false, false},
        {MaterialX::kShadowCatcher, "ShadowCatcher", 0, 0, false, false, false},
        {MaterialX::kWireframe, "Wireframe", 5, 0, false, false, true},
        {MaterialX::kHiddenLine, "HiddenLine", 5, 0, false, true, true},
        {MaterialX::kFresnel, "Fresnel", 10, 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneX scene;
        MaterialX* original = dressedMaterial(scene, "Dressed", c.style);
        const std::string text = blockText(*original);
        EXPECT_NE(text.find(std::string("materialStyle \"") + c.name + "\""), std::string::npos);
        // Counting the opening lines alone counts each block once, since the closing line also
        // holds the class name.
        EXPECT_EQ(countOf(text, "begin MaterialChannel"), c.channelBlocks);
        // The number after the class name is the set: 1 marks the edge channels, which appear in
        // the Fresnel style alone.
        EXPECT_EQ(countOf(text, "MaterialChannelColor 1"), c.edgeBlocks ? 1 : 0);
        EXPECT_EQ(countOf(text, "fresnelStart"), c.fresnelLines ? 1 : 0);
        EXPECT_EQ(countOf(text, "hiddenFillColor"), c.hiddenLines ? 1 : 0);
        EXPECT_EQ(countOf(text, "lineWidth"), c.lineLines ? 1 : 0);

        SceneX other;
        auto* copy = new MaterialX(&other, "Fresh"); // takes its name from the block
        ASSERT_EQ(readBlock(*copy, text), 0);
        EXPECT_EQ(copy->materialStyle(), c.style);
        // Comparing the second writing with the first catches a value that is read wrongly as well
        // as one that is written but not read.
        EXPECT_EQ(blockText(*copy), text);
        // Equivalence looks at what the style uses. For Matte the copy has the default red 0.8 and
        // the original 0.1, yet the two count as equivalent.
        EXPECT_TRUE(copy->isEquivalentTo(original));
        if (c.channelBlocks == 0) {
            // Nothing written, nothing read: every channel keeps its defaults.
            EXPECT_FLOAT_EQ(copy->colorChannel().color.r, 0.8f);
            // The original has one colour layer here, so a count of 0 shows that its channels were
            // left out of the text.
            EXPECT_EQ(copy->channel(0)->layerCount(), 0);
        }
    }
}

TEST(MaterialX, SettingsOnceLostOnSavingAreWritten) {
    SceneX scene;
    MaterialX* original = dressedMaterial(scene, "Glass", MaterialX::kStandard);
    auto* copy = new MaterialX(&scene, "Copy");
    ASSERT_EQ(readBlock(*copy, blockText(*original)), 0);
    const auto& t = copy->transparencyChannel();
    // The values are compared exactly: the text must carry enough digits for 0.2 or 0.7 to come
    // back as the same double.
    EXPECT_EQ(t.refraction, 1.5);
    EXPECT_EQ(t.numRays, 4);
    EXPECT_EQ(t.spread, 0.2);
    const auto& r = copy->reflectivityChannel();
    EXPECT_EQ(r.raytraceAmount, 0.7);
    EXPECT_EQ(r.numRays, 3);
    EXPECT_EQ(r.falloffStart, 0.1);
    EXPECT_EQ(r.falloffEnd, 0.9);
    // Compares the whole channel, so a field not checked singly above is covered as far as
    // isSameAs looks at it.
    EXPECT_TRUE(copy->transparencyChannel().isSameAs(original->transparencyChannel()));
}

// One block runs through the older keywords in file order. Map keywords become layers of the
// matching channel: a map name gives an image shader, while the |ExtMap names give a layer map,
// with the digit as its index. The colour ends as the diffuse value, with nothing left of the
// ambient line before it.
TEST(MaterialX, OlderKeywordsMapOntoTheChannels) {
    SceneX scene;
    auto* map = new ImageMap(&scene, "Wood");
    map->setImagePath("/textures/wood.png");
    auto* m = new MaterialX(&scene, "Old");
    const std::string text = "begin MaterialX\n"
                             "ambient 0.1 0.1 0.1\n"
                             "diffuse 0.2 0.4 0.6\n"
                             "specular 30 0.7\n"
                             "transparency 0.25\n"
                             "colorMap \"Wood\"\n"
                             "colorMapFlag off\n"
                             "specularMap \"|ExtMap3\"\n"
                             "bumpMap \"|ExtMap\" 0.5\n"
                             "reflectivity 0.8\n"
                             "reflectionMap \"Wood\"\n"
                             "style \"SHADOW_CATCHER\"\n"
                             "respondToLighting 0\n"
                             "end MaterialX\n";
    ASSERT_EQ(readBlock(*m, text), 0);
    expectColor(m->colorChannel().color, 0.2f, 0.4f, 0.6f, 1.0f);
    double sharpness, brightness;
    // The single specular line carries two values, sharpness first and then brightness.
    m->specular(sharpness, brightness);
    EXPECT_EQ(sharpness, 30);
    EXPECT_EQ(brightness, 0.7);
    EXPECT_EQ(m->transparency(), 0.25);
    EXPECT_EQ(m->reflectivity(), 0.0); // a reflection map replaces the plain amount
    EXPECT_EQ(m->bumpAmount(), 0.5);
    EXPECT_EQ(m->materialStyle(), MaterialX::kShadowCatcher);
    EXPECT_TRUE(m->respondToLighting); // only wireframe and hidden-line styles take it

    ASSERT_EQ(m->channel(MaterialX::kColor)->layerCount(), 1);
    const ShaderBlock* colorLayer = m->channel(MaterialX::kColor)->layerAt(0);
    // The flag line follows the map line and switches off the layer just made; the layer itself
    // stays.
    EXPECT_FALSE(colorLayer->active);
    auto* image = dynamic_cast<ShaderImage*>(colorLayer->rgbShader());
    ASSERT_NE(image, nullptr);
    // The block gives only the map's name. The shader is linked to the map found in the scene and
    // takes its path from there.
    EXPECT_EQ(image->imageMap(), map);
    EXPECT_STREQ(image->imagePath().text(), "/textures/wood.png");

    auto* layer3 = dynamic_cast<ShaderLayerMap*>(m->channel(MaterialX::kSpecular)->layerAt(0)->rgbShader());
    ASSERT_NE(layer3, nullptr);
    EXPECT_EQ(layer3->shaderKind, 11);
    EXPECT_STREQ(layer3->displayName(), "Layer Map 3");
    EXPECT_STREQ(layer3->shortName(), "Layer 3");
    auto* layer0 = dynamic_cast<ShaderLayerMap*>(m->channel(MaterialX::kBump)->layerAt(0)->rgbShader());
    ASSERT_NE(layer0, nullptr);
    // A name without a digit means index 0, which is distinct from the -1 of a layer map with no
    // index set.
    EXPECT_EQ(layer0->layerIndex(), 0);
}

TEST(MaterialX, OlderStyleNamesAndBadValues) {
    struct Case {
        const char* line;
        int result;
        int style;
    };
    // The older keyword knows names in capitals; Fresnel is understood only after materialStyle.
    // An unknown style name or a malformed number leaves the default and lets the read succeed,
    // whereas a block of an unknown channel class makes it fail.
    const Case cases[] = {
        {"style \"WIREFRAME\"\n", 0, MaterialX::kWireframe},
        {"style \"Fresnel\"\n", 0, MaterialX::kStandard},
        {"materialStyle \"Fresnel\"\n", 0, MaterialX::kFresnel},
        {"materialStyle \"Shiny\"\n", 0, MaterialX::kStandard},
        {"begin MaterialChannelPaint 0\n", -1, MaterialX::kStandard},
        {"transparency lots\n", 0, MaterialX::kStandard}, // kept at its default, reported, and the read goes on
        {"diffuse 1 x 1\n", 0, MaterialX::kStandard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SceneX scene;
        auto* m = new MaterialX(&scene, "M");
        const int result = readBlock(*m, std::string("begin MaterialX\n") + c.line + "end MaterialX\n");
        // Folds each non-zero result into -1, because the table cares only whether the read
        // failed.
        EXPECT_EQ(result != 0 ? -1 : 0, c.result);
        EXPECT_EQ(m->materialStyle(), c.style);
    }
}

TEST(MaterialX, FresnelEdgeSetAndQueries) {
    SceneX scene;
    auto* m = new MaterialX(&scene, "F");
    // The 1 after the channel class sends the block to the edge set, so green lands in channel 5
    // and the main colour keeps its default 0.8.
    ASSERT_EQ(readBlock(*m, "begin MaterialX\nmaterialStyle \"Fresnel\"\nbegin MaterialChannelColor 1\n"
                            "color 0 1 0 1\nactive 1\nend MaterialChannelColor\nend MaterialX\n"),
              0);
    expectColor(static_cast<MaterialChannelColor*>(m->channel(5))->color, 0, 1, 0, 1);
    expectColor(m->colorChannel().color, 0.8f, 0.8f, 0.8f, 1.0f);

    m->setFresnelStart(0.4);
    m->setFresnelEnd(0.4);
    // An empty range from 0.4 to 0.4 answers a scale of 1, not the infinite one a division by its
    // width would give.
    EXPECT_EQ(m->fresnelScale(), 1.0);
    m->setTransparency(0.7);
    m->transparencyChannel().active = false;
    // The query answers 0 for a switched-off channel, although the amount 0.7 has just been set.
    EXPECT_EQ(m->transparency(), 0.0);

    auto* standard = new MaterialX(&scene, "S");
    auto* cartoon = new MaterialX(&scene, "C");
    cartoon->setMaterialStyle(MaterialX::kCartoon);
    EXPECT_FALSE(standard->isEquivalentTo(cartoon));
    EXPECT_FALSE(standard->mayBeTransparent(false));
    standard->setTransparency(0.5);
    EXPECT_TRUE(standard->mayBeTransparent(false));
    EXPECT_EQ(standard->renderNeeds(), 1); // the colour channel is never empty
    // The bump gets an amount and a layer, the reflectivity an amount and a raytraced share.
    // Together they add the bits 2 and 4 to the 1 of the colour channel, so the sum is 7.
    standard->setBumpAmount(0.5);
    standard->bumpChannel().appendLayer(nullptr)->setRgbShaderCopy(flatLayer({1, 1, 1, 1}).rgbShader());
    standard->setReflectivity(0.5);
    standard->reflectivityChannel().raytraceAmount = 0.5;
    EXPECT_EQ(standard->renderNeeds(), 1 | 2 | 4);
    standard->setMaterialStyle(MaterialX::kMatte);
    // Matte uses none of the channels, so nothing is needed although they are all still filled.
    // Going back to Standard below brings their settings into play again.
    EXPECT_EQ(standard->renderNeeds(), 0);
    standard->setMaterialStyle(MaterialX::kStandard);
    // The amount is still 0.5, but with the argument true a refracting material does not count as
    // transparent. The style has to be Standard again for this to test the refraction and not the
    // style.
    standard->transparencyChannel().refraction = 1.3;
    EXPECT_FALSE(standard->mayBeTransparent(true));
}

// Results are premultiplied by alpha. The base 0.5 at alpha 0.5 gives 0.5 * 0.5 = 0.25, and a
// layer of amount 0.5 turns red 1 into 0.5 with alpha 0.5. The first layer in the list is the top
// one, so green hides the red after it. Red 3 is cut to 1 while green 0.5 beside it is untouched.
// In greyscale the grey also serves as alpha: 0.5 * 0.5 = 0.25 with alpha 0.5.
TEST(MaterialChannel, LayersCompositeAndClamp) {
    const RGBAColor base{0.5f, 0.5f, 0.5f, 0.5f};
    struct Case {
        const char* what;
        std::vector<ShaderBlock> layers;
        bool withBase, greyscale;
        RGBAColor expected;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, {0, 0, 0, 0}},
        {"base alone, premultiplied", {}, true, false, {0.25f, 0.25f, 0.25f, 0.5f}},
        {"half a normal layer", {flatLayer({1, 0.5f, 0, 1}, 0.5)}, false, false, {0.5f, 0.25f, 0, 0.5f}},
        {"opaque top hides the rest", {flatLayer({0, 1, 0, 1}), flatLayer({1, 0, 0, 1})}, false, false, {0, 1, 0, 1}},
        {"above one is clamped", {flatLayer({3, 0.5f, 0, 1})}, false, false, {1, 0.5f, 0, 1}},
        {"greyscale white", {flatLayer({1, 1, 1, 1})}, false, true, {1, 1, 1, 1}},
        {"greyscale grey", {flatLayer({0.5f, 0.5f, 0.5f, 1})}, false, true, {0.25f, 0.25f, 0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh channel for each case, or the layers of earlier rows would still be stacked in
        // it.
        MaterialChannelColor channel;
        for (const ShaderBlock& layer : c.layers) channel.appendLayer(&layer);
        RGBAColor out;
        LayerLookup lookup;
        lookup.greyscale = c.greyscale;
        // A null base means that nothing lies under the layers, which differs from passing a black
        // one.
        channel.evaluate(out, 0.2, 0.2, 0.3, 0.3, 0.0, c.withBase ? &base : nullptr, lookup);
        expectColor(out, c.expected.r, c.expected.g, c.expected.b, c.expected.a);
    }
}

TEST(MaterialChannel, KindsAnswerTheirOwnDefaults) {
    RGBAColor out;
    MaterialChannelColor color;
    expectColor(color.evaluateSimple(out, false, 0.5, 0.5, 0.0), 0.8f, 0.8f, 0.8f, 1.0f);
    color.useBaseColor = false;
    // Without the base colour and without layers the answer is fully clear black; even so the
    // colour channel does not report itself empty.
    expectColor(color.evaluateSimple(out, false, 0.5, 0.5, 0.0), 0, 0, 0, 0);
    EXPECT_FALSE(color.isEmpty());

    MaterialChannelTransparency transparency;
    transparency.amount = 0.25;
    // The amount is how much shows through, so alpha is the rest: 1 - 0.25 = 0.75, over white.
    expectColor(transparency.evaluateSimple(out, true, 0.5, 0.5, 0.0), 1, 1, 1, 0.75f);
    EXPECT_FALSE(transparency.isEmpty());
    transparency.amount = 0.0;
    EXPECT_TRUE(transparency.isEmpty());
    transparency.refraction = 1.2;
    // Bending light is enough to make the channel matter, even at amount 0.
    EXPECT_FALSE(transparency.isEmpty());

    MaterialChannelSpecular specular;
    EXPECT_TRUE(specular.isEmpty()); // no layer
    MaterialChannelReflectivity reflectivity;
    reflectivity.raytraceAmount = 0.5;
    // Raytraced reflections need no layer, so this share alone keeps the channel from being empty.
    EXPECT_FALSE(reflectivity.isEmpty());

    ShaderBlock* first = color.appendLayer(nullptr);
    // With one layer the only valid index is 0; indexes on either side of the range answer null
    // and do not fail.
    EXPECT_EQ(color.layerAt(-1), nullptr);
    EXPECT_EQ(color.layerAt(1), nullptr);
    color.clearLayers();
    EXPECT_EQ(color.appendLayer(nullptr), first); // the storage is reused
}

// A layer whose value rises along u (grey u), for slopes.
class RampAlongU : public ShaderColor {
public:
    // The clone must be of this type, or a copied layer would lose its slope. FootprintWidth below
    // needs its clone for the same reason.
    Shader* clone() const override { return new RampAlongU(*this); }
    RGBAColor& evaluate(RGBAColor& out, bool, double uMin, double, double uMax, double, double, bool) const override {
        // Takes the middle of the box: u from 0.2 to 0.4 gives grey 0.3. The value does not depend
        // on v, so the slope lies along u alone.
        const float u = float((uMin + uMax) / 2);
        return out = RGBAColor{u, u, u, 1.0f};
    }
};

// A layer that answers the width of the footprint it is asked for, in red.
class FootprintWidth : public ShaderColor {
public:
    Shader* clone() const override { return new FootprintWidth(*this); }
    RGBAColor& evaluate(RGBAColor& out, bool, double uMin, double, double uMax, double, double, bool) const override {
        // A box from 0.2 to 0.5 answers red 0.3, which lets a test see how large an area the
        // channel looked up.
        return out = RGBAColor{float(uMax - uMin), 0.0f, 0.0f, 1.0f};
    }
};

ShaderBlock layerOf(Shader* shader) {
    ShaderBlock block;
    block.setRgbShader(shader);
    return block;
}

// Every kind's image-layer template is an image layer, the same one at each call, and taking it adds no layer.
TEST(MaterialChannel, TheImageLayerTemplateHoldsAnImageShader) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Templates");
    // Runs over both sets, the main channels and the edge channels.
    for (int c = 0; c < MaterialX::kChannelCount; ++c) {
        MaterialChannel& channel = *material->channel(c);
        ShaderBlock& first = channel.imageLayerTemplate();
        EXPECT_NE(dynamic_cast<const ShaderImage*>(first.rgbShader()), nullptr) << c;
        // Callers may hold the reference across calls, as both the block and its shader keep their
        // identity.
        EXPECT_EQ(&channel.imageLayerTemplate(), &first) << c;
        EXPECT_EQ(channel.imageLayerTemplate().rgbShader(), first.rgbShader()) << c;
        // Checked after three calls, so a template that slipped into the layer list would show up
        // here.
        EXPECT_EQ(channel.layerCount(), 0) << c;
    }
}

TEST(MaterialChannel, BumpTiltsNormalsAlongTheSlope) {
    MaterialChannelBump bump;
    const ShaderBlock ramp = layerOf(new RampAlongU());
    bump.appendLayer(&ramp);
    ChannelSample sample;
    sample.uMin = sample.uMax = 0.5; // a point: the 0.001 step and the boosted slope
    sample.vMin = sample.vMax = 0.5;
    sample.hasCornerNormals = true;
    sample.cornerNormals[0] = Vector3(0, 0, 1);
    RGBAColor out;
    // The height map is sampled at neighbouring places and the difference tilts the normal. At
    // amount 0 this is skipped, so the same sample can be used again below.
    bump.evaluateSample(out, sample, 0.0, true); // amount 0: nothing happens
    EXPECT_EQ(sample.normal.x, 0.0);
    bump.amount = 10.0;
    bump.evaluateSample(out, sample, 0.0, true);
    // The alpha answers the height at the point itself, which is the ramp's grey at u 0.5.
    EXPECT_NEAR(out.a, 0.5f, 1e-6);
    // slope 0.001 per step, times 3 for the point and 3 x amount: a = 0.09 against -x.
    EXPECT_NEAR(sample.normal.x, -0.09 / std::sqrt(1 + 0.09 * 0.09), 1e-3);
    EXPECT_NEAR(sample.normal.length(), 1.0, 1e-9);
    // Corner 0 started out along the same axis as the normal, so it must be tilted by the same
    // amount.
    EXPECT_NEAR(sample.cornerNormals[0].x, sample.normal.x, 1e-12);

    MaterialChannelBump flat;
    flat.amount = 5.0;
    const ShaderBlock grey = flatLayer({0.5f, 0.5f, 0.5f, 1.0f});
    flat.appendLayer(&grey);
    ChannelSample level;
    level.uMax = level.vMax = 0.1;
    // A constant layer has no slope. Whatever the amount, the normal must stay exactly on z, so
    // the checks allow no tolerance.
    flat.evaluateSample(out, level, 0.0, true);
    EXPECT_EQ(level.normal.x, 0.0);
    EXPECT_EQ(level.normal.z, 1.0);
}

// The four corner reflections lie close together but on both sides of the line where the map's u
// jumps from 1 to 0. A single box from the smallest to the largest u would be almost 1 wide; split
// at the seam, each part is narrow. The probe layer turns that width into red.
TEST(MaterialChannel, ReflectionsAcrossTheSeamUseTwoBoxes) {
    MaterialChannelReflectivity reflectivity;
    reflectivity.amount = 1.0;
    const ShaderBlock probe = layerOf(new FootprintWidth());
    reflectivity.appendLayer(&probe);
    ChannelSample sample;
    sample.eye = Vector3(0, 0, -10);
    sample.normal = Vector3(0, 0, -1);
    for (int i = 0; i < 4; ++i) {
        // Corner i takes its x sign from i % 2 and its y sign from i < 2, so the corners surround
        // the view axis: (-, +), (+, +), (-, -), (+, -).
        sample.cornerNormals[i] = Vector3::normalized(Vector3(i % 2 ? 0.01 : -0.01, i < 2 ? 0.01 : -0.01, -1));
    }
    RGBAColor out;
    reflectivity.evaluateSample(out, sample, 0.0, true);
    EXPECT_GT(out.r, 0.0f);
    EXPECT_LT(out.r, 0.05f); // not one box over nearly the whole map
    reflectivity.amount = 0.0;
    reflectivity.evaluateSample(out, sample, 0.0, true);
    // Amount 0 silences the channel even though its layer is still there.
    EXPECT_EQ(out.a, 0.0f);
}

TEST(MaterialChannel, SampleAnswersOfTheKinds) {
    ChannelSample sample;
    RGBAColor out;
    MaterialChannelSpecular specular;
    // Without layers the last argument decides: true gives opaque white, false gives clear black.
    expectColor(specular.evaluateSample(out, sample, 0.0, true), 1, 1, 1, 1);
    expectColor(specular.evaluateSample(out, sample, 0.0, false), 0, 0, 0, 0);
    MaterialChannelTransparency transparency;
    const ShaderBlock black = flatLayer({0, 0, 0, 1});
    transparency.appendLayer(&black);
    transparency.active = false;
    // White is the neutral answer. The black layer would darken it, but a switched-off channel
    // does not consult its layers.
    expectColor(transparency.evaluateSample(out, sample, 0.0, true), 1, 1, 1, 1);
    MaterialChannelColor color;
    expectColor(color.evaluateSample(out, sample, 0.0, true), 0.8f, 0.8f, 0.8f, 1.0f);
}

} // namespace

namespace {

// The image shader is linked to a map, and the copy must link to a suitable one. Modes 0 and 1 use
// the target's map of the same name, mode 2 makes another beside it, and mode 5 keeps the
// source's. If the target has no such map, mode 1 makes one there.
TEST(MaterialX, CopiesIntoAnotherSceneRelinkTheirPictures) {
    struct Case {
        int mode;
        bool targetHasMap;
        bool refersToSourceMap, refersToTargetMap;
    };
    const Case cases[] = {
        {0, true, false, true},   {1, true, false, true}, {2, true, false, false},
        {1, false, false, false}, {5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " target map " << c.targetHasMap);
        // Declared in this order, the source outlives the target, which in mode 5 holds a material
        // linked to a source map.
        SceneX source, target;
        auto* sourceMap = new ImageMap(&source, "Wood");
        sourceMap->setImagePath("/p/wood.png");
        // Marks the source's map: its start of 2 against the target's 0 shows below whether
        // settings were taken over.
        sourceMap->startTime = 2.0;
        ImageMap* targetMap = nullptr;
        if (c.targetHasMap) {
            targetMap = new ImageMap(&target, "Wood");
            targetMap->setImagePath("/p/wood.png");
        }
        auto* material = new MaterialX(&source, "Grain");
        auto* shader = new ShaderImage();
        shader->setSource("/p/wood.png");
        material->colorChannel().appendLayer(nullptr)->setRgbShader(shader);
        // Attaching links the shader to the scene's map with the same path. Without this step
        // there would be no link for the copy to follow.
        material->attachChannels();
        ASSERT_EQ(shader->imageMap(), sourceMap);

        auto* copy = static_cast<MaterialX*>(material->copyInto(&target, c.mode));
        auto* copied = dynamic_cast<ShaderImage*>(copy->colorChannel().layerAt(0)->rgbShader());
        ASSERT_NE(copied, nullptr);
        ImageMap* map = copied->imageMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map == sourceMap, c.refersToSourceMap);
        // Where the table has no target map the pointer is null, and since map is not null the
        // comparison is false.
        EXPECT_EQ(map == targetMap, c.refersToTargetMap);
        if (!c.refersToSourceMap) {
            EXPECT_EQ(map->scene(), &target);
            EXPECT_STREQ(map->imagePath(), "/p/wood.png");
        }
        if (targetMap) {
            EXPECT_EQ(targetMap->startTime, c.mode == 0 ? 2.0 : 0.0); // mode 0 takes the settings
        }
    }
}

} // namespace
