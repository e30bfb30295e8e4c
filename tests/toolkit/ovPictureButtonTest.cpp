// Picture buttons and three-state buttons: which picture shows, and what they tell their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

constexpr int kStripes = 9001;

// d press, o move away, i move back, u release, c double-click.
template <class Button>
void play(Button& button, const std::string& gesture) {
    // Feeds the handlers directly, one letter at a time, so no window system or real pointer is
    // involved. Unknown letters are skipped.
    for (char step : gesture) {
        // The points are relative to the button itself: (3, 3) is inside both 20 by 20 buttons
        // although one of them starts at x = 30. Fresh events are made for each step, so nothing a
        // handler writes into one carries over.
        ovEvent inside = mouseAt(3, 3), outside = mouseAt(-100, -100);
        switch (step) {
        case 'd': button.onMouseDown(inside); break;
        case 'o': button.onMouseMove(outside); break;
        case 'i': button.onMouseMove(inside); break;
        // The release is reported inside even after an 'o'. In "dou" the picture button still
        // stays silent, so it goes by the last move and not by the point of the release; the
        // three-state button notifies regardless.
        case 'u': button.onMouseUp(inside); break;
        case 'c': button.onDoubleClick(inside); break;
        default: break;
        }
    }
}

// The defaults describe a plain button, so a case names just the options it changes.
struct Options {
    bool notifyOnPress = false;
    bool undoMark = false;
    bool doubleClickNotifies = false;
    bool disabled = false;
};

// Sets the options that both kinds of button share. The double-click option is left out because
// the test sets it on the picture button alone.
template <class Button>
void apply(Button& button, const Options& s) {
    button.setNotifyOnPress(s.notifyOnPress);
    button.setUndoMark(s.undoMark);
    if (s.disabled) button.disable();
}

} // namespace

// The lists hold the values the owner hears, in order. An undo mark puts -12345 ahead of the 0.
// Notifying on press moves the 0 from the release to the press and does not add a second one. In
// "ducu" a double-click sends 1; the picture button needs its option for that and ignores the
// second release, while the three-state button sends 0, 1, 0 either way.
TEST(PictureButtons, NotificationsOfBothKinds) {
    struct Case {
        const char* gesture;
        Options setup;
        std::vector<int> picture, tri;
    } cases[] = {
        {"du", {}, {0}, {0}},
        {"dou", {}, {}, {0}},
        {"doiu", {}, {0}, {0}},
        {"du", {.notifyOnPress = true}, {0}, {0}},
        {"d", {.notifyOnPress = true}, {0}, {0}},
        {"du", {.undoMark = true}, {-12345, 0}, {-12345, 0}},
        {"ducu", {.doubleClickNotifies = true}, {0, 1}, {0, 1, 0}},
        {"ducu", {}, {0}, {0, 1, 0}},
        {"du", {.disabled = true}, {}, {}},
    };
    for (const Case& c : cases) {
        ControlOwner owner;
        ovPictureButton picture(ovRect(0, 0, 20, 20), &owner, 5, 0);
        ovTriPictureButton tri(ovRect(30, 0, 50, 20), &owner, 6);
        apply(picture, c.setup);
        apply(tri, c.setup);
        picture.setDoubleClickNotifies(c.setup.doubleClickNotifies);
        play(picture, c.gesture);
        EXPECT_EQ(owner.values(), c.picture) << "picture " << c.gesture;
        // Both buttons report to one owner, so the first button's values must be dropped before
        // the second is played.
        owner.heard.clear();
        play(tri, c.gesture);
        EXPECT_EQ(owner.values(), c.tri) << "tri " << c.gesture;
        // A click by itself does not move the state on; that takes cycleState or setState.
        EXPECT_EQ(tri.state(), 0);
    }
}

TEST(PictureButtons, ThePictureShownFollowsTheStateWithFallbacks) {
    ControlOwner owner;
    ovPictureButton button(ovRect(0, 0, 20, 20), &owner, 5, 0);
    EXPECT_EQ(button.currentPicture(), nullptr);
    EXPECT_EQ(button.tag(), 3);
    auto* normal = new ovPicture(8, 8, 24);
    button.adoptNormalPicture(normal);
    button.setOnPicture(kStripes);
    // The button's picture for this id comes from the same cache, so comparing addresses is enough
    // to tell which picture is shown.
    ovPicture* stripes = ovControl::pictureFromResource(kStripes);
    EXPECT_EQ(button.currentPicture(), normal);
    play(button, "d");
    EXPECT_EQ(button.currentPicture(), normal); // no pressed or hover picture
    play(button, "u");
    button.setOn();
    // A move with no press puts the pointer inside, which is what brings the missing on-hover
    // picture into play.
    play(button, "i");
    EXPECT_EQ(button.currentPicture(), stripes); // on, pointer inside, no on-hover picture
    button.toggleOn();
    EXPECT_FALSE(button.isOn());
    button.disable();
    EXPECT_EQ(button.currentPicture(), normal); // no disabled picture
    button.setDisabledPicture(kStripes);
    EXPECT_EQ(button.currentPicture(), stripes);
    ovControl::freePictureCache();
}

TEST(PictureButtons, TheSameIdTwiceDoesNothingTheSecondTime) {
    struct Counting : ovPictureButton {
        using ovPictureButton::ovPictureButton;
        // Counts the calls in place of the normal release, and does not pass them on.
        void releasePicture(Slot) override { ++releases; }
        int releases = 0;
    };
    ControlOwner owner;
    Counting button(ovRect(0, 0, 20, 20), &owner, 5, 0);
    // The flag is cleared before each set, so that a true afterwards can come from the setter
    // alone.
    button.setNeedsRedraw(false);
    button.setHoverPicture(kStripes);
    EXPECT_TRUE(button.needsRedraw());
    button.setNeedsRedraw(false);
    button.setHoverPicture(kStripes);
    // The first set releases the slot once even though it was empty; the second stops before that
    // step.
    EXPECT_EQ(button.releases, 1);
    EXPECT_FALSE(button.needsRedraw());
    ovControl::freePictureCache();
}

TEST(PictureButtons, WithoutPicturesBothDrawABlackCross) {
    ControlOwner owner;
    ovPictureButton picture(ovRect(0, 0, 20, 20), &owner, 5, 0);
    ovTriPictureButton tri(ovRect(30, 0, 50, 20), &owner, 6);
    // The casts give the list one element type, since the two buttons are different classes.
    for (ovWindow* button : {static_cast<ovWindow*>(&picture), static_cast<ovWindow*>(&tri)}) {
        const auto shot = toolkittest::painted(*button);
        // In a 20 by 20 button the three points are the centre and one on each diagonal: (3, 3),
        // and (16, 3), where x + y = 19.
        EXPECT_EQ(shot.at(10, 10), 0u);
        EXPECT_EQ(shot.at(3, 3), 0u);
        EXPECT_EQ(shot.at(16, 3), 0u);
    }
    // The picture button blends into its parent around the cross.
    EXPECT_NE(toolkittest::painted(picture).at(10, 3), 0u);
}

TEST(PictureButtons, CycleStateRunsZeroOneTwoZeroAndLeavesOtherValues) {
    ControlOwner owner;
    ovTriPictureButton tri(ovRect(0, 0, 20, 20), &owner, 6);
    std::vector<int> seen;
    // Four steps show the wrap from 2 to 0 and the first step after it.
    for (int i = 0; i < 4; ++i) {
        tri.cycleState();
        seen.push_back(tri.state());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    tri.setState(7);
    tri.cycleState();
    EXPECT_EQ(tri.state(), 7);
}
