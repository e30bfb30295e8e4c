// The gradient editor: its bounded undo history, the type kept from the checked box, deletions and new colours
// that can be undone, and the runner behind the Gradient shader (shared history, OK and Cancel, the position).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "GradientEditorSession.h"
#include "panels/materials/GradientEditorRunner.h"
#include "panels/materials/GradientUndoHistory.h"
#include "panels/materials/VellGradient.h"
#include "panels/materials/VellGradientEditor.h"
#include "platform/win/WinUser.h"
#include "shading/ColorPicker.h"
#include "shading/GradientEditorHook.h"
#include "shading/ShaderGradient.h"
#include "tests/support/CommandOutput.h"
#include "toolkit/ovColorOpacityPicker.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"

namespace {

GradientUnit twoStopUnit() {
    GradientUnit unit;
    unit.gradient.reset();
    unit.gradient.colorStops.append(ColorStop(0.0, 65535, 0, 0));
    unit.gradient.colorStops.append(ColorStop(1.0, 0, 0, 65535));
    return unit;
}

struct Editor : ::testing::Test {
    GradientUnit unit = twoStopUnit();
    VellGradientEditor editor{ovRect(0, 0, 544, 687), "Gradient Editor", -10000, -10000, unit};

    void key(int code, bool control = false, bool shift = false) {
        ovEvent e;
        e.key = code;
        e.control = control;
        e.shift = shift;
        editor.onKeyDown(e);
    }
    void command(int id, int value) { editor.sendCommand(id, value, ovControl::kNotifyKind); }
    Gradient& gradient() { return editor.editedGradient(); }
};

using gradienteditortest::openWith;

} // namespace

TEST(GradientHistory, ATwentyFirstSnapshotDropsTheOldestAndTwentyUndosRemain) {
    GradientUndoHistory history;
    Gradient edited;
    for (int i = 0; i < 21; ++i) {
        edited.colorStops.append(ColorStop(i / 40.0, 0, 0, 0));
        history.record(edited);
    }
    EXPECT_EQ(history.count(), 20);
    EXPECT_EQ(history.current(), 19);
    EXPECT_EQ(history.snapshot(0)->colorStops.count(), 2) << "the one-stop snapshot went";
    int undos = 0;
    while (history.undo(edited)) ++undos;
    EXPECT_EQ(undos, 20);
    EXPECT_EQ(edited.colorStops.count(), 2);
    EXPECT_TRUE(history.redo(edited));
    EXPECT_EQ(edited.colorStops.count(), 3);
}

TEST_F(Editor, UndoAfterLinearToCircleKeepsCircle) {
    ASSERT_TRUE(editor.typeBox(Gradient::kLinear).isChecked());
    gradient().colorStops[0].position = 0.2;
    command(VellGradientEditor::kFirstType + 2 * Gradient::kCircle, 0);
    EXPECT_EQ(gradient().type, Gradient::kCircle);
    gradient().colorStops[0].position = 0.4;
    key('z', true);
    EXPECT_EQ(gradient().type, Gradient::kCircle);
    EXPECT_TRUE(editor.typeBox(Gradient::kCircle).isChecked());
    EXPECT_FALSE(editor.typeBox(Gradient::kLinear).isChecked());
    EXPECT_DOUBLE_EQ(gradient().colorStops[0].position, 0.2) << "the stops came back";
    key('Y', true);
    EXPECT_DOUBLE_EQ(gradient().colorStops[0].position, 0.4);
}

TEST_F(Editor, DeletingStopsAndTheBlendMenuCanBeUndone) {
    gradient().colorStops[1].selected = true;
    key(1046);
    EXPECT_EQ(gradient().colorStops.count(), 1);
    key('z', true);
    EXPECT_EQ(gradient().colorStops.count(), 2);
    EXPECT_TRUE(gradient().colorStops[1].selected) << "the selection is part of the snapshot";
    gradient().clearSelection();
    gradient().colorStops[0].selected = true;
    key(8);
    EXPECT_EQ(gradient().colorStops.count(), 1);
    key('Z', true);
    ASSERT_EQ(gradient().colorStops.count(), 2);
    command(VellGradientEditor::kBlendMenu, VellGradientEditor::kBlendRGB);
    EXPECT_EQ(gradient().interpType, Gradient::kRGB);
    key('z', true);
    EXPECT_EQ(gradient().interpType, Gradient::kSpecialRGB);
}

TEST_F(Editor, AColourChosenForAStopCanBeUndone) {
    setColorPicker([](void*, uint8_t rgb[3]) {
        rgb[0] = 0, rgb[1] = 255, rgb[2] = 0;
        return true;
    });
    VellGradient& strip = editor.strip();
    const int x = strip.markerX(1.0);
    ovEvent click;
    click.position.set(x, 25);
    strip.onMouseDown(click);
    strip.onMouseUp(click);
    strip.onDoubleClick(click);
    setColorPicker(nullptr);
    EXPECT_EQ(gradient().colorStops[1].color.green(), 255 * 256);
    key('z', true);
    EXPECT_EQ(gradient().colorStops[1].color.green(), 0);
    EXPECT_EQ(gradient().colorStops[1].color.blue(), 65535);
}

TEST_F(Editor, TabShiftRightAndCtrlFReachTheStrip) {
    key(1009);
    EXPECT_TRUE(gradient().colorStops[0].selected);
    key(1039, false, true);
    EXPECT_NEAR(gradient().colorStops[0].position, 10.0 / 529, 1e-12);
    key('f', true);
    EXPECT_NEAR(gradient().colorStops[1].position, 1.0 - 10.0 / 529, 1e-12);
    key('z', true);
    EXPECT_NEAR(gradient().colorStops[0].position, 10.0 / 529, 1e-12);
}

TEST(GradientEditorRunner, OpensWhereItWasLeftSharesItsHistoryAndOnlyOKChangesTheShader) {
    setGradientEditorRunner(runVellGradientEditor);
    ShaderGradient first, second;
    first.gradientUnit = twoStopUnit();
    second.gradientUnit = twoStopUnit();
    second.gradientUnit.gradient.colorStops[0].position = 0.3;
    const GradientUnit original = first.gradientUnit;

    int openedX = 0, openedY = 0, closedX = 0, closedY = 0;
    EXPECT_FALSE(openWith(first, [&](VellGradientEditor& editor) {
        POINT p{0, 0};
        ClientToScreen(editor.nativeHandle(), &p);
        openedX = p.x, openedY = p.y;
        editor.editedGradient().colorStops[0].selected = true;
        editor.sendCommand(VellGradientEditor::kFirstType + 2 * Gradient::kSquare, 0, ovControl::kNotifyKind);
        editor.moveOnScreen(140, 90);
        POINT c{0, 0};
        ClientToScreen(editor.nativeHandle(), &c);
        closedX = c.x, closedY = c.y;
        editor.sendCommand(VellGradientEditor::kCancel, 0, ovControl::kNotifyKind);
    }));
    EXPECT_EQ(openedX, 300);
    EXPECT_EQ(openedY, 100);
    EXPECT_TRUE(first.gradientUnit.sameSettings(original)) << "Cancel changes nothing";

    // The second shader's editor undoes back to the first shader's gradient, at the place it was left.
    EXPECT_TRUE(openWith(second, [&](VellGradientEditor& editor) {
        POINT p{0, 0};
        ClientToScreen(editor.nativeHandle(), &p);
        openedX = p.x, openedY = p.y;
        ovEvent undo;
        undo.key = 'z';
        undo.control = true;
        editor.onKeyDown(undo);
        editor.sendCommand(VellGradientEditor::kOK, 0, ovControl::kNotifyKind);
    }));
    EXPECT_EQ(openedX, closedX);
    EXPECT_EQ(openedY, closedY);
    EXPECT_DOUBLE_EQ(second.gradientUnit.gradient.colorStops[0].position, 0.0);
    EXPECT_STREQ(second.gradientUnit.Name, "Gradient") << "the name stays the shader's";
    setGradientEditorRunner(nullptr);
}

TEST_F(Editor, PickerStepsMoveTheSelectedStopsAsColorsysDoes) {
    // The picker's step buttons in its HSV fields: 3 / 4 hue up / down, 6 / 7 saturation, 9 / 10 value.
    struct Case {
        int sender;
        bool shift;
        int component;
        int step;
    } cases[] = {{3, false, 0, 1}, {3, true, 0, 10},   {4, true, 0, -10}, {7, false, 1, -1},
                 {6, true, 1, 10}, {10, true, 2, -10}, {9, false, 2, 1}};
    for (const Case& c : cases) {
        gradient().colorStops[0].color = ovColor(40000, 20000, 10000);
        gradient().clearSelection();
        gradient().colorStops[0].selected = true;
        editor.strip().stopsChanged();
        ovEvent press;
        press.commandId = c.sender;
        press.value = 0;
        press.shift = c.shift;
        editor.picker().onCommand(press);
        const ovColor got = gradient().colorStops[0].color;
        char script[400];
        std::snprintf(script, sizeof script,
                      "/usr/bin/python3 -c \"import colorsys; h=list(colorsys.rgb_to_hsv(40000/65535,20000/65535,"
                      "10000/65535)); h[%d]+=%d*257/65535; h[0]%%=1.0; h[1]=min(max(h[1],0),1); "
                      "h[2]=min(max(h[2],0),1); print(*[round(x*65535) for x in colorsys.hsv_to_rgb(*h)])\"",
                      c.component, c.step);
        int r = -1, g = -1, b = -1;
        ASSERT_EQ(std::sscanf(commandOutput(script).c_str(), "%d %d %d", &r, &g, &b), 3) << "python3 is needed";
        EXPECT_NEAR(got.red(), r, 300) << c.sender << (c.shift ? " shift" : "");
        EXPECT_NEAR(got.green(), g, 300) << c.sender << (c.shift ? " shift" : "");
        EXPECT_NEAR(got.blue(), b, 300) << c.sender << (c.shift ? " shift" : "");
        key('z', true);
        EXPECT_EQ(gradient().colorStops[0].color.red(), 40000) << "each step can be undone";
    }
}
