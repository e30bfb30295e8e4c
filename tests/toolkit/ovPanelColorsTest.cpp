// Tests of ovPanelColors: packed timeline rows; byte repeated channels and palette greys.
#include <gtest/gtest.h>

#include "toolkit/ovPanelColors.h"

TEST(ovPanelColors, PackedTimelineRows) {
    const uint32_t* rows = timelineRowColors();
    EXPECT_EQ(rows[0], 0x607191u);
    EXPECT_EQ(rows[8], 0xD5DCECu); // 0xD5 in bits 16-23, 0xDC in 8-15, 0xEC in 0-7
    EXPECT_EQ(rows[12], 0xD5DCECu);
    EXPECT_EQ(rows[17], 0x7E6C83u);
    for (int i = 0; i < kTimelineRowColorCount; ++i) EXPECT_EQ(rows[i] >> 24, 0u);
}

TEST(ovPanelColors, ByteRepeatedChannelsAndPaletteGreys) {
    EXPECT_EQ(ovColorFromRGB24(0xAA1234).red(), 0xAAAA);
    EXPECT_EQ(ovColorFromRGB24(0xAA1234).blue(), 0x3434);
    EXPECT_EQ(animationControlColors()[0].red(), 238 * 257);    // palette grey 1
    EXPECT_EQ(animationTimelineColors()[0].green(), 119 * 257); // palette grey 8
    EXPECT_EQ(animationTimelineColors()[1].red(), 0xDBDB);
    EXPECT_EQ(twirlDownPaneColor().blue(), 0x6666);
    EXPECT_EQ(captionedEditFieldRect().area(), 0);
    EXPECT_EQ(packColor24(animationControlAccentColors()[5]), 0xA991B1u);
}
