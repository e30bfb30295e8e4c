// The flag settings record: its defaults, its keyword block read and written, the code tables with their
// fallbacks, values stored as read and bounded only where the cloth takes them, copying, and the quick sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/FlagUnit.h"
#include "effects/FlagUnitPresets.h"
#include "tests/foundation/RecordTextSupport.h"

namespace {

// A unit read from a block holding the given lines.
FlagUnit readUnit(const std::string& lines, int* result = nullptr) {
    // The starting unit is the same for each call, 640 x 480 at scale 1. A test that then expects
    // 640, a nudge of 216 or a scale of 1 is checking that its line left the constructed value
    // alone.
    FlagUnit unit("Flag", 640, 480, 1.0);
    // The begin and end lines are added here, so callers pass just the keyword lines, each with
    // its own newline. Without that newline the last keyword would run into end FlagUnit.
    const int r = readRecord("begin FlagUnit\n" + lines + "end FlagUnit\n", unit);
    // The unit is returned whatever the read answered, so a test can look at the fields and at the
    // result separately.
    if (result) *result = r;
    return unit;
}

} // namespace

// The pole and nudge follow from the height after its fraction is dropped: 480.2 becomes 480, the
// pole is 2 x 480 = 960, its radius a hundredth of that, 9.6, and the nudge 0.45 x 480 = 216.
// Working from 480.2 would give a pole of 960.4 and fail the exact comparison.
TEST(FlagUnit, TakesItsDefaultsFromItsSize) {
    FlagUnit unit("Saver", 640.7, 480.2, 1);
    EXPECT_EQ(unit.Width, 640);
    EXPECT_EQ(unit.Height, 480);
    EXPECT_EQ(unit.FlagpoleLength, 960);
    EXPECT_DOUBLE_EQ(unit.FlagpoleRadius, 9.6);
    EXPECT_DOUBLE_EQ(unit.FlagNudge.y, 216);
    EXPECT_EQ(unit.pivotOffset.y, 480);
    EXPECT_STREQ(unit.Name, "Saver");
    EXPECT_STREQ(FlagUnit().Name, "FlagUnit");
    EXPECT_EQ(FlagUnit().Width, 640);
    EXPECT_EQ(unit.LockEdge, FlagUnit::kLockLeft);
    EXPECT_EQ(unit.LockPoints, FlagUnit::kPointsCornersOneCentre);
    EXPECT_EQ(unit.SelfCollision, FlagUnit::kCollisionNone);
}

TEST(FlagUnit, KeywordLinesReadByTheirOwnRules) {
    // Each row sets one of the two member pointers and leaves the other null, so a single table
    // can cover both double and int32_t fields.
    struct Case {
        const char* line;
        double FlagUnit::*real;
        int32_t FlagUnit::*integer;
        double expected;
    };
    // Several rows show a keyword whose effect is not a plain store. Width drops its fraction,
    // MeshType 3 becomes 6, ShearLR has no field of its own here and lands in MeshType, and on
    // counts as 1 for a number. SelfCollision needs the exact capitals, while LockEdge is given in
    // lower case as well. Words such as Cone and Sail end at Ball and None without failing the
    // read.
    const Case cases[] = {
        {"Width 12.9\n", &FlagUnit::Width, nullptr, 12},
        {"ScaleX 3\n", &FlagUnit::ScaleX, nullptr, 1}, // the constructed scale stays
        {"ScaleY 0.25\n", &FlagUnit::ScaleY, nullptr, 1},
        {"LockEdge left\n", nullptr, &FlagUnit::LockEdge, FlagUnit::kLockLeft},
        {"LockEdge Top_Bottom\n", nullptr, &FlagUnit::LockEdge, FlagUnit::kLockTopBottom},
        {"LockPoints Corners_One_Center\n", nullptr, &FlagUnit::LockPoints, FlagUnit::kPointsCornersOneCentre},
        {"LockPoints Two_Centers\n", nullptr, &FlagUnit::LockPoints, FlagUnit::kPointsTwoCentres},
        {"MeshType 3\n", nullptr, &FlagUnit::MeshType, 6},
        {"MeshType 2\n", nullptr, &FlagUnit::MeshType, 2},
        {"MeshType 6\n", nullptr, &FlagUnit::MeshType, 6},
        {"ShearLR off\n", nullptr, &FlagUnit::MeshType, FlagUnit::kMeshOtherDiagonal},
        {"ShearLR 1\n", nullptr, &FlagUnit::MeshType, FlagUnit::kMeshMainDiagonal},
        {"FlagpoleTopCapStyle Cone\n", nullptr, &FlagUnit::FlagpoleTopCapStyle, FlagUnit::kCapBall},
        {"FlagpoleType Cube\n", nullptr, &FlagUnit::FlagpoleType, FlagUnit::kPoleCube},
        {"FlagpoleType Sail\n", nullptr, &FlagUnit::FlagpoleType, FlagUnit::kPoleNone},
        {"SelfCollision Accurate\n", nullptr, &FlagUnit::SelfCollision, FlagUnit::kCollisionAccurate},
        {"SelfCollision accurate\n", nullptr, &FlagUnit::SelfCollision, FlagUnit::kCollisionNone},
        {"Nu on\n", nullptr, &FlagUnit::Nu, 1},
        // Stored as read, whatever the panels offer.
        {"Nu 1000000000\n", nullptr, &FlagUnit::Nu, 1000000000},
        {"Nv -3\n", nullptr, &FlagUnit::Nv, -3},
        {"Nu 80\n", nullptr, &FlagUnit::Nu, 80},
        {"AccuracySteps 99999999\n", nullptr, &FlagUnit::AccuracySteps, 99999999},
        {"PreRollFrames 2000000000\n", nullptr, &FlagUnit::PreRollFrames, 2000000000},
        {"PreRollFrames 900\n", nullptr, &FlagUnit::PreRollFrames, 900},
        {"Mass 1e300\n", &FlagUnit::Mass, nullptr, 1e300},
        {"Mass 7\n", &FlagUnit::Mass, nullptr, 7},
        {"Stretch -1\n", &FlagUnit::Stretch, nullptr, -1},
        {"Bend 250\n", &FlagUnit::Bend, nullptr, 250},
        {"Shear 1000\n", &FlagUnit::Shear, nullptr, 1000},
        {"AirFriction 300\n", &FlagUnit::AirFriction, nullptr, 300},
        {"SloMo 1e9\n", &FlagUnit::SloMo, nullptr, 1e9},
        {"SloMo 3\n", &FlagUnit::SloMo, nullptr, 3},
        // Sizes a mesh could not be built from are held to what a title can hold.
        {"FlagpoleLength 1e308\n", &FlagUnit::FlagpoleLength, nullptr, 1e6},
        {"FlagpoleRadius -1e308\n", &FlagUnit::FlagpoleRadius, nullptr, 0},
        {"FlagpoleTopCapScale 1e300\n", &FlagUnit::FlagpoleTopCapScale, nullptr, 1e3},
    };
    for (const Case& c : cases) {
        // Starting from a failing value means the 0 expected below has to come from the read
        // itself.
        int result = -1;
        const FlagUnit unit = readUnit(c.line, &result);
        EXPECT_EQ(result, 0) << c.line;
        // An int32_t converts to double without loss, so even 2000000000 can be compared exactly
        // with the expected value.
        const double value = c.real ? unit.*c.real : double(unit.*c.integer);
        EXPECT_EQ(value, c.expected) << c.line;
    }
}

TEST(FlagUnit, NumbersThatAreNotFiniteKeepTheValueAndTheReadGoesOn) {
    // Each line is read into a fresh unit and then the same four fields are checked, so a bad
    // number may disturb neither its own field nor a neighbouring one. For Nu many the point is
    // that a word in place of a number still lets the read finish with 0.
    for (const char* line : {"Mass nan\n", "Width inf\n", "FlagNudge 1 nan 2\n", "ScaleY -inf\n", "Nu many\n"}) {
        int result = -1;
        const FlagUnit unit = readUnit(line, &result);
        EXPECT_EQ(result, 0) << line;
        EXPECT_EQ(unit.Mass, 1.0) << line;
        EXPECT_EQ(unit.Width, 640) << line;
        EXPECT_EQ(unit.ScaleY, 1) << line;
        // In the FlagNudge line the middle number is the nan, so y is the component that must stay
        // at 216.
        EXPECT_EQ(unit.FlagNudge.y, 216) << line;
    }
}

// Every stored field but the scales (the unit keeps its constructed ones) and a mesh type of 3 (read as 6).
TEST(FlagUnit, AWrittenUnitReadsBackWithEveryStoredField) {
    // The quotes inside the name make the writer and the reader agree on how to escape them, since
    // the name is itself stored between quotes.
    FlagUnit unit("Banner \"one\"", 320, 200, 2.5);
    unit.Nu = 12, unit.Nv = 9, unit.MeshType = 6, unit.LockEdge = FlagUnit::kLockTopBottom;
    unit.LockPoints = FlagUnit::kPointsEdge, unit.Mass = 2.5, unit.EdgeMassPercent = 75, unit.Stretch = 3;
    unit.Bend = 20, unit.Shear = 50, unit.AirFriction = 7, unit.AccuracySteps = 2, unit.MotionBlurPasses = 4;
    unit.SloMo = 0.5, unit.WindVariation = -2, unit.UseLocalForces = true, unit.FlagpoleNameIndex = 3;
    unit.setName("Banner \"one\"");
    std::strcpy(unit.FlagpoleName, "brass pole");
    unit.ShowFlagpole = false, unit.FlagpoleType = FlagUnit::kPolePlane, unit.FlagpoleLength = 500;
    unit.FlagpoleRadius = 2.5, unit.ShowFlagpoleCap = false, unit.FlagpoleTopCapStyle = FlagUnit::kCapCube;
    unit.FlagpoleTopCapScale = 3, unit.FlagpoleBottomCapStyle = FlagUnit::kCapBall, unit.FlagpoleBottomCapScale = 1;
    // The seed is above 2147483647, the largest int32_t. Handled as a signed 32-bit number
    // anywhere on the way it would turn into -294967296, which the text check below would catch.
    unit.SpeedGeneratorSeed = 4000000000ul, unit.SpeedGeneratorType = 2, unit.PreRollTime = 2;
    unit.PreRollFrames = 60, unit.SelfCollision = FlagUnit::kCollisionFast, unit.FlagNudge = Vector3(1, 2, 3);
    const std::string text = recordText(unit);
    // The name and size differ on purpose, so they must come from the text. The scale has to match
    // at 2.5, because reading leaves it as constructed and the two texts are compared whole.
    FlagUnit again("other", 10, 10, 2.5);
    ASSERT_EQ(readRecord(text, again), 0) << text;
    // Comparing the texts checks all written lines at once, so a newly written field is covered
    // without another assertion here.
    EXPECT_EQ(recordText(again), text);
    EXPECT_STREQ(again.Name, "Banner \"one\"");
    EXPECT_NE(text.find("LockEdge Top_Bottom\n"), std::string::npos);
    EXPECT_NE(text.find("SpeedGeneratorSeed 4000000000\n"), std::string::npos);

    // Now the two exceptions: the scales 7 and 0.5 must not reach a unit constructed with 1, and
    // the fold test mesh comes back as 6.
    unit.ScaleX = 7, unit.ScaleY = 0.5, unit.MeshType = FlagUnit::kMeshFoldTest;
    FlagUnit third("third", 10, 10, 1);
    ASSERT_EQ(readRecord(recordText(unit), third), 0);
    EXPECT_EQ(third.ScaleX, 1);
    EXPECT_EQ(third.ScaleY, 1);
    EXPECT_EQ(third.MeshType, 6);
}

// Values beyond what the panels offer read back and are written again byte for byte; the cloth takes what would
// cost unbounded memory or time only up to its bounds, and the reader says so.
TEST(FlagUnit, LargeValuesAreKeptAndBoundedOnlyWhereTheClothTakesThem) {
    // Nv, Mass and Stretch are here as values that need no bound, beside four that do.
    const std::string lines = "Nu 100000\nNv 60\nAccuracySteps 5000\nPreRollFrames 2000000000\nSloMo 1e9\n"
                              "Mass 40\nStretch 500\n";
    FlagUnit unit("Flag", 640, 480, 1.0);
    std::string notes;
    ASSERT_EQ(readRecordWithNotes("begin FlagUnit\n" + lines + "end FlagUnit\n", unit, &notes), 0);
    EXPECT_EQ(unit.Nu, 100000);
    EXPECT_EQ(unit.Nv, 60);
    // The stored fields keep what was read and the simulated accessors apply the limit on each
    // call. Code that builds or steps a cloth has to go through them: Nu itself still says 100000,
    // while 60 rows pass through unchanged.
    EXPECT_EQ(unit.simulatedColumns(), FlagUnit::kMostSimulatedSide);
    EXPECT_EQ(unit.simulatedRows(), 60);
    EXPECT_EQ(unit.simulatedAccuracySteps(), FlagUnit::kMostAccuracySteps);
    EXPECT_EQ(unit.simulatedPreRollFrames(), FlagUnit::kMostPreRollFrames);
    EXPECT_EQ(unit.simulatedSloMo(), FlagUnit::kMostSloMo);
    // A note quotes the keyword with its value as a number is printed, so 1e9 has to be looked for
    // as 1e+09.
    for (const char* keyword : {"Nu 100000", "AccuracySteps 5000", "PreRollFrames 2000000000", "SloMo 1e+09"})
        EXPECT_NE(notes.find(keyword), std::string::npos) << keyword << " in " << notes;
    EXPECT_EQ(notes.find("Nv"), std::string::npos) << "a value the cloth takes whole is not noted";
    const std::string text = recordText(unit);
    FlagUnit again("Flag", 640, 480, 1.0);
    ASSERT_EQ(readRecord(text, again), 0);
    EXPECT_EQ(recordText(again), text);
    EXPECT_NE(text.find("Nu 100000\n"), std::string::npos);
    // Real values are written with six decimals, so the 40 that was read appears as 40.000000.
    EXPECT_NE(text.find("Mass 40.000000\n"), std::string::npos);
}

TEST(FlagUnit, CodesOutsideTheirTablesAreWrittenAsTheFallback) {
    FlagUnit unit;
    // The centre lock is a code the cloth can be pinned by, yet the block has no word for it.
    // Writing such a unit therefore turns its lock into Left.
    unit.LockEdge = FlagUnit::kLockCentre;
    unit.LockPoints = 0;
    unit.FlagpoleType = 9;
    unit.FlagpoleTopCapStyle = -1;
    unit.SelfCollision = 7;
    const std::string text = recordText(unit);
    for (const char* line : {"LockEdge Left\n", "LockPoints Corners_One_Center\n", "FlagpoleType None\n",
                             "FlagpoleTopCapStyle Ball\n", "SelfCollision None\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(FlagUnit, NamesAreBoundedAndCopiesLeaveTheTablesAlone) {
    FlagUnit unit;
    // The two ways of setting a name treat excess length differently. setName cuts 400 characters
    // to 255, while a quoted name of 300 characters in a block fails the whole read with -1.
    unit.setName(std::string(400, 'n').c_str());
    EXPECT_EQ(std::strlen(unit.Name), 255u);
    int result = 0;
    readUnit("Name \"" + std::string(300, 'x') + "\"\n", &result);
    EXPECT_EQ(result, -1);

    FlagUnit source("Source", 100, 80, 1);
    source.windSpeedTable.append(3.0);
    source.Nu = 7;
    FlagUnit target;
    target.windSpeedTable.append(1.0);
    target.windSpeedTable.append(2.0);
    // Assignment takes over plain fields and the name but leaves the target's wind speed table as
    // it was: it keeps its own two entries instead of receiving the source's one.
    target = source;
    EXPECT_EQ(target.Nu, 7);
    EXPECT_STREQ(target.Name, "Source");
    EXPECT_EQ(target.windSpeedTable.count(), 2);
    target.clearTables();
    EXPECT_EQ(target.windSpeedTable.count(), 0);
    // Clearing empties the table but keeps its storage, so it can be filled again up to that size
    // without growing.
    EXPECT_GE(target.windSpeedTable.capacity(), 2);
}

// Resized flags keep the 2 to 1 shape they started with, such as 700 x 350 or 1800 x 900, and a
// radius taken from the pole is 1000 / 100 = 10. The row without a locked edge changes nothing,
// and the centre lock changes just the radius.
TEST(FlagUnit, QuickSizesFitTheFlagToItsPole) {
    struct Case {
        int32_t code, edge;
        double width, height, radius, nudgeY;
    };
    // A 400 x 200 flag on a 1000-long pole whose radius was 7.
    const Case cases[] = {
        {1, FlagUnit::kLockLeft, 400, 200, 10, 350},  {2, FlagUnit::kLockRight, 700, 350, 10, 300},
        {3, FlagUnit::kLockTop, 500, 250, 10, 0},     {4, FlagUnit::kLockAll, 1800, 900, 10, 0},
        {9, FlagUnit::kLockLeft, 2000, 1000, 7, 0},   {1, FlagUnit::kLockEdgeNone, 400, 200, 7, -1},
        {2, FlagUnit::kLockCentre, 400, 200, 10, -1},
    };
    for (const Case& c : cases) {
        // quickSizeFlag changes the record in place, so each row starts afresh. The radius of 7
        // and the nudge of -1 are marks: finding them afterwards means the call left that value
        // alone.
        QuickFlagSize size{400, 200, 7, Vector3(0, -1, 0)};
        quickSizeFlag(c.code, c.edge, 1000, size);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.code << " " << c.edge;
        EXPECT_DOUBLE_EQ(size.height, c.height) << c.code << " " << c.edge;
        EXPECT_DOUBLE_EQ(size.radius, c.radius) << c.code << " " << c.edge;
        EXPECT_DOUBLE_EQ(size.nudge.y, c.nudgeY) << c.code << " " << c.edge;
    }
}

TEST(FlagUnit, QuickSizeOfAFlagStoredWithoutHeightGivesFiniteSides) {
    FlagUnit unit;
    unit.Width = 64;
    // Keeping the flag's shape needs the ratio of its sides, which would be 64 / 0 as stored. The
    // new width depends on the pole instead, 90 for a length of 100.
    unit.Height = 0;
    unit.FlagpoleLength = 100;
    unit.LockEdge = FlagUnit::kLockTop;
    applyQuickSize(unit, kQuickHuge);
    EXPECT_DOUBLE_EQ(unit.Width, 90);
    EXPECT_TRUE(std::isfinite(unit.Height)) << "the sliders' lowest side stands in for 0";
    EXPECT_GE(unit.Height, 1);
}

TEST(FlagUnit, PreRollCountsItsFramesAtThePreRollRate) {
    FlagUnit unit;
    setPreRoll(unit, 2.5);
    // The constructed rate is 30 frames a second, since 2.5 x 30 = 75. With the rate set to 24 the
    // same time gives 60.
    EXPECT_EQ(unit.PreRollFrames, 75);
    unit.preRollFramesPerSecond = 24;
    setPreRoll(unit, 2.5);
    EXPECT_EQ(unit.PreRollFrames, 60);
    // At 24 frames a second this is 2.4e301 frames. Converting a double that large to an integer
    // is undefined in C++, so the range has to be tested before the conversion. The time is stored
    // all the same, so afterwards time and frame count no longer match.
    setPreRoll(unit, 1e300);
    EXPECT_EQ(unit.PreRollFrames, 60) << "a count no frame number holds keeps the last";
    EXPECT_DOUBLE_EQ(unit.PreRollTime, 1e300);
}
