// The shader parameter dialog: its ids and layout, each row change reaching the shader and its preview, the
// presets menu that applies once, the keys that accept and cancel it, Cancel in the running dialog putting every
// setting back byte for byte, and the next dialog opening where the last one was closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "foundation/AFileIO.h"
#include "panels/VellShaderDialog.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "shading/PerlinNoiseSettings.h"
#include "shading/ShaderEditorRows.h"
#include "shading/ShaderGrid.h"
#include "shading/ShaderNoisePerlin.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovDropper.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovSlider.h"

namespace kw = kinemora::win;

namespace {

// Both are row indices into the list ShaderGrid::editorRows() returns, not control ids;
// rowFirstId() turns an index into the id. A row added above them in that list shifts both.
constexpr int kHOpacity = 6, kHWidth = 8;
// These are the same kind of index, but into ShaderNoisePerlin::editorRows(). They don't fit the
// grid's list.
constexpr int kCloudySize = 8, kCloudyComplexity = 9;
// The rectangle is 485 wide (-10000 to -9515) and 800 high (-10000 to -9200). The expected button
// positions below are worked out from these two sizes.
const ovRect kOffScreen(-10000, -10000, -9515, -9200);

// Setting the value and sending the row's first id with the notify kind stand in for a user's
// drag, as the command is what brings the dialog to handle the change. The cast is unchecked, so
// the row must be a slider row.
void moveSlider(VellShaderDialog& dialog, int row, double value) {
    static_cast<ovSlider*>(dialog.rowControl(row))->setValue(value);
    dialog.sendCommand(dialog.rowFirstId(row), 0, ovControl::kNotifyKind);
}

// For a control inside the dialog these bounds count from the dialog's own corner: the preview
// frame is expected at 5, 5 although the dialog lies at -10000.
ovRect boundsOf(const ovWindow* window) {
    ovRect r;
    window->getBounds(r);
    return r;
}

// A sum over the preview that any change of its pixels moves.
std::uint64_t previewSum(const VellShaderDialog& dialog) {
    // Multiplying by 31 before each addition makes the order of the bytes count, so two colours
    // that change places give another sum. The overflow is harmless, as unsigned arithmetic wraps.
    std::uint64_t sum = 0;
    for (int y = 0; y < VellShaderDialog::kPreviewSize; ++y) {
        // The address is asked for again on each row, so the sum doesn't depend on how the rows
        // are spaced in memory. A pixel is three bytes.
        const uint8_t* p = dialog.preview()->pixelAddress(0, y);
        for (int i = 0; i < VellShaderDialog::kPreviewSize * 3; ++i) sum = sum * 31 + p[i];
    }
    return sum;
}

// The shader as its keyword text in a project file.
std::string keywordText(Shader& shader) {
    // The process id keeps test processes that run at the same time from writing to one another's
    // file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("shader-dialog-" + std::to_string(::getpid()) + "-" + shader.shortName() + ".txt");
    {
        // The inner block ends the writer's life before the file is read back.
        AFileIO io(nullptr, false);
        // A non-zero result means the file couldn't be opened. The empty text returned then is
        // what the Cancel test rules out before it compares anything.
        if (io.openOutput(path.c_str()) != 0) return "";
        shader.writeBody(&io);
        io.closeOutput();
    }
    // Binary mode keeps line ends as they were written, which a byte for byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return text;
}

// What the running dialog is made to do, from a timer inside its modal loop.
std::function<void(VellShaderDialog&)> userActs;

// The modal loop dispatches this callback, so it runs while openEditor() is still waiting. It
// finds the dialog as the loop's root window.
void actInTheDialog(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer repeats until it is killed. Ending it before the acts run keeps them from being run
    // a second time if they take longer than the interval.
    KillTimer(nullptr, id);
    if (auto* dialog = dynamic_cast<VellShaderDialog*>(ovLoopRootWindow())) userActs(*dialog);
}

// The timer has to be set before openEditor(), which returns when the dialog has closed. The acts
// must therefore end the dialog themselves, by a command or a key. They may capture the caller's
// locals by reference, because they run before this function returns.
bool runWithUser(Shader& shader, std::function<void(VellShaderDialog&)> acts, ovWindow* notify = nullptr) {
    userActs = std::move(acts);
    SetTimer(nullptr, 0, 10, actInTheDialog);
    // The 3 is the command id for Apply, the same one NotifyWindow counts.
    return shader.openEditor(notify, 3, 0);
}

class ShaderDialog : public ::testing::Test {
protected:
    // openEditor() on a shader reaches the real dialog through this runner. TearDown takes it out
    // again so that later tests don't inherit it.
    void SetUp() override { setShaderEditorRunner(runVellShaderDialog); }
    void TearDown() override { setShaderEditorRunner(nullptr); }
};

// A window that counts the Apply notices it hears.
class NotifyWindow : public ovWindow {
public:
    NotifyWindow() : ovWindow(ovRect(-10000, -10000, -9900, -9900), nullptr, "notified", {.popup = true}) { create(); }
    // Every command is reported as handled, but the count moves just for id 3, the id the tests
    // hand to the dialog along with this window.
    bool onCommand(ovEvent& event) override {
        if (event.commandId == 3) ++applies;
        return true;
    }
    int applies = 0;
};

} // namespace

// One row of each kind is laid out, so that a change in any kind's height, spacing or number of
// ids shows up in the rows below it.
TEST_F(ShaderDialog, RowsTakeTheirIdsAndPlacesDownTheRightColumn) {
    ShaderGrid grid;
    // The dialog is given the addresses of the shader and the rows. They are declared before it
    // and so are destroyed after it.
    VellShaderParamRows rows;
    rows.push_back(makeMenuRow("Kind", "", {{"One", 1}, {"Two", 2}}, 2));
    rows.push_back(makeColorRow("Colour", "", RGBAColor{1.0f, 0.5f, 0.0f, 1.0f}));
    rows.push_back(makeSliderRow("Size", "", 0, 10, 4, 1));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(std::make_unique<VellShaderParamCheckBox>("On", "", false));
    rows.push_back(std::make_unique<VellShaderParamDoubleSlider>("Range", "", 0, 1, 0.25, 0.75, 2));
    rows.push_back(makePresetsRow({{"First", 1}}));
    VellShaderDialog dialog(kOffScreen, "Rows", &grid, &rows, nullptr, 3);
    struct Expected {
        int firstId, top, height;
        const char* kind;
    };
    // Menus and colours use up two ids, the other kinds one: the menu has 100, the colour follows
    // at 102 and the slider at 104. The presets menu comes last, so its own use of ids isn't seen
    // here.
    const Expected expected[] = {
        {100, 5, 17, "ovMenu"},  {102, 35, 20, "ovColorControl"}, {104, 70, 28, "ovSlider"}, {105, 103, 2, "ovDivider"},
        {106, 128, 17, nullptr}, {107, 158, 28, "ovSlider"},      {108, 191, 17, "ovMenu"}};
    // The divider's line sits 9 below the top given for its row, so row 3 is expected at 103 + 9 =
    // 112. The check box has no class name in the table and is checked by its type further down.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.rowFirstId(i), expected[i].firstId);
        const ovRect r = boundsOf(dialog.rowControl(i));
        EXPECT_EQ(r.top(), expected[i].top + (i == 3 ? 9 : 0));
        EXPECT_EQ(r.height(), expected[i].height);
        if (expected[i].kind != nullptr) {
            EXPECT_STREQ(dialog.rowControl(i)->className(), expected[i].kind);
        }
    }
    // The labelled menu takes the right half of the column; the one without a label all of it.
    EXPECT_EQ(boundsOf(dialog.rowControl(0)).left(), 365);
    EXPECT_EQ(boundsOf(dialog.rowControl(6)).left(), 265);
    EXPECT_EQ(boundsOf(dialog.rowControl(6)).width(), 200);
    EXPECT_NE(dynamic_cast<ovCheckbox*>(dialog.rowControl(4)), nullptr);
    EXPECT_EQ(static_cast<ovMenu*>(dialog.rowControl(0))->currentId(), 2);
    EXPECT_EQ(static_cast<ovMenu*>(dialog.rowControl(6))->shownText(), "Presets");
    // The colour row's swatch shows the row's colour, its dropper beside it samples into it.
    const ovColor& shown = static_cast<ovColorControl*>(dialog.rowControl(1))->color();
    // Colour parts from 0 to 1 become 0 to 65535 and are cut, not rounded: 0.5 gives 32767.5,
    // shown as 32767.
    EXPECT_EQ(shown.red(), 65535);
    EXPECT_EQ(shown.green(), 32767);
    EXPECT_EQ(shown.blue(), 0);
    const ovRect swatch = boundsOf(dialog.rowControl(1));
    EXPECT_EQ(swatch.left(), 265 + 100 + 10);
    EXPECT_EQ(swatch.width(), 26);
    // Sliders, check boxes and dividers join the tab order; colours and menus do not.
    EXPECT_EQ(dialog.tabStops().count(), 4);
}

// Two dialogs on the same shader and rows differ in the notify window alone, which decides whether
// there is an Apply button.
TEST_F(ShaderDialog, FixedControlsSitWhereTheDialogSizeSaysAndApplyOnlyWithANotifyWindow) {
    ShaderGrid grid;
    VellShaderParamRows rows = grid.editorRows();
    VellShaderDialog alone(kOffScreen, "Grid Editor", &grid, &rows, nullptr, 3);
    EXPECT_EQ(alone.button(VellShaderDialog::kApply), nullptr);
    // Buttons are placed from the right edge in steps of 70: OK at 485 - 70, Cancel at 485 - 140
    // and, where there is one, Apply at 485 - 210.
    EXPECT_EQ(boundsOf(alone.button(VellShaderDialog::kCancel)).left(), 485 - 140);
    EXPECT_EQ(boundsOf(alone.button(VellShaderDialog::kOK)).left(), 485 - 70);
    EXPECT_EQ(boundsOf(alone.button(VellShaderDialog::kOK)).top(), 800 - 26);
    EXPECT_EQ(boundsOf(alone.previewFrame()), ovRect(5, 5, 255, 255));
    EXPECT_TRUE(alone.viewBox(VellShaderDialog::kShowRGBA)->isChecked());
    EXPECT_FALSE(alone.viewBox(VellShaderDialog::kShowRGB)->isChecked());
    EXPECT_EQ(boundsOf(alone.viewBox(VellShaderDialog::kShowAlpha)).left(), 180);

    NotifyWindow notify;
    VellShaderDialog told(kOffScreen, "Grid Editor", &grid, &rows, &notify, 3);
    ASSERT_NE(told.button(VellShaderDialog::kApply), nullptr);
    EXPECT_EQ(boundsOf(told.button(VellShaderDialog::kApply)).left(), 485 - 210);
    // Apply sends the notify window the command id given to the constructor, here 3, which raises
    // the count to one.
    told.sendCommand(VellShaderDialog::kApply, 0, ovControl::kNotifyKind);
    EXPECT_EQ(notify.applies, 1);
}

TEST_F(ShaderDialog, EachRowChangeReachesTheShaderAndItsPreview) {
    ShaderGrid grid;
    // Lines and fill get clearly different colours before the dialog is built, so widening the
    // lines is bound to change the preview.
    grid.settings.HColor = RGBAColor{1.0f, 0.0f, 0.0f, 1.0f};
    grid.settings.FillColor = RGBAColor{0.0f, 0.0f, 1.0f, 1.0f};
    VellShaderParamRows rows = grid.editorRows();
    VellShaderDialog dialog(kOffScreen, "Grid Editor", &grid, &rows, nullptr, 3);
    const std::uint64_t before = previewSum(dialog);
    moveSlider(dialog, kHWidth, 60);
    EXPECT_DOUBLE_EQ(grid.settings.HWidth, 60);
    const std::uint64_t wider = previewSum(dialog);
    EXPECT_NE(wider, before);
    moveSlider(dialog, kHOpacity, 0.25);
    // The opacity row writes the colour's alpha and must leave its red as it was.
    EXPECT_FLOAT_EQ(grid.settings.HColor.a, 0.25f);
    EXPECT_FLOAT_EQ(grid.settings.HColor.r, 1.0f);
    EXPECT_NE(previewSum(dialog), wider);
    auto* presets = dynamic_cast<ovMenu*>(dialog.rowControl(0));
    ASSERT_NE(presets, nullptr);
    // The grid offers no presets, yet the menu and the divider under it keep rows 0 and 1. The row
    // indices at the top rely on that.
    EXPECT_EQ(presets->itemCount(), 0);
    EXPECT_STREQ(dialog.rowControl(1)->className(), "ovDivider");
}

TEST_F(ShaderDialog, APresetAppliesOnceAndItsMenuShowsItsTitleAgain) {
    ShaderNoisePerlin cloudy;
    VellShaderParamRows rows = cloudy.editorRows();
    VellShaderDialog dialog(kOffScreen, "Cloudy Noise Editor", &cloudy, &rows, nullptr, 3);
    // This guards the index 2 used next and stops the test if there are fewer than three presets.
    ASSERT_GT(perlinNoisePresets().count(), 2);
    const PerlinNoiseSettings& preset = perlinNoisePresets()[2];
    auto* presets = static_cast<ovMenu*>(dialog.rowControl(0));
    presets->choose(2); // the third preset, as a click picks it
    EXPECT_DOUBLE_EQ(cloudy.settings().size, preset.size);
    // The preset has to reach the controls as well as the shader. Otherwise the next change of a
    // row would start from old values.
    EXPECT_DOUBLE_EQ(static_cast<ovSlider*>(dialog.rowControl(kCloudySize))->value(), preset.size);
    // Row 10 is a double slider whose first value is the black point and whose second is the white
    // point.
    auto* points = static_cast<ovSlider*>(dialog.rowControl(10));
    EXPECT_DOUBLE_EQ(points->value(), preset.blackPoint);
    EXPECT_DOUBLE_EQ(points->value2(), preset.whitePoint);
    EXPECT_EQ(presets->shownText(), "Presets");
    // A selection of -1 means that no preset is chosen. If the index stayed in the row, the next
    // change would apply the preset once more.
    EXPECT_EQ(static_cast<VellShaderParamMenu&>(*rows[0]).selected, -1);
    // A later change of another control keeps its own value: the preset is not taken again.
    const double otherSize = preset.size == 40 ? 55 : 40;
    moveSlider(dialog, kCloudySize, otherSize);
    EXPECT_DOUBLE_EQ(cloudy.settings().size, otherSize);
    EXPECT_EQ(presets->shownText(), "Presets");
}

// One slider and a whole preset are changed before Cancel, so the comparison covers settings the
// slider alone would not touch.
TEST_F(ShaderDialog, CancelAfterLiveChangesLeavesTheShaderByteForByte) {
    ShaderNoisePerlin cloudy;
    const std::string before = keywordText(cloudy);
    ASSERT_FALSE(before.empty());
    const bool accepted = runWithUser(cloudy, [](VellShaderDialog& dialog) {
        moveSlider(dialog, kCloudyComplexity, 17);
        static_cast<ovMenu*>(dialog.rowControl(0))->choose(1);
        dialog.sendCommand(VellShaderDialog::kCancel, 0, ovControl::kNotifyKind);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(keywordText(cloudy), before);
}

TEST_F(ShaderDialog, EnterAcceptsAndEscapeCancels) {
    struct Case {
        int key;
        bool accepted;
    };
    for (const Case c : {Case{VK_RETURN, true}, Case{VK_ESCAPE, false}}) {
        SCOPED_TRACE(c.key);
        ShaderNoisePerlin cloudy;
        const bool accepted = runWithUser(cloudy, [&](VellShaderDialog& dialog) {
            moveSlider(dialog, kCloudyComplexity, 13);
            // The injected key goes to the window with the focus, so the dialog takes it first.
            ovSetFocus(&dialog);
            kw::injectKeyStroke(c.key);
        });
        EXPECT_EQ(accepted, c.accepted);
        // The two truth values must agree: after Enter the complexity is 13, after Escape it is
        // not. This works because a new shader's complexity isn't 13.
        EXPECT_EQ(cloudy.settings().complexity == 13, c.accepted);
    }
    // Key code 3 acts as Enter.
    ShaderNoisePerlin cloudy;
    VellShaderParamRows rows = cloudy.editorRows();
    VellShaderDialog dialog(kOffScreen, "Cloudy Noise Editor", &cloudy, &rows, nullptr, 3);
    ovEvent key;
    key.key = 3;
    // The handler is called directly here, without a modal loop, and the result is read from
    // accepted().
    EXPECT_TRUE(dialog.onKeyDown(key));
    EXPECT_TRUE(dialog.accepted());
}

// The place is kept between two separate runs, and a cancelled dialog leaves it behind as well as
// an accepted one.
TEST_F(ShaderDialog, TheNextDialogOpensWhereTheLastWasClosed) {
    ShaderGrid grid;
    // An untouched shader serves as the measure for what Cancel must restore.
    const ShaderGrid original;
    EXPECT_FALSE(runWithUser(grid, [](VellShaderDialog& dialog) {
        moveSlider(dialog, kHWidth, 33);
        moveSlider(dialog, kHOpacity, 0.5);
        dialog.moveOnScreen(140, 90);
        dialog.sendCommand(VellShaderDialog::kCancel, 0, ovControl::kNotifyKind);
    }));
    EXPECT_TRUE(grid.sameSettings(original));
    int openedX = 0, openedY = 0;
    EXPECT_TRUE(runWithUser(grid, [&](VellShaderDialog& dialog) {
        // The window's rectangle is in screen coordinates, the same as moveOnScreen() takes. It is
        // read before the second dialog closes.
        ovRect at;
        dialog.getWindowRect(at);
        openedX = at.left();
        openedY = at.top();
        moveSlider(dialog, kHWidth, 12);
        dialog.sendCommand(VellShaderDialog::kOK, 0, ovControl::kNotifyKind);
    }));
    EXPECT_DOUBLE_EQ(grid.settings.HWidth, 12);
    EXPECT_EQ(openedX, 140);
    EXPECT_EQ(openedY, 90);
}

TEST_F(ShaderDialog, AnOpaqueShaderIsWhiteInAlphaAndATransparentOneTheBareCheckerboard) {
    struct Case {
        float alpha;
        int view;
    };
    // Full alpha seen in the alpha view must be 255 everywhere. Zero alpha seen in the RGBA view
    // must let no trace of the shader's colour through.
    for (const Case c : {Case{1.0f, VellShaderDialog::kShowAlpha}, Case{0.0f, VellShaderDialog::kShowRGBA}}) {
        SCOPED_TRACE(c.alpha);
        ShaderGrid grid;
        for (RGBAColor* colour : {&grid.settings.HColor, &grid.settings.VColor, &grid.settings.FillColor})
            *colour = RGBAColor{0.7f, 0.1f, 0.4f, c.alpha};
        // With no rows the dialog shows nothing but its fixed controls, which is enough to draw
        // the preview and switch its view.
        VellShaderParamRows rows;
        VellShaderDialog dialog(kOffScreen, "Grid Editor", &grid, &rows, nullptr, 3);
        dialog.sendCommand(c.view, 0, ovControl::kNotifyKind);
        int wrong = 0;
        for (int i = 0; i < VellShaderDialog::kPreviewSize; ++i) {
            const uint8_t* p = dialog.preview()->pixelAddress(0, i);
            for (int j = 0; j < VellShaderDialog::kPreviewSize; ++j, p += 3) {
                // The squares are 8 pixels wide. At row 0, column 8 the sum is 0 + 1, which is
                // odd, so the pixel is dark (204); at row 8, column 8 it is 1 + 1, so light (255).
                const bool light = (i / 8 + j / 8) % 2 == 0;
                const int expected = c.alpha == 1.0f || light ? 255 : 204;
                // Each pixel with at least one wrong byte adds one, so a failure reports a single
                // count instead of a message for every pixel.
                wrong += p[0] != expected || p[1] != expected || p[2] != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}
