// Editing the hierarchy through the Object List's layer list beside the same edit made on the scene directly:
// dropping 100 selected rows of a 500-row list into another row, and ungrouping 100 Group-Nulls.
#include "bench/support/PairedTiming.h"

#include "animation/AnimTrack.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the list asks of the program: the scene, and the delete of its selection.
class SceneOnlyHost : public VellLayerListHost {
public:
    // The scene is borrowed and must outlive the host.
    explicit SceneOnlyHost(SceneX* scene) : scene_(scene) {}
    SceneX* scene() override { return scene_; }
    Object* currentObject() override { return nullptr; }
    void recordSwitchUndo(const DynArray<SceneMember*>&) override {}
    bool createLatheObject(bool) override { return false; }
    void createNullObject(bool) override {}
    void createPrimitiveObject(bool) override {}
    void createTextObject(bool) override {}
    void openIllustratorFile(bool) override {}
    void import3DModel(bool) override {}
    void convertSelectedObjects() override {}
    void deleteSelectedObjects() override {
        // The selection is copied first, because clearing it would empty the very list being
        // walked. It is cleared before the members are destroyed, so that it holds no pointer to a
        // destroyed one.
        DynArray<SceneMember*> doomed;
        for (int i = 0; i < scene_->selectionCount(); ++i) doomed.append(scene_->selectionAt(i));
        scene_->clearSelection(false);
        for (SceneMember* member : doomed) scene_->destroyMember(member);
    }
    void deselectAll() override { scene_->clearSelection(false); }
    void syncSelection() override {}
    void selectObjectByName(const char*, bool) override {}
    void refreshPanel(int) override {}
    void newObjectTrackFromTimeline() override {}
    void deleteSelectedRenderItems() override {}
    void addOrEditRenderItem(bool, VellLayer*) override {}
    void runRenderOptions(VellLayer*) override {}
    void saveRenderList() override {}
    void layoutRenderList() override {}

private:
    SceneX* scene_;
};

// The caller owns the window and has to keep it longer than the lists created in it; both
// benchmarks declare it before their list for that reason.
std::unique_ptr<ovWindow> owner() {
    auto window = std::make_unique<ovWindow>(ovRect(0, 0, 300, 600), nullptr, "bench", ovWindowOptions{.popup = true});
    window->create();
    return window;
}

void buildRows(VellLayerList& list, AnimTrack* track) {
    list.removeAllRows();
    // Named so that it lives to the end of the function and spans the adding of the rows; an
    // unnamed temporary would end on this same line.
    const VellLayerList::RowBatch batch(list);
    DynArray<SceneMember*> members;
    track->collectObjects(members, 0.0);
    list.addTrackRows(track->trackNodeMember(), members, true, false, true, true, VellLayer::kObjectRow);
}

// The members handed over include the node itself as the first entry, followed by the objects
// below it. The track takes its name from the node, "Track_AnimTrack" for a node called "Track".
AnimTrack* trackOf(SceneX& scene, ObjectP* node, const DynArray<SceneMember*>& members) {
    auto* track = new AnimTrack(&scene, (std::string(node->name()) + "_AnimTrack").c_str(), AnimTrack::kObjectTrack);
    track->setTrackNode(node);
    track->setAssociatedObjects(members);
    return track;
}

// One track whose node holds 499 cubes: 500 rows.
struct FlatScene {
    SceneX scene;
    ObjectP* node = nullptr;
    std::vector<ObjectP*> cubes;
    AnimTrack* track = nullptr;

    // The node goes in first and the cubes follow in order, so row n stands for cube n - 1. The
    // benchmark relies on this when it picks rows[400] on one side and cubes[399] on the other as
    // the same target.
    FlatScene() {
        node = ObjectP::createNullObject(&scene, "Track", 0);
        DynArray<SceneMember*> members;
        members.append(node);
        for (int i = 0; i < 499; ++i) {
            ObjectP* cube = ObjectP::createCubeObject(&scene, ("Cube" + std::to_string(i)).c_str(), 1, 1, 1);
            cube->transform().setTranslate({double(i), 0, 0});
            // Parents are found by name, so this string has to match the name given to the node
            // above, and the cubes' names have to differ from each other and from it.
            cube->setParentByName("Track");
            cubes.push_back(cube);
            members.append(cube);
        }
        track = trackOf(scene, node, members);
    }
    // Puts back what the previous run moved, so every run starts with all cubes directly below the
    // node. Cubes that are still there are skipped, which leaves about 100 to move after a drop.
    void flatten() {
        for (ObjectP* cube : cubes)
            if (cube->parent() != node) cube->setParentByName("Track");
    }
};

void BM_DropHundredRowsVsReparentingInTheScene(benchmark::State& state) {
    FlatScene flat;
    SceneOnlyHost host(&flat.scene);
    auto parent = owner();
    VellLayerList list(ovRect(0, 0, 300, 600), parent.get(), 3, VellLayerList::kObjectList, true);
    list.setHost(&host);
    pairedtiming::runPaired(
        state,
        [&] {
            // Restoring the scene, rebuilding the rows and selecting them happen outside the timed
            // part. The rows are collected anew each time because the rebuild removes the earlier
            // ones.
            flat.flatten();
            buildRows(list, flat.track);
            DynArray<VellLayer*> rows;
            list.collectAllRows(rows);
            // Starts at 1 to leave out row 0, the track's own node; rows 1 to 100 are cubes 0 to
            // 99.
            for (int i = 1; i <= 100; ++i) rows[i]->setRowSelected(true);
            VellLayer* target = rows[400];
            return pairedtiming::secondsOf([&] {
                list.dropSelectedRows(target, false, true, false);
                list.applyRowOrderToTracks();
            });
        },
        [&] {
            // The same edit without the list: cubes 0 to 99 go below cube 399, again from a flat
            // scene and with the flattening untimed.
            flat.flatten();
            ObjectP* target = flat.cubes[399];
            return pairedtiming::secondsOf([&] {
                for (int i = 0; i < 100; ++i) flat.cubes[i]->setParentByName(target->name());
            });
        },
        3);
    state.counters["rows"] = list.countRows(true);
}

// One track whose node holds 100 Group-Nulls of two cubes each.
struct GroupedScene {
    std::unique_ptr<SceneX> scene;
    AnimTrack* track = nullptr;
    std::vector<ObjectP*> groups;

    // Builds 1 node, 100 groups and 200 cubes, 301 members in all. Group 7 is "G7" and its cubes
    // are "G7_0" and "G7_1"; each cube finds its parent by the group's name, so the group has to
    // exist first.
    GroupedScene() : scene(std::make_unique<SceneX>()) {
        ObjectP* node = ObjectP::createNullObject(scene.get(), "Track", 0);
        DynArray<SceneMember*> members;
        members.append(node);
        for (int g = 0; g < 100; ++g) {
            const std::string group = "G" + std::to_string(g);
            ObjectP* made = ObjectP::createNullObject(scene.get(), group.c_str(), 0);
            // The object is created as a plain null; this type is what makes it a Group-Null for
            // the list to ungroup.
            made->setPrimitiveType(kPrimitiveGroupNull);
            made->setParentByName("Track");
            made->transform().setTranslate({double(g), 1, 0});
            groups.push_back(made);
            members.append(made);
            for (int c = 0; c < 2; ++c) {
                ObjectP* cube =
                    ObjectP::createCubeObject(scene.get(), (group + "_" + std::to_string(c)).c_str(), 1, 1, 1);
                cube->setParentByName(group.c_str());
                members.append(cube);
            }
        }
        track = trackOf(*scene, node, members);
    }
};

void BM_UngroupHundredGroupsVsTheSceneEdit(benchmark::State& state) {
    auto parent = owner();
    // The order of these declarations matters: they are destroyed in reverse, so the list goes
    // before the host it points to, the host before its scene, and the window last.
    std::unique_ptr<GroupedScene> grouped;
    std::unique_ptr<SceneOnlyHost> host;
    std::unique_ptr<VellLayerList> list;
    pairedtiming::runPaired(
        state,
        [&] {
            // Ungrouping uses the groups up, so each run needs a new scene. The old list goes
            // first, since its rows and its host refer to the scene that the next line replaces.
            list.reset();
            grouped = std::make_unique<GroupedScene>();
            host = std::make_unique<SceneOnlyHost>(grouped->scene.get());
            list = std::make_unique<VellLayerList>(ovRect(0, 0, 300, 600), parent.get(), 3, VellLayerList::kObjectList,
                                                   true);
            list->setHost(host.get());
            buildRows(*list, grouped->track);
            // Selects the 100 group rows only, not their cubes; finding the rows is not timed.
            for (ObjectP* group : grouped->groups) list->findRowOfMember(group)->setRowSelected(true);
            return pairedtiming::secondsOf([&] { list->ungroupSelection(false); });
        },
        [&] {
            // This side uses no list, but one left from the other side still has rows of the scene
            // about to be replaced.
            list.reset();
            grouped = std::make_unique<GroupedScene>();
            SceneX& scene = *grouped->scene;
            return pairedtiming::secondsOf([&] {
                // Child 0 is taken each time because reparenting removes it from the group and the
                // next child moves up; two passes empty a group. Only then is the group destroyed,
                // so its cubes are already below the track's node.
                for (ObjectP* group : grouped->groups) {
                    while (group->childCount(false) > 0) group->childAt(0)->setParentByName("Track");
                    scene.destroyMember(group);
                }
            });
        },
        3);
    list.reset();
}

} // namespace

BENCHMARK(BM_DropHundredRowsVsReparentingInTheScene)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UngroupHundredGroupsVsTheSceneEdit)->Unit(benchmark::kMillisecond)->Iterations(1);
