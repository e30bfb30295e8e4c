// Tests of ovFileSpec: the open dialog answers a typed path absolute or relative to the folder shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/FilePath.h"
#include "ToolkitTestWindows.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFilePicker.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// A folder of a few files; the file dialogs are answered through the responder: `fileDialog`
// acts on the dialog, message boxes on top of it are answered with `boxAnswer` and recorded.
struct FileDialogs : ::testing::Test {
    void SetUp() override {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("filespec-" + std::to_string(getpid()));
        fs::create_directories(root / "sub");
        std::ofstream(root / "logo.ai") << "x";
        std::ofstream(root / "sub" / "inner.ai") << "x";
        kw::setDialogResponder([this](HWND dialog) {
            // One responder serves both kinds of dialog, told apart by the file list that only the
            // file dialog has. A message box raised while fileDialog is still acting comes back
            // through here, nested inside that call.
            if (GetDlgItem(dialog, kFileDialogList) != nullptr) {
                fileDialog(dialog);
            } else {
                boxes.push_back(toolkittest::dialogText(dialog, -1));
                kw::injectKeyStroke(boxAnswer);
            }
        });
    }
    void TearDown() override {
        // The responder holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        kw::setDialogResponder(nullptr);
        fs::remove_all(root);
    }
    // Types a text into the name field and presses Enter, as the user does.
    static void type(HWND dialog, const std::string& text, bool enterNow) {
        SetDlgItemTextA(dialog, kFileDialogNameField, text.c_str());
        // With enterNow the OK command is sent and fully handled before this returns, so the
        // caller can look at the dialog or go on typing. Otherwise Enter is only queued and takes
        // effect after the responder has returned, which suits the last step.
        if (enterNow)
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        else
            kw::injectKeyStroke(VK_RETURN);
    }
    fs::path root;
    // Must be set before a test opens a dialog, since calling an empty std::function throws.
    std::function<void(HWND)> fileDialog;
    std::vector<std::string> boxes;
    int boxAnswer = VK_RETURN;
};

const int kIllustrator[] = {14};

} // namespace

TEST_F(FileDialogs, TheOpenDialogAnswersATypedPathAbsoluteOrRelativeToTheFolderShown) {
    std::string prompt;
    fileDialog = [&](HWND dialog) {
        prompt = toolkittest::dialogText(dialog, ovFileSpec::kPromptText);
        type(dialog, (root / "sub").string(), true); // a folder opens
        // Entering a folder does not close the dialog but moves it there, and the relative path
        // typed next is resolved against that folder.
        EXPECT_EQ(toolkittest::dialogText(dialog, kFileDialogFolderText), (root / "sub").string());
        // From root/sub, ".." and "." cancel out, and the path answered is the plain
        // root/sub/inner.ai.
        type(dialog, "../sub/./inner.ai", false);
    };
    ovFileSpec spec;
    ASSERT_TRUE(spec.chooseOpenFile(1, kIllustrator, "Pick a logo", "Import"));
    EXPECT_EQ(spec.path(), (root / "sub" / "inner.ai").string());
    EXPECT_STREQ(spec.name(), "inner.ai");
    EXPECT_EQ(prompt, "Pick a logo");
    EXPECT_TRUE(spec.exists());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogs, AMissingFileIsReportedAndEscapeCancelsAndClears) {
    fileDialog = [&](HWND dialog) {
        // Handled at once: the box about the missing file is raised and answered inside this call,
        // and the file dialog stays open. That is why a separate Escape must follow to end it.
        type(dialog, (root / "nothing.ai").string(), true);
        kw::injectKeyStroke(VK_ESCAPE);
    };
    // Starts with a valid file to show that cancelling clears the earlier path and name rather
    // than keeping them.
    ovFileSpec spec((root / "logo.ai").c_str());
    EXPECT_FALSE(spec.chooseOpenFile(1, kIllustrator, nullptr));
    EXPECT_STREQ(spec.path(), "");
    EXPECT_STREQ(spec.name(), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("File not found"), std::string::npos);
}

TEST_F(FileDialogs, NoKindsShowNoDialog) {
    fileDialog = [](HWND) { ADD_FAILURE() << "no dialog expected"; };
    ovFileSpec spec("/x/y.ai");
    // With no kinds, opening answers true and saving below answers false; neither shows a dialog
    // or changes the path.
    EXPECT_TRUE(spec.chooseOpenFile(0, nullptr, "p"));
    EXPECT_STREQ(spec.path(), "/x/y.ai");
    // Values that no result would give by chance, so a write to kind would show.
    int kind = 7, index = 7;
    EXPECT_FALSE(spec.chooseSaveFile(0, kIllustrator, nullptr, "a", &kind, &index));
    EXPECT_STREQ(spec.name(), "y.ai");
    EXPECT_EQ(kind, 7);
}

TEST_F(FileDialogs, SavingAddsTheDefaultExtensionAndAsksBeforeReplacing) {
    struct Case {
        const char* typed;
        int answer;
        bool chosen;
        const char* expected;
        // The number of message boxes expected. "logo" counts one because the extension is added
        // first and logo.ai, made in SetUp, is then found to exist; "fresh" becomes fresh.ai,
        // which does not exist.
        size_t questions;
    } cases[] = {
        {"fresh", VK_RETURN, true, "fresh.ai", 0},
        {"logo", VK_RETURN, true, "logo.ai", 1}, // "Yes" is the default button
        {"logo.ai", VK_ESCAPE, false, "", 1},    // "No": the dialog stays, then is cancelled
    };
    for (const Case& c : cases) {
        boxes.clear();
        boxAnswer = c.answer;
        fileDialog = [&](HWND dialog) {
            type(dialog, (root / c.typed).string(), true);
            // By now the question has been answered with Escape and the file dialog is still open,
            // so this second Escape is the one that cancels it.
            if (!c.chosen) kw::injectKeyStroke(VK_ESCAPE);
        };
        ovFileSpec spec;
        int kind = 0, index = 0;
        EXPECT_EQ(spec.chooseSaveFile(1, kIllustrator, "Save the logo", "Untitled", &kind, &index), c.chosen);
        EXPECT_STREQ(spec.name(), c.expected);
        // Checked for the cancelled case too: kind goes in as 0 and comes out as 14 even when no
        // file was chosen.
        EXPECT_EQ(kind, 14);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(boxes.size(), c.questions) << c.typed;
    }
}

TEST_F(FileDialogs, TheTypeButtonChangesTheFilterAndTheRowChosenIsReported) {
    const int kinds[] = {14, 34};
    std::vector<std::string> shown;
    fileDialog = [&](HWND dialog) {
        // Goes to the test's folder first, so that the bare name typed last does not depend on
        // where the dialog happened to open.
        type(dialog, root.string(), true);
        shown.push_back(toolkittest::dialogText(dialog, kFileDialogTypeButton));
        // One click moves from the first kind to the second, so the results below are kind 34 and
        // its position 1 in the array.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFileDialogTypeButton, BN_CLICKED), 0);
        shown.push_back(toolkittest::dialogText(dialog, kFileDialogTypeButton));
        type(dialog, "picture.xyz", false);
    };
    ovFileSpec spec;
    int kind = 0, index = 0;
    ASSERT_TRUE(spec.chooseSaveFile(2, kinds, nullptr, nullptr, &kind, &index));
    EXPECT_EQ(kind, 34);
    EXPECT_EQ(index, 1);
    // The typed extension is kept as it is for this kind.
    EXPECT_STREQ(spec.name(), "picture.xyz");
    ASSERT_EQ(shown.size(), 2u);
    // Compares the two labels only with each other, so rewording a filter does not break the test.
    EXPECT_NE(shown[0], shown[1]);
}

TEST_F(FileDialogs, TheFolderBrowserStartsAtTheCurrentPathAndAnswersTheFolderShownOrTyped) {
    fileDialog = [&](HWND dialog) {
        EXPECT_EQ(toolkittest::dialogText(dialog, kFileDialogFolderText), (root / "sub").string());
        // Nothing is typed: Enter alone answers the folder shown, which is the one the spec
        // started with.
        kw::injectKeyStroke(VK_RETURN);
    };
    ovFileSpec spec((root / "sub").c_str());
    ASSERT_TRUE(spec.chooseFolder("Choose", true));
    EXPECT_EQ(spec.path(), (root / "sub").string());
    EXPECT_STREQ(spec.name(), "sub");

    // The ".." is resolved before the path is answered, so the result equals root and has no dots
    // in it.
    fileDialog = [&](HWND dialog) { type(dialog, (root / "sub" / "..").string(), false); };
    ASSERT_TRUE(spec.chooseFolder("Choose", false));
    EXPECT_EQ(spec.path(), root.string());
}

TEST(FileSpec, NamesExtensionsAndPaths) {
    ovFileSpec spec("/a/b/c.obj");
    EXPECT_STREQ(spec.name(), "c.obj");
    ovFileSpec copy(spec);
    EXPECT_STREQ(copy.path(), "/a/b/c.obj");
    char ext[8] = "keep";
    // For a kind without a default extension the buffer is left untouched, so a caller has to fill
    // it beforehand.
    spec.defaultExtension(3, ext);
    EXPECT_STREQ(ext, "keep");
    spec.defaultExtension(1, ext);
    EXPECT_STREQ(ext, ".bmp");
    spec.defaultExtension(14, ext);
    EXPECT_STREQ(ext, ".ai");
    spec.defaultExtension(34, ext);
    EXPECT_STREQ(ext, ".*");
    FilePath path;
    spec.copyPathTo(path);
    EXPECT_STREQ(path.text(), "/a/b/c.obj");
    // clear() itself answers false, and a cleared spec does not count as an existing file.
    EXPECT_FALSE(spec.clear());
    EXPECT_FALSE(spec.exists());
}
