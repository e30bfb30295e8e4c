// Warp instances: scene text, reading rules, value ranges and reset.
#include <gtest/gtest.h>

#include <string>

#include "scene/WarpInstance.h"
#include "tests/shading/ShadingTestSupport.h"

namespace {

// Puts keyword lines between the record's begin and end lines. The end line is joined straight on,
// so a body has to finish with a line break, or its last value would run into "end WarpInstance".
std::string withBody(const std::string& body) {
    return "begin WarpInstance\n" + body + "end WarpInstance\n";
}

TEST(WarpInstance, DefaultsWriteWithoutTargetAndReadBackByteForByte) {
    WarpInstance warp;
    const std::string text = blockText(warp);
    // Searching for the shared beginning "WarpTarget" rules out both target keywords, the frame
    // and the matrix, with one search.
    EXPECT_EQ(text.find("WarpTarget"), std::string::npos);
    EXPECT_NE(text.find("Style \"BendFromCenter\""), std::string::npos);
    EXPECT_NE(text.find("Axis \"Y\""), std::string::npos);
    EXPECT_NE(text.find("GlobLoc \"Local\""), std::string::npos);

    WarpInstance edited;
    edited.style = kWarpRadialWave;
    edited.axis = kWarpAxisZ;
    edited.amount = -12.5;
    edited.center = Vector3(1, -2, 3.25);
    edited.useRippleControls = true;
    edited.numWaves = 7;
    // The edited record departs from the defaults in a name, a number, a vector, a switch and the
    // target, so a keyword dropped on writing or reading shows up in the comparisons below.
    edited.setTargetMatrix(
        [] {
            Matrix4 m;
            m.makeTranslation(10, 20, 30);
            return m;
        }(),
        12);
    const std::string editedText = blockText(edited);
    EXPECT_NE(editedText.find("WarpTargetFrame 12\n"), std::string::npos);
    EXPECT_NE(editedText.find("WarpTargetMatrix\n"), std::string::npos);
    WarpInstance back;
    ASSERT_EQ(readBlock(back, editedText), 0);
    EXPECT_TRUE(back.equals(edited));
    // After reading, the inverse has to match the matrix that was read: a move of 20 in y is
    // undone by -20, and the translation sits in row 3, so y is column 1.
    EXPECT_EQ(back.inverseTargetMatrix.m[3][1], -20);
    // Stricter than equals, which forgives small differences: the second writing must repeat the
    // first to the last digit.
    EXPECT_EQ(blockText(back), editedText);
}

// The edge cases of the record's text: what reads as what.
TEST(WarpInstance, ReadingRules) {
    // One body of keyword lines and the fields expected after reading it into a fresh record. A
    // field that the body doesn't name shows its default, so the Y axis in most rows is the
    // untouched value, while the unknown axis "W" gives X. An unknown style gives None instead of
    // the default bend, and "bendfromcenter" counts as unknown because case matters.
    struct Case {
        const char* body;
        int style, axis, globLoc, whatToWarp;
        bool hasTarget;
    } cases[] = {
        {"Style \"Twirl\"\n", kWarpNone, kWarpAxisY, kWarpSpaceLocal, kWarpGeometry, false},
        {"Style \"bendfromcenter\"\nAxis \"W\"\n", kWarpNone, kWarpAxisX, kWarpSpaceLocal, kWarpGeometry, false},
        {"GlobLoc \"Global\"\nWhatToWarp \"PosRot\"\n", kWarpBendFromCenter, kWarpAxisY, kWarpSpaceGlobal,
         kWarpPositionRotation, false},
        {"GlobLoc \"AsUnit\"\nWhatToWarp \"All\"\n", kWarpBendFromCenter, kWarpAxisY, kWarpSpaceLocal, kWarpGeometry,
         false},
        {"WarpTargetFrame 4\n", kWarpBendFromCenter, kWarpAxisY, kWarpSpaceLocal, kWarpGeometry, true},
    };
    for (const Case& c : cases) {
        // A new record for each case, so that no value carries over from the case before.
        WarpInstance warp;
        // Unknown names don't fail the read: it returns 0 for these bodies too, and the fallback
        // is seen only in the fields.
        ASSERT_EQ(readBlock(warp, withBody(c.body)), 0) << c.body;
        EXPECT_EQ(warp.style, c.style) << c.body;
        EXPECT_EQ(warp.axis, c.axis) << c.body;
        EXPECT_EQ(warp.globLoc, c.globLoc) << c.body;
        EXPECT_EQ(warp.whatToWarp, c.whatToWarp) << c.body;
        EXPECT_EQ(warp.hasTargetMatrix, c.hasTarget) << c.body;
        // Holds for the last case as well: a frame number alone switches the target on, with the
        // identity as its matrix.
        EXPECT_TRUE(warp.targetMatrix.isIdentity());
    }
}

TEST(WarpInstance, OutOfRangeCodesWriteTheirFallbackNames) {
    WarpInstance warp;
    warp.style = 18;
    // Axis 0 is written as X although a fresh record has Y, so the fallback for a bad code is not
    // the default.
    warp.axis = 0;
    // This code has a name of its own, yet it is written as "Local". The space therefore changes
    // across a write and a read, which the last check confirms.
    warp.globLoc = kWarpSpaceAsUnit;
    warp.whatToWarp = 9;
    const std::string text = blockText(warp);
    EXPECT_NE(text.find("Style \"None\""), std::string::npos);
    EXPECT_NE(text.find("Axis \"X\""), std::string::npos);
    EXPECT_NE(text.find("GlobLoc \"Local\""), std::string::npos);
    EXPECT_NE(text.find("WhatToWarp \"Geo\""), std::string::npos);
    WarpInstance back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_EQ(back.globLoc, kWarpSpaceLocal);
}

// Values from files are held to what the warp controls offer, so that no file hands the deformation a wave
// length of 0 or an amount of 1e300; a value that is not a number fails its keyword.
TEST(WarpInstance, FileValuesAreHeldToTheControlsRanges) {
    WarpInstance warp;
    // Each keyword is pushed past one end of its range, so each check below fixes one bound:
    // Amount 1e300 comes down to 100, WaveLength 0 comes up to 1. The read still returns 0, as a
    // value out of range is moved to the bound and not refused.
    ASSERT_EQ(readBlock(warp, withBody("Amount 1e300\nLimits -5\nSmoothing 3\nWaveLength 0\nPropagation -50\n"
                                       "Direction 720\nRotation -1000\nNumWaves 99\nFadeWaves -3\n"
                                       "SpherifyCustomWidth 0\nSpherifyCustomHeight 1e9\n")),
              0);
    EXPECT_EQ(warp.amount, 100);
    EXPECT_EQ(warp.limits, 0);
    EXPECT_EQ(warp.smoothing, 1);
    EXPECT_EQ(warp.waveLength, 1);
    // The lower bound here is below zero, unlike those of limits and fade waves, which stop at 0.
    EXPECT_EQ(warp.propagation, -10);
    EXPECT_EQ(warp.direction, 360);
    EXPECT_EQ(warp.rotation, -360);
    EXPECT_EQ(warp.numWaves, 10);
    EXPECT_EQ(warp.fadeWaves, 0);
    EXPECT_EQ(warp.spherifyCustomWidth, 1);
    EXPECT_EQ(warp.spherifyCustomHeight, 2000);

    WarpInstance keeps;
    // A value that cannot be read keeps the field, and the read goes on.
    EXPECT_EQ(readBlock(keeps, withBody("Amount nan\n")), 0);
    // 25 is the amount of a fresh record, which the unreadable value left in place.
    EXPECT_EQ(keeps.amount, 25);
    // A fitted warp on a large title keeps limits beyond the slider.
    ASSERT_EQ(readBlock(keeps, withBody("Limits 4000\n")), 0);
    EXPECT_EQ(keeps.limits, 4000);
}

TEST(WarpInstance, KeyValuesNeedTenPoints) {
    WarpInstance warp;
    warp.center = Vector3(1, 2, 3);
    DynArray<Vector3> list;
    // Appends ten points that share the given time: x is the time 7, y holds one value of the
    // record, z is 0.
    warp.appendKeyValues(list, 7);
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list[0].x, 7);
    EXPECT_EQ(list[0].y, 25);
    // Point 6 carries the centre's y, which is 2 here.
    EXPECT_EQ(list[6].y, 2);
    EXPECT_EQ(list[9].z, 0);

    // Each y now tells its own index, so a field read from the wrong point gives a wrong number:
    // the amount comes from point 0 as 100, the centre's x from point 5 as 105, the rotation from
    // point 9 as 109.
    for (int i = 0; i < 10; ++i) list[i].y = 100 + i;
    WarpInstance other;
    DynArray<Vector3> nine;
    for (int i = 0; i < 9; ++i) nine.append(list[i]);
    other.setKeyValues(nine);
    // A list one point short is left aside whole. Taking the nine points that are there would have
    // changed the amount to 100.
    EXPECT_TRUE(other.equals(WarpInstance()));
    other.setKeyValues(list);
    EXPECT_EQ(other.amount, 100);
    EXPECT_EQ(other.center.x, 105);
    EXPECT_EQ(other.rotation, 109);
}

TEST(WarpInstance, ResetKeepsTargetAndOverrideSwitches) {
    WarpInstance warp;
    warp.setTargetMatrix(Matrix4(), 3);
    warp.overrideUnitValues = false;
    warp.style = kWarpHump;
    warp.sizeLeft = 5;
    warp.reset();
    EXPECT_TRUE(warp.hasTargetMatrix);
    EXPECT_FALSE(warp.overrideUnitValues);
    // Only the switch for the target survives; its frame goes from 3 back to 0.
    EXPECT_EQ(warp.targetFrame, 0);
    EXPECT_EQ(warp.style, kWarpBendFromCenter);
    EXPECT_EQ(warp.sizeLeft, 0);

    WarpInstance a, b;
    // Equality has a tolerance: a centre coordinate of 5e-7 and a size of 0.0005 still equal the
    // defaults, a size of 0.002 does not.
    b.center = Vector3(0, 0, 5e-7);
    b.sizeTop = 0.0005;
    EXPECT_TRUE(a.equals(b));
    b.sizeTop = 0.002;
    EXPECT_FALSE(a.equals(b));
}

} // namespace
