// The Object List's layout: the preview height a drag or a workspace asks for is kept within the panel, and the
// parts stand below one another from the shelf to the rows.
#include "panels/objectlist/ObjectListLayout.h"

#include <gtest/gtest.h>

namespace {

namespace layout = object_list_layout;

TEST(ObjectListLayout, ThePreviewHeightStaysWithinWhatThePanelLeaves) {
    struct Case {
        int asked, clientHeight, shown;
    };
    const Case cases[] = {
        {185, 600, 185},  // room enough
        {5, 600, 20},     // never below 20
        {5000, 600, 479}, // at most the client height less 121
        {185, 130, 9},    // a panel shorter than 141: the upper limit wins
        {185, 50, 0},     // shorter than the rest needs: no preview rather than a negative one
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.asked << " in " << each.clientHeight);
        EXPECT_EQ(layout::clampPreviewHeight(each.asked, each.clientHeight), each.shown);
    }
}

TEST(ObjectListLayout, ThePartsStandBelowThePreviewAtTheRightEnd) {
    const layout::Parts parts = layout::layoutParts(400, 600, 185);
    EXPECT_EQ(parts.preview, ovRect(0, 41, 400, 226));
    EXPECT_EQ(parts.splitter, ovRect(0, 226, 400, 232));
    EXPECT_EQ(parts.caption, ovRect(182, 236, 235, 256));
    EXPECT_EQ(parts.buttons[0], ovRect(235, 236, 255, 256));
    EXPECT_EQ(parts.buttons[7], ovRect(375, 236, 395, 256));
    EXPECT_EQ(parts.line, ovRect(0, 260, 400, 261));
    EXPECT_EQ(parts.list, ovRect(0, 261, 400, 600));
    EXPECT_TRUE(layout::onSplitter(226, 185));
    EXPECT_TRUE(layout::onSplitter(232, 185));
    EXPECT_FALSE(layout::onSplitter(225, 185));
    EXPECT_FALSE(layout::onSplitter(233, 185));
}

} // namespace
