// The timeline's Object Animations and Camera Animations menus and TRY buttons on preset files in a home of the
// test's own: apply, append, save, rename and delete, the TRY order and its Alt step, and unreadable presets.
#include "panels/VellAnimTimelinePanel.h"

#include "document/UndoSteps.h"
#include "panels/animation/PresetTryOrder.h"
#include "tests/animation/PresetTestSupport.h"
#include "tests/panels/TimelineSceneHost.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Spans = std::vector<std::pair<int, int>>;
// The category given when a preset is saved is also the one used to find its file in the test's
// home.
constexpr char kObjects[] = "Object Animations";
constexpr char kCameras[] = "Camera Animations";
// Answers are button numbers, and their meaning depends on the question: 1 is Yes when asked about
// replacing or deleting, and the entire track when asked what to save.
constexpr int kYes = 1, kNo = 2, kWholeTrack = 1;

// ---- the TRY order on its own ----

// Applies n presses: the indices the order hands out, advancing after each as a successful apply does.
std::vector<int> presses(PresetTryOrder& order, int n) {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) {
        // The index is read before advancing, since current() names the preset that is due next
        // and not the one applied last.
        out.push_back(order.current());
        order.advance();
    }
    return out;
}

TEST(PresetTryOrder, EveryPresetComesOnceBeforeTheOrderRepeatsForEachCount) {
    for (int count = 0; count <= 3; ++count) {
        for (uint32_t seed : {1u, 77u, 123456u, 0u}) {
            PresetTryOrder order;
            order.update(count, seed);
            ASSERT_EQ(order.size(), count);
            if (count == 0) {
                // With no presets the current index is -1, and moving either way leaves the
                // position at 0.
                EXPECT_EQ(order.current(), -1);
                order.advance();
                order.stepBack();
                EXPECT_EQ(order.position(), 0);
                continue;
            }
            const std::vector<int> first = presses(order, count);
            // As many different indices as presses means that no preset came twice and none was
            // left out.
            EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), static_cast<std::size_t>(count));
            // The second round repeats the first; the order is not shuffled again when it wraps.
            EXPECT_EQ(presses(order, count), first) << "count " << count;
            // Alt at the start of the order (and anywhere else) keeps the position inside it.
            for (int k = 0; k < 2 * count; ++k) {
                order.stepBack();
                EXPECT_GE(order.position(), 0);
                EXPECT_LT(order.position(), count);
            }
        }
    }
}

TEST(PresetTryOrder, AltStepsBackToThePresetBeforeTheOneAppliedLast) {
    PresetTryOrder order;
    order.update(4, 99);
    const std::vector<int> o = order.order();
    // Two presses leave the position at 2, the entry due next.
    presses(order, 2); // applied o[0], o[1]
    order.stepBack();
    // The step back moves two places from the entry due next: 2 - 2 = 0. One place would give
    // o[1], the preset that is already on the track.
    EXPECT_EQ(order.current(), o[0]);
    // At the start: after o[0] was applied again the step back wraps to the last entry.
    PresetTryOrder wrapped;
    wrapped.update(4, 99);
    presses(wrapped, 1);
    wrapped.stepBack();
    // One press leaves the position at 1, and 1 - 2 = -1 wraps to 3 in an order of four. The same
    // count and seed give the same order, so o from the first object can be used here.
    EXPECT_EQ(wrapped.current(), o[3]);
}

TEST(PresetTryOrder, AnAddedPresetJoinsTheEndAndADeletedOneLeavesTheOrder) {
    PresetTryOrder order;
    order.update(3, 5);
    std::vector<int> o = order.order();
    order.update(4, 5);
    o.push_back(3);
    // The order already shuffled is kept when the count grows, and the new index 3 goes to the
    // end. A user part way through the presets therefore does not start over.
    EXPECT_EQ(order.order(), o);
    presses(order, 2);
    const int next = order.current();
    order.update(3, 5);
    o.erase(std::find(o.begin(), o.end(), 3));
    EXPECT_EQ(order.order(), o);
    if (next != 3) {
        // Taking an entry out must not change which preset comes next.
        EXPECT_EQ(order.current(), next);
    }
    order.update(0, 5);
    EXPECT_TRUE(order.empty());
    // An emptied order goes back to position 0, so no index is left pointing past the end.
    EXPECT_EQ(order.position(), 0);
}

// ---- the panel ----

uint32_t fixedTicks() {
    // This clock stands still, so no playback time passes in the tests below.
    return 4242;
}

// Names typed into the preset name dialog, in turn; cancelled when none is left.
struct PresetTimeline : VellAnimTimelinePanel {
    using VellAnimTimelinePanel::VellAnimTimelinePanel;
    std::deque<std::string> typed;
    int asked = 0;
    bool askPresetName(std::string& name) override {
        ++asked;
        // An empty queue acts as a cancelled dialog and leaves name untouched.
        if (typed.empty()) return false;
        name = typed.front();
        typed.pop_front();
        return true;
    }
};

// Three object presets of different segment spans, written by the track manager from a source track, and an
// empty target track selected.
struct TimelinePresets : ::testing::Test {
    // Declared before the scene and the panel, so the folder with the presets is there first and
    // goes last.
    PresetHome home;
    PresetScene s;
    ovWindow owner{ovRect(0, 0, 1000, 400), nullptr, "workspace", {.popup = true}};
    std::unique_ptr<PresetTimeline> panel;
    // Points into the host that the panel owns, so it must not be used after the panel is reset.
    TimelineSceneHost* sceneHost = nullptr;
    // Null while SetUp writes its presets, which writePreset checks before selecting it again.
    AnimTrack* target = nullptr;
    // Listed by name, so a preset's place here is also its index in the menus: Bounce 0, Spin 1
    // and Zoom 2.
    const std::vector<std::pair<std::string, Spans>> presets = {
        {"Bounce", {{0, 9}, {10, 19}, {20, 29}}},
        {"Spin", {{0, 4}, {5, 14}, {15, 24}}},
        {"Zoom", {{0, 19}, {20, 39}, {40, 49}}},
    };

    void SetUp() override {
        ovSetTickSource(fixedTicks);
        setUndoCapacity(&s.scene, 20);
        s.manager.setFrameStart(0);
        // The files have to exist before the panel is built, because its menus are expected to
        // list them from the start.
        for (const auto& [name, spans] : presets) writePreset(name, spans);
        // The target holds one segment at 100 to 109. No preset has that span, so a track left
        // unchanged is easy to tell from one a preset was applied to.
        target = s.track("Target", s.object("Title"), {{100, 109}});
        s.select(target);
        owner.create();
        auto host = std::make_unique<TimelineSceneHost>(s.manager, s.scene, "Cam");
        // The address is taken before the host is moved into the panel; afterwards the local
        // pointer is null.
        sceneHost = host.get();
        panel = std::make_unique<PresetTimeline>(ovRect(0, 0, 975, 300), &owner, "Animation Timeline", std::move(host));
        panel->create();
        panel->build();
        ASSERT_TRUE(panel->built());
    }
    void TearDown() override {
        panel.reset();
        ovSetTickSource(nullptr);
    }
    void writePreset(const std::string& name, const Spans& spans, const char* category = kObjects) {
        AnimTrack* source = s.track(("Source " + name).c_str(), s.object(("S " + name).c_str()), spans);
        s.select(source);
        // Answers the question whether to save the entire track. Without it the save would have
        // nothing to go on.
        DialogAnswers answers({kWholeTrack});
        // A fatal failure ends just this helper and not the calling test, and the target is then
        // not selected again.
        ASSERT_EQ(s.manager.saveTrackPreset(name.c_str(), category), 0);
        // Saving needed the source track selected, while the tests apply presets to the target.
        if (target != nullptr) s.select(target);
    }
    void command(int id, int value, bool alt = false) {
        ovEvent event;
        event.message = 0;
        event.commandId = id;
        event.value = value;
        event.alt = alt;
        // The event is handed to the panel directly so that it can carry the Alt state along with
        // the command and its value.
        panel->onCommand(event);
    }
    Spans spansOfPreset(const std::string& name) const {
        for (const auto& [n, spans] : presets)
            if (n == name) return spans;
        // An unknown name gives no spans, so a misspelled preset fails the comparison with a track
        // that has segments.
        return {};
    }
    int undoSteps() {
        int position = 0, redo = 0;
        undoPositionAndCount(&s.scene, &position, &redo);
        return position;
    }
    std::vector<int> itemIds(ovMenu* menu) {
        std::vector<int> ids;
        for (int i = 0; i < menu->itemCount(); ++i) ids.push_back(menu->itemNumber(i));
        return ids;
    }
    ovMenu* submenu(ovMenu* menu, const char* text) { return menu->submenuAt(menu->indexOfText(text)); }
};

TEST_F(TimelinePresets, TheMenuListsThePresetsUnderTheFixedItems) {
    ovMenu* menu = panel->objectPresetsMenu();
    std::vector<std::string> texts;
    for (int i = 0; i < menu->itemCount(); ++i) texts.push_back(menu->itemText(i) ? menu->itemText(i) : "");
    const std::vector<std::string> head = {"Add Object Pose", "Set As Starting Position", "Reverse Arch Direction"};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), texts.begin()));
    const std::vector<int> ids = itemIds(menu);
    // Only the end of the list is compared, so the fixed items and submenus before it may change
    // without breaking this check.
    EXPECT_EQ(std::vector<int>(ids.end() - 3, ids.end()), (std::vector<int>{15000, 15001, 15002}));
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Bounce", "Spin", "Zoom"}));
    // The thousands tell the action and the remainder the preset: 15001 applies Spin, 16001
    // renames it, 17001 deletes it and 18001 appends it.
    EXPECT_EQ(itemIds(submenu(menu, "Delete Preset")), (std::vector<int>{17000, 17001, 17002}));
    EXPECT_EQ(itemIds(submenu(menu, "Rename Preset...")), (std::vector<int>{16000, 16001, 16002}));
    EXPECT_EQ(itemIds(submenu(menu, "Append Preset")), (std::vector<int>{18000, 18001, 18002}));
    EXPECT_EQ(panel->cameraPresetsMenu()->itemText(0), std::string("Add Camera Pose"));
}

TEST_F(TimelinePresets, ApplyReplacesTheTracksSegmentsWithOneUndoStepAndPlaysTheWorkArea) {
    const int before = undoSteps();
    DialogAnswers answers;
    command(VellAnimTimelinePanel::kObjectPresets, 15002);
    EXPECT_EQ(spansOf(*target), spansOfPreset("Zoom"));
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_EQ(s.manager.workFrameStart(), 0);
    // The work area is fitted to the applied preset: Zoom ends at frame 49, so that becomes the
    // end.
    EXPECT_EQ(s.manager.workFrameEnd(), 49);
    EXPECT_TRUE(panel->isPlayingWorkArea());
    // Undo brings back the track as it was.
    panel->stopPlayback();
    undoSceneStep(&s.scene);
    // The track area's list of names gives every track its "_AnimTrack" suffix.
    AnimTrack* restored = nullptr;
    // The track is searched for by name after the undo, so the check does not depend on the target
    // pointer still being good.
    for (int row = 0; row < s.manager.trackCount(); ++row)
        if (std::string(s.manager.track(row)->name()) == "Target_AnimTrack") restored = s.manager.track(row);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(spansOf(*restored), (Spans{{100, 109}}));
}

TEST_F(TimelinePresets, AppendLaysThePresetAfterTheLastSegmentAndKeepsTheTime) {
    s.manager.setCurrentTime(7, true);
    panel->setTime(7, false);
    command(VellAnimTimelinePanel::kObjectPresets, 18001);
    Spans expected = {{100, 109}};
    // The last segment ends at 109, so the preset begins at 110. The first span of Spin, 0 to 4,
    // lands on 110 to 114.
    for (auto [a, b] : spansOfPreset("Spin")) expected.push_back({a + 110, b + 110});
    EXPECT_EQ(spansOf(*target), expected);
    EXPECT_EQ(panel->shownFrame(), 7);
}

TEST_F(TimelinePresets, APresetCutInHalfLeavesTheTrackAsItWasAndSaysWhy) {
    const std::string path = home.preset(kObjects, "Spin");
    const std::string text = PresetHome::read(path);
    // Keeping half of the text gives a file that exists and is listed but cannot be read as a
    // preset.
    PresetHome::write(path, text.substr(0, text.size() / 2));
    DialogAnswers answers;
    command(VellAnimTimelinePanel::kObjectPresets, 15001);
    EXPECT_EQ(spansOf(*target), (Spans{{100, 109}}));
    EXPECT_FALSE(answers.shown().empty());
    EXPECT_FALSE(panel->isPlayingWorkArea());
    // A failed apply must not use up a place in the TRY order.
    EXPECT_EQ(panel->tryOrder(false).position(), 0);
}

TEST_F(TimelinePresets, TryAppliesEveryPresetOnceThenRepeatsAndAltStepsBack) {
    std::vector<Spans> applied;
    DialogAnswers answers;
    // Three presses go once through the presets, and the fourth shows that the order then repeats.
    for (int k = 0; k < 4; ++k) {
        command(VellAnimTimelinePanel::kObjectTry, 0);
        applied.push_back(spansOf(*target));
    }
    std::set<Spans> distinct(applied.begin(), applied.begin() + 3);
    EXPECT_EQ(distinct.size(), 3u);
    for (const Spans& spans : applied)
        EXPECT_TRUE(spans == spansOfPreset("Bounce") || spans == spansOfPreset("Spin") ||
                    spans == spansOfPreset("Zoom"));
    EXPECT_EQ(applied[3], applied[0]);
    // Alt applies the preset before the one applied last.
    const int before = undoSteps();
    command(VellAnimTimelinePanel::kObjectTry, 0, true);
    // The fourth press applied the first entry again, so the one before it is the last entry,
    // applied by the third press.
    EXPECT_EQ(spansOf(*target), applied[2]);
    EXPECT_EQ(undoSteps(), before + 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(answers.shown().empty()) << answers.shown().front();
}

TEST_F(TimelinePresets, ApplyWithoutAnObjectTrackSaysSoAndRecordsNothing) {
    s.select(nullptr);
    const int before = undoSteps();
    DialogAnswers answers;
    command(VellAnimTimelinePanel::kObjectPresets, 15000);
    EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rPlease select an object track first."});
    // A refused command must not leave an empty step that the user would have to undo.
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(spansOf(*target), (Spans{{100, 109}}));
}

TEST_F(TimelinePresets, TryWithoutPresetsOrAnObjectTrackSaysSo) {
    for (const auto& [name, spans] : presets) std::filesystem::remove(home.preset(kObjects, name));
    // The files were removed without the panel taking part, so its lists have to be built again
    // before the command.
    panel->rebuildPresetMenus();
    DialogAnswers answers;
    command(VellAnimTimelinePanel::kObjectTry, 0);
    EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rThere are no animation presets."});
    command(VellAnimTimelinePanel::kCameraTry, 0);
    // SetUp saves its presets under the object category, so the camera list is empty without
    // anything being removed.
    EXPECT_TRUE(answers.said("\rThere are no camera presets."));
}

TEST_F(TimelinePresets, CameraTryAddsACameraTrackWhenThereIsNone) {
    writePreset("Dolly", {{0, 0}, {1, 30}, {31, 31}}, kCameras);
    panel->rebuildPresetMenus();
    const int before = undoSteps();
    DialogAnswers answers;
    command(VellAnimTimelinePanel::kCameraTry, 0);
    ASSERT_GE(s.manager.trackCount(), 2);
    AnimTrack* camera = s.manager.track(0);
    EXPECT_EQ(camera->trackType(), AnimTrack::kCameraTrack);
    EXPECT_EQ(spansOf(*camera), (Spans{{0, 0}, {1, 30}, {31, 31}}));
    // Adding the track and applying the preset count as one step, so a single undo takes back
    // both.
    EXPECT_EQ(undoSteps(), before + 1);
}

TEST_F(TimelinePresets, TheRecentEntryFollowsItsFileWhenAPresetIsAddedBeforeIt) {
    command(VellAnimTimelinePanel::kObjectPresets, 15001); // Spin
    panel->stopPlayback();
    // Arc sorts before the others and moves Spin from index 1 to 2. A recent entry that kept the
    // old number would now apply Bounce.
    writePreset("Arc", {{0, 2}, {3, 5}, {6, 8}});
    panel->rebuildPresetMenus();
    ovMenu* menu = panel->objectPresetsMenu();
    const int recent = menu->indexOfText("Spin");
    ASSERT_GE(recent, 0);
    // The first "Spin" is the recent entry, right after the fixed items and the submenus' separator.
    EXPECT_EQ(menu->itemNumber(recent), 15002);
    target->segment(0)->setSelected(false);
    command(VellAnimTimelinePanel::kObjectPresets, menu->itemNumber(recent));
    EXPECT_EQ(spansOf(*target), spansOfPreset("Spin"));
}

TEST_F(TimelinePresets, SaveAsksBeforeReplacingAndNoKeepsTheFile) {
    const std::string path = home.preset(kObjects, "Bounce");
    const std::string old = PresetHome::read(path);
    const int before = undoSteps();
    panel->typed = {"Bounce"};
    {
        DialogAnswers answers({kNo});
        command(VellAnimTimelinePanel::kObjectPresets, VellAnimTimelinePanel::kSavePreset);
        // The refusal ends the save: the question about the entire track or the selected segments
        // does not follow.
        EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rA preset with this name already exists. Replace?"});
    }
    EXPECT_EQ(PresetHome::read(path), old);
    panel->typed = {"Fresh"};
    {
        DialogAnswers answers({kWholeTrack});
        command(VellAnimTimelinePanel::kObjectPresets, VellAnimTimelinePanel::kSavePreset);
        EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rSave the entire track or just the selected segments?"});
    }
    EXPECT_TRUE(std::filesystem::exists(home.preset(kObjects, "Fresh")));
    // The three presets and Fresh. The list has grown without the test rebuilding the menus.
    EXPECT_EQ(panel->presetPaths(false).size(), 4u);
    // Saving writes a file and does not change the scene, so it adds nothing to undo.
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(TimelinePresets, RenameAndDeleteMoveOnlyTheChosenFiles) {
    const std::string listing = home.listing();
    // A rename to its own name changes nothing; a hostile name is refused with the folder unchanged.
    panel->typed = {"Spin", "../Escaped", "Twirl"};
    DialogAnswers answers;
    command(VellAnimTimelinePanel::kObjectPresets, 16001);
    EXPECT_EQ(home.listing(), listing);
    command(VellAnimTimelinePanel::kObjectPresets, 16001);
    EXPECT_EQ(home.listing(), listing);
    // One message for both attempts together: the rename to its own name passes silently and the
    // refused name gives the message.
    EXPECT_EQ(answers.shown().size(), 1u);
    command(VellAnimTimelinePanel::kObjectPresets, 16001);
    EXPECT_FALSE(std::filesystem::exists(home.preset(kObjects, "Spin")));
    EXPECT_TRUE(std::filesystem::exists(home.preset(kObjects, "Twirl")));
    // Renaming onto an existing preset asks once (the track manager's question), and No keeps both.
    panel->typed = {"Bounce"};
    // Forgets the earlier message, so that the count below covers this rename alone.
    answers.clear();
    answers.queue(kNo);
    command(VellAnimTimelinePanel::kObjectPresets, 16001); // Twirl, listed second now
    EXPECT_EQ(answers.count("\rA preset with this name already exists. Replace?"), 1);
    EXPECT_TRUE(std::filesystem::exists(home.preset(kObjects, "Twirl")));
    // Delete asks, then the file is gone from the folder.
    answers.queue(kYes);
    // Index 0 is Bounce, as the names are now Bounce, Twirl and Zoom.
    command(VellAnimTimelinePanel::kObjectPresets, 17000);
    EXPECT_FALSE(std::filesystem::exists(home.preset(kObjects, "Bounce")));
    std::vector<std::string> names;
    for (int i = 0; i < panel->objectPresetsMenu()->itemCount(); ++i)
        if (panel->objectPresetsMenu()->itemNumber(i) >= 15000)
            names.push_back(panel->objectPresetsMenu()->itemText(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Twirl", "Zoom"}));
}

} // namespace

TEST_F(TimelinePresets, EveryPresetCommandGivesTheKeyboardToTheFrameWindow) {
    ovWindow frame(ovRect(0, 0, 300, 200), nullptr, "frame", {.popup = true});
    frame.create();
    sceneHost->frame = &frame;
    struct Case {
        const char* what;
        int menu, item;
    } cases[] = {
        {"an applied object preset", VellAnimTimelinePanel::kObjectPresets, 15001},
        {"a save the user cancels", VellAnimTimelinePanel::kObjectPresets, VellAnimTimelinePanel::kSavePreset},
        {"an applied camera preset", VellAnimTimelinePanel::kCameraPresets, 15000},
    };
    for (const Case& c : cases) {
        // The focus is put back on the panel in each round, so a case cannot pass on the focus
        // left by the one before.
        ovSetFocus(panel.get());
        DialogAnswers answers;
        command(c.menu, c.item);
        panel->stopPlayback();
        EXPECT_EQ(ovFocusedWindow(), &frame) << c.what;
    }
    // The other commands leave the focus where it was.
    ovSetFocus(panel.get());
    command(VellAnimTimelinePanel::kObjectTry, 0);
    panel->stopPlayback();
    EXPECT_EQ(ovFocusedWindow(), panel.get());
    // The frame is a local window that is destroyed when this body ends, before TearDown resets
    // the panel, so the host must let go of it here.
    sceneHost->frame = nullptr;
}
