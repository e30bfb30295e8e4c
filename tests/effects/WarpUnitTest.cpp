// The warp unit's scene text, reading rules and copies.
#include <gtest/gtest.h>

#include <string>

#include "effects/WarpUnit.h"
#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "tests/shading/ShadingTestSupport.h"

namespace {

// Checks what a WarpUnit writes as scene text, what it takes from such text and what a copy
// carries over. blockText turns a unit into text and readBlock feeds text to a unit, with 0 as the
// sign of success. unitBlock puts the begin and end lines around a body, so each body line has to
// bring its own line feed.
std::string unitBlock(const std::string& body) {
    return "begin WarpUnit\n" + body + "end WarpUnit\n";
}

TEST(WarpUnit, TextRoundTripsByteForByteWithoutMotionBlurPasses) {
    WarpUnit unit;
    unit.globLoc = kWarpSpaceGlobal;
    unit.sizeLeft = 321.5;
    unit.renderingStyle = WarpUnit::kRenderHiddenLine;
    unit.lineVColor[3] = 0.25f;
    unit.instances[1].style = kWarpTaper;
    unit.instances[2].amount = -40;
    unit.numMotionBlurPasses = 9;
    const std::string text = blockText(unit);
    // writeMotionBlurPasses isn't set yet, so the 9 passes must leave no trace in the text.
    EXPECT_EQ(text.find("NumMotionBlurPasses"), std::string::npos);
    EXPECT_NE(text.find("RotOrder xyz\n"), std::string::npos);
    EXPECT_NE(text.find("begin WarpInstance 2\n"), std::string::npos);
    EXPECT_NE(text.find("RenderingStyle \"HiddenLine\""), std::string::npos);

    WarpUnit back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_EQ(back.numMotionBlurPasses, 4); // not in the file: the new unit's value stays
    // The text couldn't carry this value, so it is set by hand before the two units are compared.
    back.numMotionBlurPasses = 9;
    EXPECT_TRUE(back.equals(unit));
    EXPECT_EQ(blockText(back), text);

    unit.writeMotionBlurPasses = true;
    EXPECT_NE(blockText(unit).find("NumMotionBlurPasses 9\n"), std::string::npos);
}

TEST(WarpUnit, ReadingRules) {
    WarpUnit unit;
    ASSERT_EQ(readBlock(unit, unitBlock("LineUColor 0.5 0.25 1\nReflectivity 0.75\nLinesVisible \"Diagonal\"\n"
                                        "CameraMode \"LookAt\"\nDraftDetail 7.5\nBestDetail 12\n"
                                        "DraftGeometryDivisions 5\nRotOrder zyxw\nSizeTop -20\n")),
              0);
    EXPECT_EQ(unit.lineUColor[2], 1.0f);
    EXPECT_EQ(unit.lineUColor[3], 0.0f); // three values: alpha 0, and the next keyword still read
    EXPECT_EQ(unit.reflectivity, 0.75);
    EXPECT_EQ(unit.linesVisible, WarpUnit::kLinesAll);
    EXPECT_EQ(unit.cameraMode, WarpUnit::kCameraLookAt);
    // DraftDetail 7.5 comes earlier in the text, and the explicit division count after it is what
    // stays.
    EXPECT_EQ(unit.draftGeometryDivisions, 5);
    EXPECT_EQ(unit.bestGeometryDivisions, 6);
    // Of the four letters zyxw the first three are kept.
    EXPECT_STREQ(unit.rotOrder, "zyx");
    // A negative size, here -20, reads as 0.
    EXPECT_EQ(unit.sizeTop, 0);

    WarpUnit detail;
    ASSERT_EQ(readBlock(detail, unitBlock("DraftDetail 7\nBestDetail 6.9\n")), 0);
    // A detail value becomes a division count: draft 7 gives 4 and best 6.9 gives 3, as best 12
    // gave 6 above.
    EXPECT_EQ(detail.draftGeometryDivisions, 4);
    EXPECT_EQ(detail.bestGeometryDivisions, 3);
}

// An index other than 0, 1 or 2 never reaches past the three warps: the block is read and dropped with a
// warning, and the read goes on.
TEST(WarpUnit, WarpBlockWithAnotherIndexIsDroppedWithAWarning) {
    for (const char* index : {"3", "9", "/", "-1", "x"}) {
        WarpUnit unit;
        const std::string text = unitBlock(std::string("begin WarpInstance ") + index +
                                           "\nStyle \"Hump\"\nAmount 60\nend WarpInstance\n"
                                           "begin WarpInstance 1\nStyle \"Taper\"\nend WarpInstance\nSizeLeft 50\n");
        ASSERT_EQ(readBlock(unit, text), 0) << index;
        for (int i = 0; i < WarpUnit::kInstanceCount; ++i)
            EXPECT_EQ(unit.instances[i].style, i == 1 ? kWarpTaper : kWarpBendFromCenter) << index;
        // Still the amount of a new warp; the 60 of the dropped block would show here if it had
        // landed in the first warp.
        EXPECT_EQ(unit.instances[0].amount, 25);
        EXPECT_EQ(unit.sizeLeft, 50);
    }

    shadingtest::ScratchFile file;
    {
        // The inner scope closes the stream, so the line is in the file before openInput reads it.
        std::ofstream out(file.path());
        out << "begin WarpInstance 5\n";
    }
    WarpUnit unit;
    AFileIO io(nullptr, false);
    ASSERT_EQ(io.openInput(file.path()), 0);
    io.pushObject(&unit);
    ASSERT_EQ(io.processNextCommand(), 0);
    EXPECT_EQ(std::string(lastErrorText()).rfind("Warning: warp number <<5>>", 0), 0u) << lastErrorText();
    // The text has no end line, so the warp that takes the dropped block is still on top of the
    // stack.
    EXPECT_EQ(io.topObject(), &unit.discardedInstance());
}

TEST(WarpUnit, CopyLeavesPreviewsAndShadowPlaneAndComparesWithTolerances) {
    WarpUnit a;
    a.instances[0].style = kWarpSpherify;
    a.shadowPlaneWidth = 64;
    a.layerAspect = 1.5;
    WarpUnit b;
    b = a;
    EXPECT_EQ(b.shadowPlaneWidth, 0);
    EXPECT_EQ(b.layerAspect, 1.5);
    EXPECT_TRUE(b.equals(a));
    b.fillColor[0] += 0.0005f;
    b.transPos.x += 5e-7;
    EXPECT_TRUE(b.equals(a));
    // The two differences above passed together, so only the sharpness can make this comparison
    // fail.
    b.specularSharpness += 1e-9;
    EXPECT_FALSE(b.equals(a));
    WarpUnit c(a);
    EXPECT_TRUE(c.equals(a));
    c.setDefaults();
    EXPECT_TRUE(c.equals(WarpUnit()));
}

} // namespace
