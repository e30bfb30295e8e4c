// The transform dialog: its layout, the transform it loads and reads back (in percent, without Z,
// with reciprocal scale), the proportional scale lock, the apply command, and the keys that accept
// or cancel it in its modal loop.
#include <gtest/gtest.h>

#include <vector>

#include "app/VellTransformDialog.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"

namespace kw = kinemora::win;

namespace {

// The coordinates expected in the layout test belong to this size: the lowest row of buttons ends
// at 290 and 180, which is 10 in from the right and bottom edges.
const ovRect kRect(0, 0, 300, 190);

// Compares exactly, without a tolerance, so an expected value must be computed the way the dialog
// computes it; that is why a third is written 1.0 / 3.0 below.
bool same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

ovRect boundsOf(const ovWindow* window) {
    ovRect r;
    window->getBounds(r);
    return r;
}

// Pass only commands whose field exists: field() answers null for an axis the dialog leaves out,
// and the result is used here without a check.
double shown(const VellTransformDialog& dialog, int command) {
    return dialog.field(command)->field()->getDouble();
}

// Calls the handler directly instead of queueing a message, so the dialog's reaction is complete
// when this returns.
void send(VellTransformDialog& dialog, int command, int value) {
    ovEvent event;
    event.commandId = command;
    event.value = value;
    dialog.onCommand(event);
}

// What a field sends for a typed and committed value.
void type(VellTransformDialog& dialog, int command, const char* text) {
    // The text goes in before the notifications, because the dialog reads the field while it
    // handles them.
    dialog.field(command)->field()->setText(text);
    for (int value : {-12345, 1, 0}) send(dialog, command, value);
}

// Takes factors, while the fields show percent: 0.5 here appears as 50.
Transform scaled(double x, double y, double z) {
    Transform t("trs", "xyz");
    t.setScale({x, y, z});
    return t;
}

// Stands in for the window that receives the apply command and keeps the received ids in order, so
// a test can check both how many came and which.
class Target : public ovWindow {
public:
    Target() : ovWindow(ovRect(0, 0, 10, 10), nullptr, "target", {.popup = true}) { create(); }
    bool onCommand(ovEvent& event) override {
        heard.push_back(event.commandId);
        return true;
    }
    std::vector<int> heard;
};

struct TransformDialog : ::testing::Test {
    void TearDown() override {
        // Every test starts with the lock on, as a new run does.
        VellTransformDialog dialog(kRect, "Transform", {});
        // The lock state outlives the dialog, so a throwaway dialog can read and restore it.
        // Sending 0 toggles the lock, hence the check first: sent without it, this would switch
        // off a lock that is on.
        if (!dialog.isScaleLocked()) send(dialog, VellTransformDialog::kScaleLock, 0);
    }
};

} // namespace

TEST_F(TransformDialog, TheColumnsFollowTheWidth) {
    Target target;
    VellTransformDialog dialog(kRect, "Transform", {.target = &target, .applyCommand = 77});
    // The three columns start 97 apart, at 27, 124 and 221, and the rows 26 apart, at 48 and 74.
    EXPECT_EQ(boundsOf(dialog.field(VellTransformDialog::kTranslateX)->field()), ovRect(27, 48, 77, 65));
    EXPECT_EQ(boundsOf(dialog.field(VellTransformDialog::kRotateZ)->field()).left(), 124);
    EXPECT_EQ(boundsOf(dialog.field(VellTransformDialog::kScaleY)->field()), ovRect(221, 74, 271, 91));
    // Without Z there is no rotation about X and no Z scale, so these commands have no field at
    // all rather than a hidden one.
    EXPECT_EQ(dialog.field(VellTransformDialog::kRotateX), nullptr);
    EXPECT_EQ(dialog.field(VellTransformDialog::kScaleZ), nullptr);
    std::vector<ovRect> buttons;
    for (ovWindow* child : dialog.children())
        if (auto* button = dynamic_cast<ovButton*>(child)) buttons.push_back(boundsOf(button));
    // The comparison depends on the order of the dialog's children as well as on their places. The
    // first three buttons sit under the columns; the middle one is a row higher, at 74 instead of
    // 100. The last three are 60 wide with gaps of 10, counted back from the right edge.
    const std::vector<ovRect> expected = {ovRect(27, 100, 91, 116),   ovRect(124, 74, 188, 90),
                                          ovRect(221, 100, 285, 116), ovRect(160, 164, 220, 180),
                                          ovRect(230, 164, 290, 180), ovRect(90, 164, 150, 180)};
    EXPECT_EQ(buttons, expected);
    EXPECT_TRUE(dialog.isAutoApply());
    EXPECT_STREQ(dialog.className(), "VellTransformDialog");
}

TEST_F(TransformDialog, WithoutZTheRotationIsTheAngleInThePlane) {
    VellTransformDialog dialog(kRect, "Transform", {});
    Transform t("trs", "xyz");
    // Every Z value differs from its neutral one, so the checks below show that translation loses
    // its 5 and scale its 4, coming back as 0 and 1.
    t.setTranslate({3, 4, 5});
    t.setRotate({10, 20, 30});
    t.setScale({2, 3, 4});
    dialog.loadTransform(t, {});
    EXPECT_EQ(shown(dialog, VellTransformDialog::kRotateZ), 30);
    Transform out;
    // Starts with all parts off, so finding them on afterwards proves that readTransform wrote
    // them, even though this dialog was not given group check boxes.
    VellTransformParts on{false, false, false};
    dialog.readTransform(out, &on, false);
    EXPECT_TRUE(same(out.translate(), {3, 4, 0}));
    EXPECT_TRUE(same(out.rotate(), {0, 0, 30}));
    EXPECT_TRUE(same(out.scale(), {2, 3, 1}));
    EXPECT_TRUE(on.translate && on.rotate && on.scale);
    // The parts pointer may be null. With the last argument true the scale comes back as its
    // reciprocal: 2 becomes 0.5 and 3 becomes a third, while the missing Z stays 1.
    dialog.readTransform(out, nullptr, true);
    EXPECT_TRUE(same(out.scale(), {0.5, 1.0 / 3.0, 1}));
}

TEST_F(TransformDialog, PercentModeShowsTheTranslationReversedInPercent) {
    VellTransformDialog dialog(kRect, "Transform", {.percentMode = true});
    Transform t("trs", "xyz");
    t.setTranslate({0.25, 0, 0});
    dialog.loadTransform(t, {});
    EXPECT_EQ(shown(dialog, VellTransformDialog::kTranslateX), -25);
    // No notification is sent: readTransform takes the text the field holds now, and 50 percent
    // reversed gives -0.5.
    dialog.field(VellTransformDialog::kTranslateX)->field()->setText("50");
    Transform out;
    dialog.readTransform(out, nullptr, false);
    EXPECT_DOUBLE_EQ(out.translate().x, -0.5);
}

TEST_F(TransformDialog, TheLockKeepsTheScaleProportional) {
    // With the lock on, Y follows the ratio of new X to old X: 200 / 100 doubles 50 to 100. With
    // it off, Y stays at 50. An old X of 0 gives no ratio, so Y keeps its 50 there too.
    const struct {
        bool lock;
        Transform loaded;
        const char* typed;
        double y;
    } cases[] = {
        {true, scaled(1, 0.5, 1), "200", 100},
        {false, scaled(1, 0.5, 1), "200", 50},
        {true, scaled(0, 0.5, 1), "100", 50},
    };
    for (const auto& c : cases) {
        VellTransformDialog dialog(kRect, "Transform", {});
        // The previous case may have left the lock either way, so it is toggled only when it
        // differs from what this case wants.
        if (dialog.isScaleLocked() != c.lock) send(dialog, VellTransformDialog::kScaleLock, 0);
        dialog.loadTransform(c.loaded, {});
        // This sends three notifications for one edit, yet the ratio may count only once: doubling
        // at each would take Y from 50 to 400.
        type(dialog, VellTransformDialog::kScaleX, c.typed);
        EXPECT_EQ(shown(dialog, VellTransformDialog::kScaleY), c.y) << c.lock << " " << c.typed;
    }
}

TEST_F(TransformDialog, TheLockWorksFromTheLoadedScaleAndFromAReset) {
    VellTransformDialog dialog(kRect, "Transform", {});
    dialog.loadTransform(scaled(1, 0.5, 1), {});
    // A commit by focus loss alone sends only 0: the lock still works from the loaded scale.
    dialog.field(VellTransformDialog::kScaleX)->field()->setText("300");
    send(dialog, VellTransformDialog::kScaleX, 0);
    EXPECT_EQ(shown(dialog, VellTransformDialog::kScaleY), 150);
    // The reset must also renew the scale the ratio starts from. Measured from the earlier 300,
    // the 200 typed next would take Y from 100 to about 67 instead of 200.
    send(dialog, VellTransformDialog::kScaleReset, 0);
    EXPECT_EQ(shown(dialog, VellTransformDialog::kScaleY), 100);
    dialog.field(VellTransformDialog::kScaleX)->field()->setText("200");
    send(dialog, VellTransformDialog::kScaleX, 0);
    EXPECT_EQ(shown(dialog, VellTransformDialog::kScaleY), 200);
}

TEST_F(TransformDialog, TheLockStateCarriesToTheNextDialog) {
    {
        VellTransformDialog first(kRect, "Transform", {});
        ASSERT_TRUE(first.isScaleLocked());
        // Only the notification with 0 toggles the lock. If this one did as well, the two would
        // cancel out and the lock would still be on.
        send(first, VellTransformDialog::kScaleLock, -12345);
        send(first, VellTransformDialog::kScaleLock, 0);
        EXPECT_FALSE(first.isScaleLocked());
    }
    VellTransformDialog second(kRect, "Transform", {});
    EXPECT_FALSE(second.isScaleLocked());
}

TEST_F(TransformDialog, AutoApplySendsTheApplyCommandForEachNotification) {
    // Declared before the dialog so that it is destroyed after it, since the dialog holds a
    // pointer to it.
    Target target;
    VellTransformDialog dialog(kRect, "Transform", {.target = &target, .applyCommand = 77});
    dialog.loadTransform(scaled(1, 1, 1), {});
    type(dialog, VellTransformDialog::kScaleX, "150");
    // Exactly three: one for each notification of the edit, and none from loading the transform.
    EXPECT_EQ(target.heard, (std::vector<int>{77, 77, 77}));
    send(dialog, VellTransformDialog::kRotateReset, 0);
    EXPECT_EQ(target.heard.size(), 4u);
    dialog.setAutoApply(false);
    type(dialog, VellTransformDialog::kScaleY, "150");
    EXPECT_EQ(target.heard.size(), 4u);
    // The apply command itself still reaches the target while auto apply is off.
    send(dialog, VellTransformDialog::kApply, 0);
    EXPECT_EQ(target.heard.size(), 5u);
}

TEST_F(TransformDialog, GroupCheckBoxesSayWhichPartsApplyAndWhereTheFocusGoes) {
    VellTransformDialog dialog(kRect, "Transform", {.groupCheckBoxes = true});
    dialog.loadTransform(scaled(1, 1, 1), {.translate = false, .rotate = true, .scale = true});
    EXPECT_FALSE(dialog.groupBox(VellTransformDialog::kTranslateBox)->isChecked());
    // The translation is off, so the focus goes to the first field of the next part that is on.
    EXPECT_TRUE(dialog.field(VellTransformDialog::kRotateZ)->field()->hasFocus());
    VellTransformParts on;
    Transform out;
    dialog.readTransform(out, &on, false);
    EXPECT_FALSE(on.translate);
    EXPECT_TRUE(on.rotate && on.scale);
}

TEST_F(TransformDialog, EnterCommitsTheFieldAndASecondEnterAccepts) {
    VellTransformDialog dialog(kRect, "Transform", {});
    // With only the scale on, the focus starts in the X scale field, which is where the injected
    // keys must land.
    dialog.loadTransform(scaled(1, 0.5, 1), {.translate = false, .rotate = false, .scale = true});
    ASSERT_TRUE(dialog.field(VellTransformDialog::kScaleX)->field()->hasFocus());
    // The first Enter commits the field and gives the focus to the dialog; the second accepts it.
    for (int key : {int('2'), int('0'), int('0'), VK_RETURN}) kw::injectKeyStroke(key);
    kw::dispatchPending();
    EXPECT_FALSE(dialog.field(VellTransformDialog::kScaleX)->field()->hasFocus());
    // Queued before the modal loop starts, because the loop does not return until the dialog
    // closes.
    kw::injectKeyStroke(VK_RETURN);
    ovRunModalLoop(&dialog);
    EXPECT_TRUE(dialog.accepted());
    EXPECT_EQ(shown(dialog, VellTransformDialog::kScaleY), 100);
    Transform out;
    dialog.readTransform(out, nullptr, false);
    // The typed 200 replaced the loaded 100, and the lock took Y from 0.5 to 1.
    EXPECT_TRUE(same(out.scale(), {2, 1, 1}));
}

TEST_F(TransformDialog, EscapeRevertsTheFieldThenCancels) {
    VellTransformDialog dialog(kRect, "Transform", {});
    dialog.loadTransform(scaled(1, 0.5, 1), {.translate = false, .rotate = false, .scale = true});
    // The 7 is never committed, so the first Escape has an edit to undo and only takes the focus
    // from the field; the second reaches the dialog.
    for (int key : {int('7'), VK_ESCAPE}) kw::injectKeyStroke(key);
    kw::dispatchPending();
    EXPECT_FALSE(dialog.field(VellTransformDialog::kScaleX)->field()->hasFocus());
    kw::injectKeyStroke(VK_ESCAPE);
    ovRunModalLoop(&dialog);
    EXPECT_FALSE(dialog.accepted());
    EXPECT_EQ(shown(dialog, VellTransformDialog::kScaleX), 100);
}
