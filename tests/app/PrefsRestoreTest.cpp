// The preferences dialog's camera clipping over every camera of the scene, and Restore putting the factory copies
// back into the places the program reads them from.
#include "app/FactoryRestore.h"
#include "app/VellPrefs.h"
#include "app/VellPrefsDialog.h"
#include "document/VellSceneManager.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

struct PrefsRestore : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(scenes.openScene(nullptr, {}), 0);
        context.scenes = &scenes;
        context.tooltipNoticeShown = &noticeShown;
        // Return confirms each message box, so a Restore sent by a test goes ahead without waiting
        // for a user.
        kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_RETURN); });
        fs::create_directories(root);
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        fs::remove_all(root);
    }
    std::unique_ptr<VellPrefsDialog> open() {
        return std::make_unique<VellPrefsDialog>(ovRect(0, 0, VellPrefsDialog::kWidth, VellPrefsDialog::kHeight),
                                                 "User Preferences", context);
    }
    void typeClipping(VellPrefsDialog& dialog, const char* nearText, const char* farText) {
        dialog.field(VellPrefsDialog::kClipNear)->setText(nearText);
        dialog.field(VellPrefsDialog::kClipFar)->setText(farText);
        // One command, sent for the far field, is enough: the dialog reads both fields together,
        // so they must both be filled in first.
        dialog.sendCommand(VellPrefsDialog::kClipFar, 0, 21);
    }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static std::string read(const fs::path& path) {
        // A file that does not exist reads as an empty string, so comparing the content also
        // checks that the file is there.
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    VellSceneManager scenes;
    PrefsDialogContext context;
    bool noticeShown = false;
    // The process number in the name keeps test programs running at the same time out of each
    // other's folders.
    const fs::path root = fs::path(::testing::TempDir()) / ("prefs-restore-" + std::to_string(getpid()));
};

} // namespace

TEST_F(PrefsRestore, ClippingReachesEveryCameraOfTheScene) {
    SceneX* scene = scenes.currentScene();
    // With a single camera the test could not tell a change to every camera from a change to the
    // current one.
    ASSERT_GT(scene->cameraCount(), 1);
    auto dialog = open();
    // A near value of 0 or one that is no number becomes 0.1, and a negative far value becomes
    // 30000. A near plane beyond the far one is pulled back to it, so 900 and 40 give 40 and 40.
    const struct {
        const char *nearText, *farText;
        double nearClip, farClip;
    } cases[] = {{"2", "500", 2, 500}, {"0", "-3", 0.1, 30000}, {"900", "40", 40, 40}, {"abc", "7", 0.1, 7}};
    for (const auto& c : cases) {
        typeClipping(*dialog, c.nearText, c.farText);
        for (int i = 0; i < scene->cameraCount(); ++i) {
            auto* camera = static_cast<Camera*>(scene->cameraAt(i));
            EXPECT_DOUBLE_EQ(camera->nearClip(), c.nearClip) << c.nearText << " " << camera->name();
            EXPECT_DOUBLE_EQ(camera->farClip(), c.farClip) << c.farText << " " << camera->name();
        }
    }
    // Resetting the preferences gives every camera the defaults again.
    dialog->resetUserPreferences();
    // The last case left the far plane at 7, so 30000 here can only come from the reset.
    for (int i = 0; i < scene->cameraCount(); ++i) {
        EXPECT_DOUBLE_EQ(static_cast<Camera*>(scene->cameraAt(i))->nearClip(), 0.1);
        EXPECT_DOUBLE_EQ(static_cast<Camera*>(scene->cameraAt(i))->farClip(), 30000);
    }
}

TEST_F(PrefsRestore, RestoreReplacesTheCheckedLibrariesAndOnlyFillsInWhatIsMissingOfTheOthers) {
    // The trees cover each situation: gradients, swatches, presets and the preferences file exist
    // on both sides, maps and workspaces only in the factory's, and environments and custom edges
    // in neither.
    const fs::path factory = root / "factory", user = root / "user";
    write(factory / "Orvalis Gradients" / "Sunset.ogr", "factory gradient");
    write(factory / "Orvalis Swatches" / "Materials" / "Gold.ovm", "factory gold");
    write(factory / "Orvalis Maps" / "Wood.tga", "factory wood");
    write(factory / "Animator Presets" / "Fade" / "In.ovp", "factory preset");
    write(factory / "Orvalis Kinemora 5 User Workspaces", "factory workspaces");
    write(factory / "Orvalis Kinemora 5 Prefs", "factory prefs");
    write(user / "Orvalis Gradients" / "Mine.ogr", "my gradient");
    write(user / "Orvalis Swatches" / "Materials" / "Mine.ovm", "my material");
    write(user / "Animator Presets" / "Fade" / "Mine.ovp", "my preset");
    write(user / "config" / "Orvalis Kinemora 5 Prefs", "my prefs");

    FactoryFileTargets targets;
    targets.factory = factory;
    targets.libraryRoot = user;
    targets.presetFolder = user / "Animator Presets";
    targets.customEdgeFolder = user / "Custom Edges";
    targets.prefsFile = user / "config" / "Orvalis Kinemora 5 Prefs";
    targets.workspaceFiles[1] = user / "config" / "Orvalis Kinemora 5 User Workspaces";
    // The context keeps only a pointer, so `targets` must outlive the dialog; it is declared first
    // and therefore destroyed last.
    context.factoryTargets = &targets;
    auto dialog = open();
    // Only the gradients stay checked, which makes them the one library that may be replaced.
    for (int box : {VellPrefsDialog::kRestoreSwatches, VellPrefsDialog::kRestoreWorkspaces,
                    VellPrefsDialog::kRestoreAnimationPresets, VellPrefsDialog::kRestoreUserPrefs})
        dialog->checkbox(box)->uncheck();
    dialog->sendCommand(VellPrefsDialog::kRestore, 0, 21);

    // The gradients were checked: the factory's replace the user's (which went to the trash, not away).
    EXPECT_EQ(read(user / "Orvalis Gradients" / "Sunset.ogr"), "factory gradient");
    // A checked library is replaced as a whole and not merged, so the user's own file no longer
    // stands beside the factory's.
    EXPECT_FALSE(fs::exists(user / "Orvalis Gradients" / "Mine.ogr"));
    // The others stay the user's; what the user had none of is made from the factory's.
    EXPECT_EQ(read(user / "Orvalis Swatches" / "Materials" / "Mine.ovm"), "my material");
    // Filling in works by whole folder, not by file: the user has a swatches folder, so the
    // factory's "Gold.ovm" is not added to it, though it is missing there.
    EXPECT_FALSE(fs::exists(user / "Orvalis Swatches" / "Materials" / "Gold.ovm"));
    // The user had no maps folder at all, so the factory's was copied complete.
    EXPECT_EQ(read(user / "Orvalis Maps" / "Wood.tga"), "factory wood");
    EXPECT_EQ(read(user / "Animator Presets" / "Fade" / "Mine.ovp"), "my preset");
    EXPECT_FALSE(fs::exists(user / "Animator Presets" / "Fade" / "In.ovp"));
    // The workspaces box was cleared, but the user had no such file, so it is filled in. The
    // preferences file on the next line existed and keeps its content.
    EXPECT_EQ(read(targets.workspaceFiles[1]), "factory workspaces");
    EXPECT_EQ(read(targets.prefsFile), "my prefs");
    // A factory copy that is not there leaves nothing behind.
    EXPECT_FALSE(fs::exists(user / "Orvalis Environments"));
    EXPECT_FALSE(fs::exists(user / "Custom Edges"));

    // Checked, the preferences file is the factory's again.
    restoreFactoryCopies(targets, {.userPreferences = true});
    EXPECT_EQ(read(targets.prefsFile), "factory prefs");
}
