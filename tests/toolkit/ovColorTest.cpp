// Tests of ovColor: value only hsv reads as white; primaries read as hsv; full turn hue is red.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/ovColor.h"
#include "toolkit/ovPalette.h"

TEST(ovColor, ValueOnlyHSVReadsAsWhite) {
    const ovColor c(0, 0, 65535, ovColor::kHSV);
    EXPECT_EQ(c.red(), 65535);
    EXPECT_EQ(c.green(), 65535);
    EXPECT_EQ(c.blue(), 65535);
    EXPECT_TRUE(c.rgbValid());
    EXPECT_TRUE(c.hsvValid());
    EXPECT_EQ(c.model(), ovColor::kHSV);
}

TEST(ovColor, PrimariesReadAsHSV) {
    const ovColor red(65535, 0, 0);
    EXPECT_EQ(red.hue(), 0);
    EXPECT_EQ(red.saturation(), 65535);
    EXPECT_EQ(red.value(), 65535);
    EXPECT_EQ(ovColor(0, 65535, 0).hue(), 21845);
}

TEST(ovColor, FullTurnHueIsRed) {
    const ovColor c(65535, 65535, 65535, ovColor::kHSV);
    EXPECT_EQ(c.red(), 65535);
    EXPECT_EQ(c.green(), 0);
    EXPECT_EQ(c.blue(), 0);
}

TEST(ovColor, ConversionsMatchColorsys) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/math/hsv_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        int in1, in2, in3, out1, out2, out3;
        fields >> kind >> in1 >> in2 >> in3 >> out1 >> out2 >> out3;
        ++rows;
        if (kind == "rgb") {
            const ovColor c(in1, in2, in3, ovColor::kRGB);
            // colorsys finds the hue by another formula; the results may round one unit apart.
            EXPECT_NEAR(c.hue(), out1, 1) << line;
            EXPECT_NEAR(c.saturation(), out2, 1) << line;
            EXPECT_NEAR(c.value(), out3, 1) << line;
        } else {
            const ovColor c(in1, in2, in3, ovColor::kHSV);
            EXPECT_NEAR(c.red(), out1, 1) << line;
            EXPECT_NEAR(c.green(), out2, 1) << line;
            EXPECT_NEAR(c.blue(), out3, 1) << line;
        }
    }
    EXPECT_GT(rows, 400);
}

TEST(ovColor, EqualsComparesStoredFieldsOfOwnModel) {
    ovColor hsv;
    hsv.setHSV(100, 200, 300);
    ovColor rgb(1, 2, 3);
    // The RGB colour holds no HSV yet: its stored HSV fields are zero.
    EXPECT_FALSE(hsv.equals(rgb));
    ovColor sameStored;
    sameStored.setRGB(9, 9, 9);
    sameStored.setHSV(100, 200, 300);
    EXPECT_TRUE(hsv.equals(sameStored));
    EXPECT_TRUE(rgb.equals(ovColor(1, 2, 3)));
    EXPECT_TRUE(rgb.notEquals(ovColor(1, 2, 4)));
    // Reading a colour converts it lazily but does not change what it is.
    const ovColor copy = hsv;
    (void)hsv.red();
    EXPECT_TRUE(hsv.equals(copy));
    EXPECT_FALSE(ovColor(1, 2, 3, 7).equals(ovColor(1, 2, 3, 7))); // unknown model
}

TEST(ovColor, PresetsAndOutOfRangeIndex) {
    const ovColor window(1);
    EXPECT_EQ(window.red(), 0x8C8C);
    const ovColor lilac(14);
    EXPECT_EQ(lilac.blue(), 0xFE00);
    EXPECT_EQ(ovColor(29).green(), 0x6D00);
    ovColor c(1, 2, 3);
    c.setHSV(4, 5, 6);
    c.setPreset(30);
    EXPECT_EQ(c.model(), ovColor::kRGB);
    EXPECT_EQ(c.storedRed(), 1); // components kept
    c.setPreset(-1);
    EXPECT_EQ(c.storedBlue(), 3);
}

TEST(ovPalette, ColorsAndBounds) {
    EXPECT_EQ(ovPaletteColor(0), 0xFFFFFFu);
    EXPECT_EQ(ovPaletteColor(16), 0xFFCCCCu); // (204, 204, 255), red in the lowest byte
    EXPECT_EQ(ovPaletteColor(19), 0x993333u);
    EXPECT_EQ(ovPaletteColor(20), 0u);
    EXPECT_EQ(ovPaletteColor(-1), 0u);
    EXPECT_EQ(ovPaletteColor(256 + 2), ovPaletteColor(2)); // taken as a signed byte
}
