// Edit fields on the X11 back-end, driven by xdotool with real key and pointer events: typed
// keys and clicks give the same notifications as the headless runs; text another X program
// (xclip) put on the CLIPBOARD pastes with Ctrl+V, and Ctrl+C in a field is what xclip reads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FieldOwner.h"
#include "X11Tools.h"
#include "tests/support/ScratchPath.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovScrollButton.h"

using toolkittest::FieldOwner;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pointerTo;
using toolkittest::runTool;
using toolkittest::runToolPumping;
using toolkittest::settle;

namespace {

std::string textOf(const ovEditField& field) {
    char text[ovEditField::kTextSize];
    field.getText(text, sizeof text);
    return text;
}

// Settles between the move and the click, so that the pointer has arrived before the button goes
// down; the second settle lets the click's effects run before the caller looks.
void clickAt(POINT p) {
    pointerTo(p);
    settle();
    runTool({"xdotool", "click", "1"});
    settle();
}

void keys(std::vector<std::string> args) {
    // Each argument is the name of a key or a combination such as "shift+End", pressed in turn;
    // plain text goes through typed() instead.
    args.insert(args.begin(), {"xdotool", "key", "--delay", "30"});
    runTool(args);
    settle();
}

void typed(const std::string& text) {
    // The "--" ends xdotool's options, so a text that begins with a minus is typed and not read as
    // an option.
    runTool({"xdotool", "type", "--delay", "30", "--", text});
    settle();
}

// Asks only for the version, to learn whether the program can be run at all; the clipboard is not
// touched.
bool haveXclip() {
    return runToolPumping({"xclip", "-version"}, "", "/dev/null");
}

// A skip in SetUp also keeps the test body from running, so no test needs its own check for the
// back-end.
struct EditFieldOnX11 : ::testing::Test {
    void SetUp() override {
        if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    }
};

} // namespace

TEST_F(EditFieldOnX11, TypedKeysAndClicksNotifyAsTheyDoHeadless) {
    FieldOwner owner(300, 200, 100, 100);
    ovEditField first(ovRect(10, 10, 110, 27), &owner, 1, {.digitsOnly = true});
    ovEditField second(ovRect(10, 40, 110, 57), &owner, 2, {.digitsOnly = true});
    owner.addTabStop(&first);
    owner.addTabStop(&second);
    first.setText("5");
    second.setText("8");
    owner.show();
    settle();
    struct Case {
        const char* name;
        ovEditField* field;
        const char* typedText;
        const char* key;
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"a refused letter, then Enter", &first, "a-1.5", "Return", "-1.5", {-12345, 1, 0}},
        {"Tab", &first, "3", "Tab", "3", {-12345, 1, 0, 2}},
        {"Escape", &second, "99", "Escape", "8", {0}},
    };
    for (const Case& c : cases) {
        clickAt(onScreen(c.field, 50, 8));
        EXPECT_TRUE(c.field->hasFocus()) << c.name;
        // Cleared after the click, so that whatever gaining the focus sends is not counted among
        // the case's values.
        owner.heard.clear();
        typed(c.typedText);
        keys({c.key});
        EXPECT_EQ(textOf(*c.field), c.text) << c.name;
        EXPECT_EQ(owner.values(), c.values) << c.name;
    }
    // The last case ended with Escape, which must have taken the focus off the second field.
    EXPECT_TRUE(second.hasFocus() == false);
    // Clicking elsewhere after a change sends only 0.
    clickAt(onScreen(&first, 50, 8));
    typed("7");
    owner.heard.clear();
    // (250, 150) is beyond both fields, so the click lands on the owner's own area.
    clickAt(onScreen(&owner, 250, 150));
    EXPECT_EQ(owner.values(), std::vector<int>{0});
}

TEST_F(EditFieldOnX11, PasteAndCopyGoThroughTheClipboardOfTheDisplay) {
    if (!haveXclip()) GTEST_SKIP() << "needs xclip";
    FieldOwner owner(300, 200, 100, 100);
    ovEditField field(ovRect(10, 10, 160, 27), &owner, 1, {.digitsOnly = true});
    field.setText("1");
    owner.show();
    settle();
    const ScratchPath in("kinemora-field-clip-in", ".txt");
    const ScratchPath out("kinemora-field-clip-out", ".txt");
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before xclip is pointed at it.
    std::ofstream(in.str()) << "pasted 42";
    ASSERT_TRUE(toolkittest::xclipOffers(in.str(), "pasted 42"));
    settle();
    clickAt(onScreen(&field, 50, 8));
    keys({"ctrl+v"});
    EXPECT_EQ(textOf(field), "pasted 42") << "a numeric field pastes anything";
    field.setText("copied 7");
    clickAt(onScreen(&field, 50, 8));
    // Home and then shift+End select the whole text, so the copy does not depend on where the
    // click put the caret.
    keys({"Home", "shift+End", "ctrl+c"});
    // Under X11 a copied text stays with the program that owns the selection, and that program
    // must answer xclip's request. The test therefore has to keep handling events while the tool
    // runs; waiting idly would block both.
    ASSERT_TRUE(runToolPumping({"xclip", "-selection", "clipboard", "-o"}, "", out.str()));
    EXPECT_EQ(toolkittest::fileText(out.str()), "copied 7");
}

TEST_F(EditFieldOnX11, ClickingTheSpinButtonStepsTheFieldOfACaptionedRow) {
    FieldOwner owner(300, 200, 100, 100);
    ovCapEd row(&owner, 50, "Size", {.x = 100, .y = 20, .captionWidth = 40, .editWidth = 36}, 2, 1, 10);
    owner.show();
    settle();
    // The row starts at 2. A click near the top of the button steps up to 3, and two clicks near
    // the bottom step down to 2 and then 1.
    clickAt(onScreen(row.spinButton(), 6, 3));
    EXPECT_EQ(textOf(*row.field()), "3");
    clickAt(onScreen(row.spinButton(), 6, 14));
    clickAt(onScreen(row.spinButton(), 6, 14));
    EXPECT_EQ(textOf(*row.field()), "1");
    const std::vector<std::pair<int, int>> last = {{50, 1}, {50, 0}};
    ASSERT_GE(owner.heard.size(), 2u);
    // Only the last step is compared, a 1 followed by a 0 under the row's id 50; the size check
    // above keeps end() - 2 inside the vector.
    const std::vector<std::pair<int, int>> heardLast(owner.heard.end() - 2, owner.heard.end());
    EXPECT_EQ(heardLast, last);
}
