// The started application answers the shaders' editors with its dialogs: the colour shader's editor opens the
// colour dialog and takes the colour chosen there.
#include <gtest/gtest.h>

#include <string>

#include "app/AppResources.h"
#include "app/OrvalisApp.h"
#include "app/VellHelpDialog.h"
#include "panels/materials/GradientEditorRunner.h"
#include "panels/materials/VellGradientEditor.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "shading/ColorPicker.h"
#include "shading/GradientEditorHook.h"
#include "shading/ImageEditorHook.h"
#include "shading/ShaderColor.h"
#include "shading/ShaderEditorHook.h"
#include "shading/ShaderGradient.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"

namespace kw = kinemora::win;

// Starts OrvalisApp, opens a shader's editor through openEditor and checks what comes back. The
// colour dialog is answered by a dialog responder; the gradient editor and its help window are
// answered by timer callbacks, which run from the message loop of the open window and send it a
// command. Those callbacks are plain functions, so they report through variables at namespace
// scope. Whatever answers a window has to be in place before openEditor is called, since the call
// returns after the window has closed.
TEST(AppEditorHooks, TheColourShadersEditorOpensTheColourDialog) {
    OrvalisApp app;
    ASSERT_TRUE(app.initialize());
    int dialogs = 0;
    kw::setDialogResponder([&](HWND dialog) {
        ++dialogs;
        SetDlgItemTextA(dialog, 101, "255");
        SetDlgItemTextA(dialog, 102, "0");
        SetDlgItemTextA(dialog, 103, "0");
        kw::injectKeyStroke(VK_RETURN);
    });
    ShaderColor color;
    EXPECT_TRUE(color.openEditor(nullptr, 3, 0));
    EXPECT_EQ(dialogs, 1);
    // The 255 typed into the first field is a full channel, 255 / 255 = 1.0; the 0 in the second
    // stays 0.0.
    EXPECT_FLOAT_EQ(color.color().r, 1.0f);
    EXPECT_FLOAT_EQ(color.color().g, 0.0f);
    // The responder holds a reference to the local count, so it must not outlive this test.
    kw::setDialogResponder(nullptr);
    // The hooks are the process's: later tests start without them.
    setColorPicker(nullptr);
    setGradientEditorRunner(nullptr);
    setShaderEditorRunner(nullptr);
    setImageEditorServices({});
}

namespace {

bool gradientEditorSeen = false;

// Kills its timer first, so it acts once, then cancels the editor if that is the window the
// current loop runs for. The flag tells a cancelled editor from one that never opened, as
// openEditor could return false for both.
void cancelTheGradientEditor(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (auto* editor = dynamic_cast<VellGradientEditor*>(ovLoopRootWindow())) {
        gradientEditorSeen = true;
        editor->sendCommand(VellGradientEditor::kCancel, 0, ovControl::kNotifyKind);
    }
}

} // namespace

TEST(AppEditorHooks, TheGradientShadersEditorOpensTheGradientEditor) {
    OrvalisApp app;
    ASSERT_TRUE(app.initialize());
    ShaderGradient gradient;
    const GradientUnit before = gradient.gradientUnit;
    // With no window given, the system picks the timer's id and hands it to the callback, which
    // needs it for KillTimer.
    SetTimer(nullptr, 0, 10, cancelTheGradientEditor);
    EXPECT_FALSE(gradient.openEditor(nullptr, 3, 0));
    EXPECT_TRUE(gradientEditorSeen);
    EXPECT_TRUE(gradient.gradientUnit.sameSettings(before));
    // The six type buttons have their pictures in the program (its tables are in place once its menus are).
    registerApplicationResources();
    for (int id : {1155, 1156, 1157, 1158, 1159, 1160}) {
        const ovPicture picture(id);
        EXPECT_EQ(picture.width(), 20) << id;
        EXPECT_EQ(picture.height(), 16) << id;
    }
    setColorPicker(nullptr);
    setGradientEditorRunner(nullptr);
    setShaderEditorRunner(nullptr);
    setImageEditorServices({});
}

namespace {

std::string helpSeen;

void closeTheHelpWindow(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (auto* help = dynamic_cast<VellHelpDialog*>(ovLoopRootWindow())) {
        ovRect bounds;
        help->getBounds(bounds);
        // Title, size and page go into one string, so a single comparison checks all three; it
        // stays empty if the help window never came up.
        helpSeen = std::string(help->title()) + " " + std::to_string(bounds.width()) + "x" +
                   std::to_string(bounds.height()) + (help->hasPage() ? " with its page" : " without a page");
        help->sendCommand(VellHelpDialog::kCloseCommand, 0, ovControl::kNotifyKind);
    }
}

void askTheGradientEditorForHelp(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (auto* editor = dynamic_cast<VellGradientEditor*>(ovLoopRootWindow())) {
        // Set before the help command, because sendCommand comes back here after the help window
        // has closed; this second timer is what closes it.
        SetTimer(nullptr, 0, 10, closeTheHelpWindow);
        editor->sendCommand(VellGradientEditor::kHelp, 0, ovControl::kNotifyKind);
        // Back from the help window: the editor is the loop's window again.
        if (ovLoopRootWindow() == editor) editor->sendCommand(VellGradientEditor::kCancel, 0, ovControl::kNotifyKind);
    }
}

} // namespace

TEST(AppEditorHooks, TheGradientEditorsQuestionMarkShowsItsHelpWindow) {
    OrvalisApp app;
    ASSERT_TRUE(app.initialize());
    registerApplicationResources();
    ShaderGradient gradient;
    SetTimer(nullptr, 0, 10, askTheGradientEditorForHelp);
    EXPECT_FALSE(gradient.openEditor(nullptr, 3, 0));
    EXPECT_EQ(helpSeen, "Gradient Editor Help 562x587 with its page");
    setColorPicker(nullptr);
    setGradientEditorRunner(nullptr);
    setGradientEditorHelp(nullptr);
    setShaderEditorRunner(nullptr);
    setImageEditorServices({});
}
