// File > Open through the window layer's real open dialog, answered as a user would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/OrvalisApp.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "scene/SceneX.h"
#include "toolkit/ovFilePicker.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// Cancelling the dialog leaves a new untitled document; the chooser no longer names a file to save over.
TEST(OpenDialog, CancellingTheOpenDialogMakesANewUntitledDocument) {
    char pattern[] = "/tmp/kinemora-open-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string oldConfig = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    OrvalisApp app;
    ASSERT_TRUE(app.initialize());
    VellSceneManager& manager = app.sceneManager();
    ASSERT_EQ(manager.openScene(nullptr, {}), 0);
    manager.currentScene()->setSceneName("Edited");
    int dialogs = 0;
    kw::setDialogResponder([&](HWND) {
        ++dialogs;
        kw::injectKeyStroke(VK_ESCAPE);
    });
    ovFileSpec spec((folder + "/earlier.ova").c_str());
    EXPECT_TRUE(manager.openSceneWithDialog(spec, false));
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(dialogs, 1);
    ASSERT_NE(manager.currentScene(), nullptr);
    EXPECT_STREQ(manager.currentScene()->sceneName(), "Untitled");
    EXPECT_STREQ(spec.path(), "");
    fs::remove_all(folder);
    if (oldConfig.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

} // namespace
