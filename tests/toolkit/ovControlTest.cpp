// Tests of ovControl: moves forward and backward wrapping and skips disabled and hidden stops.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ToolkitTestWindows.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTabbedWindow.h"

namespace {

// A control that records when it is asked to take the focus.
class FocusControl : public ovControl {
public:
    // The id also sets the place, so controls never overlap: id 2 covers x 20 to 28. The log is
    // borrowed and must outlive the control.
    FocusControl(ovWindow* parent, int id, std::vector<int>* log)
        : ovControl(ovRect(id * 10, 0, id * 10 + 8, 8), parent, "c", id), log_(log) {
        create();
    }
    // Only notes the id, so the tests can read where the focus was sent without any real focus
    // moving.
    void takeFocusHook(int) override { log_->push_back(id()); }

private:
    std::vector<int>* log_;
};

// A tabbed window that records the commands its controls send it.
class Owner : public ovTabbedWindow {
public:
    Owner() : ovTabbedWindow(ovRect(0, 0, 200, 100), nullptr, "owner", {.popup = true}) { create(); }
    bool onCommand(ovEvent& event) override {
        // Value 2 is the request to move on with Tab. It is kept out of the list, which then holds
        // just clicks and hovers, but still goes to the base class, which does the moving.
        if (event.value != 2) commands.push_back({event.commandId, event.value});
        return ovTabbedWindow::onCommand(event);
    }
    std::vector<std::pair<int, int>> commands;
};

ovEvent tabFrom(int controlId, bool shift) {
    ovEvent event;
    event.commandId = controlId;
    event.value = 2;
    event.shift = shift;
    return event;
}

struct TabOrder : ::testing::Test {
    void SetUp() override {
        for (int id = 1; id <= 4; ++id) {
            controls.push_back(std::make_unique<FocusControl>(&owner, id, &log));
            owner.addTabStop(controls.back().get());
        }
    }
    // Members are destroyed from last to first, so the controls go while the log and the window
    // that lists them still exist.
    Owner owner;
    std::vector<int> log;
    std::vector<std::unique_ptr<FocusControl>> controls;
};

} // namespace

TEST_F(TabOrder, MovesForwardAndBackwardWrappingAndSkipsDisabledAndHiddenStops) {
    // 0 in disabled or hidden means none; other numbers are ids, one above the index in controls.
    // For {2, true, 1, 0, 4} the search goes back from 2, passes over the disabled 1, wraps round
    // and stops at 4.
    struct Case {
        int from;
        bool shift;
        int disabled;
        int hidden;
        int expected;
    } cases[] = {
        {1, false, 0, 0, 2}, {4, false, 0, 0, 1}, {1, true, 0, 0, 4},  {3, true, 0, 0, 2},
        {1, false, 2, 0, 3}, {2, true, 1, 0, 4},  {3, false, 4, 0, 1}, {1, false, 0, 2, 3},
    };
    for (const Case& c : cases) {
        // Undoes what the row before disabled or hid.
        for (auto& control : controls) {
            control->enable();
            control->show();
        }
        if (c.disabled) controls[c.disabled - 1]->disable();
        if (c.hidden) controls[c.hidden - 1]->hide();
        log.clear();
        ovEvent event = tabFrom(c.from, c.shift);
        EXPECT_TRUE(owner.onCommand(event));
        ASSERT_EQ(log.size(), 1u) << "from " << c.from;
        EXPECT_EQ(log[0], c.expected) << "from " << c.from << (c.shift ? " backwards" : "");
    }
}

TEST_F(TabOrder, OnlyTabCommandsFromListedEnabledControlsAreHandled) {
    ovEvent other = tabFrom(1, false);
    other.value = 0;
    EXPECT_FALSE(owner.onCommand(other));
    ovEvent unknown = tabFrom(99, false);
    EXPECT_FALSE(owner.onCommand(unknown));
    // A listed control is refused too once it is disabled, even though the others could take the
    // focus.
    controls[0]->disable();
    ovEvent fromDisabled = tabFrom(1, false);
    EXPECT_FALSE(owner.onCommand(fromDisabled));
    EXPECT_TRUE(log.empty());
}

TEST_F(TabOrder, AControlIsListedOnceAndNullIsRefused) {
    // -1 means refused; a control that is accepted gets its index, as the 0 in the lifetime test
    // shows.
    EXPECT_EQ(owner.addTabStop(controls[0].get()), -1);
    EXPECT_EQ(owner.addTabStop(nullptr), -1);
    EXPECT_EQ(owner.tabStops().count(), 4);
}

TEST_F(TabOrder, ADeletedControlLeavesTheTabOrderAndTheFocusPassesOverIt) {
    // The delete alone must take the control off the list, or the search from 1 would reach a dead
    // pointer.
    controls[1].reset();
    ASSERT_EQ(owner.tabStops().count(), 3);
    ovEvent event = tabFrom(1, false);
    EXPECT_TRUE(owner.onCommand(event));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], 3);
    // The first removal succeeds and the second finds nothing, so the pair is false. The count of
    // 2 below proves that the first one did its work.
    EXPECT_FALSE(owner.removeTabStop(controls[0].get()) && owner.removeTabStop(controls[0].get()));
    EXPECT_EQ(owner.tabStops().count(), 2);
}

TEST(TabOrderLifetime, AControlOutlivingTheWindowThatListsItIsDeletedSafely) {
    auto listing = std::make_unique<Owner>();
    std::vector<int> log;
    // It has no parent, so only the tab order ties it to the listing window.
    FocusControl control(nullptr, 1, &log);
    listing->addTabStop(&control);
    // The window goes first. The control must forget it here, or its later destructor would reach
    // into a freed list.
    listing.reset();
    Owner other;
    EXPECT_EQ(other.addTabStop(&control), 0);
}

TEST_F(TabOrder, AClickNotifiesOnlyWhenReleasedInsideAndADoubleClickSendsOneThenZero) {
    FocusControl& c = *controls[0];
    // An event left at its default position counts as inside the control.
    ovEvent down;
    c.onMouseDown(down);
    EXPECT_TRUE(c.isPressedInside());
    c.onMouseUp(down);
    EXPECT_FALSE(c.isPressed());
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], std::make_pair(1, 0));

    owner.commands.clear();
    c.onMouseDown(down);
    ovEvent away;
    away.position.set(500, 500);
    c.onMouseMove(away);
    EXPECT_FALSE(c.isPointerInside());
    c.onMouseUp(away);
    EXPECT_TRUE(owner.commands.empty());

    c.onDoubleClick(down);
    EXPECT_EQ(owner.commands, (std::vector<std::pair<int, int>>{{1, 1}}));

    owner.commands.clear();
    c.onMouseDown(down);
    c.onDoubleClick(down);
    // With a press still open, the double-click sends its 1 and then a 0; alone, as above, it
    // sends only the 1.
    EXPECT_EQ(owner.commands, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));

    owner.commands.clear();
    c.disable();
    c.onMouseDown(down);
    c.onMouseUp(down);
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(TabOrder, HoverNotificationOnEnterAndLeave) {
    FocusControl& c = *controls[1];
    c.setHoverText("tip");
    EXPECT_TRUE(c.hoverTracking());
    EXPECT_STREQ(c.hoverText(), "tip");
    ovEvent inside;
    inside.position.set(2, 2);
    c.onMouseMove(inside);
    EXPECT_TRUE(c.isHovering());
    ovEvent outside;
    outside.position.set(-5, 40);
    c.onMouseMove(outside);
    EXPECT_FALSE(c.isHovering());
    // Entering and leaving send the same value, so an owner has to ask isHovering which of the two
    // it was.
    EXPECT_EQ(owner.commands, (std::vector<std::pair<int, int>>{{2, 12345}, {2, 12345}}));
}

TEST(ControlPictures, ARequestForTheSameIdAnswersTheSameObject) {
    // The pictures are cached and shared, so a caller must not delete what it gets; the cache is
    // emptied as a whole at the end.
    ovPicture* first = ovControl::pictureFromResource(5);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(ovControl::pictureFromResource(5), first);
    EXPECT_EQ(ovControl::pictureFromResource(-1), nullptr);
    ovControl::freePictureCache();
}
