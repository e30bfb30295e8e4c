// Building the object block of a 2,000-character text from its editor block (variables expanded) and naming and
// outlining its character objects, beside building the font of the same face; and the installed-font list
// beside fc-list.
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "scene/SceneX.h"
#include "text/Font.h"
#include "text/InstalledFontList.h"
#include "text/TextBlock.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const char* const kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr int kCharacters = 2000;

// 2,000 characters of words, returns and variable markup in two runs.
void fillEditor(TextBlock& editor) {
    const std::string words = "Kinemora <<1:name>> titles in <<2>> ride on bevelled letters. ";
    TextAttr serif, bold;
    serif.setFontName("DejaVu Serif");
    bold.setFontName("DejaVu Serif Bold");
    for (int i = 0; editor.charCount() < kCharacters; ++i) {
        char c = words[i % words.size()];
        // The attributes swap every 40 characters: 0 to 39 are serif, 40 to 79 bold, and so on. At
        // i = 300, 601, 902 and so on a return takes the place of the word character, so a pass
        // still inserts one character.
        editor.insertChar(editor.charCount(), uint8_t(i % 301 == 300 ? '\r' : c), (i / 40) % 2 ? bold : serif, false);
    }
}

DynArray<uint16_t> codesOf(const TextBlock& block) {
    // One flag per code gives a list without duplicates in ascending order. The mask keeps the
    // index inside the 256 entries; a code above 255 would be counted under its low byte.
    bool used[256] = {};
    for (int i = 0; i < block.charCount(); ++i) used[block.charAt(i)->code & 0xFF] = true;
    DynArray<uint16_t> codes;
    for (int code = 0; code < 256; ++code)
        if (used[code]) codes.append(uint16_t(code));
    return codes;
}

// Times the expansion together with a name and an outline per resulting character; scene, text and
// font are made before the loop and stay out of the figure. An iteration of 2 ms over 2,000
// characters would show as 1 microsecond in per_char.
void ObjectBlockBuild(benchmark::State& state) {
    registerMemberKinds();
    SceneX scene("Bench");
    auto* block = new TextBlock(&scene, "Title Block");
    block->setOfficialName("Title");
    fillEditor(*block->editorBlock());
    DynArray<uint16_t> codes = codesOf(*block->editorBlock());
    orvalis::Font font(false, orvalis::TrueType, "DejaVu Serif", kSerif, &codes);
    DynArray<AString> variables;
    variables.append(AString::fromCString("Anna"));
    variables.append(AString::fromCString("Berlin"));
    InputProfile2 outline;
    for (auto _ : state) {
        AString pending;
        block->expandVariables(variables, &pending);
        // The count is read after the expansion, so the loop runs over the object block's
        // characters, not over the editor's markup.
        for (int i = 0; i < block->charCount(); ++i) {
            char name[256] = "";
            block->charObjectName(block->charAt(i)->code, name);
            outline = font.outlineFor(block->charAt(i)->code);
            benchmark::DoNotOptimize(outline);
        }
    }
    // Seconds per character of the object block.
    state.counters["per_char"] = benchmark::Counter(
        double(block->charCount()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FontBuildOfTheSameFace(benchmark::State& state) {
    registerMemberKinds();
    SceneX scene("Bench");
    auto* block = new TextBlock(&scene, "Title Block");
    fillEditor(*block->editorBlock());
    DynArray<uint16_t> codes = codesOf(*block->editorBlock());
    for (auto _ : state) {
        // The constructor gets a pointer to a fresh copy, so nothing it may do to the array
        // carries over to the next iteration. The copy is part of the time.
        DynArray<uint16_t> subset = codes;
        orvalis::Font font(false, orvalis::TrueType, "DejaVu Serif", kSerif, &subset);
        benchmark::DoNotOptimize(font.advances[0]);
    }
}

double fcListSeconds() {
    return pairedtiming::secondsOf([] {
        FILE* pipe = popen("fc-list", "r");
        char buffer[4096];
        // Draining the pipe lets the child write its whole listing; with a full pipe it would
        // wait. When popen fails, nothing is read or closed.
        while (pipe && std::fread(buffer, 1, sizeof buffer, pipe) > 0) {}
        if (pipe) pclose(pipe);
    });
}

// The same listing fc-list makes, in process: every face with its file, names, style and format.
double fontConfigListingSeconds() {
    return pairedtiming::secondsOf([] {
        // The first call loads the default configuration and later calls find it loaded, so the
        // median over the pairs hides that one slower run.
        FcInit();
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_WEIGHT,
                                                FC_SLANT, FC_FONTFORMAT, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        benchmark::DoNotOptimize(set->nfont);
        FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    });
}

double fontListSeconds() {
    return pairedtiming::secondsOf([] { InstalledFontList::build(true); });
}

void FontListVsFcList(benchmark::State& state) {
    pairedtiming::runPaired(state, fontListSeconds, fcListSeconds, 20);
}

void FontListVsFontConfigListing(benchmark::State& state) {
    pairedtiming::runPaired(state, fontListSeconds, fontConfigListingSeconds, 50);
}

} // namespace

BENCHMARK(ObjectBlockBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(FontBuildOfTheSameFace)->Unit(benchmark::kMillisecond);
// One iteration already holds 20 pairs, and a further one would add 20 more. The library's own
// time spans the whole set, so read the counters instead.
BENCHMARK(FontListVsFcList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FontListVsFontConfigListing)->Iterations(1)->Unit(benchmark::kMillisecond);
