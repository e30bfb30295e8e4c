// Materials as OpenGL state: texture sizes, baking, movie frames, cartoon ramps and wrap modes.
#include <gtest/gtest.h>

#include <omp.h>

#include <cstring>
#include <memory>
#include <vector>

#include "RenderGLTestSupport.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/MaterialStateGL.h"
#include "render/gl/MaterialSwatch.h"
#include "render/gl/MaterialTexturesGL.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/TextureGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/MaterialStackItem.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/MaterialX.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderColor.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShadingUtilities.h"

namespace {

// Turns materials into textures and fixed-function OpenGL state and checks both against known
// values. The fixture installs a texture cache, flatMaterial builds a material, and itemFor wraps
// it in the stack item that the drawing functions take. prepareMaterialTextures then bakes what
// the style needs into the cache, glBindMaterialTexture selects it, and glApplyMaterial sets
// lighting and colours. The cache has to be installed before anything is baked. A material changed
// after a bake needs refreshTextures before its textures are made again.
struct SizeCase {
    int limitWidth, limitHeight, askedWidth, askedHeight, width, height;
};

class MaterialStateTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        MapTextureCache::install(&cache);
        // In these tests mode 2 is the textured mode and mode 1 the shaded one, where ordinary
        // textures stay off.
        state.shadingMode = 2;
        state.editor2DMode = false;
        state.finalOutput = false;
        state.smoothTextures = false;
    }
    // Undoes SetUp in reverse: the cache is emptied and uninstalled before the base class tears
    // down. It is a member of the fixture, so it must not stay installed after the test.
    void TearDown() override {
        cache.clear(false);
        MapTextureCache::install(nullptr);
        rendergl::SharedGroupTest::TearDown();
    }

    MaterialX* flatMaterial(const char* name, int style, const RGBAColor& color) {
        auto* material = new MaterialX(&scene, name);
        material->setMaterialStyle(style);
        auto* shader = new ShaderColor();
        shader->setColor(color);
        material->colorChannel().appendLayer(nullptr)->setRgbShader(shader);
        // Channels are attached once their layers are in place. A test that appends another layer
        // later calls attachChannels again.
        material->attachChannels();
        return material;
    }
    MaterialStackItem itemFor(MaterialX* material) {
        MaterialStackItem item;
        // The item refers to the material and holds no copy of its settings, so an item made once
        // also shows later changes to the material.
        item.setMaterialReference(material->nameRef());
        return item;
    }

    // Members are destroyed in reverse order, so the cache goes before the scene. Its textures
    // point back to the material that owns them.
    SceneX scene;
    TextureCacheGL cache;
    ViewDisplayState state;
};

std::vector<GLfloat> materialValue(GLenum which) {
    // The -1 filling shows up in a comparison if the query writes nothing. GL_SHININESS writes a
    // single value, so only element 0 counts there.
    std::vector<GLfloat> value(4, -1.0f);
    glGetMaterialfv(GL_FRONT, which, value.data());
    return value;
}

} // namespace

TEST(MaterialTextureSize, ShaderTexturesStayWithinTheMaterialsLimitAndTheDevicesRange) {
    SceneX scene;
    MaterialX material(&scene, "M");
    // A positive limit replaces the default ceiling of 512, but 2048 stays the upper bound: a
    // limit of 4000 with 3000 asked gives 2048. A limit of 0 counts as none, like -1. No side goes
    // below 8, and each is limited by itself, so the aspect ratio is not kept.
    const SizeCase cases[] = {
        {-1, -1, 1000, 3, 512, 8}, // no limit: 8..512
        {300, 4000, 1000, 3000, 300, 2048},
        {0, 0, 4, 600, 8, 512},
        {16, 16, 1000, 2, 16, 8},
    };
    for (const SizeCase& c : cases) {
        material.shaderTextureWidth = c.limitWidth;
        material.shaderTextureHeight = c.limitHeight;
        int w = c.askedWidth, h = c.askedHeight;
        limitShaderTextureSize(material, w, h);
        EXPECT_EQ(w, c.width) << c.askedWidth << "x" << c.askedHeight;
        EXPECT_EQ(h, c.height) << c.askedWidth << "x" << c.askedHeight;
    }
    material.shaderTextureWidth = -1;
    int w = 0, h = 100;
    EXPECT_FALSE(limitReflectionTextureSize(material, w, h)) << "no reflectivity picture";
    // Reflections do not get the 512 ceiling that a shader texture without a limit has: 5000 comes
    // down to 2048 only.
    w = 5000, h = 3;
    ASSERT_TRUE(limitReflectionTextureSize(material, w, h));
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 8);
    // A zero on either side means there is no picture. The first check had it in the width, this
    // one has it in the height.
    w = 100, h = 0;
    EXPECT_FALSE(limitReflectionTextureSize(material, w, h));
}

TEST_F(MaterialStateTest, EachStyleGetsItsOwnTexturesAndKeepsThemUntilTheMaterialChanges) {
    MaterialX* standard = flatMaterial("Standard", MaterialX::kStandard, RGBAColor{0.2f, 0.4f, 0.6f, 1.0f});
    standard->reflectivityChannel().appendLayer(nullptr)->setRgbShader(new ShaderColor());
    standard->attachChannels();
    MaterialX* absolute = flatMaterial("Absolute", MaterialX::kAbsolute, RGBAColor{1, 0, 0, 1});
    // Absolute gets a reflectivity layer just as Standard does, so its missing reflection texture
    // is due to the style and not to an empty channel.
    absolute->reflectivityChannel().appendLayer(nullptr)->setRgbShader(new ShaderColor());
    absolute->attachChannels();
    MaterialX* matte = flatMaterial("Matte", MaterialX::kMatte, RGBAColor{1, 1, 1, 1});

    const MaterialStackItem standardItem = itemFor(standard);
    prepareMaterialTextures(standardItem);
    MapTexture* texture = standard->shaderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->textureWidth(), 8) << "a flat colour asks for no size: the smallest texture";
    RGBAColor pixel;
    ASSERT_TRUE(texture->pixelAt(5, 3, pixel));
    // A tolerance of 0.01 leaves room for storage in bytes, where one step is about 0.004.
    EXPECT_NEAR(pixel.r, 0.2f, 0.01f);
    EXPECT_NEAR(pixel.b, 0.6f, 0.01f);
    EXPECT_EQ(static_cast<TextureGL*>(texture)->owner(), standard);

    const int entries = cache.entryCount();
    prepareMaterialTextures(standardItem);
    prepareMaterialTextures(standardItem);
    EXPECT_EQ(standard->shaderTexture(), texture) << "an unchanged material keeps its texture";
    EXPECT_EQ(cache.entryCount(), entries);
    // Marks the textures stale, and the next prepare bakes again and clears the mark. Had the old
    // entry stayed in the cache, the count would grow by one. `texture` is not used after this
    // point, since the texture it points to has been replaced.
    standard->refreshTextures();
    prepareMaterialTextures(standardItem);
    EXPECT_FALSE(standard->shaderTextureStale);
    EXPECT_EQ(cache.entryCount(), entries) << "the old texture left the cache as the new one came";

    prepareMaterialTextures(itemFor(absolute));
    EXPECT_NE(absolute->shaderTexture(), nullptr);
    EXPECT_EQ(absolute->reflectionTexture(), nullptr) << "Absolute materials never reflect";
    prepareMaterialTextures(itemFor(matte));
    EXPECT_EQ(matte->shaderTexture(), nullptr);
    EXPECT_EQ(matte->reflectionTexture(), nullptr);
}

// A flat colour that stands for a movie of two seconds.
class MovieColor : public ShaderColor {
public:
    // A duration above zero makes the material count as a movie. The colour is the same at every
    // time, so a new bake can be told only by the texture's frame time.
    double movieDuration() const override { return 2.0; }
};

// A material that shows a movie keeps its baked texture while the scene time stays within a
// millisecond of the frame it was baked at, and bakes it again at another frame; a still
// material keeps it whatever the time.
TEST_F(MaterialStateTest, MovieTexturesAreBakedAgainOnlyForAnotherFrame) {
    auto* movie = new MaterialX(&scene, "Movie");
    auto* shader = new MovieColor();
    shader->setColor(RGBAColor{0.5f, 0.5f, 0.5f, 1.0f});
    movie->colorChannel().appendLayer(nullptr)->setRgbShader(shader);
    movie->attachChannels();
    ASSERT_GT(movie->maxMovieDuration(), 0.0);
    MaterialX* still = flatMaterial("Still", MaterialX::kStandard, RGBAColor{1, 0, 0, 1});
    const MaterialStackItem movieItem = itemFor(movie), stillItem = itemFor(still);

    // The scene time reaches the bake through the cache, so it is set before
    // prepareMaterialTextures runs.
    cache.setCurrentTime(1.0);
    prepareMaterialTextures(movieItem);
    prepareMaterialTextures(stillItem);
    MapTexture* frame = movie->shaderTexture();
    MapTexture* picture = still->shaderTexture();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(picture, nullptr);

    cache.setCurrentTime(1.0005);
    prepareMaterialTextures(movieItem);
    EXPECT_EQ(movie->shaderTexture(), frame) << "0.5 ms away: the same frame";
    // Reusing the texture does not move its frame time forward. The next step is therefore
    // measured from 1.0, and small steps add up until one passes the millisecond.
    EXPECT_DOUBLE_EQ(movie->shaderTexture()->frameTime(), 1.0);

    cache.setCurrentTime(1.002);
    prepareMaterialTextures(movieItem);
    prepareMaterialTextures(stillItem);
    ASSERT_NE(movie->shaderTexture(), nullptr);
    // The frame time is compared and not the pointer, because a new texture may be allocated at
    // the address of the old one.
    EXPECT_DOUBLE_EQ(movie->shaderTexture()->frameTime(), 1.002) << "2 ms away: baked again";
    EXPECT_EQ(still->shaderTexture(), picture);
}

TEST_F(MaterialStateTest, CartoonRampIsUploadedOnceAsA1DTexture) {
    const RGBAColor red{0.9f, 0.1f, 0.1f, 1.0f};
    MaterialX* cartoon = flatMaterial("Toon", MaterialX::kCartoon, red);
    const MaterialStackItem item = itemFor(cartoon);
    prepareMaterialTextures(item);
    // The material hands out a MapTexture, and the OpenGL name is only reachable through
    // TextureGL. That name is already set here, before any bind, so preparing the ramp also
    // uploads it.
    auto* ramp = dynamic_cast<TextureGL*>(cartoon->shaderTexture());
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(ramp->glName(), 0u);
    EXPECT_EQ(ramp->textureWidth(), 64);
    EXPECT_EQ(ramp->textureHeight(), 1);
    prepareMaterialTextures(item);
    EXPECT_EQ(cartoon->shaderTexture(), ramp) << "a ramp without a picture is not rebuilt every draw";

    float expected[64 * 3];
    // The reference has 64 texels of three floats, the same layout that glGetTexImage returns for
    // GL_RGB and GL_FLOAT.
    cartoonRamp(cartoon->baseColor(), 64, expected);
    std::vector<float> texels(64 * 3);
    glBindTexture(GL_TEXTURE_1D, ramp->glName());
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGB, GL_FLOAT, texels.data());
    for (int i = 0; i < 64 * 3; ++i) EXPECT_NEAR(texels[i], expected[i], 1.0 / 255.0) << i; // stored as bytes
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, &filter);
    // Nearest filtering keeps the bands of the ramp sharp, where linear filtering would blend
    // neighbouring texels.
    EXPECT_EQ(filter, GL_NEAREST);

    state.shadingMode = 1;
    ASSERT_TRUE(glBindMaterialTexture(nullptr, &item, state)) << "the ramp shows in every shaded mode";
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_1D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    disableTextureTargets();
}

// The bake runs rows in parallel; a noise material bakes to the same bytes on one thread.
TEST_F(MaterialStateTest, ParallelBakeEqualsTheSerialOne) {
    auto* material = new MaterialX(&scene, "Noise");
    material->colorChannel().appendLayer(nullptr)->setRgbShader(new ShaderNoisePerlin());
    material->attachChannels();
    const MaterialStackItem item = itemFor(material);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    const std::unique_ptr<ImageBuffer> serial = renderSwatch(item, 67, 45, -1, 0.0);
    // At least four threads are requested, so the rows can be shared out even where the default is
    // one.
    omp_set_num_threads(std::max(threads, 4));
    const std::unique_ptr<ImageBuffer> parallel = renderSwatch(item, 67, 45, -1, 0.0);
    // The thread count is restored before the ASSERT, which returns from the test on failure and
    // would otherwise leave the changed count to later tests.
    omp_set_num_threads(threads);
    ASSERT_TRUE(serial && parallel);
    int differing = 0;
    float low = 1.0f, high = 0.0f;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 67; ++x) {
            RGBAColor a, b;
            serial->getPixel(x, y, a);
            parallel->getPixel(x, y, b);
            // Compares the bytes, so even a difference in the last bit of a channel counts. Adding
            // up the pixels gives one failure with a number instead of one for each pixel.
            differing += std::memcmp(&a, &b, sizeof a) != 0;
            low = std::min(low, a.r);
            high = std::max(high, a.r);
        }
    EXPECT_EQ(differing, 0);
    // Guards the comparison above: two pictures of one flat colour would be equal without showing
    // anything about the noise.
    EXPECT_LT(low, high) << "the noise varies over the swatch";
}

// One style in one shading mode with the state it must produce. diffuseOrColor is compared with
// the diffuse material when `lit` is set, and there only in red and green, so its alpha plays no
// part. Otherwise it is compared with the current colour, alpha included. The base colour (0.5,
// 0.25, 1) shows up as (0.25, 0.125, 0.5), half of each channel, for wireframe and for Absolute in
// shaded mode. The other rows hold fixed white, grey or black.
struct StyleCase {
    const char* name;
    int style;
    int shadingMode;
    bool lit;
    RGBAColor diffuseOrColor;
};

class MaterialStyleTest : public MaterialStateTest, public ::testing::WithParamInterface<StyleCase> {};

// Base colour (0.5, 0.25, 1) with alpha 0.5, transparency 0.2, specular sharpness 200 and
// brightness 0.7, ambient lights summing to (0.2, 0.3, 0.4).
TEST_P(MaterialStyleTest, MaterialStateMatchesTheStyle) {
    const StyleCase c = GetParam();
    MaterialX* material = flatMaterial("M", c.style, RGBAColor{0.5f, 0.25f, 1.0f, 0.5f});
    // The shader colour feeds the texture and the base colour feeds the material state, so both
    // are given the same values.
    material->setBaseColor(0.5f, 0.25f, 1.0f, 0.5f);
    material->setTransparency(0.2);
    material->setSpecular(200.0, 0.7);
    const MaterialStackItem item = itemFor(material);
    state.shadingMode = c.shadingMode;
    const RGBAColor ambient{0.2f, 0.3f, 0.4f, 1.0f};
    // Read back from the material, so the checks follow the value it holds. With 0.2 the lit
    // ambient alpha becomes 0.8.
    const double transparency = material->transparency();
    glApplyMaterial(nullptr, item, &ambient, state);

    EXPECT_EQ(glIsEnabled(GL_LIGHTING), c.lit);
    const std::vector<GLfloat> ambientValue = materialValue(GL_AMBIENT);
    if (c.lit) {
        EXPECT_NEAR(ambientValue[0], 0.2f, 1e-6);
        EXPECT_NEAR(ambientValue[2], 0.4f, 1e-6);
        EXPECT_NEAR(ambientValue[3], 1.0 - transparency, 1e-6);
        const std::vector<GLfloat> diffuse = materialValue(GL_DIFFUSE);
        EXPECT_NEAR(diffuse[0], c.diffuseOrColor.r, 1e-6);
        EXPECT_NEAR(diffuse[1], c.diffuseOrColor.g, 1e-6);
        double sharpness = 0, brightness = 0;
        material->specular(sharpness, brightness);
        EXPECT_NEAR(materialValue(GL_SPECULAR)[0], brightness, 1e-6);
        // OpenGL accepts a shininess from 0 to 128 and rejects larger values with an error, so a
        // sharpness of 200 has to arrive as 128.
        EXPECT_NEAR(materialValue(GL_SHININESS)[0], std::min(sharpness, 128.0), 1e-6);
    } else {
        // Unlit styles ignore the ambient sum passed in: the ambient material is black with alpha
        // 1, and the colour comes from the current colour instead.
        EXPECT_EQ(ambientValue[0], 0.0f);
        EXPECT_EQ(ambientValue[3], 1.0f);
        GLfloat color[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, color);
        EXPECT_NEAR(color[0], c.diffuseOrColor.r, 1e-6);
        EXPECT_NEAR(color[1], c.diffuseOrColor.g, 1e-6);
        const float alpha = c.diffuseOrColor.a < 0 ? static_cast<float>(1.0 - transparency) : c.diffuseOrColor.a;
        EXPECT_NEAR(color[3], alpha, 1e-6);
    }
    glDisable(GL_LIGHTING);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Alpha -1 stands for (1 - transparency) x opacity.
INSTANTIATE_TEST_SUITE_P(
    Styles, MaterialStyleTest,
    ::testing::Values(StyleCase{"standard", MaterialX::kStandard, 2, true, {1, 1, 1, 1}},
                      StyleCase{"wireframe", MaterialX::kWireframe, 1, true, {0.25f, 0.125f, 0.5f, 0}},
                      StyleCase{"matte", MaterialX::kMatte, 2, false, {1, 1, 1, 1}},
                      StyleCase{"shadowCatcher", MaterialX::kShadowCatcher, 2, false, {0, 0, 0, 1}},
                      StyleCase{"cartoon", MaterialX::kCartoon, 1, false, {0.5f, 0.5f, 0.5f, -1}},
                      StyleCase{"absoluteTextured", MaterialX::kAbsolute, 2, false, {0.5f, 0.5f, 0.5f, -1}},
                      StyleCase{"absoluteShaded", MaterialX::kAbsolute, 1, false, {0.25f, 0.125f, 0.5f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialStateTest, TilingChoosesTheWrapModeAndUntexturedModesTurnTexturingOff) {
    MaterialX* material = flatMaterial("Tiled", MaterialX::kStandard, RGBAColor{0.3f, 0.3f, 0.3f, 1.0f});
    MaterialStackItem item = itemFor(material);
    prepareMaterialTextures(item);
    // The last row is a tiling style outside 1 to 4, which falls back to clamping at the edge just
    // like style 1.
    const struct {
        int tiling;
        GLint wrap;
    } cases[] = {
        {1, GL_CLAMP_TO_EDGE}, {2, GL_REPEAT}, {3, GL_MIRRORED_REPEAT}, {4, GL_CLAMP_TO_BORDER}, {9, GL_CLAMP_TO_EDGE}};
    for (const auto& c : cases) {
        item.tilingStyle = c.tiling;
        // The wrap mode is set on the texture at each bind, so one baked texture can serve items
        // with different tiling. The queries below read whatever texture is bound, so they must
        // follow the bind.
        ASSERT_TRUE(glBindMaterialTexture(nullptr, &item, state));
        GLint s = 0, t = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
        EXPECT_EQ(s, c.wrap) << c.tiling;
        EXPECT_EQ(t, c.wrap) << c.tiling;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    }
    state.shadingMode = 1;
    // The loop left GL_TEXTURE_2D enabled, so a refusal to bind must also switch it off, or the
    // next faces would be drawn with the last texture.
    EXPECT_FALSE(glBindMaterialTexture(nullptr, &item, state));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glBindMaterialTexture(nullptr, nullptr, state));

    // The callback asks for the reflection pass only for reflecting materials in textured mode.
    MaterialCallbackRecord record;
    // The record carries the display state into the callback and brings needsReflectionPass back
    // out.
    record.state = &state;
    state.shadingMode = 2;
    EXPECT_TRUE(materialPassCallback(nullptr, &item, record));
    EXPECT_FALSE(record.needsReflectionPass);
    EXPECT_FALSE(reflectionPassCallback(nullptr, &item, record)) << "no reflection texture: the batch is skipped";
    material->reflectivityChannel().appendLayer(nullptr)->setRgbShader(new ShaderNoisePerlin());
    material->setReflectivity(0.5);
    material->attachChannels();
    // Makes the next callback bake again with the new layer. No prepareMaterialTextures call
    // follows: materialPassCallback creates the reflection texture itself, so it has to run before
    // reflectionPassCallback.
    material->refreshTextures();
    EXPECT_TRUE(materialPassCallback(nullptr, &item, record));
    EXPECT_TRUE(record.needsReflectionPass);
    ASSERT_NE(material->reflectionTexture(), nullptr) << "the noise asks for a picture size";
    EXPECT_TRUE(reflectionPassCallback(nullptr, &item, record));
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_NEAR(color[0], material->reflectivity(), 1e-6) << "the reflection is weighted by the reflectivity";
    disableTextureTargets();
    // OpenGL keeps an error until it is asked for, so this one check covers the calls made before
    // it in the test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
