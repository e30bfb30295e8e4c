// Rebuilding the character objects of a typed text of 10 to 10,000 characters in DejaVu Sans beside FreeType
// loading and decomposing the same glyphs, and one keystroke's rebuild of a 1,000-character text.
#include "app/VellObjectManager.h"
#include "bench/support/FreeTypeSegmentCount.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "foundation/ThreadHeapBytes.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/TextBlockLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSample = "Kinemora makes 3D titles and logos for video. ";

void installSans() {
    static bool done = false;
    if (done) return;
    registerMemberKinds();
    InstalledFace face;
    face.file = kSansPath;
    face.family = face.fullName = "DejaVu Sans";
    InstalledFontList::buildFrom({face});
    done = true;
}

std::string sampleText(int count) {
    std::string text;
    while (int(text.size()) < count) text += kSample;
    text.resize(count);
    return text;
}

// A scene holding one laid-out block of the text, no objects yet.
struct TypedText {
    explicit TypedText(const std::string& text) {
        block = new TextBlock(scene.get(), "Title Block");
        block->setOfficialName("Title");
        block->setMaxWidth(1 << 30);
        block->appendAttribute(nullptr)->setFontName("DejaVu Sans");
        for (unsigned char code : text) block->appendChar(new TextChar(code));
        rebuildTextBlockFonts(block);
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    }
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>("bench");
    TextBlock* block = nullptr;
};

// FreeType loading and decomposing the glyph of every character, unscaled and unhinted.
void freeTypeGlyphs(FT_Face face, const std::string& text) {
    const FT_Outline_Funcs& funcs = freetypecount::countingFuncs();
    int segments = 0;
    for (unsigned char code : text) {
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
    }
    benchmark::DoNotOptimize(segments);
}

void rebuildTextVsFreeType(benchmark::State& state) {
    installSans();
    const std::string text = sampleText(int(state.range(0)));
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, kSansPath, 0, &face);
    VellObjectManager manager;
    int64_t heapBytes = 0;
    auto own = [&] {
        TypedText typed(text);
        const int64_t before = thread_heap_bytes::current();
        const double seconds =
            pairedtiming::secondsOf([&] { manager.rebuildTextObjects(typed.block, typed.block, {}); });
        heapBytes = thread_heap_bytes::current() - before;
        return seconds;
    };
    auto peer = [&] { return pairedtiming::secondsOf([&] { freeTypeGlyphs(face, text); }); };
    pairedtiming::runPaired(state, own, peer, state.range(0) >= 10000 ? 3 : 9);
    state.counters["chars"] = double(state.range(0));
    // What the rebuild keeps on the heap for each character: the working set that its cost follows.
    state.counters["heap_bytes_per_char"] = double(heapBytes) / double(state.range(0));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// One character typed at the end of a 1,000-character text: the edit's rebuild against its snapshot.
void keystrokeOnThousandCharacters(benchmark::State& state) {
    installSans();
    // On one core, as the paired runs are, so that the machine's load moves the figure as little.
    pairedtiming::pinToCurrentCore();
    VellObjectManager manager;
    TypedText typed(sampleText(1000));
    manager.rebuildTextObjects(typed.block, typed.block, {});
    for (auto _ : state) {
        state.PauseTiming();
        typed.block->renumberChars();
        std::unique_ptr<TextBlock> before = manager.snapshotTextBlock(typed.block);
        typed.block->insertChar(typed.block->charCount(), 'x', *typed.block->attributeAt(0), false);
        rebuildTextBlockFonts(typed.block);
        layoutTextBlockLines(*typed.block, typed.block->maxWidth(), TextAttr());
        state.ResumeTiming();
        manager.rebuildTextObjects(typed.block, before.get(), {});
    }
}

} // namespace

BENCHMARK(rebuildTextVsFreeType)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(keystrokeOnThousandCharacters)->Unit(benchmark::kMillisecond)->Iterations(20);
