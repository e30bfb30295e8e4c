// Tests of the file picker's dialog variants: locating a file offers skip and skip all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "ToolkitTestWindows.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFilePicker.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

void click(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // Presses the button with a space sent straight to it. The message is handled before the call
    // returns, so the tick can be read on the next line, unlike with an injected key.
    SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
}

struct DialogPanels : ::testing::Test {
    void SetUp() override {
        root = fs::temp_directory_path() / ("panels-" + std::to_string(getpid()));
        fs::create_directories(root);
        std::ofstream(root / "logo.ai") << "x";
        // Goes through the member instead of copying it, so a test can assign a new respond
        // between two dialogs. Message boxes are not sorted out here: every dialog reaches the
        // same function.
        kw::setDialogResponder([this](HWND dialog) { respond(dialog); });
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        fs::remove_all(root);
    }
    fs::path root;
    std::function<void(HWND)> respond;
};

} // namespace

TEST_F(DialogPanels, LocatingAFileOffersSkipAndSkipAll) {
    respond = [&](HWND dialog) {
        // In this variant the Cancel button reads "Skip", so Escape below means skipping the file.
        EXPECT_EQ(toolkittest::dialogText(dialog, IDCANCEL), "Skip");
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1082), 0u);
        click(dialog, 1082);
        kw::injectKeyStroke(VK_ESCAPE);
    };
    const int kinds[] = {14};
    bool skipAll = false;
    ovFileSpec spec;
    EXPECT_FALSE(spec.chooseFileToLocate(1, kinds, "Locate logo.ai", &skipAll));
    // The tick is reported although the dialog answered false, so a caller must look at skipAll
    // even when no file was chosen.
    EXPECT_TRUE(skipAll);
}

TEST_F(DialogPanels, IllustratorChoicesComeBackOnlyWhenChosen) {
    respond = [&](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1018), BST_CHECKED);
        click(dialog, 1008); // a layer cycle needs layers: both ticked
        click(dialog, 1006);
        // Only 1008 was clicked for this: ticking it ticks 1005 as well, and both openAsLayers and
        // openAsLayerCycle come back true.
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1005), BST_CHECKED);
        SetDlgItemTextA(dialog, kFileDialogNameField, (root / "logo.ai").c_str());
        kw::injectKeyStroke(VK_RETURN);
    };
    IllustratorOpenChoices choices;
    choices.showLayerCycle = true;
    choices.dismantleGroups = true;
    // Goes in as false and is expected back as true, so the caller's value is not simply handed
    // through.
    choices.moveToCentre = false;
    ovFileSpec spec;
    ASSERT_TRUE(spec.chooseIllustratorFile(choices, nullptr));
    EXPECT_STREQ(spec.name(), "logo.ai");
    EXPECT_TRUE(choices.openAsLayers);
    EXPECT_TRUE(choices.openAsLayerCycle);
    EXPECT_TRUE(choices.useIllustratorColors);
    EXPECT_FALSE(choices.dismantleGroups);
    EXPECT_TRUE(choices.moveToCentre);

    respond = [&](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1008)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1005)));
        kw::injectKeyStroke(VK_ESCAPE);
    };
    IllustratorOpenChoices disabled;
    disabled.optionsDisabled = true;
    EXPECT_FALSE(spec.chooseIllustratorFile(disabled, nullptr));
    // The spec still held logo.ai from the first dialog; cancelling the second one empties it.
    EXPECT_STREQ(spec.path(), "");
}

TEST_F(DialogPanels, AnImportPreselectsTheRememberedFormatAndEditsTheScaleInPercent) {
    respond = [&](HWND dialog) {
        EXPECT_EQ(toolkittest::dialogText(dialog, kFileDialogTypeButton), "Maya/Wavefront Models (*.obj)");
        // The field shows the factor times 100 with three decimals: 1.0 is "100.000", and the 50
        // typed next comes back as 0.5.
        EXPECT_EQ(toolkittest::dialogText(dialog, 1017), "100.000");
        SetDlgItemTextA(dialog, 1017, "50");
        click(dialog, 1018);
        // Written from inside the responder, but before the queued Enter is handled, so the file
        // exists by the time the dialog looks for it.
        std::ofstream(root / "cube.obj") << "v 0 0 0\n";
        SetDlgItemTextA(dialog, kFileDialogNameField, (root / "cube.obj").c_str());
        kw::injectKeyStroke(VK_RETURN);
    };
    double scale = 1.0;
    bool centre = false;
    ovFileSpec spec;
    // The 3 passed here is what makes the dialog open with the *.obj format already selected.
    ASSERT_TRUE(spec.chooseModelToImport(3, &scale, &centre));
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_TRUE(centre);
}

TEST_F(DialogPanels, AnExportTakesTheExtensionOfTheFormatChosen) {
    respond = [&](HWND dialog) {
        EXPECT_EQ(toolkittest::dialogText(dialog, kFileDialogTypeButton), "Autocad Models (*.dxf)");
        EXPECT_EQ(toolkittest::dialogText(dialog, 1004), "Export the logo");
        EXPECT_EQ(toolkittest::dialogText(dialog, 1014), "Final");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1016)));
        click(dialog, 1012);
        click(dialog, 1015);
        // 1011 and 1012 exclude each other: clicking the second has cleared the first.
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1011), 0u);
        SetDlgItemTextA(dialog, 1017, "250");
        // The name is typed with the wrong extension on purpose. The chosen format is *.dxf, so
        // .obj is replaced, not followed by a second extension, and the answer is logo.dxf.
        SetDlgItemTextA(dialog, kFileDialogNameField, (root / "logo.obj").c_str());
        kw::injectKeyStroke(VK_RETURN);
    };
    int code = 4, scope = 0, quality = 0;
    bool bake = false;
    double scale = 1.0;
    ovFileSpec spec;
    ASSERT_TRUE(spec.chooseModelToExport("Export the logo", &code, &scope, &quality, &bake, &scale, false));
    EXPECT_EQ(spec.path(), (root / "logo.dxf").string());
    EXPECT_STREQ(spec.name(), "logo.dxf");
    EXPECT_EQ(code, 4);
    EXPECT_EQ(scope, 1);
    EXPECT_EQ(quality, 1);
    // 250 percent is handed back as the factor 2.5.
    EXPECT_DOUBLE_EQ(scale, 2.5);
}
