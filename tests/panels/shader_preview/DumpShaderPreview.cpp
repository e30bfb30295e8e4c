// Writes, for one fixture shader, what the shader parameter dialog's preview is made from and what it shows, for
// tests/panels/shader_preview/check_shader_preview.py to compare with numpy's own composite:
//   <folder>/rgba.f32   the shader's RGBA at every pixel of the 250 x 250 preview, u = j / 249, v = 1 - i / 249,
//                       rows from the top, as little-endian floats;
//   <folder>/<view>.rgb the preview's pixels in the views "rgba", "rgb" and "alpha", as red, green, blue bytes.
// Usage: dump_shader_preview <cloudy|cellular|grid> <folder>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "panels/VellShaderDialog.h"
#include "shading/ShaderGrid.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kSize = VellShaderDialog::kPreviewSize;

// Fixture settings with see-through parts, so that the checkerboard shows in the RGBA view.
std::unique_ptr<Shader> fixture(const std::string& name) {
    if (name == "cloudy") {
        auto cloudy = std::make_unique<ShaderNoisePerlin>();
        PerlinNoiseSettings s = cloudy->settings();
        s.setColor1(RGBAColor{0.9f, 0.2f, 0.1f, 0.25f});
        s.setColor2(RGBAColor{0.1f, 0.3f, 0.8f, 1.0f});
        s.complexity = 7;
        cloudy->setSettings(s);
        return cloudy;
    }
    if (name == "cellular") {
        auto cellular = std::make_unique<ShaderNoiseWorley>();
        WorleyNoiseSettings s = cellular->settings();
        s.setColor1(RGBAColor{1.0f, 1.0f, 0.2f, 0.0f});
        s.setColor2(RGBAColor{0.2f, 0.6f, 0.3f, 0.7f});
        cellular->setSettings(s);
        return cellular;
    }
    if (name == "grid") {
        auto grid = std::make_unique<ShaderGrid>();
        grid->settings.HColor = RGBAColor{1.0f, 0.0f, 0.0f, 0.6f};
        grid->settings.VColor = RGBAColor{0.0f, 0.8f, 0.0f, 1.0f};
        grid->settings.FillColor = RGBAColor{0.3f, 0.3f, 1.0f, 0.1f};
        return grid;
    }
    return nullptr;
}

bool writeFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dump_shader_preview <cloudy|cellular|grid> <folder>\n");
        return 2;
    }
    std::unique_ptr<Shader> shader = fixture(argv[1]);
    if (shader == nullptr) {
        std::fprintf(stderr, "no fixture shader %s\n", argv[1]);
        return 2;
    }
    const std::string folder = argv[2];
    std::vector<float> rgba;
    rgba.reserve(static_cast<size_t>(kSize) * kSize * 4);
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            RGBAColor c;
            const double u = j / double(kSize - 1), v = 1.0 - i / double(kSize - 1);
            shader->evaluate(c, false, u, v, u, v, 0.0, false);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    if (!writeFile(folder + "/rgba.f32", rgba.data(), rgba.size() * sizeof(float))) return 1;

    VellShaderParamRows rows;
    VellShaderDialog dialog(ovRect(-10000, -10000, -9515, -9400), "Preview", shader.get(), &rows, nullptr, 3);
    const struct {
        const char* name;
        int command;
    } views[] = {{"rgba", VellShaderDialog::kShowRGBA},
                 {"rgb", VellShaderDialog::kShowRGB},
                 {"alpha", VellShaderDialog::kShowAlpha}};
    for (const auto& view : views) {
        dialog.sendCommand(view.command, 0, ovControl::kNotifyKind);
        if (!dialog.viewBox(view.command)->isChecked()) return 1;
        std::vector<uint8_t> pixels;
        for (int i = 0; i < kSize; ++i) {
            const uint8_t* p = dialog.preview()->pixelAddress(0, i);
            for (int j = 0; j < kSize; ++j, p += 3) pixels.insert(pixels.end(), {p[2], p[1], p[0]});
        }
        if (!writeFile(folder + "/" + view.name + ".rgb", pixels.data(), pixels.size())) return 1;
    }
    return 0;
}
