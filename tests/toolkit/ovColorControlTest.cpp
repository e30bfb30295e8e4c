// The colour swatch and the dropper: what the dialog is given and gives back, and sampling the screen from
// pointer events, with either button, and Escape.
#include <gtest/gtest.h>

#include <string>

#include "ControlOwner.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDropper.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;
namespace kw = kinemora::win;

namespace {

struct Swatch : ::testing::Test {
    // The responders capture locals of their test, so none may stay installed after it.
    void TearDown() override { kw::setDialogResponder(nullptr); }
    // The owner comes before the swatch because the swatch is given its address and must be
    // destroyed first.
    ControlOwner owner;
    ovColorControl swatch{ovRect(10, 10, 40, 30), &owner, "", 7, ovColor(65535, 65535, 65535)};
};

void click(ovControl& control) {
    ovEvent at = mouseAt(3, 3);
    control.onMouseDown(at);
    control.onMouseUp(at);
}

} // namespace

// The dialog works in bytes and the swatch in 16 bits. 65535 is shown as its high byte 255 and
// stored on return as 255 x 256 = 65280, so accepting white unchanged still alters the stored
// value.
TEST_F(Swatch, TheDialogShowsHighBytesAndAChosenByteIsStoredTimes256) {
    std::string shown[3];
    kw::setDialogResponder([&](HWND dialog) {
        char text[16];
        for (int i = 0; i < 3; ++i) {
            GetDlgItemTextA(dialog, 101 + i, text, sizeof text);
            shown[i] = text;
        }
        // Controls 101 to 103 hold red, green and blue, so this changes the green part alone.
        SetDlgItemTextA(dialog, 102, "0");
        kw::injectKeyStroke(VK_RETURN);
    });
    click(swatch);
    EXPECT_EQ(shown[0], "255"); // 65535 set programmatically
    EXPECT_EQ(shown[2], "255");
    EXPECT_EQ(swatch.color().red(), 65280); // white chosen comes back as 255 x 256
    EXPECT_EQ(swatch.color().green(), 0);
    EXPECT_EQ(swatch.color().blue(), 65280);
    // One notification for the whole dialog, however many parts were changed.
    EXPECT_EQ(owner.values(), (std::vector<int>{0}));
}

TEST_F(Swatch, ACancelledDialogChangesAndSendsNothing) {
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_ESCAPE); });
    click(swatch);
    EXPECT_EQ(swatch.color().red(), 65535);
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(Swatch, ADisabledSwatchDrawsGreyAndOpensNoDialog) {
    bool opened = false;
    kw::setDialogResponder([&](HWND) {
        opened = true;
        // Escape is injected all the same, so that a dialog opened by mistake fails the test
        // instead of blocking it.
        kw::injectKeyStroke(VK_ESCAPE);
    });
    swatch.disable();
    click(swatch);
    EXPECT_FALSE(opened);
    const kw::Capture shot = toolkittest::painted(swatch);
    EXPECT_EQ(shot.at(0, 0) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(shot.at(10, 10) & 0xFFFFFF, 0x8C8C8Cu);
}

namespace {

// A window of one known colour somewhere on the screen, and a dropper whose swatch samples it.
struct Dropper : ::testing::Test {
    Dropper() {
        // The low bytes are zero on purpose of the comparison: a screen pixel has 8 bits a part,
        // and 0x12 x 256 gives 0x1200 again without loss.
        target.setBackgroundColor(ovColor(0x1200, 0x3400, 0x5600), false);
        // The dropper reads what is on the screen, so both windows have to be painted before any
        // sampling.
        toolkittest::painted(target);
        toolkittest::painted(owner);
    }
    void pressOverTarget(int button) {
        // The target covers 50 by 50 pixels from (600, 400), so both points lie inside it. The
        // second move, with the button held, exercises the sampling that follows the pointer.
        kw::injectMouseMove(605, 405);
        kw::dispatchPending();
        kw::injectMouseButton(button, true);
        kw::dispatchPending();
        kw::injectMouseMove(610, 410);
        kw::dispatchPending();
    }
    void release(int button) {
        kw::injectMouseButton(button, false);
        kw::dispatchPending();
    }
    ControlOwner owner{200, 100, 0, 0};
    ControlOwner target{50, 50, 600, 400};
    // Placed at negative coordinates, outside the owner's visible area, so that the pointer cannot
    // hit it; the dropper reaches it through its pointer.
    ovColorControl swatch{ovRect(-100, -100, -74, -80), &owner, "", 1, ovColor(65535, 65535, 65535)};
    ovDropper dropper{ovRect(8, 8, 28, 28), &owner, 1, &swatch};
};

} // namespace

// A completed sampling sends two zeros and keeps the colour. Escape puts back the colour from
// before, 65535, and leaves one zero.
TEST_F(Dropper, EitherButtonSamplesUntilReleasedAndEscapeCancels) {
    struct Case {
        int button;
        bool escape;
        uint16_t red;
        std::vector<int> heard;
    } cases[] = {
        {0, false, 0x1200, {0, 0}},
        {1, false, 0x1200, {0, 0}},
        {0, true, 65535, {0}},
    };
    for (const Case& c : cases) {
        owner.heard.clear();
        swatch.setColor(ovColor(65535, 65535, 65535));
        // This click only starts the sampling, which goes on after the button is up. The press
        // over the target is a second, separate one.
        kw::injectClick(dropper.nativeHandle(), 5, 5);
        kw::dispatchPending();
        ASSERT_TRUE(dropper.isSampling());
        EXPECT_TRUE(dropper.isOn());
        pressOverTarget(c.button);
        EXPECT_EQ(swatch.color().green(), 0x3400) << c.button; // follows while held
        // Escape comes while the button is still held, so the release after it finds the sampling
        // over and must not send another value.
        if (c.escape) kw::injectKeyStroke(VK_ESCAPE);
        kw::dispatchPending();
        release(c.button);
        EXPECT_FALSE(dropper.isSampling());
        EXPECT_FALSE(dropper.isOn());
        EXPECT_EQ(swatch.color().red(), c.red);
        EXPECT_EQ(owner.values(), c.heard) << c.button << c.escape;
    }
}

TEST_F(Dropper, ADisabledDropperDoesNotSampleAndOneWithoutSwatchStillEnds) {
    dropper.disable();
    kw::injectClick(dropper.nativeHandle(), 5, 5);
    kw::dispatchPending();
    EXPECT_FALSE(dropper.isSampling());

    // Without a swatch there is nowhere to put the colour, yet the sampling runs its full course
    // and the owner gets the same two zeros.
    ovDropper lone(ovRect(40, 8, 60, 28), &owner, 3, nullptr);
    owner.heard.clear();
    kw::injectClick(lone.nativeHandle(), 5, 5);
    kw::dispatchPending();
    ASSERT_TRUE(lone.isSampling());
    pressOverTarget(0);
    release(0);
    EXPECT_FALSE(lone.isSampling());
    EXPECT_EQ(owner.values(), (std::vector<int>{0, 0}));
}
