// The Object List's layer list: refreshing and laying out 500 rows beside reading the same flags and names from
// the scene alone, and rebuilding the rows of 500 tracks and 5,000 objects beside collecting the tracks' objects.
#include "bench/support/PairedTiming.h"

#include "animation/AnimTrack.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Tracks of a null each with its objects below it.
struct TrackedScene {
    SceneX scene;
    DynArray<AnimTrack*> tracks;

    // Each track contributes its null and the objects below it: 50 tracks of 9 objects give 50 x
    // (1 + 9) = 500 members, and 500 tracks of 10 give 5,500.
    TrackedScene(int trackCount, int objectsPerTrack) {
        for (int t = 0; t < trackCount; ++t) {
            const std::string head = "Track" + std::to_string(t);
            ObjectP* node = ObjectP::createNullObject(&scene, head.c_str(), 0);
            DynArray<SceneMember*> members;
            members.append(node);
            for (int o = 0; o < objectsPerTrack; ++o) {
                const std::string name = head + "_" + std::to_string(o);
                ObjectP* object = ObjectP::createCubeObject(&scene, name.c_str(), 1, 1, 1);
                // The parent is looked up by name, so the null has to be created first and each
                // head must be unique; object 4 of track 3 is "Track3_4".
                object->setParentByName(head.c_str());
                members.append(object);
            }
            auto* track = new AnimTrack(&scene, (head + "_AnimTrack").c_str(), AnimTrack::kObjectTrack);
            track->setTrackNode(node);
            track->setAssociatedObjects(members);
            tracks.append(track);
        }
    }

    void collectObjects(DynArray<SceneMember*>& members, AnimTrack* track) {
        // The callers pass one array for track after track; clearing it keeps the previous track's
        // objects out of the next track's rows and count.
        members.clear();
        track->collectObjects(members, 0.0);
    }
};

void buildRows(VellLayerList& list, TrackedScene& tracked) {
    list.removeAllRows();
    // Covers the adding of all tracks' rows and ends only when the function returns, after the
    // last track.
    const VellLayerList::RowBatch batch(list);
    DynArray<SceneMember*> members;
    for (AnimTrack* track : tracked.tracks) {
        tracked.collectObjects(members, track);
        list.addTrackRows(track->trackNodeMember(), members, true, false, true, true, VellLayer::kObjectRow);
    }
}

std::unique_ptr<ovWindow> owner() {
    auto window = std::make_unique<ovWindow>(ovRect(0, 0, 300, 600), nullptr, "bench", ovWindowOptions{.popup = true});
    window->create();
    return window;
}

void BM_LayerListRefreshAndLayoutVsSceneFlags(benchmark::State& state) {
    TrackedScene tracked(50, 9);
    auto parent = owner();
    VellLayerList list(ovRect(0, 0, 300, 600), parent.get(), 3, VellLayerList::kObjectList, true);
    buildRows(list, tracked);
    // Collected once and read in every pair, so neither timed side may rebuild the list: the row
    // pointers would no longer be valid.
    DynArray<VellLayer*> rows;
    list.collectAllRows(rows);
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                list.refreshAllRows();
                list.layoutRows();
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                // What a refresh must read at the least: each row's flags, selection and name.
                long sum = 0;
                // The first character is enough to make the loop reach each name's text. The sum
                // is handed to DoNotOptimize so that the compiler cannot drop the reads.
                for (VellLayer* row : rows) {
                    DAGNode* node = row->node();
                    sum += node->nodeFlags() + (node->isSelected() ? 1 : 0) + node->nameRef().name()[0];
                }
                benchmark::DoNotOptimize(sum);
            });
        },
        5);
    state.counters["rows"] = rows.count();
}

void BM_LayerListRebuildVsCollectingTrackObjects(benchmark::State& state) {
    TrackedScene tracked(500, 10);
    auto parent = owner();
    VellLayerList list(ovRect(0, 0, 300, 600), parent.get(), 3, VellLayerList::kObjectList, true);
    // Declared outside the timed part so that one array serves all runs of the collecting side.
    DynArray<SceneMember*> members;
    // The timed rebuild includes removing the rows of the run before; the very first one starts
    // from an empty list.
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { buildRows(list, tracked); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                long sum = 0;
                // buildRows() does this same collecting for each track, so what it takes beyond
                // this loop is the cost of the rows themselves.
                for (AnimTrack* track : tracked.tracks) {
                    tracked.collectObjects(members, track);
                    sum += members.count();
                }
                benchmark::DoNotOptimize(sum);
            });
        },
        10);
    // Counted after the last rebuild; with a row for each member this is 500 x (1 + 10) = 5,500.
    state.counters["rows"] = list.countRows(true);
}

} // namespace

BENCHMARK(BM_LayerListRefreshAndLayoutVsSceneFlags)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayerListRebuildVsCollectingTrackObjects)->Unit(benchmark::kMillisecond)->Iterations(1);
