// The image shader's picture chooser: nothing chosen changes nothing, a readable file becomes the source and
// is handed on, an unreadable one is refused with the message and leaves the shader as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "shading/ImageEditorHook.h"
#include "shading/ShaderImage.h"

namespace kw = kinemora::win;

namespace {

// Runs the image shader's editor with replaced services: a chooser that returns a preset answer, a
// check that judges a path by its ending, and a hand-over that only counts. A dialog responder
// stores each message's text and presses Return. The variables here are shared between these
// functions and the tests; SetUp clears the labels and the count but not the answer, so a test
// sets the answer before it opens the editor.
std::string answer;
std::vector<std::string> labels;
int handedOn = 0;

bool chooseFile(void*, const char* label, const char*, std::string& chosen) {
    labels.push_back(label);
    chosen = answer;
    return !answer.empty();
}

bool isOpenable(const char* path) {
    const std::string p = path;
    // The length test must come first: with a shorter path, size() - 4 would wrap round and substr
    // would throw.
    return p.size() > 4 && (p.substr(p.size() - 4) == ".png" || p.substr(p.size() - 4) == ".mov");
}

struct ImageEditor : ::testing::Test {
    void SetUp() override {
        labels.clear();
        handedOn = 0;
        setImageEditorServices({chooseFile, isOpenable, [](ShaderImage&) { ++handedOn; }});
        kw::setDialogResponder([this](HWND dialog) {
            char text[256] = {};
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            boxes.push_back(text);
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    void TearDown() override {
        // The services and the responder outlive a test, and the responder holds this fixture's
        // address, so both are removed here.
        setImageEditorServices({});
        kw::setDialogResponder(nullptr);
    }
    std::vector<std::string> boxes;
};

} // namespace

TEST_F(ImageEditor, ChoosingNothingReadableOrUnreadable) {
    ShaderImage image;
    image.setSource("/pictures/old.png");
    struct Case {
        std::string choice;
        bool result;
        const char* path;
        int handedOn;
        size_t boxes;
    } cases[] = {
        {"", true, "/pictures/old.png", 0, 0},
        {"/pictures/new.png", true, "/pictures/new.png", 1, 0},
        {"/pictures/notes.txt", false, "/pictures/new.png", 1, 1},
        {"/movies/clip.mov", true, "/movies/clip.mov", 2, 1},
    };
    // The rows build on each other and must keep their order: the refused notes.txt leaves new.png
    // from the row before, and the counts are running totals.
    for (const Case& c : cases) {
        answer = c.choice;
        EXPECT_EQ(image.openEditor(nullptr, 3, 0), c.result) << c.choice;
        EXPECT_STREQ(image.imagePath().text(), c.path) << c.choice;
        EXPECT_EQ(handedOn, c.handedOn) << c.choice;
        EXPECT_EQ(boxes.size(), c.boxes) << c.choice;
    }
    EXPECT_EQ(labels[0], "Image Selected: ");
    EXPECT_NE(boxes[0].find("Unable to open this image."), std::string::npos);
}

TEST_F(ImageEditor, WithoutAChooserTheEditorIsCancelled) {
    setImageEditorServices({});
    ShaderImage image;
    EXPECT_FALSE(image.openEditor(nullptr, 3, 0));
}
