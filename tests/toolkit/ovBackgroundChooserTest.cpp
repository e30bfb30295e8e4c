// The background chooser: its defaults, the accessors that never notify, one 0 per user change, and the
// host-background mode with its lock.
#include <gtest/gtest.h>

#include "ControlOwner.h"
#include "foundation/BusyCursor.h"
#include "toolkit/ovBackgroundChooser.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDisplayHooks.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureChooser.h"
#include "toolkit/ovPictureSlider.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

int beeps = 0;

struct Background : ::testing::Test {
    // The counter is a global shared by the tests, so it starts from zero before the counting hook
    // goes in.
    void SetUp() override {
        beeps = 0;
        installBeepHook([] { ++beeps; });
    }
    // The hooks are global as well. The counting one is removed and the display hooks are
    // installed again, so that later tests do not beep into this counter.
    void TearDown() override {
        installBeepHook(nullptr);
        ovInstallDisplayHooks();
    }
    // Calls the control's handlers directly, without the message queue, so the effects are there
    // as soon as it returns.
    void click(ovControl& control) {
        ovEvent at = mouseAt(3, 3);
        control.onMouseDown(at);
        control.onMouseUp(at);
    }
    // Declared before the chooser because members are built in this order and destroyed in
    // reverse: the chooser holds on to a living owner throughout.
    ControlOwner owner;
    // 42 is the id the owner hears. The last argument asks for a lock; with false, lock() is null,
    // as a later test shows.
    ovBackgroundChooser chooser{ovRect(10, 10, 93, 38), &owner, 42, true};
};

} // namespace

TEST_F(Background, StartsWhiteFullyOpaqueWithoutImageImageOnAndUnlocked) {
    const RGBAColor color = chooser.getColor();
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.b, 1.0f);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_DOUBLE_EQ(chooser.opacity(), 1.0);
    EXPECT_EQ(chooser.imagePath(), nullptr);
    EXPECT_TRUE(chooser.isImageOn());
    EXPECT_FALSE(chooser.isLocked());
    EXPECT_TRUE(chooser.ownerFlag());
    EXPECT_FALSE(chooser.isHostBackground());
    // 30 pixels wide inside the slider: the narrow placeholder.
    EXPECT_EQ(chooser.picture()->resourceId(), ovPictureChooser::kNarrowPlaceholder);
}

TEST_F(Background, AccessorsStoreWhatTheyAreGivenAndNeverNotify) {
    // The value is not clamped to 1. The slider works in percent, so 1.5 is stored as 150 and read
    // back as 1.5.
    chooser.setOpacity(1.5);
    EXPECT_DOUBLE_EQ(chooser.slider()->value(), 150);
    EXPECT_DOUBLE_EQ(chooser.opacity(), 1.5);
    chooser.setColor(1, 1, 1);
    // Colour parts go in as 0 to 1 and the swatch keeps them in 16 bits, so 1 becomes 65535 and
    // comes back as exactly 1.
    EXPECT_EQ(chooser.swatch()->color().red(), 65535);
    EXPECT_EQ(chooser.getColor().g, 1.0f);
    chooser.setImageOn(false);
    EXPECT_FALSE(chooser.isImageOn());
    chooser.setLocked(true);
    EXPECT_TRUE(chooser.isLocked());
    // Checked once at the end, so it covers all the setters above together.
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(Background, AClickOnAChildReachesTheOwnerAsOneZero) {
    click(*chooser.imageOnBox());
    click(*chooser.lock());
    // The children's own ids do not get through: the chooser passes each change on under its id 42
    // with the value 0.
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{42, 0}, {42, 0}}));
    EXPECT_FALSE(chooser.isImageOn());
    EXPECT_TRUE(chooser.isLocked());
}

// In host mode the lock is forced. A click on it beeps once and tells the owner nothing, and
// setLocked(false) has no effect, while the image box still works and notifies.
TEST_F(Background, TheHostModeLocksBeepsOnTheLockAndLeavingItFreesTheImage) {
    chooser.setHostBackground(true);
    chooser.setImage("|Layer 1", nullptr);
    EXPECT_EQ(chooser.picture()->resourceId(), ovPictureChooser::kNarrowHostLayer);
    EXPECT_TRUE(chooser.isLocked());
    EXPECT_TRUE(chooser.slider()->chooser()->isReadOnly());
    click(*chooser.lock());
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(chooser.isLocked());
    EXPECT_TRUE(owner.heard.empty());
    chooser.setLocked(false);
    EXPECT_TRUE(chooser.isLocked());
    click(*chooser.imageOnBox());
    EXPECT_EQ(owner.heard.size(), 1u);

    // Leaving the mode makes the image editable at once but does not unlock. It merely lets
    // setLocked work again, so a caller who wants the chooser unlocked must say so afterwards.
    chooser.setHostBackground(false);
    EXPECT_FALSE(chooser.slider()->chooser()->isReadOnly());
    EXPECT_TRUE(chooser.isLocked()); // the lock keeps its state
    chooser.setLocked(false);
    EXPECT_FALSE(chooser.isLocked());
}

TEST_F(Background, WithoutALockItIsNeverLocked) {
    ovBackgroundChooser plain(ovRect(10, 50, 93, 78), &owner, 43, false);
    EXPECT_EQ(plain.lock(), nullptr);
    // Without a lock the request is dropped silently, so isLocked stays false and no caller has to
    // ask first whether there is a lock.
    plain.setLocked(true);
    EXPECT_FALSE(plain.isLocked());
}

TEST_F(Background, ADisabledChooserTellsItsOwnerNothing) {
    chooser.disable();
    // The click goes straight to the child, which toggles as usual. Disabling the chooser holds
    // back the notification, not the child's change of state.
    click(*chooser.imageOnBox());
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_FALSE(chooser.isImageOn()); // the child still answered the click
}
