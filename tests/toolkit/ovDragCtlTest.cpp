// The drag control base: clicks, step counting, and drags onto windows that take or refuse them.
#include <gtest/gtest.h>

#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// Tests ovDragCtl with a small source control, Swatch, and a window, Target, that accepts or
// refuses drops and logs the calls it gets. A press publishes the address of this variable as the
// payload, and the release clears it again. Between the two, a move can count steps, start a drag
// with an outline, or do neither, depending on the drag kind and on whether repeated moves are
// switched on. Clicks and steps are read from the owner's log, drops from the target's.
int swatch = 42;

// Calls create itself, so a test can press it as soon as it is constructed.
class Swatch : public ovDragCtl {
public:
    Swatch(ovWindow* parent, int dragKind) : ovDragCtl(ovRect(10, 10, 50, 30), parent, "swatch", 9, dragKind) {
        create();
    }
    void* dragPayload() override { return &swatch; }
};

// A window that takes drops, or refuses them, and records what it was told.
class Target : public ControlOwner, public ovDropTarget {
public:
    Target(bool accepts, int x) : ControlOwner(200, 200, x, 0), accepts_(accepts) {}
    bool dragEnter(ovDragCtl*, ovEvent&) override {
        log.push_back("enter");
        // The answer decides whether a release over this window becomes a drop.
        return accepts_;
    }
    void dragLeave(ovDragCtl*, ovEvent&) override { log.push_back("leave"); }
    void drop(ovDragCtl*, ovEvent& event) override {
        log.push_back("drop");
        // Read during the call, because the payload is gone once the release has been handled.
        payload = ovDragPayload();
        dropX = event.position.x();
    }
    std::vector<std::string> log;
    void* payload = nullptr;
    int dropX = -1;

private:
    bool accepts_;
};

} // namespace

TEST(DragCtl, ClicksStepsAndTheDoubleClickSuppressionEndingAtTheNextPress) {
    struct Case {
        const char* name;
        std::vector<int> moves; // y positions while pressed; x stays at the press point
        bool repeats;
        bool doubleClickFirst;
        std::vector<int> values;
    } cases[] = {
        {"click", {}, false, false, {0}},
        {"steps", {50, 10, -5}, true, false, {2, -1, 0}},
        {"no steps without repeated moves", {50}, false, false, {0}},
        {"click after a double-click", {}, false, true, {1, 0}},
    };
    for (const Case& c : cases) {
        ControlOwner owner;
        // The stepping case uses drag kind 0, so its long moves cannot turn into a drag. The other
        // cases use kind 1.
        Swatch control(&owner, c.repeats ? 0 : 1);
        control.setRepeatsMouseMove(c.repeats);
        ovEvent at = mouseAt(5, 5);
        // An ordinary click comes first, as it does before a real double click, and its
        // notification is discarded. The double click then reports 1, its own release adds
        // nothing, and the next click must report 0 again.
        if (c.doubleClickFirst) {
            control.onMouseDown(at);
            control.onMouseUp(at);
            owner.heard.clear();
            control.onDoubleClick(at);
            control.onMouseUp(at);
        }
        control.onMouseDown(at);
        EXPECT_EQ(ovDragPayload(), &swatch);
        for (int y : c.moves) {
            ovEvent move = mouseAt(5, y);
            control.onMouseMove(move);
        }
        ovEvent back = mouseAt(5, 5);
        // Going back to the press point before the release makes the case without repeated moves
        // end as a click, even though the pointer had been 45 pixels away.
        if (!c.moves.empty()) control.onMouseMove(back);
        control.onMouseUp(back);
        EXPECT_EQ(ovDragPayload(), nullptr);
        EXPECT_EQ(owner.values(), c.values) << c.name;
    }
}

TEST(DragCtl, ADragOntoAnotherWindowDropsThereOnlyWhenItIsTakenAndFarEnough) {
    struct Case {
        const char* name;
        bool accepts;
        int dx; // from the press point to the release, in the source's coordinates
        std::vector<std::string> log;
        std::vector<int> values;
    } cases[] = {
        {"taken", true, 300, {"enter", "drop"}, {}},
        {"refused", false, 300, {"enter"}, {}},
        {"under five pixels is a click", true, 4, {}, {0}},
    };
    for (const Case& c : cases) {
        ControlOwner owner(200, 200, 0, 0);
        // Placed at x 300, clear of the 200 pixel wide owner. A release 300 pixels from the press
        // point is at 10 + 5 + 300 = 315 and so falls inside this window.
        Target target(c.accepts, 300);
        Swatch control(&owner, 1);
        ovEvent at = mouseAt(5, 5);
        control.onMouseDown(at);
        ovEvent over = mouseAt(5 + c.dx, 5);
        control.onMouseMove(over);
        if (c.dx > 5) {
            EXPECT_TRUE(control.isDragging()) << c.name;
        }
        control.onMouseUp(over);
        // A refusing window is still asked once on entering but gets no drop. The owner hears
        // nothing in that case either: a failed drag does not count as a click.
        EXPECT_EQ(target.log, c.log) << c.name;
        EXPECT_EQ(owner.values(), c.values) << c.name;
        EXPECT_FALSE(control.outlineShown());
        if (c.accepts && c.dx > 5) {
            EXPECT_EQ(target.payload, &swatch);
            // The event reaches the target in its own coordinates: 315 on the screen becomes 15.
            EXPECT_EQ(target.dropX, 10 + 5 + c.dx - 300);
        }
    }
}

TEST(DragCtl, DragKindZeroNeverDrags) {
    ControlOwner owner;
    Target target(true, 300);
    Swatch control(&owner, 0);
    ovEvent at = mouseAt(5, 5), far = mouseAt(305, 5);
    control.onMouseDown(at);
    control.onMouseMove(far);
    control.onMouseUp(far);
    EXPECT_FALSE(control.isDragging());
    EXPECT_TRUE(target.log.empty());
    // After this long move the release is not reported as a click either.
    EXPECT_TRUE(owner.heard.empty());
}

TEST(DragCtl, TheOutlineFollowsThePointerAndLeavesNoPixelBehind) {
    ControlOwner owner(200, 200, 0, 0);
    Swatch control(&owner, 1);
    toolkittest::painted(owner);
    // The baseline is taken after painting, so any later difference comes from the outline alone.
    const auto before = kinemora::win::captureWindow(owner.nativeHandle(), false);
    ovEvent at = mouseAt(5, 5);
    control.onMouseDown(at);
    for (int x : {40, 80, 120}) {
        // These positions are relative to the control at (10, 10), so the pointer stays within the
        // 200 x 200 owner, whose pixels are compared.
        ovEvent move = mouseAt(x, 60);
        control.onMouseMove(move);
        EXPECT_TRUE(control.outlineShown());
        EXPECT_NE(kinemora::win::captureWindow(owner.nativeHandle(), false).pixels, before.pixels) << x;
    }
    ovEvent release = mouseAt(120, 60);
    control.onMouseUp(release);
    // Comparing every pixel shows that the last outline was erased, and those drawn at the earlier
    // positions too.
    EXPECT_EQ(kinemora::win::captureWindow(owner.nativeHandle(), false).pixels, before.pixels);
}
