// The "User Preferences" dialog: what each field stores after its clamping, the shadow menu's item, the restore
// of the checked factory files, the reset, and the tooltip switch's notice.
#include "app/VellPrefs.h"
#include "app/VellPrefsDialog.h"
#include "document/VellSceneManager.h"
#include "platform/gl/TextureLimits.h"
#include "scene/Object.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw = kinemora::win;

namespace {

// Records what Restore asked to restore.
class RecordingPrefsDialog : public VellPrefsDialog {
public:
    using VellPrefsDialog::VellPrefsDialog;
    std::vector<RestoreChoice> restores;
    // Overriding the restore step keeps the tests off the disk: the dialog still asks and gathers
    // its checkboxes, but the choice ends up in this list.
    void restoreFactoryFiles(const RestoreChoice& choice) override { restores.push_back(choice); }
};

struct PrefsDialog : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(scenes.openScene(nullptr, {}), 0);
        context.scenes = &scenes;
        context.tooltipNoticeShown = &noticeShown;
        context.owner = &refreshes;
        // The owner pointer comes back as the callback's argument, so the cast is right only while
        // context.owner points to an int.
        context.refreshAfterRestore = [](void* count) { ++*static_cast<int*>(count); };
        // A message box waits for an answer, so each one is answered from here. The text is read
        // before the key is injected, and `answer` is looked up at that moment, which lets a test
        // change it between two boxes.
        kw::setDialogResponder([this](HWND dialog) {
            char text[1024] = {};
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            messages.push_back(text);
            kw::injectKeyStroke(answer);
        });
    }
    // The responder captures the fixture's `this`, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { kw::setDialogResponder(nullptr); }
    std::unique_ptr<RecordingPrefsDialog> open() {
        return std::make_unique<RecordingPrefsDialog>(ovRect(0, 0, VellPrefsDialog::kWidth, VellPrefsDialog::kHeight),
                                                      "User Preferences", context);
    }
    // Types the text into the field and lets the dialog read it as a commit would.
    void type(VellPrefsDialog& dialog, int command, const char* text) {
        // Setting the text alone stores nothing; the command that follows makes the dialog read,
        // clamp and save the field.
        dialog.field(command)->setText(text);
        dialog.sendCommand(command, 0, 21);
    }
    std::string shown(VellPrefsDialog& dialog, int command) {
        char text[64] = {};
        dialog.field(command)->getText(text, sizeof text);
        return text;
    }

    VellSceneManager scenes;
    PrefsDialogContext context;
    // The flag lives outside the dialogs and is reached through the context's pointer, so what one
    // dialog sets is still known to the next one.
    bool noticeShown = false;
    int refreshes = 0;
    int answer = VK_RETURN;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(PrefsDialog, UndosAreHeldTo0To100AndShaderTexturesTo8UpToTheLargestGLTexture) {
    auto dialog = open();
    // Text that is no number counts as 0 and is then clamped like any other value: "abc" stays 0
    // for the undos, while "junk" is raised to 8 for a texture height. The upper texture limit
    // depends on the machine, so it is asked for instead of written as a number.
    const struct {
        int command;
        const char* typed;
        int stored;
    } cases[] = {
        {VellPrefsDialog::kUndos, "250", 100},        {VellPrefsDialog::kUndos, "-5", 0},
        {VellPrefsDialog::kUndos, "abc", 0},          {VellPrefsDialog::kUndos, "42", 42},
        {VellPrefsDialog::kTextureWidth, "4", 8},     {VellPrefsDialog::kTextureWidth, "100000", largestTextureSide()},
        {VellPrefsDialog::kTextureHeight, "junk", 8}, {VellPrefsDialog::kTextureHeight, "512", 512},
    };
    for (const auto& c : cases) {
        type(*dialog, c.command, c.typed);
        const DocumentPreferences& prefs = scenes.preferences();
        // Each command maps to its own preference; a new command in the table needs a branch here,
        // or it would be compared with the texture height.
        const int stored = c.command == VellPrefsDialog::kUndos          ? prefs.numberUndos
                           : c.command == VellPrefsDialog::kTextureWidth ? prefs.shaderTextureWidth
                                                                         : prefs.shaderTextureHeight;
        EXPECT_EQ(stored, c.stored) << c.typed;
    }
    EXPECT_LT(largestTextureSide(), 100000);
    EXPECT_GE(largestTextureSide(), 1024);
    // The last width typed was 100000, so the field must have been rewritten with the clamped
    // value and not just the preference.
    EXPECT_EQ(shown(*dialog, VellPrefsDialog::kTextureWidth), std::to_string(largestTextureSide()));
}

TEST_F(PrefsDialog, TheShadowMenuShowsTheFirstSizeAtLeastTheSettingAndNoneBeyond4096) {
    // The item labels are rounder than the sizes compared: 256 still selects "250" and 4096 still
    // selects "4000", while 700 moves up to "1000". At 5000 no item is large enough and the index
    // is -1.
    const struct {
        int quality;
        const char* item;
    } cases[] = {{700, "1000"}, {256, "250"}, {1, "250"}, {4096, "4000"}, {5000, nullptr}};
    for (const auto& c : cases) {
        scenes.preferences().shadowQuality = c.quality;
        // The dialog is opened anew for each case, after the preference is set, because the menu
        // takes its selection from the setting while the dialog is built.
        auto dialog = open();
        const int index = dialog->shadowMenu()->currentIndex();
        if (c.item == nullptr) {
            EXPECT_EQ(index, -1) << c.quality;
        } else {
            ASSERT_GE(index, 0) << c.quality;
            EXPECT_STREQ(dialog->shadowMenu()->itemText(index), c.item) << c.quality;
        }
    }
}

TEST_F(PrefsDialog, RestoreAsksFirstAndRestoresOnlyTheCheckedFiles) {
    auto dialog = open();
    type(*dialog, VellPrefsDialog::kUndos, "7");
    // Escape declines the question: one message was shown, but neither the restore nor the refresh
    // callback ran.
    answer = VK_ESCAPE;
    dialog->sendCommand(VellPrefsDialog::kRestore, 0, 21);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(dialog->restores.empty());
    EXPECT_EQ(refreshes, 0);

    // Four boxes are cleared and the gradient box is left alone, so the choice below also shows
    // that it starts out checked.
    for (int box : {VellPrefsDialog::kRestoreSwatches, VellPrefsDialog::kRestoreWorkspaces,
                    VellPrefsDialog::kRestoreAnimationPresets, VellPrefsDialog::kRestoreUserPrefs})
        dialog->checkbox(box)->uncheck();
    answer = VK_RETURN;
    dialog->sendCommand(VellPrefsDialog::kRestore, 0, 21);
    // Exactly one entry proves that the declined attempt left nothing behind and that the
    // confirmed one restored once.
    ASSERT_EQ(dialog->restores.size(), 1u);
    const VellPrefsDialog::RestoreChoice& choice = dialog->restores[0];
    EXPECT_FALSE(choice.swatches);
    EXPECT_FALSE(choice.workspaces);
    EXPECT_FALSE(choice.animationPresets);
    EXPECT_TRUE(choice.gradientPresets);
    EXPECT_FALSE(choice.userPreferences);
    // The panels are refreshed all the same; the user's settings stay.
    EXPECT_EQ(refreshes, 1);
    // The 7 typed at the start would have gone back to the default if the unchecked user
    // preferences had been reset along with the files.
    EXPECT_EQ(scenes.preferences().numberUndos, 7);
}

TEST_F(PrefsDialog, ResettingTheUserPreferencesTurnsRealTimeSlidersAndTooltipsBackOn) {
    auto dialog = open();
    // With the notice marked as already shown, switching the tooltips off below opens no message
    // box.
    noticeShown = true;
    for (int box : {VellPrefsDialog::kRealtimeSliders, VellPrefsDialog::kShowToolTips}) {
        dialog->checkbox(box)->uncheck();
        // uncheck() only changes the box; the command makes the dialog carry the new state into
        // the program-wide switch.
        dialog->sendCommand(box, 0, 21);
    }
    type(*dialog, VellPrefsDialog::kUndos, "9");
    EXPECT_FALSE(realtimeSliders());
    EXPECT_FALSE(ovShowToolTips());
    // The reset has to reach three places: the controls of the open dialog, the stored preferences
    // and the program-wide switches. The checks below look at each, for instance 9 undos going
    // back to 50 in both the preference and its field.
    dialog->resetUserPreferences();
    EXPECT_TRUE(dialog->checkbox(VellPrefsDialog::kRealtimeSliders)->isChecked());
    EXPECT_TRUE(dialog->checkbox(VellPrefsDialog::kShowToolTips)->isChecked());
    EXPECT_TRUE(realtimeSliders());
    EXPECT_TRUE(ovShowToolTips());
    EXPECT_EQ(scenes.preferences().numberUndos, 50);
    EXPECT_EQ(shown(*dialog, VellPrefsDialog::kUndos), "50");
    EXPECT_EQ(shown(*dialog, VellPrefsDialog::kOffsetY), "-50");
    EXPECT_EQ(scenes.preferences().shadowQuality, 512);
}

TEST_F(PrefsDialog, SwitchingTooltipsTwiceTellsOfTheRestartOnce) {
    auto dialog = open();
    // Off, on and off again sends three commands, of which just the first may bring up the notice.
    for (bool on : {false, true, false}) {
        ovCheckbox* box = dialog->checkbox(VellPrefsDialog::kShowToolTips);
        on ? box->check() : box->uncheck();
        dialog->sendCommand(VellPrefsDialog::kShowToolTips, 0, 21);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\rThis will take effect the next time the program is restarted.");
    // Another dialog in the same run says nothing either.
    auto again = open();
    // This dialog shares noticeShown with the first one, which is why the message count stays at
    // 1.
    again->sendCommand(VellPrefsDialog::kShowToolTips, 0, 21);
    EXPECT_EQ(messages.size(), 1u);
    // The loop ended with the tooltips off, and the switch outlives the fixture, so it is turned
    // on again for the tests that follow.
    ovSetShowToolTips(true);
}

TEST_F(PrefsDialog, TheHardShadingAngleBecomesTheDefaultOfNewAndImportedObjects) {
    auto dialog = open();
    type(*dialog, VellPrefsDialog::kHardShading, "20");
    EXPECT_EQ(scenes.preferences().hardShadingAngle, 20.0);
    // The angle is kept twice, in the preferences and as a static default of Object, and a commit
    // must update both. The reset below brings the static back to 40, so the 20 does not leak into
    // other tests.
    EXPECT_EQ(Object::defaultHardShadingAngle(), 20.0);
    dialog->resetUserPreferences();
    EXPECT_EQ(Object::defaultHardShadingAngle(), 40.0);
}
