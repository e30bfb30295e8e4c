// The picture chooser, frame and slider: choosing, clearing, refusing and taking dropped images, the narrow
// pictures, the rings of a frame and a slider's thumb.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "ControlOwner.h"
#include "ToolkitTestWindows.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureChooser.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovPictureSlider.h"
#include "toolkit/ovRealtimeSliders.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;
using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// Ends in a slash, so a file name can be appended as it is.
const std::string kPictures = std::string(KINEMORA_TEST_DATA) + "/pictures/";

// Answers the Open dialog with `answer` (empty: Escape) and every message box with Enter, recording the boxes.
struct Chooser : ::testing::Test {
    // The responder runs while a modal dialog is waiting, so each click in a test returns with the
    // dialog already answered. It tells the two kinds apart by the file list, a control that a
    // message box does not have.
    void SetUp() override {
        kw::setDialogResponder([this](HWND dialog) {
            if (GetDlgItem(dialog, kFileDialogList) != nullptr) {
                char title[128] = {};
                GetWindowTextA(dialog, title, sizeof title);
                titles.push_back(title);
                prompts.push_back(toolkittest::dialogText(dialog, ovFileSpec::kPromptText));
                if (answer.empty()) {
                    // Leaves before the name field is touched, so a cancelled dialog never
                    // receives a path.
                    kw::injectKeyStroke(VK_ESCAPE);
                    return;
                }
                SetDlgItemTextA(dialog, kFileDialogNameField, answer.c_str());
                // Acts as a press of the OK button. The name has to be in its field first, as the
                // dialog handles this message before SendMessage returns.
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            } else {
                boxes.push_back(toolkittest::dialogText(dialog, -1));
                kw::injectKeyStroke(VK_RETURN);
            }
        });
    }
    // The responder captured this fixture, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { kw::setDialogResponder(nullptr); }

    // One full click at a point inside the chooser, with Shift in the same state for the press and
    // the release.
    void click(ovControl& control, bool shift = false) {
        ovEvent at = mouseAt(5, 5);
        at.shift = shift;
        control.onMouseDown(at);
        control.onMouseUp(at);
    }

    // The order of these members matters: the chooser is given the owner's address, so the owner
    // must be built before it and destroyed after it.
    ControlOwner owner;
    ovPictureChooser chooser{ovRect(10, 10, 70, 54), &owner, 4, "Image or Movie Selected: "};
    std::string answer;
    std::vector<std::string> titles, prompts, boxes;
};

} // namespace

TEST_F(Chooser, TakesPngAndJpegFixturesAndRefusesATextFile) {
    // The file has a .png ending but holds plain text, so the refusal must come from its contents.
    // The process id keeps parallel runs from sharing the name.
    const std::string text = (fs::temp_directory_path() / ("chooser-" + std::to_string(getpid()) + ".png")).string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // chooser opens the file.
    std::ofstream(text) << "not a picture at all\n";
    struct Case {
        std::string file;
        bool taken;
    } cases[] = {{kPictures + "rgb.png", true}, {kPictures + "photo.jpg", true}, {text, false}};
    // The bad file comes last on purpose: the path is photo.jpg by then, so the null path below
    // shows that a refusal drops the earlier choice. The owner is told once in all three cases,
    // the refused one included.
    for (const Case& c : cases) {
        owner.heard.clear();
        boxes.clear();
        answer = c.file;
        click(chooser);
        EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{ovPictureChooser::kChangedCommand, 4}})) << c.file;
        if (c.taken) {
            // Must stop the test here, because the next line compares the pointer with a
            // std::string, which needs a real string.
            ASSERT_NE(chooser.path(), nullptr) << c.file;
            EXPECT_EQ(chooser.path(), c.file);
            EXPECT_TRUE(boxes.empty());
            // The thumbnail is as wide as the chooser, 70 - 10 = 60.
            EXPECT_EQ(chooser.picture()->width(), 60);
            EXPECT_TRUE(chooser.picture()->isSection()); // made from the file, not the placeholder
        } else {
            EXPECT_EQ(chooser.path(), nullptr);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find("Unable to open this image."), std::string::npos);
        }
    }
    EXPECT_EQ(titles[0], "Select An Image");
    // Titles and prompts are not cleared between cases, so entry 1 belongs to the second dialog.
    // It names the file chosen in the first, without its folder.
    EXPECT_EQ(prompts[1], "Image or Movie Selected: rgb.png");
    fs::remove(text);
}

TEST_F(Chooser, CancelKeepsThePathAndShiftClickClearsItButNotTheThumbnail) {
    chooser.setImage((kPictures + "rgb.png").c_str(), nullptr);
    const ovPicture* before = chooser.picture();
    answer.clear();
    click(chooser);
    ASSERT_NE(chooser.path(), nullptr);
    // The single notification comes from the cancelled click; setImage sends none, as the
    // read-only test below also shows.
    EXPECT_EQ(owner.heard.size(), 1u);
    click(chooser, true);
    EXPECT_EQ(chooser.path(), nullptr);
    // The address is compared, so the very same thumbnail must still be there after the path is
    // cleared.
    EXPECT_EQ(chooser.picture(), before);
    EXPECT_EQ(titles.size(), 1u); // Shift+click opens no dialog
    EXPECT_EQ(owner.heard.size(), 2u);
}

TEST_F(Chooser, AReadOnlyChooserIgnoresClicksButTakesDrops) {
    ovPictureChooser source(ovRect(100, 10, 160, 54), &owner, 5, "");
    source.setImage((kPictures + "rgb.png").c_str(), nullptr);
    chooser.setReadOnly(true);
    // An answer is ready in case a dialog does open; it would then leave a title behind and fail
    // the next check.
    answer = kPictures + "photo.jpg";
    click(chooser);
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(owner.heard.empty());
    ovEvent at = mouseAt(5, 5);
    chooser.drop(&source, at);
    ASSERT_NE(chooser.path(), nullptr);
    EXPECT_STREQ(chooser.path(), source.path());
    // The command carries the id of the chooser that took the drop, 4, not that of the source, 5.
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{ovPictureChooser::kChangedCommand, 4}}));
}

TEST_F(Chooser, NarrowChoosersUseTheNarrowPictures) {
    // The limit lies between 34 and 35 pixels: up to 34 the narrow pair 28103 and 360 is used,
    // from 35 the normal pair 28100 and 358.
    struct Case {
        int width, placeholder, hostLayer;
    } cases[] = {{34, 28103, 360}, {30, 28103, 360}, {35, 28100, 358}};
    for (const Case& c : cases) {
        ovPictureChooser narrow(ovRect(0, 60, c.width, 82), &owner, 6, "");
        EXPECT_EQ(narrow.picture()->resourceId(), c.placeholder) << c.width;
        narrow.setImage("|Layer 3", nullptr);
        EXPECT_EQ(narrow.picture()->resourceId(), c.hostLayer) << c.width;
        // Unlike a Shift+click, which keeps the old thumbnail, setting a null image brings the
        // placeholder back.
        narrow.setImage(nullptr, nullptr);
        EXPECT_EQ(narrow.picture()->resourceId(), c.placeholder) << c.width;
    }
}

TEST(PictureFrame, RingsAreTheWidthOrTwoMoreInRedWhenSelected) {
    ControlOwner owner;
    ovPictureFrame frame(ovRect(0, 0, 40, 30), &owner, 3);
    ovPicture white(40, 30, 24);
    const float rgb[3] = {1, 1, 1};
    // White differs from both ring colours, so the first pixel inside the rings can be told from a
    // ring.
    white.fill(rgb);
    frame.setPicture(&white);
    struct Case {
        bool selected;
        std::uint32_t ring;
        int rings;
    } cases[] = {{false, 0x000000, 1}, {true, 0xD21B18, 3}};
    for (const Case& c : cases) {
        frame.setSelected(c.selected, false);
        const kw::Capture shot = toolkittest::painted(frame);
        // Row 15 is halfway down the frame, so walking right from column 0 crosses the left side
        // alone. The mask drops the top byte, which is not part of the colour.
        for (int i = 0; i < c.rings; ++i) EXPECT_EQ(shot.at(i, 15) & 0xFFFFFF, c.ring) << c.selected << i;
        // The next pixel inwards must differ, which fixes the thickness at exactly 1 or 3 and not
        // merely at least that much.
        EXPECT_NE(shot.at(c.rings, 15) & 0xFFFFFF, c.ring) << c.selected;
    }
    owner.heard.clear();
    ovEvent at = mouseAt(5, 5);
    frame.onMouseUp(at);
    EXPECT_EQ(owner.values(), (std::vector<int>{1, 2}));
    frame.setSelectable(false);
    // Once the frame is not selectable, a request to deselect it is ignored as well, so it stays
    // as the loop left it.
    frame.setSelected(false, true);
    EXPECT_TRUE(frame.isSelected());
}

TEST(PictureSlider, ThumbJumpsBesideItWaitsOnItAndPinsAtTheEnds) {
    ControlOwner owner;
    ovPictureSlider slider(ovRect(0, 0, 111, 20), &owner, 1, 0, 100, 50, false);
    EXPECT_EQ(slider.thumbX(), 55); // 50 of 100 across a track of 100 pixels from 5
    // The value is the pointer's x less 5. A press at 57 takes the thumb, which stands at 55, two
    // pixels off its middle; the move to 67 then puts the thumb at 65, which is 60.
    struct Case {
        int press, move;
        double afterPress, afterMove;
    } cases[] = {
        {20, 20, 15, 15},   // beside the thumb: jumps at once
        {57, 57, 50, 50},   // on the thumb: stays until the pointer moves
        {57, 67, 50, 60},   // then keeps the grab offset
        {55, 900, 50, 100}, // pinned at the maximum
        {55, -900, 50, 0},  // and at the minimum
    };
    for (const Case& c : cases) {
        // Puts the thumb back at 55, the place the press positions in the table are chosen around.
        slider.setValue(50);
        ovEvent press = mouseAt(c.press, 10), move = mouseAt(c.move, 10);
        slider.onMouseDown(press);
        EXPECT_DOUBLE_EQ(slider.value(), c.afterPress) << c.press;
        slider.onMouseMove(move);
        EXPECT_DOUBLE_EQ(slider.value(), c.afterMove) << c.move;
        slider.onMouseUp(move);
    }
    slider.setValue(20);
    // Raising the minimum lifts the value from 20 to 30 but leaves the default of 50, which is
    // still in range. Lowering the maximum to 40 afterwards pulls the default down too.
    slider.setMinimum(30);
    EXPECT_DOUBLE_EQ(slider.value(), 30);
    EXPECT_DOUBLE_EQ(slider.defaultValue(), 50);
    slider.setMaximum(40);
    EXPECT_DOUBLE_EQ(slider.defaultValue(), 40);
}

TEST(PictureSlider, ADragTellsTheOwnerLiveOrOnceAtTheEnd) {
    ControlOwner owner;
    ovPictureSlider slider(ovRect(0, 0, 111, 20), &owner, 1, 0, 100, 50, false);
    for (bool live : {true, false}) {
        setRealtimeSliders(live);
        owner.heard.clear();
        ovEvent press = mouseAt(20, 10), move = mouseAt(30, 10), end = mouseAt(40, 10);
        slider.onMouseDown(press);
        slider.onMouseMove(move);
        slider.onMouseMove(end);
        slider.onMouseUp(end);
        // Both modes start with -12345. Live, three notifications follow it for the whole drag;
        // otherwise there is a single one.
        const std::vector<int> expected = live ? std::vector<int>{-12345, 0, 0, 0} : std::vector<int>{-12345, 0};
        EXPECT_EQ(owner.values(), expected) << live;
    }
    // The setting is shared by the whole program, so it must be put back for the tests that run
    // after this one.
    setRealtimeSliders(true);
}
