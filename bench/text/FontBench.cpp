// Building a Font for codes 0 to 255 (reading the file, the glyph records and the conversion into outlines)
// beside FreeType opening the same file and loading and decomposing the same glyphs unscaled.
#include "bench/support/FreeTypeSegmentCount.h"
#include "bench/support/PairedTiming.h"
#include "text/Font.h"
#include "text/SlotCharacter.h"

#include <benchmark/benchmark.h>

namespace {

struct FontCase {
    int32_t kind;
    const char* path;
};

const FontCase kCases[] = {
    {orvalis::TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
    {orvalis::Type1, "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"},
};

void buildFont(benchmark::State& state) {
    const FontCase& c = kCases[state.range(0)];
    const bool outlines = state.range(1) != 0;
    for (auto _ : state) {
        orvalis::Font font(!outlines, c.kind, "", c.path, nullptr);
        benchmark::DoNotOptimize(font.advances[65]);
    }
    state.SetLabel(c.path);
}

// FreeType opening the font, then loading and decomposing the glyphs of codes 0 to 255 unscaled; false when
// it cannot open the font.
bool freeTypeLoadAndDecomposeOnce(FT_Library library, const char* path) {
    const FT_Outline_Funcs& funcs = freetypecount::countingFuncs();
    FT_Face face;
    if (FT_New_Face(library, path, 0, &face) != 0) return false;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    int segments = 0;
    for (uint16_t code = 0; code < 256; ++code) {
        FT_UInt glyph = FT_Get_Char_Index(face, orvalis::slotCharacter(code));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
    }
    benchmark::DoNotOptimize(segments);
    FT_Done_Face(face);
    return true;
}

void freeTypeLoadAndDecompose(benchmark::State& state) {
    const FontCase& c = kCases[state.range(0)];
    FT_Library library;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        if (!freeTypeLoadAndDecomposeOnce(library, c.path)) {
            state.SkipWithError("FreeType cannot open the font");
            break;
        }
    }
    FT_Done_FreeType(library);
    state.SetLabel(c.path);
}

// The font with its outlines built beside FreeType's load and decompose, in random pairs on one core.
void buildFontVsFreeType(benchmark::State& state) {
    const FontCase& c = kCases[state.range(0)];
    FT_Library library;
    FT_Init_FreeType(&library);
    auto own = [&] {
        return pairedtiming::secondsOf([&] {
            orvalis::Font font(false, c.kind, "", c.path, nullptr);
            benchmark::DoNotOptimize(font.advances[65]);
        });
    };
    auto peer = [&] { return pairedtiming::secondsOf([&] { freeTypeLoadAndDecomposeOnce(library, c.path); }); };
    pairedtiming::runPaired(state, own, peer, 20);
    FT_Done_FreeType(library);
    state.SetLabel(c.path);
}

} // namespace

// Arguments: font (0 DejaVu Sans, 1 URW CFF, 2 URW Type 1) and whether the outlines are built.
BENCHMARK(buildFont)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(freeTypeLoadAndDecompose)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(buildFontVsFreeType)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
