// Controls on the X11 back-end, driven by xdotool with real pointer events: clicks, a press that
// leaves and returns, a double-click and a drag from one toolkit window onto another give the
// same notifications as the window layer's own events, and ImageMagick screenshots show the looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "X11Tools.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"
#include "toolkit/ovPictureButton.h"

using toolkittest::ControlOwner;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pointerTo;
using toolkittest::runTool;
using toolkittest::settle;

namespace {

// Checks the controls with real events and real pixels, and skips each test when the back-end is
// not X11. The tests build their windows, show them and let them settle before onScreen turns a
// control's own coordinates into screen points, since those depend on where the window stands.
// Notifications are read from the owner's list, and looks from single pixels compared with grey().
std::uint32_t grey(int level) {
    // Copies one level into all three channels: 102 is 0x66 and gives 0x666666. It holds for
    // levels 0 to 255.
    return static_cast<std::uint32_t>(level) * 0x010101u;
}

bool button(const char* action) {
    const bool done = runTool({"xdotool", action, "1"});
    // Lets the event arrive before the caller checks what it did.
    settle();
    return done;
}

// The drag hands over a pointer, not a copy, so the value has to outlive the whole gesture.
int payload = 7;

class Swatch : public ovDragCtl {
public:
    explicit Swatch(ovWindow* parent) : ovDragCtl(ovRect(20, 20, 60, 40), parent, "swatch", 3, 1) { create(); }
    void* dragPayload() override { return &payload; }
};

class Target : public ControlOwner, public ovDropTarget {
public:
    Target(bool accepts, int x) : ControlOwner(200, 150, x, 300), accepts_(accepts) {}
    bool dragEnter(ovDragCtl*, ovEvent&) override { return accepts_; }
    // Copies the value at once, because the payload pointer is null again when the drag is over.
    void drop(ovDragCtl*, ovEvent&) override { dropped.push_back(*static_cast<int*>(ovDragPayload())); }
    std::vector<int> dropped;

private:
    bool accepts_;
};

} // namespace

TEST(ControlsOnX11, RealClicksLeavingReturningAndDoubleClicksNotifyAsTheProtocolSays) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    ControlOwner owner(300, 200, 100, 100);
    ovControl control(ovRect(20, 20, 120, 50), &owner, "c", 11);
    control.create();
    owner.show();
    settle();
    // The first point is measured from the control, the second from the owner: still in its
    // window, but beyond the control's edge at 120 x 50.
    const POINT inside = onScreen(&control, 30, 15), outside = onScreen(&owner, 250, 150);
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<int> values;
    } cases[] = {
        {"click", {"in", "down", "up"}, {0}},
        {"leave", {"in", "down", "out", "up"}, {}},
        {"leave and return", {"in", "down", "out", "in", "up"}, {0}},
        {"double-click", {"in", "double"}, {0, 1}},
    };
    for (const Case& c : cases) {
        owner.heard.clear();
        for (const std::string& step : c.steps) {
            if (step == "in") pointerTo(inside);
            if (step == "out") pointerTo(outside);
            if (step == "down") button("mousedown");
            if (step == "up") button("mouseup");
            if (step == "double") runTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
            settle();
        }
        EXPECT_EQ(owner.values(), c.values) << c.name;
        // Parks the pointer, so the next row again enters the control from outside.
        pointerTo(outside);
        settle();
    }
}

TEST(ControlsOnX11, AScreenshotShowsTheBevelsLinesTickGreyLabelAndCross) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    ControlOwner owner(300, 200, 100, 100);
    const ovColor own(40000, 40000, 40000);
    ovButton coloured(ovRect(10, 10, 90, 34), &owner, "", 1, false, &own);
    ovButton disabled(ovRect(100, 10, 180, 34), &owner, "WWW", 2, false, nullptr);
    disabled.disable();
    const ovColor line(26214, 26214, 26214);
    ovDivider two(ovRect(10, 50, 90, 52), &owner, line, false);
    ovDivider three(ovRect(10, 60, 90, 63), &owner, line, false);
    ovCheckbox box(ovRect(10, 80, 120, 101), &owner, "Tick", 4, {});
    box.check();
    ovPictureButton cross(ovRect(200, 80, 220, 100), &owner, 5, 0);
    owner.show();
    settle();

    pointerTo(onScreen(&coloured, 40, 12));
    button("mousedown");
    owner.redrawNow(false); // what the application loop does when idle
    settle();
    // Taken while the button is held, the only time the pressed look can be seen.
    const auto pressed = toolkittest::takeScreenShot("kinemora-controls-pressed.png");
    button("mouseup");
    owner.redrawNow(false);
    settle();
    const auto shot = toolkittest::takeScreenShot("kinemora-controls.png");
    // Checked only after the release, so a failed screenshot cannot end the test with the real
    // button still down.
    ASSERT_FALSE(shot.pixels.empty());
    ASSERT_FALSE(pressed.pixels.empty());
    EXPECT_EQ(pressed.at(onScreen(&coloured, 60, 6)), grey(116));
    // 40000 / 257 = 155.6, cut to 155: the released face shows the button's own colour. The
    // pressed one above is about three quarters of it, 116.
    EXPECT_EQ(shot.at(onScreen(&coloured, 60, 6)), grey(155));
    EXPECT_EQ(shot.at(onScreen(&coloured, 0, 0)), grey(64));
    EXPECT_EQ(shot.at(onScreen(&coloured, 1, 12)), grey(255));
    EXPECT_EQ(shot.at(onScreen(&coloured, 40, 22)), grey(119));
    // 26214 = 102 x 257, the line's own colour on the first row; the last row is the lighter 153,
    // in both the two and the three pixel divider.
    EXPECT_EQ(shot.at(onScreen(&two, 40, 0)), grey(102));
    EXPECT_EQ(shot.at(onScreen(&two, 40, 1)), grey(153));
    EXPECT_EQ(shot.at(onScreen(&three, 40, 0)), grey(102));
    EXPECT_EQ(shot.at(onScreen(&three, 40, 2)), grey(153));
    EXPECT_EQ(shot.at(onScreen(&box, 6, 13)), 0u);
    EXPECT_EQ(shot.at(onScreen(&cross, 10, 10)), 0u);
    int greyLabel = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 76; ++x) greyLabel += shot.at(onScreen(&disabled, x, y)) == grey(153);
    EXPECT_GT(greyLabel, 5);
}

TEST(ControlsOnX11, ADragOntoAnotherWindowDropsThePayloadAndARefusedOneNothing) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    for (bool accepts : {true, false}) {
        ControlOwner source(200, 150, 100, 100);
        Swatch swatch(&source);
        // At x 400 the target stands clear of the source, which covers 100 to 300, so the two
        // cannot hide each other.
        Target target(accepts, 400);
        source.show();
        target.show();
        settle();
        const auto before = toolkittest::takeScreenShot("kinemora-drag-before.png");
        // Leaves the button down, so the drag is still running at the next check and ends with the
        // release after it.
        ASSERT_TRUE(toolkittest::pressAndMove(onScreen(&swatch, 10, 10), onScreen(&target, 100, 60)));
        EXPECT_TRUE(swatch.isDragging());
        button("mouseup");
        EXPECT_EQ(target.dropped, accepts ? std::vector<int>{7} : std::vector<int>{});
        // A drag is not a click: the source's owner hears nothing, whether the drop is taken or
        // refused.
        EXPECT_TRUE(source.heard.empty());
        EXPECT_EQ(ovDragPayload(), nullptr);
        const auto after = toolkittest::takeScreenShot("kinemora-drag-after.png");
        ASSERT_FALSE(after.pixels.empty());
        int changed = 0;
        // Compares the source's whole 200 x 150 area with the picture from before the press: the
        // drag must leave no mark on it.
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                changed += before.at(onScreen(&source, x, y)) != after.at(onScreen(&source, x, y));
        EXPECT_EQ(changed, 0) << (accepts ? "taken" : "refused");
    }
}
