// The 3D text layout of 1,000 and 10,000 characters of DejaVu Sans beside HarfBuzz shaping the same text in the
// same process, and a keystroke in the text block editor up to its repainted picture beside the layout alone.
#include "bench/support/PairedTiming.h"

#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"
#include "views/GlyphMetrics.h"
#include "views/TextBlockLayout.h"
#include "views/VellTextEdit.h"

#include <benchmark/benchmark.h>
#include <hb.h>

#include <memory>
#include <string>

namespace {

// One path serves both sides: the installed face and the Shaper's blob name this file, so the two
// work from the same font.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSans = "DejaVu Sans";
const std::string kWords = "The quick brown fox jumps over the lazy dog. ";

void installSans() {
    InstalledFace face;
    face.file = kFontFile;
    face.family = kSans;
    face.fullName = kSans;
    face.style = "Book";
    InstalledFontList::buildFrom({face});
}

// Repeats the 45-character sentence until it is long enough and cuts the rest: 1,000 characters
// take 23 copies, 1,035 characters, trimmed to 1,000.
std::string textOf(int characters) {
    std::string text;
    while (int(text.size()) < characters) text += kWords;
    text.resize(size_t(characters));
    return text;
}

TextBlock* blockOf(SceneX& scene, const std::string& text) {
    auto* block = new TextBlock(&scene, "Bench");
    TextAttr* run = block->appendAttribute(nullptr);
    run->setFontName(kSans);
    run->size = 36;
    // The text is plain ASCII, so one byte is one character. Attribute index 0 is the single run
    // appended above.
    for (unsigned char code : text) block->appendChar(new TextChar(code))->attrIndex = 0;
    block->setMaxWidth(1200);
    return block;
}

// HarfBuzz's shaping of the text at the same size: the peer of measuring and placing every character.
struct Shaper {
    // Initializers run in declaration order and each handle is made from the one above it, so
    // these three must keep this order; the destructor releases them in reverse.
    hb_blob_t* blob = hb_blob_create_from_file(kFontFile);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    // 36 * 64 gives 2,304 steps to the em, which matches the run's size of 36 with positions
    // counted in 64ths.
    Shaper() { hb_font_set_scale(font, 36 * 64, 36 * 64); }
    ~Shaper() {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    int shape(const std::string& text) const {
        // A new buffer per call puts its creation and release inside the measured time. The
        // advances are summed before the release because the positions belong to the buffer.
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, text.c_str(), int(text.size()), 0, int(text.size()));
        // HarfBuzz needs a direction before it shapes; this derives direction, script and language
        // from the text itself.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        int x = 0;
        for (unsigned i = 0; i < count; ++i) x += positions[i].x_advance;
        hb_buffer_destroy(buffer);
        return x;
    }
};

void BM_LayoutVsHarfBuzzShape(benchmark::State& state) {
    installSans();
    SceneX scene("bench");
    const std::string text = textOf(int(state.range(0)));
    TextBlock* block = blockOf(scene, text);
    Shaper shaper;
    DynArray<TextLine> lines;
    // The fonts the block carries, as the object manager loads them before a layout.
    GlyphFontShelf shelf;
    {
        // The scope ends this measurer before the timing starts. Only the shelf lives on, and each
        // timed layout builds its own measurer over it.
        GlyphMeasurer warm(*block, &shelf);
        int advance = 0;
        GlyphMetrics metrics;
        warm.measureGlyph('a', *block->attributeAt(0), &advance, &metrics);
    }
    int sink = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                GlyphMeasurer measurer(*block, &shelf);
                // Placing works from the lines this call leaves in `lines`, so the breaking has to
                // come first.
                breakTextBlockLines(*block, lines, block->maxWidth(), TextAttr(), measurer);
                placeTextBlockCharacters(*block, lines, block->maxWidth(), TextAttr(), nullptr);
            });
        },
        [&] { return pairedtiming::secondsOf([&] { sink += shaper.shape(text); }); }, 9);
    benchmark::DoNotOptimize(sink);
    state.SetComplexityN(state.range(0));
}

void BM_KeystrokeToRepaintVsLayout(benchmark::State& state) {
    installSans();
    SceneX scene("bench");
    TextBlock* block = blockOf(scene, textOf(200));
    ovWindow owner(ovRect(0, 0, 900, 500), nullptr, "bench", {.popup = true});
    owner.create();
    TextAttr defaults;
    defaults.setFontName(kSans);
    VellTextEdit editor(ovRect(0, 0, 880, 480), &owner, 30, 860, block, defaults);
    editor.show();
    ovEvent paint;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                // Each run types one more 'x' and nothing here takes it out again; the peer lays
                // out the same editor's text.
                editor.handleKey('x', {});
                editor.onPaint(paint);
            });
        },
        [&] { return pairedtiming::secondsOf([&] { editor.updateLayout(); }); }, 15);
}

} // namespace

BENCHMARK(BM_LayoutVsHarfBuzzShape)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeystrokeToRepaintVsLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
