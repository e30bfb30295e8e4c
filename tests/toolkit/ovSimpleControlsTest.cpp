// Buttons, captions, dividers, fills and empty controls: their looks, pixel by pixel, and their
// notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEmpty.h"
#include "toolkit/ovFill.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;
using toolkittest::painted;

namespace {

// Copies one level into all three colour bytes, so grey(155) is 0x9B9B9B. The level has to stay
// within 0 to 255, since a larger one would carry into the next byte.
std::uint32_t grey(int level) {
    return static_cast<std::uint32_t>(level) * 0x010101u;
}

// How many pixels of a capture have the colour.
int countOf(const kinemora::win::Capture& shot, std::uint32_t color) {
    int n = 0;
    // The comparison yields 0 or 1, so only exact matches count; the blended pixels at the edge of
    // antialiased text are left out.
    for (std::uint32_t p : shot.pixels) n += p == color;
    return n;
}

} // namespace

TEST(Button, RaisedSunkenAndFlatBevelsInTheirColours) {
    ControlOwner owner;
    // Colour channels have 16 bits here while captures have 8. The raised face expected below is
    // 40000 / 257 cut to 155, and the pressed one is 30000 / 257 cut to 116.
    const ovColor own(40000, 40000, 40000);
    ovButton coloured(ovRect(10, 10, 70, 30), &owner, "", 1, false, &own);
    ovButton plain(ovRect(10, 40, 70, 60), &owner, "", 2, false, nullptr);
    // Both buttons are 60 by 20, so (0, 0) and (59, 19) are opposite corners of the outline, and
    // the points one pixel further in lie on the bevel. A flat button has no bevel: its upper-left
    // and lower-right samples equal its face.
    struct Case {
        ovButton* button;
        const char* state;
        std::uint32_t face, outline, upperLeft, lowerRight;
    } cases[] = {
        {&coloured, "raised", grey(155), grey(64), grey(255), grey(119)},
        {&coloured, "sunken", grey(116), grey(64), grey(85), grey(136)},
        {&plain, "raised", grey(180), grey(64), grey(255), grey(119)},
        {&plain, "sunken", grey(102), grey(64), grey(85), grey(136)},
        {&plain, "flat", grey(180), grey(136), grey(180), grey(180)},
    };
    for (const Case& c : cases) {
        ovButton& b = *c.button;
        // The same two buttons serve several cases, so each case starts by enabling its button and
        // puts it into the wanted state from there.
        b.enable();
        const std::string state = c.state;
        if (state == "sunken") {
            // The button is painted while it is still held down; the sunken look belongs to the
            // press and would be gone after a release.
            ovEvent down = mouseAt(5, 5);
            b.onMouseDown(down);
        }
        if (state == "flat") b.disable();
        const auto shot = painted(b);
        EXPECT_EQ(shot.at(30, 10), c.face) << state;
        EXPECT_EQ(shot.at(0, 0), c.outline) << state;
        EXPECT_EQ(shot.at(59, 19), c.outline) << state;
        EXPECT_EQ(shot.at(1, 10), c.upperLeft) << state;
        EXPECT_EQ(shot.at(30, 1), c.upperLeft) << state;
        EXPECT_EQ(shot.at(30, 18), c.lowerRight) << state;
        EXPECT_EQ(shot.at(58, 10), c.lowerRight) << state;
        // The pointer leaves before the button is let go, so the press ends without a
        // notification. The check after the loop that the owner heard nothing depends on this; a
        // release at (5, 5) would count as a click.
        ovEvent away = mouseAt(-100, -100);
        b.onMouseMove(away);
        b.onMouseUp(away);
    }
    // ASSERT rather than EXPECT, because the next line dereferences the pointer. The pressed
    // colour is three quarters of the button's own: 40000 gives 30000.
    ASSERT_NE(coloured.pressedColor(), nullptr);
    EXPECT_EQ(coloured.pressedColor()->red(), 30000);
    EXPECT_TRUE(owner.heard.empty());
}

TEST(Button, ADisabledLabelIsGreyAndAnEnabledOneBlack) {
    ControlOwner owner;
    ovButton button(ovRect(0, 0, 80, 24), &owner, "WWWW", 1, false, nullptr);
    // Four wide letters leave enough solid pixels to pass the threshold of 10. The count also
    // shows that pure black comes from the label, as the face, outline and bevel are greys.
    EXPECT_GT(countOf(painted(button), grey(0)), 10);
    button.disable();
    const auto shot = painted(button);
    EXPECT_EQ(countOf(shot, grey(0)), 0);
    EXPECT_GT(countOf(shot, grey(153)), 10);
    // A press and release at one point inside would notify the owner if the button were enabled.
    ovEvent at = mouseAt(5, 5);
    button.onMouseDown(at);
    button.onMouseUp(at);
    EXPECT_TRUE(owner.heard.empty());
}

TEST(Button, ADoubleClickIsOneMoreReleaseAndTheLabelIsCutAt255) {
    ControlOwner owner;
    ovButton button(ovRect(0, 0, 80, 24), &owner, "Go", 4, false, nullptr);
    ovEvent at = mouseAt(5, 5);
    button.onMouseDown(at);
    button.onMouseUp(at);
    button.onDoubleClick(at);
    // Press, release and double click together leave a single 0. No second release follows the
    // double click here.
    EXPECT_EQ(owner.values(), std::vector<int>{0});
    // The label is longer than the limit by 45 characters; the button keeps the first 255 and
    // drops the rest without failing.
    const std::string longLabel(300, 'a');
    button.setText(longLabel.c_str());
    EXPECT_EQ(std::string(button.text()).size(), 255u);
}

TEST(Divider, LinesOfTwoAndThreePixelsAndDarkerFromTheNextColour) {
    ControlOwner owner;
    // 26214 / 257 is 102, the grey of the first line. The second line is lighter, at 153.
    const ovColor base(26214, 26214, 26214);
    ovDivider two(ovRect(0, 0, 50, 2), &owner, base, false);
    ovDivider three(ovRect(0, 10, 50, 13), &owner, base, false);
    ovDivider upright(ovRect(0, 20, 4, 60), &owner, base, false);
    ovDivider darker(ovRect(0, 70, 50, 72), &owner, base, true);
    // The expected columns also fix how a thickness is shared out: the first line takes half,
    // rounded down, and the second takes the remainder. So 2 splits into 1 and 1, 3 into 1 and 2,
    // and 4 into 2 and 2.
    struct Case {
        ovDivider* divider;
        std::vector<std::uint32_t> column; // down the middle, or across for the upright one
    } cases[] = {
        {&two, {grey(102), grey(153)}},
        {&three, {grey(102), grey(153), grey(153)}},
        {&upright, {grey(102), grey(102), grey(153), grey(153)}},
        {&darker, {grey(102), grey(153)}},
    };
    for (const Case& c : cases) {
        const auto shot = painted(*c.divider);
        std::vector<std::uint32_t> seen;
        // The upright divider is 4 wide and 40 high, so its two lines lie side by side and have to
        // be sampled across a row; the others are sampled down a column.
        if (c.divider == &upright)
            for (int x = 0; x < shot.width; ++x) seen.push_back(shot.at(x, 10));
        else
            for (int y = 0; y < shot.height; ++y) seen.push_back(shot.at(25, y));
        EXPECT_EQ(seen, c.column);
    }
    // The flag given at construction has no effect on the first colour, which is why the table
    // above still expects 153 for this divider. From the next setColor on, the second line is two
    // thirds of the base: 26214 becomes 17476, shown as 68.
    darker.setColor(base);
    EXPECT_EQ(darker.secondColor()->red(), 17476);
    EXPECT_EQ(painted(darker).at(25, 1), grey(68));
    EXPECT_STREQ(darker.className(), "ovDivider");
}

TEST(Fill, SolidOrFrameOnly) {
    ControlOwner owner;
    const ovColor red(65535, 0, 0);
    ovFill solid(ovRect(0, 0, 20, 20), &owner, red, false);
    ovFill frame(ovRect(30, 0, 50, 20), &owner, red, true);
    // The frame leaves its inside to the owner's background, so this colour has to be set before
    // painting. It shows as 195, which is 50000 / 256 cut down; dividing by 257, as fits the
    // button faces, would give 194.
    owner.setBackgroundColor(ovColor(50000, 50000, 50000), true);
    EXPECT_EQ(painted(solid).at(10, 10), 0xFF0000u);
    const auto outlined = painted(frame);
    EXPECT_EQ(outlined.at(0, 10), 0xFF0000u);
    EXPECT_EQ(outlined.at(10, 10), grey(195));
    ovEvent at = mouseAt(5, 5);
    solid.onMouseDown(at);
    solid.onMouseUp(at);
    EXPECT_TRUE(owner.heard.empty());
}

TEST(Caption, ColouredBoxesCentringAndOffsets) {
    ControlOwner owner;
    const ovColor blue(0, 0, 65535);
    ovCaption centred(ovRect(0, 0, 100, 40), &owner, "I", 0, ovCaption::kCentred);
    // The last two arguments, 10 and 5, are the offsets from the left and top edges where the ink
    // is expected below.
    ovCaption topLeft(ovRect(0, 50, 100, 90), &owner, "I", 0, ovCaption::kLeftTop, nullptr, false, 10, 5);
    // The top-left corner of the text's ink (antialiased: any pixel much darker than the ground).
    auto firstDark = [](const kinemora::win::Capture& shot) {
        // Starting from the capture's size means that a caption with no dark pixel returns a
        // corner outside it, which fails the checks below. Left and top are minimised separately,
        // so they may come from different pixels.
        int left = shot.width, top = shot.height;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if ((shot.at(x, y) & 0xFF) < 90) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        return std::make_pair(left, top);
    };
    const auto middle = firstDark(painted(centred));
    // The tolerances leave room for the width and height of the glyph itself, which depend on the
    // font.
    EXPECT_NEAR(middle.first, 50, 4);
    EXPECT_NEAR(middle.second, 16, 6);
    const auto corner = firstDark(painted(topLeft));
    EXPECT_NEAR(corner.first, 10, 2);
    EXPECT_NEAR(corner.second, 5, 3);

    EXPECT_FALSE(topLeft.isColoured());
    // Giving the caption a background is enough to make it a coloured box. The pixel sampled
    // afterwards, (90, 35), is far from the letter near (10, 5), so it shows the background alone.
    topLeft.setCaptionBackground(blue);
    EXPECT_TRUE(topLeft.isColoured());
    EXPECT_EQ(painted(topLeft).at(90, 35), 0x0000FFu);
    // A choice of 7 leaves the font kind at 0. Choice and kind are separate numberings: choice 2
    // selects kind 3.
    topLeft.setFontChoice(7);
    EXPECT_EQ(topLeft.fontKind(), 0);
    topLeft.setFontChoice(2);
    EXPECT_EQ(topLeft.fontKind(), 3);
    ovEvent at = mouseAt(5, 5);
    topLeft.onMouseDown(at);
    topLeft.onMouseUp(at);
    EXPECT_EQ(topLeft.id(), -1);
    EXPECT_TRUE(owner.heard.empty());
}

TEST(Empty, PassesItsMouseToItsParentAndNotifiesEachRelease) {
    // Records the x of each press that reaches it and returns false; releases and notifications
    // still go through ControlOwner.
    struct Parent : ControlOwner {
        bool onMouseDown(ovEvent& event) override {
            downs.push_back(event.position.x());
            return false;
        }
        std::vector<int> downs;
    } owner;
    ovEmpty empty(ovRect(20, 30, 60, 50), &owner);
    ovEvent at = mouseAt(5, 5);
    empty.onMouseDown(at);
    empty.onMouseUp(at);
    // The press reaches the parent in the parent's own coordinates: 5 inside the control plus its
    // left edge at 20 is 25.
    EXPECT_EQ(owner.downs, std::vector<int>{25});
    // The release is heard as a pair of id and value. The control was constructed without an id
    // and reports -1.
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{-1, 0}}));
    EXPECT_STREQ(empty.title(), "empty");
}
