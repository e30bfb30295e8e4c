// The image transform editor: its fields, Reset buttons and the proportion lock, and what the
// lock works from after a load and after a Reset.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "VectorCompare.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTransform.h"

using toolkittest::ControlOwner;

namespace {

constexpr int kId = 60;

// Reads a field's text back by its command id. The id must name a field this editor has: capEd()
// gives null for the others, as the flat editor shows for position Z, and the result is used
// unchecked here.
std::string shown(const ovTransform& editor, int command) {
    char text[ovEditField::kTextSize];
    editor.capEd(command)->field()->getText(text, sizeof text);
    return text;
}

// Calls the editor's command handler directly, so its effects are complete on return and no
// messages need dispatching.
void send(ovTransform& editor, int command, int value) {
    ovEvent event;
    event.commandId = command;
    event.value = value;
    editor.onCommand(event);
}

// What a field sends for a typed and committed value: -12345, 1, then 0.
void type(ovTransform& editor, int command, const char* text) {
    // The text has to be in the field before the notifications go out. They carry only the three
    // fixed numbers, so the editor can take the typed value from nowhere but the field.
    editor.capEd(command)->field()->setText(text);
    for (int value : {-12345, 1, 0}) send(editor, command, value);
}

// Takes factors, not percentages: 0.5 here shows as 50 in the scale field.
Transform scaled(double x, double y, double z) {
    Transform t("trs", "xyz");
    t.setScale({x, y, z});
    return t;
}

struct TransformEditor : ::testing::Test {
    // The lock is shared by all editors and outlives each of them, so a test that turned it off
    // would change the next one. Every test here ends with it on again.
    void TearDown() override { ovSetProportionLock(true); }
    ControlOwner owner{400, 200};
};

} // namespace

TEST_F(TransformEditor, AFlatEditorHasTwoRowsAndOneRotationField) {
    // The flat editor leaves out the pivot group and the full one has it, so the two cover both
    // layouts and both column offsets.
    ovTransform flat(ovRect(0, 0, 300, ovTransform::kFlatHeight), &owner, kId, false, true);
    ovTransform full(ovRect(0, 0, 300, ovTransform::kFullHeight), &owner, kId, true, false);
    for (int command : {ovTransform::kPositionZ, ovTransform::kRotationX, ovTransform::kRotationY, ovTransform::kScaleZ,
                        ovTransform::kPivotX})
        EXPECT_EQ(flat.capEd(command), nullptr) << command;
    ASSERT_NE(flat.capEd(ovTransform::kRotationZ), nullptr);
    ovRect bounds;
    flat.capEd(ovTransform::kRotationZ)->field()->getBounds(bounds);
    // The first column of fields starts at 16 and each group is 77 wide. Without a pivot group the
    // rotation is the second group, at 93.
    EXPECT_EQ(bounds.left(), 16 + 77);
    EXPECT_EQ(bounds.top(), 20);
    // With the pivot group everything else moves 77 pixels right.
    full.capEd(ovTransform::kScaleZ)->field()->getBounds(bounds);
    // The scale is the fourth group here: 16 + 3 * 77 = 247, which is the same as 93 + 154.
    EXPECT_EQ(bounds.left(), 93 + 154);
    EXPECT_EQ(bounds.top(), 66);
    // Nothing was loaded into this editor, so this is the scale a new one starts with.
    EXPECT_EQ(shown(full, ovTransform::kScaleY), "100");
    EXPECT_STREQ(flat.className(), "ovTransform");
}

TEST_F(TransformEditor, SetTransformShowsPositionRotationAndScaleInPercent) {
    ovTransform editor(ovRect(0, 0, 300, 105), &owner, kId, false, false);
    Transform t("trs", "xyz");
    t.setTranslate({1.5, -2, 3});
    t.setRotate({10, 20, 30});
    t.setScale({0.25, 2, 1});
    editor.setTransform(t);
    // Scale factors are shown times 100, so 0.25 reads "25", while positions and angles are shown
    // as they are. Whole numbers have no decimal point.
    const std::pair<int, const char*> cases[] = {{ovTransform::kPositionX, "1.5"}, {ovTransform::kPositionY, "-2"},
                                                 {ovTransform::kRotationZ, "30"},  {ovTransform::kScaleX, "25"},
                                                 {ovTransform::kScaleY, "200"},    {ovTransform::kScaleZ, "100"}};
    for (const auto& [command, text] : cases) EXPECT_EQ(shown(editor, command), text) << command;
    // Loading is silent: the owner hears of edits and resets, not of its own call to
    // setTransform().
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(TransformEditor, TheLockKeepsTheProportionsOfTheScale) {
    const struct {
        bool lock;
        Vector3 loaded;
        const char* typed;
        Vector3 scale;
    } cases[] = {
        {true, {1, 0.5, 1}, "200", {2, 1, 1}},    // 100 and 50, typed 200: Y 100
        {false, {1, 0.5, 1}, "200", {2, 0.5, 1}}, // without the lock Y stays 50
        {true, {0, 0.5, 1}, "100", {1, 0.5, 1}},  // a reference of 0 changes X only
        {true, {1, 0.5, 1}, "100", {1, 0.5, 1}},  // the same value again changes nothing
    };
    for (const auto& c : cases) {
        // Set before the editor is built, because a new editor takes over the shared state.
        ovSetProportionLock(c.lock);
        ovTransform editor(ovRect(0, 0, 300, 85), &owner, kId, false, true);
        editor.setTransform(scaled(c.loaded.x, c.loaded.y, c.loaded.z));
        // All three notifications find the same text in the field, yet the ratio 200 / 100 may
        // count only once: Y has to end at 100, not at 200 or 400.
        type(editor, ovTransform::kScaleX, c.typed);
        EXPECT_EQ(editor.transform().scale(), c.scale) << c.lock << " " << c.typed;
        // The partner's field must follow as well as the stored transform, or the next read of the
        // field would bring the old Y back.
        EXPECT_EQ(editor.capEd(ovTransform::kScaleY)->field()->getDouble(), c.scale.y * 100) << c.typed;
    }
}

TEST_F(TransformEditor, TheLockWorksFromTheLoadedScaleBeforeAnyNotification) {
    ovTransform editor(ovRect(0, 0, 300, 85), &owner, kId, false, true);
    editor.setTransform(scaled(1, 0.5, 1));
    // A commit by focus loss alone only sends 0.
    editor.capEd(ovTransform::kScaleX)->field()->setText("300");
    // The factor is 300 / 100 = 3, so Y goes from 0.5 to 1.5. The 100 can only come from
    // setTransform(), as no notification preceded this one. Z has no field in the flat editor and
    // stays 1.
    send(editor, ovTransform::kScaleX, 0);
    EXPECT_EQ(editor.transform().scale(), Vector3(3, 1.5, 1));
}

TEST_F(TransformEditor, AfterAScaleResetTheLockWorksFromTheResetScale) {
    ovTransform editor(ovRect(0, 0, 300, 85), &owner, kId, false, true);
    editor.setTransform(scaled(1, 0.5, 1));
    type(editor, ovTransform::kScaleX, "200");
    ASSERT_EQ(editor.transform().scale(), Vector3(2, 1, 1));
    // The reset has to renew the lock's reference too. From the reset 100, typing 300 gives a
    // factor of 3 and Y becomes 3; from the earlier 200 the factor would be 1.5 and Y would end at
    // 1.5.
    send(editor, ovTransform::kScaleReset, 0);
    EXPECT_EQ(shown(editor, ovTransform::kScaleY), "100");
    editor.capEd(ovTransform::kScaleX)->field()->setText("300");
    send(editor, ovTransform::kScaleX, 0);
    EXPECT_EQ(editor.transform().scale(), Vector3(3, 3, 1));
}

TEST_F(TransformEditor, AResetAnnouncesTheChangeThenPassesItsCommandOn) {
    ovTransform editor(ovRect(0, 0, 300, 105), &owner, kId, false, false);
    Transform t("trs", "xyz");
    t.setRotate({10, 20, 30});
    t.setTranslate({4, 5, 6});
    editor.setTransform(t);
    send(editor, ovTransform::kRotationReset, 0);
    // Both notices carry the editor's own id rather than the button's, and the change comes before
    // the closing 0.
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{kId, -12345}, {kId, 0}}));
    for (int command : {ovTransform::kRotationX, ovTransform::kRotationY, ovTransform::kRotationZ})
        EXPECT_EQ(shown(editor, command), "0");
    EXPECT_EQ(editor.transform().rotate(), Vector3(0, 0, 0));
    // Only the group of the pressed button is cleared; the position survives.
    EXPECT_EQ(editor.transform().translate(), Vector3(4, 5, 6));
}

TEST_F(TransformEditor, TypedPositionAndRotationReachTheTransform) {
    ovTransform editor(ovRect(0, 0, 300, 85), &owner, kId, false, true);
    type(editor, ovTransform::kPositionY, "-7.5");
    type(editor, ovTransform::kRotationZ, "45");
    EXPECT_EQ(editor.transform().translate(), Vector3(0, -7.5, 0));
    EXPECT_EQ(editor.transform().rotate(), Vector3(0, 0, 45));
    // Each of the field's notifications reaches the owner with its value.
    EXPECT_EQ(owner.values(), (std::vector<int>{-12345, 1, 0, -12345, 1, 0}));
}

TEST_F(TransformEditor, TheLockStateCarriesToTheNextEditor) {
    {
        // The inner block destroys this editor before the second is built, so the state can't be
        // passed on by a living editor.
        ovTransform first(ovRect(0, 0, 300, 85), &owner, kId, false, true);
        ASSERT_TRUE(first.isLocked());
        // The lock button toggles, so one command takes the lock from on to off.
        send(first, ovTransform::kLock, 0);
        EXPECT_FALSE(first.isLocked());
    }
    ovTransform second(ovRect(0, 0, 300, 85), &owner, kId, false, true);
    EXPECT_FALSE(second.isLocked());
    EXPECT_FALSE(ovProportionLock());
}
