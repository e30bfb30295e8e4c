// A layer list in a recording owner over a small project: an object track whose null groups two cubes (one with a
// child of its own), a caption's text null and a flag, a camera track, a warp track and a text null with its block,
// each on its track.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlOwner.h"
#include "animation/AnimTrack.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "effects/FlagCluster.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "text/TextBlock.h"

namespace layerlisttest {

// Notes every call of the list as "<call>(<argument>)".
class RecordingHost : public VellLayerListHost {
public:
    explicit RecordingHost(SceneX* scene) : scene_(scene) {}
    SceneX* scene() override { return scene_; }
    Object* currentObject() override { return current; }
    // The names are replaced on each call, so undoMembers tells of the last switch undo only,
    // while calls keeps the number of members of every one.
    void recordSwitchUndo(const DynArray<SceneMember*>& members) override {
        note("recordSwitchUndo", members.count());
        undoMembers.clear();
        for (SceneMember* member : members) undoMembers.push_back(member->name());
    }
    // The answer comes from latheMade, so a test can play a lathe object that could not be made by
    // setting it to false beforehand.
    bool createLatheObject(bool ctrl) override {
        note("createLatheObject", ctrl);
        return latheMade;
    }
    void createNullObject(bool ctrl) override { note("createNullObject", ctrl); }
    void createPrimitiveObject(bool ctrl) override { note("createPrimitiveObject", ctrl); }
    void createTextObject(bool ctrl) override { note("createTextObject", ctrl); }
    void openIllustratorFile(bool ctrl) override { note("openIllustratorFile", ctrl); }
    void import3DModel(bool ctrl) override { note("import3DModel", ctrl); }
    void convertSelectedObjects() override { note("convertSelectedObjects", 0); }
    // Only notes the call and leaves the scene as it is, like deselectAll below. A test that needs
    // the objects really gone uses a host that overrides both, as EditingHost does.
    void deleteSelectedObjects() override { note("deleteSelectedObjects", 0); }
    void deselectAll() override { note("deselectAll", 0); }
    void syncSelection() override { note("syncSelection", 0); }
    // Written by hand because note() takes a single number; an additive call for A reads
    // "selectObjectByName(A,1)".
    void selectObjectByName(const char* name, bool additive) override {
        calls.push_back(std::string("selectObjectByName(") + name + "," + (additive ? "1" : "0") + ")");
    }
    void refreshPanel(int kind) override { note("refreshPanel", kind); }
    void newObjectTrackFromTimeline() override { note("newObjectTrackFromTimeline", 0); }
    void deleteSelectedRenderItems() override { note("deleteSelectedRenderItems", 0); }
    void addOrEditRenderItem(bool addCurrent, VellLayer* row) override {
        // The number tells the cases apart: 1 for adding the current project, whatever the row is,
        // 2 for a given row and 0 for neither.
        note("addOrEditRenderItem", addCurrent ? 1 : (row != nullptr ? 2 : 0));
    }
    void runRenderOptions(VellLayer*) override { note("runRenderOptions", 0); }
    void saveRenderList() override { note("saveRenderList", 0); }
    void layoutRenderList() override { note("layoutRenderList", 0); }

    // Compares the whole text, argument included: "refreshPanel" alone matches nothing,
    // "refreshPanel(2)" would. It says nothing of how often or in what order calls came.
    bool called(const std::string& call) const {
        for (const std::string& each : calls)
            if (each == call) return true;
        return false;
    }
    void note(const char* call, int value) { calls.push_back(std::string(call) + "(" + std::to_string(value) + ")"); }

    std::vector<std::string> calls;
    std::vector<std::string> undoMembers;
    Object* current = nullptr;
    bool latheMade = true;

private:
    SceneX* scene_;
};

// Tests go through buildProject(), makeList() and buildRows() in that order. A derived fixture
// that wants its own host replaces it in SetUp, before makeList() hands the raw pointer to the
// list; a later swap would leave the list with a host that is gone.
class LayerListTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 400;

    void SetUp() override {
        owner = std::make_unique<toolkittest::ControlOwner>(kWidth, kHeight);
        host = std::make_unique<RecordingHost>(&scene);
    }
    void TearDown() override {
        // The responder set by answerAlertsWith() captures this fixture, so it must not outlive
        // the test.
        kinemora::win::setDialogResponder(nullptr);
        // The list goes first, while the owner, the host and the scene it points to are still
        // alive.
        list.reset();
    }

    // The project of the header comment, in track order: camera, Group, Text, Warp.
    void buildProject() {
        auto* camera = new CameraX(&scene, "Camera1");
        // Tests count on the order of the tracks: the camera is top row 0, Group 1, Text 2 and
        // Warp 3, which makes 4 the first invalid index.
        trackFor(camera, AnimTrack::kCameraTrack, {camera});
        group = ObjectP::createNullObject(&scene, "Group", 0);
        cubeA = ObjectP::createCubeObject(&scene, "A", 10, 10, 10);
        cubeB = ObjectP::createCubeObject(&scene, "B", 10, 10, 10);
        cubeC = ObjectP::createCubeObject(&scene, "C", 10, 10, 10);
        cubeA->setParentByName("Group");
        cubeB->setParentByName("Group");
        cubeC->setParentByName("B");
        caption = ObjectP::createNullObject(&scene, "Caption", 1);
        caption->setParentByName("Group");
        captionBlock = new TextBlock(&scene, "CaptionBlock");
        // The block is tied to its null by carrying the null's name as official name. Only the
        // null is passed to the track below.
        captionBlock->setOfficialName("Caption");
        flag = new FlagCluster(&scene, "Flag");
        flag->setParentByName("Group");
        trackFor(group, AnimTrack::kObjectTrack, {group, cubeA, cubeB, cubeC, caption, flag});
        textNull = ObjectP::createNullObject(&scene, "Text", 1);
        block = new TextBlock(&scene, "TextBlock");
        block->setOfficialName("Text");
        trackFor(textNull, AnimTrack::kObjectTrack, {textNull});
        warp = ObjectP::createNullObject(&scene, "Warp", 0);
        trackFor(warp, AnimTrack::kWarpTrack, {warp});
    }
    AnimTrack* trackFor(SceneMember* node, int type, std::initializer_list<SceneMember*> members) {
        // The name is built from the node's, for example "Group_AnimTrack", and tests find the
        // track again by it. The node itself has to be among the members too, as every call here
        // does.
        auto* track = new AnimTrack(&scene, (std::string(node->name()) + "_AnimTrack").c_str(), type);
        track->setTrackNode(node);
        // This local array hides the fixture's list member inside the function.
        DynArray<SceneMember*> list;
        for (SceneMember* member : members) list.append(member);
        track->setAssociatedObjects(list);
        return track;
    }
    // A list of the mode over the owner, with its rows built from the scene's tracks as the owners build them.
    void makeList(int mode = VellLayerList::kObjectList, bool withScrollBar = true, int height = kHeight) {
        // The 3 is the id under which the list reports to the owner, and ownerHeard() filters by
        // it. The new list is made before an old one is dropped, so a test that needs a second
        // list resets the first beforehand.
        list = std::make_unique<VellLayerList>(ovRect(0, 0, kWidth, height), owner.get(), 3, mode, withScrollBar);
        list->setHost(host.get());
        list->setBounds(ovRect(0, 0, kWidth, height));
    }
    void buildRows(int kind = VellLayer::kObjectRow) {
        // Clearing first lets a test build the rows again after it changed the tracks. The batch
        // on the next line lives to the end of the function and so spans all the tracks.
        list->removeAllRows();
        const VellLayerList::RowBatch batch(*list);
        for (int i = 0; i < scene.trackCount(); ++i) {
            auto* track = static_cast<AnimTrack*>(scene.trackAt(i));
            DynArray<SceneMember*> members;
            track->collectObjects(members, 0.0);
            const int type = track->trackType();
            // The three flags by track type: a camera track gives false, false, false, an object
            // track false, true, true and a warp track true, true, false.
            list->addTrackRows(track->trackNodeMember(), members, true, type == AnimTrack::kWarpTrack,
                               type == AnimTrack::kObjectTrack || type == AnimTrack::kWarpTrack,
                               type == AnimTrack::kObjectTrack, kind);
            // The row just added is the last top-level one, hence the count of top rows less one.
            if (type == AnimTrack::kCameraTrack) list->topRowAt(list->countRows(false) - 1)->setDraggable(false);
        }
    }
    std::vector<std::string> rowNames() const {
        DynArray<VellLayer*> rows;
        list->collectAllRows(rows);
        std::vector<std::string> names;
        for (VellLayer* row : rows) names.push_back(row->name());
        return names;
    }
    // Sends the list a command as its controls do: kind 21, no modifiers.
    bool command(int id, int value) {
        ovEvent event;
        event.eventKind = ovControl::kNotifyKind;
        event.commandId = id;
        event.value = value;
        return list->onCommand(event);
    }
    // The values pile up until a test clears owner->heard, so a check looks at the last one or
    // clears before the step it is about.
    std::vector<int> ownerHeard() const {
        std::vector<int> values;
        for (const auto& heard : owner->heard)
            if (heard.first == 3) values.push_back(heard.second);
        return values;
    }
    // Every alert is answered with the key; its texts are noted.
    void answerAlertsWith(int key) {
        kinemora::win::setDialogResponder([this, key](HWND dialog) {
            char text[512] = {};
            // A zero length means that the first control is missing or empty, so the text is then
            // taken from the other one. Texts longer than 511 characters are cut.
            if (GetDlgItemTextA(dialog, 11, text, sizeof text) == 0) GetDlgItemTextA(dialog, -1, text, sizeof text);
            shown.push_back(text);
            kinemora::win::injectKeyStroke(key);
        });
    }

    // Declared first and therefore destroyed last, after the list, the host and the owner that
    // work on it.
    SceneX scene;
    std::unique_ptr<toolkittest::ControlOwner> owner;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<VellLayerList> list;
    std::vector<std::string> shown;
    // These pointers only watch nodes made into the scene. Once a test destroys one, its pointer
    // must not be used again.
    ObjectP* group = nullptr;
    ObjectP* cubeA = nullptr;
    ObjectP* cubeB = nullptr;
    ObjectP* cubeC = nullptr;
    ObjectP* textNull = nullptr;
    ObjectP* warp = nullptr;
    FlagCluster* flag = nullptr;
    TextBlock* block = nullptr;
    ObjectP* caption = nullptr;
    TextBlock* captionBlock = nullptr;
};

} // namespace layerlisttest
