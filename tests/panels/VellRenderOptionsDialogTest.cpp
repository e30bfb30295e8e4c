// Tests of VellRenderOptionsDialog: the text-batch choice of one render-queue item.
#include "panels/VellRenderOptionsDialog.h"

#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "render/RenderItemUnit.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovSlider.h"

#include <gtest/gtest.h>

namespace kw = kinemora::win;

namespace {

const ovRect kBounds(0, 0, VellRenderOptionsDialog::kWidth, VellRenderOptionsDialog::kHeight);

// Calls the dialog's handler directly with nothing but the command set, so these tests need no
// message loop.
void send(VellRenderOptionsDialog& dialog, int command) {
    ovEvent event;
    event.commandId = command;
    dialog.onCommand(event);
}

// One starting index and the controls expected for it. An index of -1 stands for all batches: the
// box is checked and the slider rests disabled at 1. Any other index unchecks the box and becomes
// the slider's value.
struct Opening {
    int variableIndex;
    bool checked;
    double slider;
    bool sliderEnabled;
};

} // namespace

TEST(RenderOptionsDialog, OpensFromTheItemsChoice) {
    for (const Opening& row : {Opening{-1, true, 1, false}, Opening{3, false, 3, true}, Opening{25, false, 25, true}}) {
        RenderItemUnit item;
        item.VariableIndex = row.variableIndex;
        VellRenderOptionsDialog dialog(kBounds, VellRenderOptionsDialog::kTitle, item);
        SCOPED_TRACE(row.variableIndex);
        EXPECT_EQ(dialog.allBatchesBox()->isChecked(), row.checked);
        EXPECT_EQ(dialog.batchSlider()->value(), row.slider);
        EXPECT_EQ(!dialog.batchSlider()->isDisabled(), row.sliderEnabled);
    }
}

// Both cases make the same changes and differ only in the closing command. The item keeps its -1
// until OK, so the dialog may not write to it while the controls move.
TEST(RenderOptionsDialog, OkStoresTheChoiceAndCancelStoresNothing) {
    struct Case {
        int command;
        int expected;
    };
    for (const Case& c : {Case{VellRenderOptionsDialog::kOk, 7}, Case{VellRenderOptionsDialog::kCancel, -1}}) {
        RenderItemUnit item;
        item.VariableIndex = -1;
        VellRenderOptionsDialog dialog(kBounds, VellRenderOptionsDialog::kTitle, item);
        // The user unchecks the box, which frees the slider, and moves it to 7.
        dialog.allBatchesBox()->uncheck();
        // The dialog reacts to the command and not to the box itself, so the command has to follow
        // the change of the box.
        send(dialog, VellRenderOptionsDialog::kAllBatches);
        ASSERT_FALSE(dialog.batchSlider()->isDisabled());
        // The slider's value is fractional but the index is whole: 7.6 is stored as 7, so the
        // fraction is cut off and not rounded to 8.
        dialog.batchSlider()->setValue(7.6);
        send(dialog, c.command);
        EXPECT_EQ(item.VariableIndex, c.expected) << c.command;
    }
}

// Starts from batch 4. Checking the box sends the slider back to 1 and disables it, yet OK must
// store -1: the box decides, and the slider's 1 is only its resting value.
TEST(RenderOptionsDialog, CheckingTheBoxAgainStoresAllBatches) {
    RenderItemUnit item;
    item.VariableIndex = 4;
    VellRenderOptionsDialog dialog(kBounds, VellRenderOptionsDialog::kTitle, item);
    dialog.allBatchesBox()->check();
    send(dialog, VellRenderOptionsDialog::kAllBatches);
    EXPECT_TRUE(dialog.batchSlider()->isDisabled());
    EXPECT_EQ(dialog.batchSlider()->value(), 1);
    send(dialog, VellRenderOptionsDialog::kOk);
    EXPECT_EQ(item.VariableIndex, -1);
}

TEST(RenderOptionsDialog, ReturnActsAsOkAndEndsTheModalLoop) {
    RenderItemUnit item;
    item.VariableIndex = 3;
    VellRenderOptionsDialog dialog(kBounds, VellRenderOptionsDialog::kTitle, item);
    // Differs from the item's 3, so finding 9 afterwards shows that Return stored the choice.
    dialog.batchSlider()->setValue(9);
    // The key is queued before the loop starts, so the loop finds it waiting. The loop returns
    // only once the dialog has ended; if Return did not end it, the test would hang here.
    kw::injectKeyStroke(VK_RETURN);
    ovRunModalLoop(&dialog);
    EXPECT_EQ(item.VariableIndex, 9);
}
