// Tests of ovAlert: the answer is the button chosen and escape is the second; the third button and the title.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/UserAlert.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovInputDialog.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovStringTable.h"
#include "toolkit/ovWindow.h"

namespace kw = kinemora::win;

namespace {

struct Alerts : ::testing::Test {
    // The responder stays installed after a test, and some of them capture locals by reference, so
    // it must be gone before the next test opens a dialog.
    void TearDown() override { kw::setDialogResponder(nullptr); }
};

// The buffer starts zeroed, so a control that is missing reads as an empty string.
std::string textOf(HWND dialog, int id) {
    char buffer[512] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

} // namespace

// In the dialog, control 11 holds the message, 2 is the second button and 10 the third. The last
// case shows that Escape answers 2 even when no second button was given.
TEST_F(Alerts, TheAnswerIsTheButtonChosenAndEscapeIsTheSecond) {
    struct Case {
        int key;
        const char* b2;
        int answer;
    } cases[] = {{VK_RETURN, "No", 1}, {VK_ESCAPE, "No", 2}, {VK_ESCAPE, nullptr, 2}};
    for (const Case& c : cases) {
        // ovAlert does not return until it is answered, so the key that ends it has to be injected
        // from the responder, while the dialog is up.
        kw::setDialogResponder([&](HWND dialog) {
            EXPECT_EQ(textOf(dialog, 11), "\rReally?");
            // A button without a label stays in the dialog but hidden, so the test asks for
            // visibility and not for existence.
            EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, 2)) != 0, c.b2 != nullptr);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 10)));
            kw::injectKeyStroke(c.key);
        });
        EXPECT_EQ(ovAlert(nullptr, "\rReally?", "Yes", c.b2, nullptr, 0, nullptr), c.answer);
        EXPECT_FALSE(ovAlertShowing());
    }
}

// Return answers 1 and Escape 2, so the third answer is reached here with a click in the middle of
// the button, in the button's own client coordinates.
TEST_F(Alerts, TheThirdButtonAndTheTitle) {
    kw::setDialogResponder([](HWND dialog) {
        char caption[64];
        GetWindowTextA(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Saving");
        EXPECT_EQ(textOf(dialog, 10), "Discard");
        HWND third = GetDlgItem(dialog, 10);
        RECT r;
        GetClientRect(third, &r);
        kw::injectClick(third, r.right / 2, r.bottom / 2);
    });
    EXPECT_EQ(ovAlert(nullptr, "Save?", "Save", "Cancel", "Discard", 0, "Saving"), 3);
    kw::setDialogResponder([](HWND dialog) {
        char caption[64];
        GetWindowTextA(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Orvalis"); // the template's caption without a title
        kw::injectKeyStroke(VK_RETURN);
    });
    // An empty title counts as no title, just like a null one.
    EXPECT_EQ(ovAlert(nullptr, "Note", "OK", nullptr, nullptr, 0, ""), 1);
}

TEST_F(Alerts, ASecondAlertWhileOneIsUpIsRefused) {
    // Both start at 99, which neither call returns, so a responder that never ran cannot pass for
    // a refusal. They are static so that the lambda can use them without a capture.
    static int nested = 99, nestedBox = 99;
    kw::setDialogResponder([](HWND) {
        nested = ovAlert(nullptr, "again", "OK", nullptr, nullptr, 0, nullptr);
        nestedBox = ovMessageBox("again", nullptr);
        kw::injectKeyStroke(VK_RETURN);
    });
    // The refused calls leave the first alert intact: it still takes the Return and answers 1. A
    // refused ovAlert gives -1, a refused ovMessageBox 0.
    EXPECT_EQ(ovAlert(nullptr, "first", "OK", nullptr, nullptr, 0, nullptr), 1);
    EXPECT_EQ(nested, -1);
    EXPECT_EQ(nestedBox, 0);
    ovSetAlertsSuppressed(true);
    EXPECT_EQ(ovAlert(nullptr, "quiet", "OK", nullptr, nullptr, 0, nullptr), -1);
    EXPECT_EQ(ovMessageBox("quiet", nullptr), 0);
    // Suppression outlasts the call and TearDown does not reset it, so it has to be lifted here or
    // later tests would get no alerts.
    ovSetAlertsSuppressed(false);
}

TEST_F(Alerts, ModelCodeTellsTheUserThroughThePlainMessageBox) {
    static std::string caption;
    kw::setDialogResponder([](HWND box) {
        char buffer[64] = {};
        GetWindowTextA(box, buffer, sizeof buffer);
        caption = buffer;
        kw::injectKeyStroke(VK_RETURN);
    });
    // showUserAlert knows nothing of the toolkit and reaches the message box through the installed
    // handler. The handler is taken out again afterwards, because it would outlive this test.
    ovInstallUserAlert();
    showUserAlert("\rSerious error during object rename:");
    installUserAlert(nullptr);
    EXPECT_EQ(caption, "Attention !");
}

// The order matters: the box is opened from a timer that fires inside ovRunAppLoop, because a loop
// root exists only while the loop runs.
TEST_F(Alerts, AMessageBoxWithoutANativeOwnerBelongsToTheLoopRoot) {
    static HWND rootHandle = nullptr, owner = nullptr;
    ovWindow root(ovRect(0, 0, 100, 100), nullptr, "root", {.popup = true});
    root.create();
    rootHandle = root.nativeHandle();
    ovWindow windowless(ovRect(0, 0, 10, 10), nullptr, "loose", {.windowless = true});
    kw::setDialogResponder([](HWND box) {
        // For a top-level popup GetParent returns the owner window, which is what the test
        // compares with the root's handle.
        owner = GetParent(box);
        kw::injectKeyStroke(VK_RETURN);
        // Started while the box is up, this timer ends the app loop, so that ovRunAppLoop returns
        // and the owner can be checked.
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            ovQuit();
        });
    });
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        // A timer repeats until it is killed. The message box pumps messages, so without this a
        // second tick could enter the callback again while the box is open.
        KillTimer(nullptr, id);
        static ovWindow loose(ovRect(0, 0, 10, 10), nullptr, "loose", {.windowless = true});
        EXPECT_EQ(ovMessageBox("\rHello", &loose), IDOK);
    });
    ovRunAppLoop(&root);
    EXPECT_EQ(owner, rootHandle);
}

TEST_F(Alerts, TheInputDialogReadsNumbersAndTexts) {
    kw::setDialogResponder([](HWND dialog) {
        EXPECT_EQ(textOf(dialog, 1004), "How many?");
        EXPECT_EQ(textOf(dialog, 1003), "7");
        // The keys replace the initial 7 instead of following it, otherwise the number would not
        // begin with 12. Reading stops at the first letter, so the rest of the text does no harm.
        for (int key : {'1', '2', 'A', 'B', 'C'}) kw::injectKeyStroke(key);
        kw::injectKeyStroke(VK_RETURN);
    });
    ovInputDialog numberDialog(172, nullptr, "How many?", 1004, 1003, "7", "Count");
    int number = 0;
    EXPECT_EQ(numberDialog.askNumber(&number), 0);
    EXPECT_EQ(number, 12); // "12abc"
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_ESCAPE); });
    char text[256] = "unchanged";
    // Prompt and title are far longer than a dialog normally gets, 600 and 300 characters.
    // Cancelling returns -1 and leaves the caller's buffer as it was, so callers may keep a
    // default in it.
    ovInputDialog textDialog(1084, nullptr, std::string(600, 'p').c_str(), 1004, 1003, "x",
                             std::string(300, 't').c_str());
    EXPECT_EQ(textDialog.askText(text), -1);
    EXPECT_STREQ(text, "unchanged");
    ovInputDialog none(0, nullptr, "p", 1004, 1003, "", "t");
    EXPECT_EQ(none.askText(text), -1);
}

// The returned pointer is the whole stored text, while the buffer gets a cut copy: of 300
// characters it holds 159 and the terminator. An unknown id returns null and empties the buffer,
// so old text never lingers there; the buffer itself may be null.
TEST(StringTable, FirstEntryWinsAndBuffersAreBounded) {
    ovStringTable table;
    table.addString(5, "five");
    table.addString(5, "FIVE");
    table.addString(300, std::string(300, 'x').c_str());
    char buffer[ovStringTable::kBufferSize];
    EXPECT_STREQ(table.getString(5, buffer), "five");
    EXPECT_STREQ(buffer, "five");
    EXPECT_EQ(std::string(table.getString(300, buffer)).size(), 300u);
    EXPECT_EQ(std::string(buffer).size(), 159u);
    EXPECT_EQ(table.getString(6, buffer), nullptr);
    EXPECT_STREQ(buffer, "");
    EXPECT_STREQ(table.getString(5, nullptr), "five");
}
