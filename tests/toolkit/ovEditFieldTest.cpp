// ovEditField headless: typing into numeric and text fields, the commit, Tab, Escape and focus
// loss notifications, the texts kept whole up to the field's size, Ctrl+click handles and the
// space handed to the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldOwner.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovEditField.h"

using toolkittest::FieldOwner;
using toolkittest::typeKeys;
namespace kw = kinemora::win;

namespace {

constexpr int kId = 77;
// What one commit sends to the owner, in this order. Tests compare the whole list, so an extra,
// lost or reordered notification fails them.
const std::vector<int> kCommitValues = {ovControl::kChangeStarts, 1, 0};

// The buffer has the field's full size, so the result of getText, which tells whether the text was
// cut, is not needed here.
std::string textOf(const ovEditField& field) {
    char text[ovEditField::kTextSize];
    field.getText(text, sizeof text);
    return text;
}

// The owner belongs to the fixture and the fields are locals of each test, so a field on the stack
// is destroyed before the parent it points to.
struct EditFieldTest : ::testing::Test {
    FieldOwner owner;
    void focus(ovEditField& field) {
        field.takeFocus();
        kw::dispatchPending();
        // Cleared only after the pending messages have run, so that anything the focus change
        // itself sends is dropped and heard holds just what the test does next.
        owner.heard.clear();
    }
};

} // namespace

TEST_F(EditFieldTest, ANumericFieldTakesDigitsPointAndMinusOnlyButPastesAnything) {
    struct Case {
        const char* typed;
        const char* text;
    } cases[] = {{"a", ""}, {"-1.5", "-1.5"}, {"1x2y", "12"}, {"1 2", "12"}, {"<C-v>", "pasted abc"}};
    // Pasting skips the filter for typed characters: the last case ends with letters and a space
    // in a numeric field, while a typed "1 2" loses its space.
    kw::putClipboardText("pasted abc");
    for (const Case& c : cases) {
        ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true});
        focus(field);
        typeKeys(c.typed);
        EXPECT_EQ(textOf(field), c.text) << c.typed;
    }
}

TEST_F(EditFieldTest, UpperCaseTurnsTypedLettersOnly) {
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.upperCase = true});
    focus(field);
    typeKeys("ab1C");
    EXPECT_EQ(textOf(field), "AB1C");
}

TEST_F(EditFieldTest, EnterCommitsAndLeavesTheFieldWithoutAFurtherNotification) {
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true});
    field.setText("5");
    focus(field);
    // Typing "12" gives "12" and not "512" or "125", as the message below explains; Enter then
    // commits and hands the focus to the parent window.
    typeKeys("12<Enter>");
    EXPECT_EQ(textOf(field), "12") << "the focus selected the whole text, so typing replaced it";
    EXPECT_EQ(owner.values(), kCommitValues);
    for (const auto& heard : owner.heard) EXPECT_EQ(heard.first, kId);
    EXPECT_STREQ(field.committedText(), "12");
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(GetFocus(), owner.nativeHandle());
}

TEST_F(EditFieldTest, TabCommitsThenMovesTheFocusToTheNextEnabledVisibleField) {
    ovEditField first(ovRect(10, 10, 110, 27), &owner, 1, {.digitsOnly = true});
    ovEditField hidden(ovRect(10, 40, 110, 57), &owner, 2, {.digitsOnly = true});
    ovEditField disabled(ovRect(10, 70, 110, 87), &owner, 3, {.digitsOnly = true});
    ovEditField last(ovRect(10, 100, 110, 117), &owner, 4, {.digitsOnly = true});
    // The order of these calls is the Tab order. The second field is hidden and the third
    // disabled, so Tab from the first has to pass over both and stop at the fourth.
    for (ovEditField* f : {&first, &hidden, &disabled, &last}) owner.addTabStop(f);
    ShowWindow(hidden.nativeHandle(), SW_HIDE);
    disabled.disable();
    focus(first);
    typeKeys("3<Tab>");
    // Tab sends the three values of a commit and then a 2 of its own, all before the test reads
    // the list.
    const std::vector<int> expected = {ovControl::kChangeStarts, 1, 0, 2};
    EXPECT_EQ(owner.values(), expected);
    EXPECT_TRUE(last.hasFocus());
    EXPECT_EQ(textOf(first), "3");
}

TEST_F(EditFieldTest, EscapeRevertsToTheTextLastSetOrCommittedAndFocusesTheParent) {
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true});
    field.setText("7");
    focus(field);
    typeKeys("99<Esc>");
    EXPECT_EQ(textOf(field), "7");
    // Escape reports a lone 0, without the kChangeStarts and 1 that a commit sends first.
    EXPECT_EQ(owner.values(), std::vector<int>{0});
    EXPECT_EQ(GetFocus(), owner.nativeHandle());
    focus(field);
    // Enter moves the text that Escape goes back to: after this commit, typing 9 and pressing
    // Escape gives 8, no longer the 7 set at the start.
    typeKeys("8<Enter>");
    focus(field);
    typeKeys("9<Esc>");
    EXPECT_EQ(textOf(field), "8");
}

TEST_F(EditFieldTest, AnEmptyCommitPutsTheSavedTextBackUnlessEmptyTextsAreAllowed) {
    struct Case {
        bool emptyAllowed;
        const char* text;
    } cases[] = {{false, "3"}, {true, ""}};
    for (const Case& c : cases) {
        ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true, .emptyAllowed = c.emptyAllowed});
        field.setText("3");
        focus(field);
        // One backspace empties the field because the focus has selected the whole text. Enter
        // then commits an empty text, which becomes "3" again or stays empty, depending on
        // emptyAllowed; the notifications are the same in both cases.
        typeKeys("<BS><Enter>");
        EXPECT_EQ(textOf(field), c.text);
        EXPECT_STREQ(field.committedText(), c.text);
        EXPECT_EQ(owner.values(), kCommitValues);
    }
}

TEST_F(EditFieldTest, LosingTheFocusReportsOnlyAChange) {
    struct Case {
        const char* typed;
        bool notifyOnFocusLoss;
        std::vector<int> values;
    } cases[] = {{"4", false, {0}}, {"", false, {}}, {"", true, {0}}};
    for (const Case& c : cases) {
        ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true});
        field.setText("1");
        field.setNotifyOnFocusLoss(c.notifyOnFocusLoss);
        focus(field);
        typeKeys(c.typed);
        // The point lies outside the field's rectangle, which ends at (110, 27), so the click
        // lands on the owner and takes the focus from the field.
        kw::injectClick(owner.nativeHandle(), 200, 150);
        kw::dispatchPending();
        EXPECT_EQ(owner.values(), c.values) << c.typed;
    }
}

TEST_F(EditFieldTest, SetDoubleShowsSixSignificantDigitsAndZeroAsZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"}, {-0.0, "0"}, {0.5, "0.5"}, {3.14159265, "3.14159"}, {-2.0, "-2"}, {1e6, "1e+06"}};
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true});
    for (const Case& c : cases) {
        field.setDouble(c.value);
        EXPECT_EQ(textOf(field), c.text);
        EXPECT_STREQ(field.savedText(), c.text);
    }
    field.setInt(-40000);
    EXPECT_EQ(field.getInt(), -40000);
    // Text set by the program is not filtered as typing is, so a numeric field can hold letters;
    // reading it as a number takes the leading digits, here 7.
    field.setText("7abc");
    EXPECT_EQ(field.getInt(), 7);
    EXPECT_DOUBLE_EQ(field.getDouble(), 7.0);
}

// Texts past 63 characters are read, committed and compared whole.
TEST_F(EditFieldTest, LongTextsAreKeptWholeUpToTheFieldsSizeAndAShortBufferSaysItCut) {
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId);
    const std::string long300(300, 'x');
    field.setText(long300.c_str());
    // The field keeps 255 characters of the 300 and drops the rest.
    EXPECT_EQ(textOf(field), std::string(255, 'x'));
    char shortBuffer[10];
    // A buffer of 10 takes 9 characters and the terminator. The text is cut and still terminated,
    // and false reports the cut.
    EXPECT_FALSE(field.getText(shortBuffer, sizeof shortBuffer));
    EXPECT_STREQ(shortBuffer, "xxxxxxxxx");
    const std::string hundred(100, 'a');
    field.setText(hundred.c_str());
    focus(field);
    // End first drops the selection made by the focus; without it the b would replace all hundred
    // characters instead of becoming the 101st.
    typeKeys("<End>b");
    kw::injectClick(owner.nativeHandle(), 200, 150);
    kw::dispatchPending();
    EXPECT_EQ(owner.values(), std::vector<int>{0}) << "a change at character 101 is a change";
    EXPECT_EQ(std::string(field.committedText()), hundred + "b");
}

TEST_F(EditFieldTest, ControlClickSendsAHandleThatLeadsBackToTheField) {
    // On the heap, so that the test can delete the field itself and look up its handle afterwards.
    auto* field = new ovEditField(ovRect(10, 10, 110, 27), &owner, kId);
    field->setText("before");
    kw::dispatchPending();
    owner.heard.clear();
    // Control has to be down before the click and released after it, so that the click is handled
    // as a Ctrl+click.
    kw::injectKey(VK_CONTROL, true);
    kw::injectClick(field->nativeHandle(), 5, 5);
    kw::injectKey(VK_CONTROL, false);
    kw::dispatchPending();
    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(owner.heard.empty());
    const int handle = owner.heard.front().second;
    EXPECT_EQ(ovEditField::fromHandle(handle), field);
    EXPECT_TRUE(field->hasFocus());
    delete field;
    // A handle may outlive its field: once the field is deleted the lookup answers null, so
    // whoever keeps a handle must check the result.
    EXPECT_EQ(ovEditField::fromHandle(handle), nullptr);
}

TEST_F(EditFieldTest, ASpaceGoesToTheParentWhenAskedAndTheTextStays) {
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId, {.digitsOnly = true});
    field.setSpaceToParent(true);
    field.setText("12");
    focus(field);
    // The focus has selected "12", so a space taken as text would have replaced it. It arrives in
    // owner.keys instead, and the focus moves to the parent.
    typeKeys(" ");
    EXPECT_EQ(textOf(field), "12");
    EXPECT_EQ(owner.keys, std::vector<int>{' '});
    EXPECT_EQ(GetFocus(), owner.nativeHandle());
}

TEST_F(EditFieldTest, AMultiLineFieldBreaksLinesUpToItsLineLimit) {
    ovEditField field(ovRect(10, 10, 110, 60), &owner, kId, {.multiLine = true});
    field.setLineLimit(1);
    EXPECT_EQ(field.lineLimit(), 1);
    focus(field);
    typeKeys("a<Enter>b<Enter>c");
    // The limit counts line breaks, not lines: with 1, the first Enter breaks the line and the
    // second is refused, so b and c stay together.
    EXPECT_EQ(textOf(field), "a\r\nbc");
    EXPECT_TRUE(owner.values().empty()) << "Enter in a multi-line field does not commit";
}

TEST_F(EditFieldTest, ADisabledFieldStillNotifiesItsOwner) {
    ovEditField field(ovRect(10, 10, 110, 27), &owner, kId);
    field.disable();
    EXPECT_TRUE(field.isDisabled());
    // Called directly, with no typing and no focus. Being disabled stops neither the commit nor
    // its three notifications, even though the text has not changed.
    field.commit();
    EXPECT_EQ(owner.values(), kCommitValues);
    field.enable();
    EXPECT_FALSE(field.isDisabled());
}
