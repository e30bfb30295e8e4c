// Material intervals along bevel cross-sections: the reader's insertion, the editor's boundary operations and
// the scene text.
#include "foundation/LastErrorText.h"
#include "ProfileTestSupport.h"
#include "extrude/ProfileProperty.h"

#include <gtest/gtest.h>

using namespace profiletest;

namespace {

using Intervals = ProfileProperty::ShapeIntervals;

// Checks how a profile property cuts each shape's range from 0 to 1 into material intervals. Body
// text goes through the reader, or an entry is edited directly, and the result is compared as the
// short text built here or as the written block. An entry starts as one whole interval, and
// splits, moves and merges must keep the intervals joined without gaps. Written text must read
// back to the same text.
std::string describe(const Intervals& entry) {
    std::string out;
    char text[64];
    for (const MtlInterval& i : entry.intervals) {
        std::snprintf(text, sizeof text, "[%g %g %d]", i.start, i.end, i.material);
        out += text;
    }
    return out;
}

TEST(ProfileProperty, LinesRebuildThePartition) {
    ProfileProperty property;
    // The first line cuts the whole interval at 0.5 and gives the left part material 2. The second
    // then finds an interval starting at 0.5 and sets its material to 3.
    EXPECT_EQ(readBody(&property, "mtlInterval 0 0 0.5 2\nmtlInterval 0 0.5 1 3\nend perimProperties\n"), 0);
    ASSERT_EQ(property.entryCount(), 1);
    EXPECT_EQ(describe(property.entryAt(0)), "[0 0.5 2][0.5 1 3]");
    EXPECT_EQ(blockText(&property),
              " begin ProfileProperty\n  mtlInterval 0 0.000000 0.500000 2\n  mtlInterval 0 0.500000 1.000000 3\n"
              " end ProfileProperty\n");
    ProfileProperty again;
    std::string body = blockText(&property);
    // The reader wants the body without its begin line, so the text up to the first line break is
    // cut off. The end line has to stay, as it stops the read.
    body = body.substr(body.find('\n') + 1);
    EXPECT_EQ(readBody(&again, body), 0);
    EXPECT_EQ(blockText(&again), blockText(&property));
}

TEST(ProfileProperty, BadLinesFailAndUnmatchedLinesChangeNothing) {
    // The lines break one rule each: start after end, end above 1, start below 0, material
    // missing.
    for (const char* line : {"mtlInterval 0 0.6 0.4 1\n", "mtlInterval 0 0 1.2 1\n", "mtlInterval 0 -0.1 0.5 1\n",
                             "mtlInterval 0 0.2 0.3\n"}) {
        ProfileProperty property;
        EXPECT_NE(readBody(&property, std::string(line) + "end x\n"), 0) << line;
    }
    // An interval with an unreadable number is left out and reported; the read goes on.
    for (const char* line : {"mtlInterval 0 0.2 x 1\n", "mtlInterval 0 0.2 nan 1\n"}) {
        ProfileProperty property;
        EXPECT_EQ(readBody(&property, std::string(line) + "end holeProperties\n"), 0) << line;
        // The entry is not even created, whereas a readable line that matches nothing leaves a
        // default entry behind, as shape 3 shows below.
        EXPECT_EQ(property.findEntry(0), nullptr) << line;
        EXPECT_EQ(std::string(lastErrorText()).find("Warning: 1 unreadable value"), 0u) << line;
    }
    ProfileProperty property;
    EXPECT_EQ(readBody(&property, "mtlInterval 3 0.3 0.6 1\nend holeProperties\n"), 0);
    ASSERT_NE(property.findEntry(3), nullptr);
    // No interval starts at 0.3, so there is nothing to cut and the new entry keeps its whole
    // interval.
    EXPECT_EQ(describe(*property.findEntry(3)), "[0 1 0]");
}

// A line from the start reaching past the first interval once turned that interval inside out ([1 0.5]), and
// the scene written then did not read back.
TEST(ProfileProperty, ALineFromTheStartPastTheFirstIntervalChangesNothing) {
    ProfileProperty property;
    EXPECT_EQ(readBody(&property, "mtlInterval 0 0 0.5 2\nmtlInterval 0 0 1 3\nend perimProperties\n"), 0);
    // The second line starts at 0 but ends at 1, beyond the boundary at 0.5. It is passed over
    // without an error, and material 3 appears nowhere.
    EXPECT_EQ(describe(property.entryAt(0)), "[0 0.5 2][0.5 1 0]");
    ProfileProperty again;
    std::string body = blockText(&property);
    body = body.substr(body.find('\n') + 1);
    EXPECT_EQ(readBody(&again, body), 0);
    EXPECT_EQ(blockText(&again), blockText(&property));
}

TEST(ProfileProperty, BoundaryEditing) {
    Intervals entry;
    ASSERT_EQ(entry.splitAt(0.5), 0);
    entry.moveBoundary(0, 0.7, -1);
    EXPECT_EQ(describe(entry), "[0 0.7 0][0.7 1 0]");
    double x = 0.999;
    // 0.999 lies too close to the end at 1. A refusal also writes the boundary's present place,
    // 0.7, back into x.
    EXPECT_FALSE(entry.canPlaceBoundary(0, x));
    EXPECT_DOUBLE_EQ(x, 0.7);
    x = 0.5;
    EXPECT_TRUE(entry.canPlaceBoundary(0, x));
    EXPECT_EQ(entry.findBoundary(0.7), 0);
    // The ends 0 and 1 are not boundaries, so there is no index for them. Splitting at an existing
    // boundary is refused, as it would make an empty interval.
    EXPECT_EQ(entry.findBoundary(1.0), -1);
    EXPECT_EQ(entry.splitAt(0.7), -1);

    entry.intervals[1].material = 4;
    // With different materials, 0 and 4, this merge is refused and changes nothing. The next one
    // succeeds and keeps the right interval's material; after it no boundary is left to merge.
    EXPECT_EQ(entry.mergeAt(0, -1), -1);
    EXPECT_EQ(entry.mergeAt(0, 0), 0);
    EXPECT_EQ(describe(entry), "[0 1 4]");
    EXPECT_EQ(entry.mergeAt(0, 0), -1);
}

TEST(ProfileProperty, EqualityIgnoresMaterials) {
    ProfileProperty a, b;
    a.resetToDefault();
    b.resetToDefault();
    a.findEntry(0)->splitAt(0.25);
    // 0.25 and 0.2505 count as the same boundary, so the comparison has a tolerance. Another split
    // then makes the interval counts differ, 3 against 2.
    b.findEntry(0)->splitAt(0.2505);
    b.findEntry(0)->intervals[0].material = 9;
    EXPECT_TRUE(a.equals(b));
    b.findEntry(0)->splitAt(0.5);
    EXPECT_FALSE(a.equals(b));
    // Shape 0 already has an entry, and a second one is refused.
    EXPECT_EQ(a.addEntry(0), -1);
    EXPECT_EQ(a.addEntry(1), 0);
    EXPECT_FALSE(a.equals(b));
}

TEST(ProfileProperty, AResetLeavesOneWholeIntervalOfTheFirstShapeWhateverItHeld) {
    ProfileProperty fresh, edited;
    fresh.resetToDefault();
    EXPECT_EQ(
        readBody(&edited, "mtlInterval 2 0 0.5 2\nmtlInterval 2 0.5 1 3\nmtlInterval 5 0 1 4\nend perimProperties\n"),
        0);
    // The reserved values are not part of the written text, so the reset is checked on them
    // directly.
    edited.findEntry(2)->reserved[1] = 7;
    for (ProfileProperty* property : {&fresh, &edited}) {
        if (property == &edited) property->resetToDefault();
        ASSERT_EQ(property->entryCount(), 1);
        const Intervals& only = property->entryAt(0);
        EXPECT_EQ(only.shapeIndex, 0);
        EXPECT_EQ(only.reserved[0], -1);
        EXPECT_EQ(only.reserved[1], -1);
        EXPECT_EQ(only.reserved[2], -1);
        // Equality ignores materials, so the interval text is compared as well.
        EXPECT_EQ(describe(only), "[0 1 0]");
        EXPECT_EQ(blockText(property),
                  " begin ProfileProperty\n  mtlInterval 0 0.000000 1.000000 0\n end ProfileProperty\n");
    }
    EXPECT_TRUE(fresh.equals(edited));
}

} // namespace
