// The Forces panel over a forces manager: the direction presets, the angle sliders and the knob agree, a wind
// preset's curve disables the speed slider, a refresh never writes back, and every change is one undo step that
// undo and redo put back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ToolkitTestWindows.h"
#include "document/DefaultScene.h"
#include "document/ForcesUndo.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "effects/VellForcesManager.h"
#include "panels/VellForcesPanel.h"
#include "scene/SceneX.h"
#include "toolkit/ovDirection.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

namespace {

// Runs the panel over a bare forces manager without a scene. The context's callbacks only count,
// so a test can tell how many undo steps and change notices an action caused.
class ForcesPanel : public ::testing::Test {
protected:
    void SetUp() override {
        parent.reset(toolkittest::makePopup(180, 360));
        ForcesPanelContext context;
        context.forces = &forces;
        // The count is raised before it is returned, so the first call gives 1001.
        context.tickCount = [this] { return ++ticks; };
        context.recordUndo = [this] { ++undoSteps; };
        context.forcesChanged = [this] { ++changes; };
        panel = std::make_unique<VellForcesPanel>(ovRect(0, 0, 180, 360), parent.get(), "Forces", context);
        panel->create();
        ovEvent size;
        panel->onSize(size);
    }
    void choose(ovMenu* menu, int id) {
        // Selecting the item alone doesn't tell the panel. The command has to be sent by hand,
        // after the selection, as the menu would do.
        menu->selectItem(id);
        panel->sendCommand(menu->id(), id, 21);
    }
    // A drag of the slider to the value: its first event, then the value.
    void drag(int id, double value) {
        panel->sendCommand(id, -12345, 21);
        panel->slider(id)->setValue(value);
        panel->sendCommand(id, 0, 21);
    }

    // The panel is declared after the window and the manager it points to, so it is destroyed
    // before them.
    std::unique_ptr<ovWindow> parent;
    VellForcesManager forces;
    std::unique_ptr<VellForcesPanel> panel;
    uint32_t ticks = 1000;
    int undoSteps = 0;
    int changes = 0;
};

TEST_F(ForcesPanel, DirectionPresetsSetTheKnobSlidersAndWind) {
    const struct {
        int preset;
        double angleSlider, elevation, windAngle;
    } cases[] = {{1, -85, 5, 85}, {2, 85, 5, -85}, {3, -175, 5, 175}, {4, 5, 5, -5}, {5, 5, 90, -5}, {6, 5, -90, -5}};
    // The wind angle is the slider's angle with its sign turned, so slider -85 stores 85, while
    // the elevation is stored unchanged.
    for (const auto& c : cases) {
        choose(panel->directionMenu(), c.preset);
        EXPECT_DOUBLE_EQ(panel->slider(VellForcesPanel::kAngleSlider)->value(), c.angleSlider) << c.preset;
        EXPECT_DOUBLE_EQ(panel->slider(VellForcesPanel::kElevationSlider)->value(), c.elevation) << c.preset;
        EXPECT_DOUBLE_EQ(forces.windDirAngle, c.windAngle) << c.preset;
        EXPECT_DOUBLE_EQ(forces.windDirElevation, c.elevation) << c.preset;
        // The menu returns to its title after each choice, as the angles may be moved away from
        // the preset afterwards.
        EXPECT_EQ(panel->directionMenu()->shownText(), "Presets");
    }
    EXPECT_EQ(undoSteps, 6) << "one step per preset, none for the knob command it sends";
    EXPECT_EQ(changes, 6);
    choose(panel->directionMenu(), 7);
    EXPECT_EQ(undoSteps, 6) << "a preset outside 1-6 is ignored";
}

TEST_F(ForcesPanel, TheAngleSliderTurnsTheKnobAndStoresTheOppositeAngle) {
    drag(VellForcesPanel::kAngleSlider, 170);
    // The knob stands half a turn from the slider, 170 + 180 = 350, and the stored angle is 180 -
    // 350 = -170.
    EXPECT_DOUBLE_EQ(panel->knob()->angleB(), 350);
    EXPECT_DOUBLE_EQ(forces.windDirAngle, -170);
    drag(VellForcesPanel::kElevationSlider, -30);
    EXPECT_DOUBLE_EQ(panel->knob()->angleA(), -30);
    EXPECT_DOUBLE_EQ(forces.windDirElevation, -30);
    EXPECT_EQ(undoSteps, 2) << "each drag is one step";
}

TEST_F(ForcesPanel, AnglesWrapOnceWhateverTheirSize) {
    // The angle is 180 minus the azimuth, brought into -180 to 180. For -400 that is 580, less two
    // turns of 360, which is -140; for 540 it is -360, which becomes 0.
    const struct { double azimuth, angle; } cases[] = {{95, 85}, {-400, -140}, {540, 0}, {0, 180}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(VellForcesPanel::angleOfAzimuth(c.azimuth), c.angle) << c.azimuth;
    // At this size subtracting 360 no longer changes a double, so a loop that takes off one turn
    // at a time would never end.
    const double huge = VellForcesPanel::angleOfAzimuth(1e300);
    EXPECT_TRUE(huge >= -180 && huge <= 180) << huge;
    EXPECT_EQ(VellForcesPanel::angleOfAzimuth(std::numeric_limits<double>::infinity()), 0.0);
    // A bad angle already in the model must not reach the knob, because a refresh copies the
    // model's values into the controls.
    forces.windDirAngle = std::numeric_limits<double>::infinity();
    panel->refresh();
    EXPECT_TRUE(std::isfinite(panel->knob()->angleB()));
}

TEST_F(ForcesPanel, AWindPresetDisablesTheSpeedSliderAndTheSliderPresetEnablesIt) {
    choose(panel->windMenu(), 4);
    EXPECT_EQ(forces.preset, 4);
    EXPECT_GT(forces.curveKeys.count(), 0);
    // The fixture's counter starts at 1000, so 1001 also shows that the panel asked for the tick
    // count only once.
    EXPECT_EQ(forces.seed, 1001u) << "the tick count seeds the curve";
    EXPECT_TRUE(panel->slider(VellForcesPanel::kSpeedSlider)->isDisabled());
    // Preset 1 hands the speed back to the slider. It has to drop the curve's keys, since the
    // slider is disabled while a curve sets the speed.
    choose(panel->windMenu(), 1);
    EXPECT_EQ(forces.curveKeys.count(), 0);
    EXPECT_FALSE(panel->slider(VellForcesPanel::kSpeedSlider)->isDisabled());
    drag(VellForcesPanel::kSpeedSlider, 14);
    EXPECT_DOUBLE_EQ(forces.windSpeed, 14);
}

TEST_F(ForcesPanel, ARefreshNeverWritesTheControlsBack) {
    forces.gravity = 9.8;
    forces.windSpeed = 11.5;
    panel->refreshFromModel();
    // Moving one slider may write only that slider's value. Writing all of them back would replace
    // the model's gravity and speed with whatever the controls hold.
    drag(VellForcesPanel::kElevationSlider, 10);
    EXPECT_DOUBLE_EQ(forces.gravity, 9.8) << "gravity stays until its own slider moves";
    EXPECT_DOUBLE_EQ(forces.windSpeed, 11.5);
    drag(VellForcesPanel::kGravitySlider, 3);
    EXPECT_DOUBLE_EQ(forces.gravity, 3);
}

TEST(ForcesUndo, UndoAndRedoPutTheForcesBack) {
    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    VellSceneManager scenes;
    scenes.setCurrentScene(scene.get());
    VellForcesManager& forces = scenes.forcesManager();
    ASSERT_NE(scene->services().flags, nullptr);
    // Undo is given only the scene, so the scene's services must lead to this same manager for its
    // values to be put back.
    ASSERT_EQ(scene->services().flags->forces, &forces);
    forces.gravity = 9.8;
    forces.windDirAngle = -85;
    // The step is recorded before the changes, because it holds the state that undo returns to.
    ASSERT_EQ(recordForcesUndo(scene.get(), forces), 0);
    forces.gravity = 3;
    forces.windDirAngle = 85;
    forces.generateWindCurve(6, 100, 30);
    EXPECT_GE(undoSceneStep(scene.get()), 0);
    EXPECT_DOUBLE_EQ(forces.gravity, 9.8);
    EXPECT_DOUBLE_EQ(forces.windDirAngle, -85);
    EXPECT_EQ(forces.curveKeys.count(), 0);
    // Redo brings back a state that was never recorded explicitly, so undo has to keep the present
    // forces before it overwrites them. The curve and its preset come back along with the plain
    // values.
    EXPECT_GE(redoSceneStep(scene.get()), 0);
    EXPECT_DOUBLE_EQ(forces.gravity, 3);
    EXPECT_EQ(forces.preset, 6);
    EXPECT_GT(forces.curveKeys.count(), 0);
    // The manager lets go of the scene while both still exist.
    scenes.setCurrentScene(nullptr);
}

} // namespace
