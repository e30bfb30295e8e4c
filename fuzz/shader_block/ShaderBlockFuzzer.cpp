// Feeds arbitrary bytes to the shader-layer block reader (nested shaders, gradients, gradient-wipe settings),
// evaluates what was read over a few footprints as a render would, then writes it, reads it back and writes it
// again: the second and third texts must agree, and two layers read from the same text must compare equal. (A
// layer read from the first text need not equal its re-read: the file keeps six digits, and a few settings are
// normalised as they are read.)

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/KeywordBlockText.h"
#include "shading/LayerLookup.h"
#include "shading/Shader.h"
#include "shading/ShaderBlock.h"

namespace {

// Reads the text into the layer and answers what it writes back.
std::string rewritten(const std::string& text, ShaderBlock& into) {
    readKeywordRecord(into, text.data(), text.size());
    return recordBodyText(into);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    ShaderBlock layer;
    readKeywordRecord(layer, data, size);

    const double footprints[][4] = {
        {0.25, 0.5, 0.3, 0.55}, {-0.2, 1.1, 1.4, 2.0}, {1e12, -1e12, 1e13, 1e13}, {0.5, 0.5, 0.5, 0.5}};
    for (const auto& f : footprints)
        for (bool grey : {false, true}) {
            RGBAColor c;
            LayerLookup lookup;
            lookup.greyscale = grey;
            lookup.lumForAlpha = true;
            lookup.noClip = grey;
            lookup.pointSample = !grey;
            layer.evaluate(c, f[0], f[1], f[2], f[3], 1.0, lookup);
        }

    const std::string first = recordBodyText(layer);
    ShaderBlock second, third, fourth;
    const std::string secondText = rewritten(first, second);
    const std::string thirdText = rewritten(secondText, third);
    rewritten(secondText, fourth);
    if (secondText != thirdText || !third.sameShaders(fourth) || !third.sameBlockSettings(fourth)) std::abort();
    return 0;
}
