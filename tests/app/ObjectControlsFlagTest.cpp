// The Object Controls panel's flag panes on a flag the program made on a track of its own: each command's field
// in the flag's settings as a saved project reads them back, Quick Size and the cloth presets, the pre-roll's
// frames, one undo step per command, and the flag's members kept on its track and under it through the rebuild.
#include "tests/app/ObjectControlsFixture.h"
#include "tests/extrude/ProfileTestSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovTwirlyPane.h"
#include "panels/objects/VellObjectPanelHost.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using objectcontrols::kBegins;
using objectcontrols::kNotify;

// Quick Size and Cloth Presets are menus that act once and then show their own title again, while
// Lock Edges holds a setting of the flag.
constexpr int kQuickSize = 606;
constexpr int kLockEdges = 607;
constexpr int kClothPresets = 621;

// Starts each test with Flag.1 selected and the flag pages shown. Tests look the flag up by name
// again after a command or an undo, so they do not depend on the object still being the one SetUp
// made.
class ObjectControlsFlag : public objectcontrols::ObjectControlsPanel {
protected:
    void SetUp() override {
        ObjectControlsPanel::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a null panel.
        if (HasFatalFailure()) return;
        objects->createFlagObject(scene.get(), true, true, 64, nullptr);
        flag = dynamic_cast<FlagCluster*>(scene->findMember("Flag.1"));
        ASSERT_NE(flag, nullptr);
        // Width, height and pole length differ from each other, so a control that showed the wrong
        // one of them would be noticed.
        flag->unit().Width = 64;
        flag->unit().Height = 48;
        flag->unit().FlagpoleLength = 100;
        // Writing to the unit directly tells the panel nothing; show makes it read the settings
        // again.
        show({flag});
        ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kFlagPages);
    }

    // The item is selected before the event is sent, as when a user picks it. No kBegins event
    // comes first, unlike in drag and type, so this one event has to record the undo step and make
    // the change.
    void choose(int id, int item) {
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(id));
        ASSERT_NE(menu, nullptr) << id;
        menu->selectItem(item);
        panel->sendCommand(id, item, kNotify);
    }

    // The event carries the new state, 1 or 0, and the box already shows it when the event
    // arrives.
    void click(int id, bool on) {
        auto* box = dynamic_cast<ovCheckbox*>(panel->findPageControl(id));
        ASSERT_NE(box, nullptr) << id;
        if (on)
            box->check();
        else
            box->uncheck();
        panel->sendCommand(id, on ? 1 : 0, kNotify);
    }

    // Reads a slider as a number and anything else through its text. A missing control gives empty
    // text, on which std::stod throws, so a wrong id fails the test instead of reading as 0.
    double shown(int id) {
        ovControl* control = panel->findPageControl(id);
        if (auto* slider = dynamic_cast<ovSlider*>(control)) return slider->value();
        return std::stod(fieldText(id));
    }

    // A missing menu gives an empty string, so the comparison in the test fails without a null
    // access.
    std::string menuText(int id) {
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(id));
        return menu != nullptr ? menu->shownText() : "";
    }

    // The flag's settings as a saved project holds them, read back by the program.
    FlagUnit savedUnit() {
        // Writes the whole scene as project text and reads it into a second scene. That scene is
        // destroyed on return, hence the result by value. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value; after a failure the caller compares against a
        // default FlagUnit.
        std::string message;
        std::unique_ptr<SceneX> read(readScene(profiletest::allText(scene.get()), &message));
        EXPECT_TRUE(read) << message;
        auto* copy = read ? dynamic_cast<FlagCluster*>(read->findMember("Flag.1")) : nullptr;
        EXPECT_NE(copy, nullptr);
        return copy != nullptr ? copy->unit() : FlagUnit();
    }

    // The flag's settings block of a saved project.
    static std::string flagSettingsText(const std::string& project) {
        // Takes the first settings block, from its begin line up to but not including its end
        // line, which is enough with the single flag of these tests.
        const size_t begin = project.find("begin FlagUnit");
        const size_t end = project.find("end FlagUnit", begin);
        return begin == std::string::npos || end == std::string::npos ? "" : project.substr(begin, end - begin);
    }

    FlagCluster* currentFlag() { return dynamic_cast<FlagCluster*>(scene->findMember("Flag.1")); }

    FlagCluster* flag = nullptr;
};

TEST_F(ObjectControlsFlag, ThePanesShowTheFlagsSettings) {
    const auto& panes = panel->pageList(VellObjectPanel::kFlagPages);
    ASSERT_EQ(panes.count(), 6) << "Info, Flagpole Smoothness and the four flag panes";
    EXPECT_STREQ(panes[1]->title(), "Flagpole Smoothness");
    const char* titles[] = {"Flag Settings", "Flag Pole", "Cloth Settings", "Environmental Settings"};
    // The four flag panes follow Info and Flagpole Smoothness, so title i belongs to pane 2 + i.
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(panes[2 + i]->title(), titles[i]);
    // The cap scale and slow motion are stored as factors and shown in per cent: 1.5 reads as 150
    // and 0.5 as 50. Collision has more settings than a box has states, so the accurate one is set
    // to prove that it also reads as on.
    flag->unit().FlagpoleTopCapScale = 1.5;
    flag->unit().SloMo = 0.5;
    flag->unit().SelfCollision = FlagUnit::kCollisionAccurate;
    show({flag});
    EXPECT_EQ(title(), "Drapiko");
    EXPECT_DOUBLE_EQ(shown(601), 64);
    EXPECT_DOUBLE_EQ(shown(602), 48);
    EXPECT_DOUBLE_EQ(shown(613), 100);
    EXPECT_DOUBLE_EQ(shown(618), 150) << "the cap scale in per cent";
    EXPECT_DOUBLE_EQ(shown(629), 50) << "slow motion in per cent";
    auto* collision = dynamic_cast<ovCheckbox*>(panel->findPageControl(632));
    ASSERT_NE(collision, nullptr);
    EXPECT_TRUE(collision->isChecked()) << "on for every setting but none";
    EXPECT_EQ(menuText(kQuickSize), "Quick Size");
    EXPECT_EQ(menuText(kClothPresets), "Cloth Presets");
}

// The lock edge and the menu item are the input; the rest is what the flag must hold after the
// choice.
struct QuickSizeCase {
    int lockEdge;
    int sizeClass;
    double width, height, radius, nudgeY, pivotOffset;
};

TEST_F(ObjectControlsFlag, QuickSizeFitsTheClothToThePoleAndIsSaved) {
    // These results hold for the pole length of 100 from SetUp, which the loop does not set again.
    // In the last case size 64 by 48 and radius 5 stay as set, while the nudge and the pivot
    // offset of 7 go to 0.
    const QuickSizeCase cases[] = {
        {FlagUnit::kLockLeft, 2, 46, 35, 1, 30, 50},
        {FlagUnit::kLockTop, 4, 90, 67, 1, 0, 0},
        // No edge held: nothing is computed, the nudge goes.
        {FlagUnit::kLockEdgeNone, 4, 64, 48, 5, 0, 0},
    };
    for (const QuickSizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock edge " << c.lockEdge << ", size " << c.sizeClass);
        FlagCluster* shownFlag = currentFlag();
        ASSERT_NE(shownFlag, nullptr);
        FlagUnit& unit = shownFlag->unit();
        unit.Width = 64;
        unit.Height = 48;
        // The radius, nudge and pivot offset start away from the results a held edge must give, so
        // a value that Quick Size failed to write would show.
        unit.FlagpoleRadius = 5;
        unit.FlagNudge = Vector3(1, 2, 3);
        unit.LockEdge = c.lockEdge;
        unit.pivotOffset = Vector3(0, 7, 0);
        show({shownFlag});
        // Counted after show, so that only the menu's choice can add to it.
        const int steps = undoSteps();
        choose(kQuickSize, c.sizeClass);
        EXPECT_EQ(undoSteps(), steps + 1) << "the menu's choice is one undo step";
        shownFlag = currentFlag();
        ASSERT_NE(shownFlag, nullptr);
        EXPECT_DOUBLE_EQ(shownFlag->unit().pivotOffset.y, c.pivotOffset);
        EXPECT_DOUBLE_EQ(shown(615), c.pivotOffset);
        EXPECT_DOUBLE_EQ(shown(601), c.width);
        EXPECT_DOUBLE_EQ(shown(602), c.height);
        EXPECT_DOUBLE_EQ(shown(614), c.radius);
        EXPECT_DOUBLE_EQ(shown(610), c.nudgeY);
        EXPECT_EQ(menuText(kQuickSize), "Quick Size") << "the menu shows its own title again";
        const FlagUnit saved = savedUnit();
        EXPECT_DOUBLE_EQ(saved.Width, c.width);
        EXPECT_DOUBLE_EQ(saved.Height, c.height);
        EXPECT_DOUBLE_EQ(saved.FlagpoleRadius, c.radius);
        EXPECT_DOUBLE_EQ(saved.FlagNudge.x, 0);
        EXPECT_DOUBLE_EQ(saved.FlagNudge.y, c.nudgeY);
        EXPECT_DOUBLE_EQ(saved.FlagNudge.z, 0);
    }
}

TEST_F(ObjectControlsFlag, TheClothPresetsWriteTheirConstantsAndShowThem) {
    struct Preset {
        int item;
        double bend, shear;
        int accuracy;
    };
    // Each row is the menu item, bend, shear and accuracy steps. Item 4, for example, must leave
    // bend 1, shear 50 and 2 steps.
    const Preset presets[] = {{1, 1, 1, 7}, {2, 20, 1, 7}, {3, 20, 20, 7}, {4, 1, 50, 2}};
    for (const Preset& preset : presets) {
        SCOPED_TRACE(preset.item);
        FlagCluster* shownFlag = currentFlag();
        ASSERT_NE(shownFlag, nullptr);
        // Mass, stretch and air friction end at 1, 1 and 5 for all four presets, so they are moved
        // away before each choice; otherwise the second preset would pass on what the first one
        // wrote.
        shownFlag->unit().Mass = 3;
        shownFlag->unit().Stretch = 9;
        shownFlag->unit().AirFriction = 40;
        show({shownFlag});
        choose(kClothPresets, preset.item);
        const FlagUnit saved = savedUnit();
        EXPECT_DOUBLE_EQ(saved.Mass, 1);
        EXPECT_DOUBLE_EQ(saved.Stretch, 1);
        EXPECT_DOUBLE_EQ(saved.Bend, preset.bend);
        EXPECT_DOUBLE_EQ(saved.Shear, preset.shear);
        EXPECT_DOUBLE_EQ(saved.AirFriction, 5);
        EXPECT_EQ(saved.AccuracySteps, preset.accuracy);
        EXPECT_DOUBLE_EQ(shown(623), preset.bend) << "the fields show the preset";
        EXPECT_DOUBLE_EQ(shown(624), preset.shear);
        EXPECT_DOUBLE_EQ(shown(626), preset.accuracy);
        EXPECT_EQ(menuText(kClothPresets), "Cloth Presets");
    }
}

TEST_F(ObjectControlsFlag, EachControlStoresItsFieldInTheSavedFlag) {
    // drag sends the value cut to an int, here 2, so a saved 2.5 can only come from the slider
    // itself.
    drag(628, {2.5});
    drag(629, {40});
    drag(618, {150});
    drag(615, {-20});
    type(622, "2.5");
    type(626, "12");
    type(609, "4");
    choose(603, 2);
    choose(617, FlagUnit::kCapCube);
    click(632, true);
    click(631, true);
    // Saved once after all the edits, so a command that overwrote the field of an earlier one
    // would be caught too.
    const FlagUnit saved = savedUnit();
    EXPECT_DOUBLE_EQ(saved.PreRollTime, 2.5);
    EXPECT_EQ(saved.PreRollFrames, 75) << "2.5 seconds at 30 frames a second";
    EXPECT_DOUBLE_EQ(saved.SloMo, 0.4);
    EXPECT_DOUBLE_EQ(saved.FlagpoleTopCapScale, 1.5);
    EXPECT_DOUBLE_EQ(saved.Stretch, 2.5);
    EXPECT_EQ(saved.AccuracySteps, 12);
    EXPECT_DOUBLE_EQ(saved.FlagNudge.x, 4);
    EXPECT_EQ(saved.MeshType, 2);
    EXPECT_EQ(saved.FlagpoleTopCapStyle, FlagUnit::kCapCube);
    EXPECT_EQ(saved.SelfCollision, FlagUnit::kCollisionFast);
    EXPECT_TRUE(saved.UseLocalForces);
    FlagCluster* changed = currentFlag();
    ASSERT_NE(changed, nullptr);
    EXPECT_DOUBLE_EQ(changed->unit().pivotOffset.y, -20);
}

TEST_F(ObjectControlsFlag, EveryCommandIsOneUndoStepThatGivesTheSavedFlagBack) {
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    // Each edit must differ from what the flag already holds, or the check that the project text
    // changed would fail. The undo at the end of each pass gives the next edit the same settings
    // to start from.
    const Edit edits[] = {
        {"mesh direction", [this] { choose(603, 2); }},
        {"quick size", [this] { choose(kQuickSize, 1); }},
        {"lock edges", [this] { choose(kLockEdges, FlagUnit::kLockTop); }},
        {"top cap", [this] { choose(617, FlagUnit::kCapNone); }},
        {"bottom cap", [this] { choose(619, FlagUnit::kCapCube); }},
        {"cloth preset", [this] { choose(kClothPresets, 4); }},
        {"show pole", [this] { click(612, false); }},
        {"width",
         [this] {
             drag(601, {80, 90});
         }},
        {"weight", [this] { type(625, "3"); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        FlagCluster* shownFlag = currentFlag();
        ASSERT_NE(shownFlag, nullptr);
        show({shownFlag});
        const std::string before = profiletest::allText(scene.get());
        const int steps = undoSteps();
        edit.apply();
        EXPECT_EQ(undoSteps(), steps + 1);
        EXPECT_NE(profiletest::allText(scene.get()), before) << "the edit changed the flag";
        app.sceneManager().undo();
        FlagCluster* restored = currentFlag();
        ASSERT_NE(restored, nullptr);
        // Only the settings block is compared after the undo, whereas the check above looks for a
        // change in the whole project text.
        EXPECT_EQ(flagSettingsText(profiletest::allText(scene.get())), flagSettingsText(before))
            << "Undo gives the saved flag back";
    }
}

TEST_F(ObjectControlsFlag, NewAndRebuiltMembersAreListedOnTheFlagsTrackWhereTheyStood) {
    AnimTrack* track = app.trackManager().trackOfObject(flag);
    ASSERT_NE(track, nullptr);
    DynArray<SceneMember*> listed;
    track->collectObjects(listed, app.trackManager().currentFrame());
    Object* surface = flag->flagObject();
    ASSERT_NE(surface, nullptr);
    ASSERT_GE(listed.indexOf(surface), 0) << "the program lists the cloth on the flag's track";

    // The parent's name is kept as a copy, since the cloth is made again below and its parent is
    // then compared by name.
    const std::string parentName = surface->parent() != nullptr ? surface->parent()->name() : "";
    ASSERT_EQ(flag->capObject(2), nullptr);

    // Locking both sides makes a second pole and its caps; a new width makes the cloth again.
    choose(kLockEdges, FlagUnit::kLockLeftRight);
    // The drag comes after the lock change, so the cloth is rebuilt on a flag that already has its
    // second pole.
    drag(601, {120});
    FlagCluster* changed = currentFlag();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->unit().Width, 120);
    surface = changed->flagObject();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->parent(), nullptr);
    EXPECT_EQ(surface->parent()->name(), parentName) << "the surface keeps its place in the hierarchy";
    DynArray<SceneMember*> relisted;
    app.trackManager().trackOfObject(changed)->collectObjects(relisted, app.trackManager().currentFrame());
    EXPECT_GE(relisted.indexOf(surface), 0) << "the new surface is listed on the flag's track";
    EXPECT_GE(relisted.indexOf(changed), 0);
    int surfaces = 0;
    // indexOf stops at the first match, so a surface listed twice is found only by counting.
    for (SceneMember* member : relisted) surfaces += member == surface ? 1 : 0;
    EXPECT_EQ(surfaces, 1) << "listed once";
    Object* secondPole = changed->poleObject(2);
    ASSERT_NE(secondPole, nullptr) << "the right edge has its pole";
    EXPECT_GE(relisted.indexOf(secondPole), 0) << "the new pole is listed on the flag's track";
}

} // namespace
