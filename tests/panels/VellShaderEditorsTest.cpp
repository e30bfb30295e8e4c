// The image shader's file dialog: a cancelled dialog is no choice, a chosen file is, and the label names the
// current file.
#include <gtest/gtest.h>

#include <string>

#include "panels/VellShaderEditors.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFilePicker.h"

namespace kw = kinemora::win;

// The same responder serves both dialogs: an empty answer presses Escape, a path is entered and
// confirmed.
TEST(ShaderImageFile, ACancelledDialogIsNoChoiceAndAChosenFileIs) {
    const std::string picture = std::string(KINEMORA_TEST_DATA) + "/pictures/rgb.png";
    std::string answer, prompt;
    // The responder runs while chooseShaderImageFile() waits, and reads the answer set before the
    // call.
    kw::setDialogResponder([&](HWND dialog) {
        char text[300] = {};
        GetDlgItemTextA(dialog, ovFileSpec::kPromptText, text, sizeof text);
        prompt = text;
        if (answer.empty()) {
            kw::injectKeyStroke(VK_ESCAPE);
            return;
        }
        SetDlgItemTextA(dialog, kFileDialogNameField, answer.c_str());
        // The command message is what a click on OK would send.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    std::string chosen;
    EXPECT_FALSE(chooseShaderImageFile(nullptr, "Image Selected: ", "/pictures/old.png", chosen));
    // The label shows the file's name without its folder: /pictures/old.png becomes old.png.
    EXPECT_EQ(prompt, "Image Selected: old.png");
    answer = picture;
    EXPECT_TRUE(chooseShaderImageFile(nullptr, "Image Selected: ", "", chosen));
    EXPECT_EQ(chosen, picture);
    // The responder refers to locals of this test, so it has to be removed before they go out of
    // scope.
    kw::setDialogResponder(nullptr);
}
