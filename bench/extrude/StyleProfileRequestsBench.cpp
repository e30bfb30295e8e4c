// A paste of 1,000, 5,000 and 20,000 characters into one style: each glyph's mesh build asks the style for its
// cross-section (falling back on "Basic, Flat Sides"), which must cost the same however many glyphs the style
// has, so that the paste stays linear. Beside it, the same number of lookups of the glyphs by name in the scene,
// which grow linearly by construction.
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct PastedGlyphs {
    explicit PastedGlyphs(int count) {
        registerMemberKinds();
        new ObjectXStyle(scene.get(), "Pasted", 0);
        for (int i = 0; i < count; ++i) {
            names.push_back("glyph " + std::to_string(i));
            auto* glyph = new ObjectX(scene.get(), names.back().c_str());
            glyph->setStyleByName("Pasted");
            glyphs.push_back(glyph);
        }
    }
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>("bench");
    std::vector<ObjectX*> glyphs;
    std::vector<std::string> names;
};

void crossSectionRequestsVsLookups(benchmark::State& state) {
    PastedGlyphs pasted(int(state.range(0)));
    auto own = [&] {
        return pairedtiming::secondsOf([&] {
            int shapes = 0;
            for (ObjectX* glyph : pasted.glyphs) shapes += glyph->sectionShapeCount(true);
            benchmark::DoNotOptimize(shapes);
        });
    };
    auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            for (const std::string& name : pasted.names)
                benchmark::DoNotOptimize(pasted.scene->findMember(name.c_str()));
        });
    };
    pairedtiming::runPaired(state, own, peer, 5);
    state.counters["chars"] = double(state.range(0));
}

} // namespace

BENCHMARK(crossSectionRequestsVsLookups)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
