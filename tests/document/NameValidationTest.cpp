// Names for new members and swatches: legal file names not in use, the user asked in the real dialogs.
#include "ProjectTestSupport.h"

#include "document/NameValidation.h"
#include "document/SwatchFiles.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kw = kinemora::win;

namespace {

// The message box's text is its one static control, which has no number of its own.
constexpr int kMessageBoxText = -1;
constexpr int kPromptControl = 1004;
constexpr int kEditControl = 1003;

std::string controlText(HWND dialog, int id) {
    char buffer[1024] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// How the user answers the name question: typing a name and confirming it, confirming the prefilled text,
// emptying the field, or cancelling.
struct Answer {
    enum Kind { kType, kConfirm, kEmpty, kCancel } kind;
    const char* text = "";
};

// Answers each dialog as it comes up: message boxes are confirmed, name questions take the next answer. What
// every dialog showed is recorded.
struct DialogScript {
    std::vector<Answer> answers;
    std::vector<std::string> shown;

    void install() {
        kw::setDialogResponder([this](HWND dialog) {
            if (GetDlgItem(dialog, kEditControl) == nullptr) {
                shown.push_back("message:" + controlText(dialog, kMessageBoxText));
                kw::injectKeyStroke(VK_RETURN);
                return;
            }
            shown.push_back("ask:" + controlText(dialog, kPromptControl) + "[" + controlText(dialog, kEditControl) +
                            "]");
            const Answer answer = answers.empty() ? Answer{Answer::kCancel} : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            if (answer.kind == Answer::kType) SetDlgItemTextA(dialog, kEditControl, answer.text);
            if (answer.kind == Answer::kEmpty) SetDlgItemTextA(dialog, kEditControl, "");
            kw::injectKeyStroke(answer.kind == Answer::kCancel ? VK_ESCAPE : VK_RETURN);
        });
    }
};

std::string illegal(const char* name, const char* suggestion) {
    return std::string("message:\r'") + name + "' contains illegal characters.\r(\\ / : * ? \" < > |)\r\r" +
           "Please type a new name.\r\rSuggestion: " + suggestion;
}
std::string taken(const char* name, const char* suggestion) {
    return std::string("message:\r'") + name +
           "' already exists.\r\rPlease type a new name.\r\rSuggestion: " + suggestion;
}
std::string asked(const char* prefilled) {
    return std::string("ask:New Name:[") + prefilled + "]";
}

// The user's data folder in a folder of the test's own, with a material swatch file "Silver".
struct NameValidation : ::testing::Test {
    std::string home = projectTempPath("home");
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    std::string savedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    SceneX scene{"names"};

    void SetUp() override {
        std::filesystem::remove_all(home);
        const std::string folder = home + "/.local/share/Orvalis/Kinemora 5/Orvalis Swatches/Material Swatches";
        std::filesystem::create_directories(folder);
        writeFileText(folder + "/Silver.ovm", "name \"Silver\"\n");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        // The swatch libraries live in the data folder, $HOME/.local/share without the variable.
        unsetenv("XDG_DATA_HOME");
        new MaterialX(&scene, "Gold");
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        setenv("HOME", savedHome.c_str(), 1);
        if (!savedData.empty()) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
        if (savedConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        std::filesystem::remove_all(home);
    }
};

TEST_F(NameValidation, SwatchFilesAreFoundByKindAndLegalName) {
    EXPECT_TRUE(swatchFileExists(kSwatchMaterial, "Silver"));
    EXPECT_FALSE(swatchFileExists(kSwatchObjectStyle, "Silver"));
    EXPECT_FALSE(swatchFileExists(kSwatchMaterial, "Bronze"));
    EXPECT_FALSE(swatchFileExists(0, "Silver"));
    // A name that would step into another folder names no swatch file.
    FilePath path;
    EXPECT_TRUE(swatchFilePath(path, kSwatchMaterial, "../Material Swatches/Silver").isEmpty());
    EXPECT_TRUE(swatchFilePath(path, kSwatchMaterial, "..").isEmpty());
    EXPECT_STREQ(swatchFilePath(path, kSwatchLightingStyle, "Warm").text(),
                 (home + "/.local/share/Orvalis/Kinemora 5/Orvalis Swatches/Lighting Style Swatches/Warm.ovi").c_str());
}

TEST_F(NameValidation, TheUserIsAskedUntilTheNameIsLegalAndFree) {
    struct Case {
        const char* entry;
        int kind;
        std::vector<Answer> answers;
        bool accepted;
        const char* result;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        // A clean name nobody holds passes without a dialog, whatever the kind.
        {"Copper", kSwatchMaterial, {}, true, "Copper", {}},
        {"Silver", 0, {}, true, "Silver", {}},
        {"Silver", kSwatchLight, {}, true, "Silver", {}},
        // Illegal characters: the cleaned name is suggested; taking it, or cancelling, lets it stand.
        {"a/b", kSwatchMaterial, {{Answer::kConfirm}}, true, "a_b", {illegal("a/b", "a_b"), asked("a_b")}},
        {"a/b", kSwatchMaterial, {{Answer::kCancel}}, true, "a_b", {illegal("a/b", "a_b"), asked("a_b")}},
        {"a/b", kSwatchMaterial, {{Answer::kEmpty}}, true, "a_b", {illegal("a/b", "a_b"), asked("a_b")}},
        {"defaultMtl",
         kSwatchMaterial,
         {{Answer::kConfirm}},
         true,
         "Pick_A_Different_Name",
         {illegal("defaultMtl", "Pick_A_Different_Name"), asked("Pick_A_Different_Name")}},
        // A name held by a member or by a swatch file of the kind: a free variant is suggested.
        {"Gold", kSwatchMaterial, {{Answer::kConfirm}}, true, "Gold.1", {taken("Gold", "Gold.1"), asked("Gold.1")}},
        {"Gold", 0, {{Answer::kCancel}}, true, "Gold.1", {taken("Gold", "Gold.1"), asked("Gold.1")}},
        {"Silver",
         kSwatchMaterial,
         {{Answer::kType, "Bronze"}},
         true,
         "Bronze",
         {taken("Silver", "Silver.1"), asked("Silver.1")}},
        // Typing the entry name back in either question gives up.
        {"a/b", kSwatchMaterial, {{Answer::kType, "a/b"}}, false, "a/b", {illegal("a/b", "a_b"), asked("a_b")}},
        {"Gold", kSwatchMaterial, {{Answer::kType, "Gold"}}, false, "Gold", {taken("Gold", "Gold.1"), asked("Gold.1")}},
        // Each new answer is tested again from the start.
        {"x:y",
         kSwatchMaterial,
         {{Answer::kType, "Gold"}, {Answer::kType, "Tin"}},
         true,
         "Tin",
         {illegal("x:y", "x_y"), asked("x_y"), taken("Gold", "Gold.1"), asked("Gold.1")}},
        {"Gold",
         kSwatchMaterial,
         {{Answer::kType, "a*b"}, {Answer::kType, "Gold"}},
         false,
         "Gold",
         {taken("Gold", "Gold.1"), asked("Gold.1"), illegal("a*b", "a_b"), asked("a_b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        DialogScript script{c.answers, {}};
        script.install();
        char name[kNameBufferSize];
        std::snprintf(name, sizeof name, "%s", c.entry);
        EXPECT_EQ(validateNewName(&scene, name, c.kind), c.accepted);
        EXPECT_STREQ(name, c.result);
        EXPECT_EQ(script.shown, c.shown);
    }
}

// A suggestion is free of the kind's swatch files too, so that taking it ends the questions.
TEST_F(NameValidation, SuggestionsStepOverSwatchFiles) {
    const std::string folder = home + "/.local/share/Orvalis/Kinemora 5/Orvalis Swatches/Material Swatches";
    writeFileText(folder + "/Silver.1.ovm", "name \"Silver.1\"\n");
    DialogScript script{{{Answer::kCancel}}, {}};
    script.install();
    char name[kNameBufferSize] = "Silver";
    EXPECT_TRUE(validateNewName(&scene, name, kSwatchMaterial));
    EXPECT_STREQ(name, "Silver.2");
    EXPECT_EQ(script.shown, (std::vector<std::string>{taken("Silver", "Silver.2"), asked("Silver.2")}));
}

TEST_F(NameValidation, ThePromptTakesOnlyAConfirmedAnswer) {
    const struct {
        Answer answer;
        bool taken;
        const char* text;
    } cases[] = {
        {{Answer::kConfirm}, true, "Start"},
        {{Answer::kType, "Other"}, true, "Other"},
        {{Answer::kEmpty}, false, "Start"},
        {{Answer::kCancel}, false, "Start"},
    };
    for (const auto& c : cases) {
        DialogScript script{{c.answer}, {}};
        script.install();
        char text[kNameBufferSize] = "Start";
        EXPECT_EQ(promptForName("Name it:", text), c.taken);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(script.shown, (std::vector<std::string>{"ask:Name it:[Start]"}));
    }
}

} // namespace
