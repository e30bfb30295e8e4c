// The prompts for a text, a decimal and a whole number, answered on the keyboard in the input dialog.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ToolkitTestWindows.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovPrompt.h"

namespace kw = kinemora::win;

namespace {

// What the dialog showed when it opened, and the keys that answer it.
struct Shown {
    std::string title = "?";
    std::string prompt;
    std::string field;
};
Shown shown;
std::vector<int> answerKeys;

struct Prompts : ::testing::Test {
    void answerWith(std::vector<int> keys) {
        shown = {};
        answerKeys = std::move(keys);
        kw::setDialogResponder([](HWND dialog) {
            char title[256] = {};
            GetWindowTextA(dialog, title, sizeof title);
            shown = {title, toolkittest::dialogText(dialog, 1004), toolkittest::dialogText(dialog, 1003)};
            for (int key : answerKeys) kw::injectKeyStroke(key);
        });
    }
    void TearDown() override { kw::setDialogResponder(nullptr); }
};

} // namespace

TEST_F(Prompts, ATextIsTakenOnlyWhenConfirmedAndNotEmpty) {
    struct Case {
        std::vector<int> keys;
        bool taken;
        const char* text;
    };
    const Case cases[] = {
        {{VK_RETURN}, true, "Gold"},
        {{'T', 'I', 'N', VK_RETURN}, true, "tin"},
        {{VK_BACK, VK_RETURN}, false, "Gold"},
        {{'T', 'I', 'N', VK_ESCAPE}, false, "Gold"},
    };
    for (const Case& c : cases) {
        char name[kPromptTextSize] = "Gold";
        answerWith(c.keys);
        EXPECT_EQ(askForText(nullptr, "Material Name", "Name the material:", 100, name, name), c.taken);
        EXPECT_STRCASEEQ(name, c.text);
        EXPECT_EQ(shown.title, "");
        EXPECT_EQ(shown.prompt, "Name the material:");
        EXPECT_EQ(shown.field, "Gold");
    }
}

TEST_F(Prompts, WholeNumbersAreReadFromTheLeadingDigits) {
    struct Case {
        std::vector<int> keys;
        bool taken;
        int value;
    };
    const Case cases[] = {
        {{'7', 'A', 'B', 'C', VK_RETURN}, true, 7},
        {{'A', '7', VK_RETURN}, true, 0},
        {{VK_OEM_MINUS, '3', VK_RETURN}, true, -3},
        {{'9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', VK_RETURN}, true, INT_MAX},
        {{VK_BACK, VK_RETURN}, false, 12},
        {{'5', VK_ESCAPE}, false, 12},
    };
    for (const Case& c : cases) {
        int value = -1;
        answerWith(c.keys);
        EXPECT_EQ(askForInt(nullptr, "Passes", "Motion blur passes:", 40, 12, &value), c.taken);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(shown.field, "12");
    }
}

TEST_F(Prompts, DecimalsShowSixSignificantDigitsAndReadTheLeadingNumber) {
    struct Case {
        double initial;
        const char* shown;
        std::vector<int> keys;
        bool taken;
        double value;
    };
    const Case cases[] = {
        {0.5, "0.5", {VK_ESCAPE}, false, 0.5},
        {0, "0", {VK_RETURN}, true, 0},
        {3.14159265, "3.14159", {VK_RETURN}, true, 3.14159},
        {0.5, "0.5", {'2', VK_OEM_PERIOD, '5', 'X', VK_RETURN}, true, 2.5},
        {0.5, "0.5", {'I', 'N', 'F', VK_RETURN}, true, 0},
        {0.5, "0.5", {VK_BACK, VK_RETURN}, false, 0.5},
    };
    for (const Case& c : cases) {
        double value = -1;
        answerWith(c.keys);
        EXPECT_EQ(askForDouble(nullptr, "Rate", "Frames per second:", 40, c.initial, &value), c.taken);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(shown.field, c.shown);
    }
}
