// The layer list's dump of 5,000 rows beside writing the same lines with fprintf, and the primitive page's type
// change on 100 selected primitives beside setting the same types and sizes directly.
#include "bench/support/PairedTiming.h"

#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/object_tabs/VellObjectTabHost.h"
#include "panels/object_tabs/VellPrimitivePanel.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTwirlyPane.h"
#include "toolkit/ovWindow.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times a layer list and a primitive page on a bare popup window, with no application behind them.
// The window helper creates its window before returning it, and the caller keeps the pointer for
// as long as the controls built on it live. The dump benchmark fills the list and a plain vector
// with the same names in the same order, so that both sides write matching lines. The type change
// benchmark gives the page a stub host that supplies a scene and a selection, and sends it a
// hand-made menu event.
std::unique_ptr<ovWindow> owner() {
    auto window = std::make_unique<ovWindow>(ovRect(0, 0, 300, 600), nullptr, "bench", ovWindowOptions{.popup = true});
    window->create();
    return window;
}

void BM_LayerListDumpVsFprintf(benchmark::State& state) {
    SceneX scene;
    auto parent = owner();
    VellLayerList list(ovRect(0, 0, 300, 600), parent.get(), 3, VellLayerList::kTimeline, false);
    // 500 top rows of 9 children each: 5,000 rows.
    std::vector<std::pair<std::string, int>> lines;
    for (int t = 0; t < 500; ++t) {
        const std::string head = "Track" + std::to_string(t);
        VellLayer* top = list.createRow(VellLayer::kObjectRow);
        top->bindMember(ObjectP::createNullObject(&scene, head.c_str(), 0));
        // The second value is the row's depth, which becomes the indent when the line is printed.
        lines.emplace_back(head, 0);
        for (int o = 0; o < 9; ++o) {
            const std::string name = head + "_" + std::to_string(o);
            VellLayer* child = createLayerRow(ovRect(0, 0, 100, 20), list.holder(), 0, nullptr, VellLayer::kObjectRow);
            child->bindMember(ObjectP::createCubeObject(&scene, name.c_str(), 1, 1, 1));
            // Children join their top row before that row goes into the list. Track3, for example,
            // arrives with Track3_0 to Track3_8.
            top->appendChildRow(child);
            lines.emplace_back(name, 1);
        }
        list.appendRow(top);
    }
    // An unset or empty TMPDIR falls back to /tmp.
    const char* folder = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") + "/bench-dump-XXXXXX";
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { list.dumpToFile(); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                // mkstemp overwrites the X characters in place, so each run needs a fresh copy of
                // the pattern.
                std::string path = pattern;
                const int descriptor = mkstemp(path.data());
                // The stream takes over the descriptor, so fclose closes both. When mkstemp fails
                // there is no stream, and the run ends without writing.
                std::FILE* out = descriptor >= 0 ? fdopen(descriptor, "w") : nullptr;
                if (out == nullptr) return;
                // The width applies to an empty string and so yields only padding: depth 0 starts
                // at the margin, depth 1 after five spaces.
                for (const auto& [name, depth] : lines) std::fprintf(out, "%*sName: %s\n", depth * 5, "", name.c_str());
                std::fclose(out);
                unlink(path.c_str());
            });
        },
        20);
    DynArray<VellLayer*> rows;
    // Counted from the list and not from the vector, so the counter shows what the list really
    // holds.
    list.collectAllRows(rows);
    state.counters["rows"] = rows.count();
}

// The selection and nothing else of the program.
class SelectionHost : public VellObjectTabHost {
public:
    SceneX* scene() override { return scene_; }
    // The first selected object counts as the current one; an empty selection gives null.
    Object* currentObject() override { return selected.isEmpty() ? nullptr : selected[0]; }
    // Assignment replaces whatever the caller's array held.
    void selectedObjects(DynArray<Object*>& out) override { out = selected; }
    // The sync and refresh calls do nothing, which keeps the work of other panels out of the
    // page's timing.
    void syncSelection() override {}
    bool sourceFileName(char*) override { return false; }
    bool isFrameEnabled() override { return true; }
    void setFrameEnabled(bool) override {}
    void showObjectStats() override {}
    void reloadSelectedObjects() override {}
    void replaceCurrentObject() override {}
    void editTextBlock(TextBlock*) override {}
    void refreshPreview() override {}
    void refreshObjectControls() override {}
    void refreshTimeline() override {}
    void refreshMaterialDocks() override {}

    // Not owned; the benchmark sets it before the page is built on this host.
    SceneX* scene_ = nullptr;
    DynArray<Object*> selected;
};

void BM_PrimitiveTypeChangeVsSettingSizes(benchmark::State& state) {
    SceneX scene;
    SelectionHost host;
    host.scene_ = &scene;
    std::vector<ObjectP*> primitives;
    for (int i = 0; i < 100; ++i) {
        primitives.push_back(ObjectP::createSphereObject(&scene, ("Ball" + std::to_string(i)).c_str(), 10));
        host.selected.append(primitives.back());
    }
    auto parent = owner();
    ovTwirlyPane pane(ovRect(0, 0, 170, 200), parent.get(), 77, "Primitive", true, false, 15);
    VellPrimitivePanel page(ovRect(0, 0, 160, 180), &pane, &host);
    // Both callables run this before their clock starts, so that each timed change begins from
    // spheres of size 10 and not from the cubes of the run before.
    const auto makeSpheres = [&] {
        for (ObjectP* primitive : primitives) {
            primitive->setPrimitiveType(kPrimitiveSphere);
            primitive->setPrimVal1(10);
        }
    };
    pairedtiming::runPaired(
        state,
        [&] {
            makeSpheres();
            ovEvent event;
            // Stands in for a choice in the type menu: the kind, the menu's id and the new type as
            // the value.
            event.eventKind = ovControl::kNotifyKind;
            event.commandId = VellPrimitivePanel::kTypeMenuId;
            event.value = kPrimitiveCube;
            return pairedtiming::secondsOf([&] { page.onCommand(event); });
        },
        [&] {
            makeSpheres();
            return pairedtiming::secondsOf([&] {
                for (ObjectP* primitive : primitives) {
                    primitive->setPrimitiveType(kPrimitiveCube);
                    // The sizes are written as constants, twice the spheres' 10, so this side
                    // computes no conversion.
                    primitive->setPrimVal1(20);
                    primitive->setPrimVal2(20);
                    primitive->setPrimVal3(20);
                    primitive->markChanged(kObjectChangedShading | kObjectChangedGeometry);
                }
            });
        },
        20);
    state.counters["primitives"] = static_cast<double>(primitives.size());
}

} // namespace

BENCHMARK(BM_LayerListDumpVsFprintf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrimitiveTypeChangeVsSettingSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
