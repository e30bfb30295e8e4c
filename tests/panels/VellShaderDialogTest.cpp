// The shader parameter dialog over the grid shader: each row change reaches the shader and its preview, the
// "Presets" menu is empty, Cancel in the running dialog puts every setting back, and the next dialog opens where
// the last one was closed.
#include <gtest/gtest.h>

#include <functional>

#include "panels/VellShaderDialog.h"
#include "platform/win/WinUser.h"
#include "shading/PerlinNoiseSettings.h"
#include "shading/ShaderGrid.h"
#include "shading/ShaderNoisePerlin.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovSlider.h"

namespace {

constexpr int kHOpacity = 6, kHWidth = 8;

void moveSlider(VellShaderDialog& dialog, int row, double value) {
    static_cast<ovSlider*>(dialog.rowControl(row))->setValue(value);
    dialog.sendCommand(VellShaderDialog::kFirstRow + row, 0, ovControl::kNotifyKind);
}

// A sum over the preview that any change of its pixels moves.
std::uint64_t previewSum(const VellShaderDialog& dialog) {
    std::uint64_t sum = 0;
    for (int y = 0; y < VellShaderDialog::kPreviewSize; ++y) {
        const uint8_t* p = dialog.preview()->pixelAddress(0, y);
        for (int i = 0; i < VellShaderDialog::kPreviewSize * 3; ++i) sum = sum * 31 + p[i];
    }
    return sum;
}

// What the running dialog is made to do, from a timer inside its modal loop.
std::function<void(VellShaderDialog&)> userActs;

void actInTheDialog(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (auto* dialog = dynamic_cast<VellShaderDialog*>(ovLoopRootWindow())) userActs(*dialog);
}

} // namespace

TEST(ShaderDialog, EachRowChangeReachesTheShaderAndItsPreview) {
    ShaderGrid grid;
    grid.settings.HColor = RGBAColor{1.0f, 0.0f, 0.0f, 1.0f};
    grid.settings.FillColor = RGBAColor{0.0f, 0.0f, 1.0f, 1.0f};
    VellShaderParamRows rows = grid.editorRows();
    VellShaderDialog dialog(ovRect(-10000, -10000, -9515, -9200), "Grid Editor", &grid, &rows, nullptr, 3);
    dialog.sendCommand(VellShaderDialog::kApply, 0, ovControl::kNotifyKind);
    const std::uint64_t before = previewSum(dialog);
    moveSlider(dialog, kHWidth, 60);
    EXPECT_DOUBLE_EQ(grid.settings.HWidth, 60);
    const std::uint64_t wider = previewSum(dialog);
    EXPECT_NE(wider, before);
    moveSlider(dialog, kHOpacity, 0.25);
    EXPECT_FLOAT_EQ(grid.settings.HColor.a, 0.25f);
    EXPECT_FLOAT_EQ(grid.settings.HColor.r, 1.0f);
    EXPECT_NE(previewSum(dialog), wider);
    auto* presets = dynamic_cast<ovMenu*>(dialog.rowControl(0));
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->itemCount(), 0);
    EXPECT_EQ(dialog.rowControl(1), nullptr); // a divider takes no input
}

TEST(ShaderDialog, CancelInTheRunningDialogRestoresAndTheNextOpensWhereItClosed) {
    setShaderEditorRunner(runVellShaderDialog);
    ShaderGrid grid;
    const ShaderGrid original;
    userActs = [](VellShaderDialog& dialog) {
        moveSlider(dialog, kHWidth, 33);
        moveSlider(dialog, kHOpacity, 0.5);
        dialog.moveOnScreen(140, 90);
        dialog.sendCommand(VellShaderDialog::kCancel, 0, ovControl::kNotifyKind);
    };
    SetTimer(nullptr, 0, 10, actInTheDialog);
    EXPECT_FALSE(grid.openEditor(nullptr, 3, 0));
    EXPECT_TRUE(grid.sameSettings(original));
    EXPECT_FLOAT_EQ(grid.settings.HColor.a, original.settings.HColor.a);

    int openedX = 0, openedY = 0;
    userActs = [&](VellShaderDialog& dialog) {
        ovRect at;
        dialog.getWindowRect(at);
        openedX = at.left();
        openedY = at.top();
        moveSlider(dialog, kHWidth, 12);
        dialog.sendCommand(VellShaderDialog::kOK, 0, ovControl::kNotifyKind);
    };
    SetTimer(nullptr, 0, 10, actInTheDialog);
    EXPECT_TRUE(grid.openEditor(nullptr, 3, 0));
    EXPECT_DOUBLE_EQ(grid.settings.HWidth, 12);
    EXPECT_EQ(openedX, 140);
    EXPECT_EQ(openedY, 90);
    setShaderEditorRunner(nullptr);
}

TEST(ShaderDialog, APresetPickedInTheCloudyEditorShowsInEveryControl) {
    ShaderNoisePerlin cloudy;
    VellShaderParamRows rows = cloudy.editorRows();
    VellShaderDialog dialog(ovRect(-10000, -10000, -9515, -9400), "Cloudy Noise Editor", &cloudy, &rows, nullptr, 3);
    ASSERT_GT(perlinNoisePresets().count(), 2);
    const PerlinNoiseSettings& preset = perlinNoisePresets()[2];
    dialog.sendCommand(VellShaderDialog::kFirstRow, 3, ovControl::kNotifyKind); // the third preset picked
    EXPECT_DOUBLE_EQ(cloudy.settings().size, preset.size);
    EXPECT_DOUBLE_EQ(static_cast<ovSlider*>(dialog.rowControl(8))->value(), preset.size);
    auto* points = static_cast<ovSlider*>(dialog.rowControl(10));
    EXPECT_DOUBLE_EQ(points->value(), preset.blackPoint);
    EXPECT_DOUBLE_EQ(points->value2(), preset.whitePoint);
    EXPECT_EQ(static_cast<VellShaderParamMenu&>(*rows[0]).selected, -1);
}
