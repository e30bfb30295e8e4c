// Shader patterns over a grid of pixels: the noise presets give the same bytes on one thread and on many; every
// grid style, gradient type and noise preset draws the picture our reference scripts work out from the written
// rules.
#include <gtest/gtest.h>
#include <omp.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPng.h"
#include "shading/ShaderGradient.h"
#include "shading/ShaderGrid.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"

namespace {

struct NamedShader {
    std::string name;
    std::shared_ptr<Shader> shader;
};

std::string slug(const char* name) {
    std::string s;
    for (const char* c = name; *c; ++c) s.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
    return s;
}

std::vector<NamedShader> noisePresets() {
    std::vector<NamedShader> out;
    for (const PerlinNoiseSettings& preset : perlinNoisePresets()) {
        auto s = std::make_shared<ShaderNoisePerlin>();
        s->setSettings(preset);
        out.push_back({"cloudy_" + slug(preset.name.cString()), s});
    }
    for (const WorleyNoiseSettings& preset : worleyNoisePresets()) {
        auto s = std::make_shared<ShaderNoiseWorley>();
        s->setSettings(preset);
        out.push_back({"cellular_" + slug(preset.name.cString()), s});
    }
    return out;
}

// Settings no preset uses: a half-transparent colour, mirrored (negative) coordinates, another persistence, the
// Manhattan measure, supersampled flat cells and narrow marble stripes.
std::vector<NamedShader> noiseSettings() {
    std::vector<NamedShader> out;
    auto cloudy = [&out](const char* name, int type, RGBAColor color1, RGBAColor color2, double size, double complexity,
                         double stretch, double persistence, double narrow, double stripes, unsigned long seed) {
        PerlinNoiseSettings s;
        s.type = type;
        s.setColor1(color1);
        s.setColor2(color2);
        s.size = size;
        s.complexity = complexity;
        s.stretch = stretch;
        s.persistence = persistence;
        s.narrow = narrow;
        s.numStripes = stripes;
        s.seed = seed;
        auto shader = std::make_shared<ShaderNoisePerlin>();
        shader->setSettings(s);
        out.push_back({std::string("cloudy_settings_") + name, shader});
    };
    cloudy("HalfClearMirrored", PerlinNoiseSettings::kCloud, {0.2f, 0.6f, 1.0f, 0.5f}, {1.0f, 0.4f, 0.0f, 1.0f}, 7.5, 4,
           -1, 0.7, 1, 5, 23);
    cloudy("NarrowStripes", PerlinNoiseSettings::kMarble, {0.1f, 0.1f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.8f, 1.0f}, 3, 3,
           -2.5, 0.5, 0.3, 7, 11);
    auto cellular = [&out](const char* name, int type, int method, double size, double stretch, int flatQuality,
                           unsigned long seed) {
        WorleyNoiseSettings s;
        s.type = type;
        s.method = method;
        s.size = size;
        s.stretch = stretch;
        s.flatQuality = flatQuality;
        s.seed = seed;
        auto shader = std::make_shared<ShaderNoiseWorley>();
        shader->setSettings(s);
        out.push_back({std::string("cellular_settings_") + name, shader});
    };
    cellular("ManhattanMirrored", 1, 2, 6, -1, 1, 9);
    cellular("FlatQualityTwo", 4, 1, 30, 1, 2, 31);
    cellular("FlatQualityThree", 4, 1, 30, 1, 3, 31);
    return out;
}

std::vector<NamedShader> patternShaders() {
    std::vector<NamedShader> out;
    for (int style = 1; style <= 4; ++style) {
        auto g = std::make_shared<ShaderGrid>();
        g->settings.Style = style;
        g->settings.LineRotation = style == 1 ? 15.0 : 0.0;
        out.push_back({std::string("grid_") + gridStyleName(style), g});
    }
    for (int type = 0; type <= 5; ++type) {
        auto g = std::make_shared<ShaderGradient>();
        g->gradientUnit.gradient.setBlackWhiteBlack();
        g->gradientUnit.gradient.type = type;
        out.push_back({std::string("gradient_") + gradientTypeName(type), g});
    }
    return out;
}

// Each pixel's footprint is its own square of the unit square; bytes as the picture files store them.
std::vector<uint8_t> render(const Shader& shader, int size, int threads) {
    std::vector<uint8_t> bytes(size_t(size) * size * 4);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 3)
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            RGBAColor c;
            shader.evaluate(c, false, double(x) / size, double(y) / size, double(x + 1) / size, double(y + 1) / size,
                            0.0, false);
            c.toBytes(&bytes[(size_t(y) * size + x) * 4]);
        }
    return bytes;
}

std::string goldenPath(const std::string& name) {
    return std::string(KINEMORA_TEST_DATA) + "/shading/" + name + ".png";
}

} // namespace

TEST(ShaderPictures, NoisePresetsAreIdenticalOnOneAndFifteenThreads) {
    const std::vector<NamedShader> presets = noisePresets();
    ASSERT_EQ(presets.size(), 28u);
    for (const NamedShader& p : presets) {
        const std::vector<uint8_t> one = render(*p.shader, 256, 1);
        EXPECT_EQ(render(*p.shader, 256, 15), one) << p.name;
        // A copy made the way layers are copied draws the same.
        std::unique_ptr<Shader> copy(p.shader->clone());
        EXPECT_EQ(render(*copy, 256, 15), one) << p.name;
    }
}

// The pictures come from tools/make_shader_gradient_reference.py, tools/make_shader_grid_reference.py and
// tools/make_shader_noise_reference.py, worked out from the written rules of those shaders, of gradient sampling
// and of the two noise generators, never from this code; the shader must draw them byte for byte.
TEST(ShaderPictures, EveryPatternDrawsItsGoldenPicture) {
    std::vector<NamedShader> all = patternShaders();
    for (NamedShader& p : noisePresets()) all.push_back(p);
    for (NamedShader& p : noiseSettings()) all.push_back(p);
    for (const NamedShader& p : all) {
        const std::vector<uint8_t> drawn = render(*p.shader, 32, 4);
        int width = 0, height = 0;
        std::vector<uint8_t> golden;
        ASSERT_TRUE(testpng::read(goldenPath(p.name), width, height, golden)) << p.name;
        EXPECT_EQ(width, 32);
        EXPECT_EQ(height, 32);
        EXPECT_EQ(drawn, golden) << p.name;
    }
}
