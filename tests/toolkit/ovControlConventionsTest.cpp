// The press-and-release protocol every control shares, the hover notifications, the top-level
// handles, and an owner that deletes the control notifying it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlOwner.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovControl.h"

namespace kw = kinemora::win;
using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// One gesture as the window layer delivers it: d press, i move inside, o move outside, u release,
// c double-click.
void play(ovControl& control, const std::string& gesture) {
    for (char step : gesture) {
        // Fresh events for each step, so nothing a handler writes into one reaches the next. The
        // first point lies within the 40 x 20 controls used here, the second well outside.
        ovEvent inside = mouseAt(5, 5), outside = mouseAt(-100, -100);
        switch (step) {
        case 'd': control.onMouseDown(inside); break;
        case 'i': control.onMouseMove(inside); break;
        case 'o': control.onMouseMove(outside); break;
        case 'u': control.onMouseUp(inside); break;
        // The capital letter is a release outside, for gestures that end away from the control.
        case 'U': control.onMouseUp(outside); break;
        case 'c': control.onDoubleClick(inside); break;
        default: break;
        }
    }
}

} // namespace

TEST(ControlConventions, TheNotificationsOfAPlainControlFollowTheGesture) {
    struct Case {
        const char* gesture;
        bool disabled;
        bool hoverText;
        // The values expected, in order: 0 for a click, 1 for a double-click and 12345 for the
        // pointer both entering and leaving. In "ducu" the second press arrives as the
        // double-click itself, so the release after it adds no further 0.
        std::vector<int> values;
    } cases[] = {
        {"du", false, false, {0}},   {"du", true, false, {}},        {"doU", false, false, {}},
        {"doiu", false, false, {0}}, {"ducu", false, false, {0, 1}}, {"io", false, true, {12345, 12345}},
        {"io", false, false, {}},    {"io", true, true, {}},
    };
    for (const Case& c : cases) {
        // A new owner and control for each row, so that no pressed or hovering state carries over.
        ControlOwner owner;
        ovControl control(ovRect(0, 0, 40, 20), &owner, "c", 7);
        control.create();
        if (c.disabled) control.disable();
        if (c.hoverText) control.setHoverText("tip");
        play(control, c.gesture);
        EXPECT_EQ(owner.values(), c.values) << c.gesture << (c.disabled ? " disabled" : "");
        for (const auto& heard : owner.heard) EXPECT_EQ(heard.first, 7);
    }
}

TEST(ControlConventions, PressedInsideHoldsOnlyWhileThePressIsOverTheControl) {
    ControlOwner owner;
    ovControl control(ovRect(0, 0, 40, 20), &owner, "c", 7);
    control.create();
    EXPECT_FALSE(control.isPressedInside());
    play(control, "d");
    EXPECT_TRUE(control.isPressedInside());
    play(control, "o");
    EXPECT_FALSE(control.isPressedInside());
    // The press outlasts the leave, which is why moving back in is enough to hold it inside again,
    // without a second press.
    EXPECT_TRUE(control.isPressed());
    play(control, "i");
    EXPECT_TRUE(control.isPressedInside());
    play(control, "u");
    EXPECT_FALSE(control.isPressedInside());
}

TEST(ControlConventions, AHelpTextTurnsHoverTrackingOnAndANullTextIsRefused) {
    ControlOwner owner;
    ovControl control(ovRect(0, 0, 40, 20), &owner, "c", 7);
    // A refused text must change nothing, so tracking stays off.
    EXPECT_FALSE(control.setHoverText(nullptr));
    EXPECT_FALSE(control.hoverTracking());
    const std::string longText(400, 'x');
    EXPECT_TRUE(control.setHoverText(longText.c_str()));
    EXPECT_TRUE(control.hoverTracking());
    // A long text is cut without an error: 400 characters go in, the call answers true and 255
    // remain.
    EXPECT_EQ(std::string(control.hoverText()).size(), 255u);
    control.setHoverTracking(false);
    EXPECT_FALSE(control.hoverTracking());
}

TEST(ControlConventions, TheTopLevelHandlesAnswerNothingUntilTheFrameIsCreated) {
    // The handles are shared by the whole program, so this holds only if no earlier test left them
    // set.
    EXPECT_EQ(ovFrameWindowHandle(), nullptr);
    EXPECT_EQ(ovMainWindowHandle(), nullptr);
    ControlOwner frame, client;
    ovSetTopLevelHandles(frame.nativeHandle(), client.nativeHandle(), nullptr);
    EXPECT_EQ(ovFrameWindowHandle(), frame.nativeHandle());
    EXPECT_EQ(ovMainWindowHandle(), client.nativeHandle());
    // The owners die at the end of this test; the handles must not go on naming their windows.
    ovSetTopLevelHandles(nullptr, nullptr, nullptr);
}

// An owner that deletes the notifying control from its command handler: the control's handlers,
// reached through the real window procedure, stop touching it.
TEST(ControlConventions, AnOwnerMayDeleteTheControlThatNotifiesIt) {
    struct Case {
        const char* gesture;
        int deleteOn;
    } cases[] = {{"du", 0}, {"c", 1}, {"i", 12345}};
    for (const Case& c : cases) {
        ControlOwner owner;
        auto* control = new ovControl(ovRect(0, 0, 40, 20), &owner, "Go", 7);
        control->create();
        // The row with the single move needs a hover text, since without tracking a move sends
        // nothing.
        if (c.deleteOn == 12345) control->setHoverText("tip");
        // Runs while the control's own handler is still on the stack. The pointer is captured by
        // reference, so setting it to null tells the loop below that the control is gone and
        // prevents a second delete.
        owner.onHeard = [&](ovEvent& event) {
            if (event.value == c.deleteOn && control != nullptr) {
                delete control;
                control = nullptr;
            }
        };
        // Taken now, because after the delete the control can no longer be asked for it.
        HWND handle = control->nativeHandle();
        for (char step : std::string(c.gesture)) {
            const UINT message = step == 'd'   ? WM_LBUTTONDOWN
                                 : step == 'u' ? WM_LBUTTONUP
                                 : step == 'c' ? WM_LBUTTONDBLCLK
                                               : WM_MOUSEMOVE;
            // SendMessageA returns only after the handler has run, so the pointer can be tested
            // straight away.
            SendMessageA(handle, message, 0, MAKELPARAM(5, 5));
            if (control == nullptr) break;
        }
        EXPECT_EQ(control, nullptr) << c.gesture;
        // Delivers whatever is still queued, so a message that would reach the deleted control
        // does so within this test.
        kw::dispatchPending();
        // Does nothing for null; it frees the control only when the check above has failed.
        delete control;
    }
}
