// Tests of AnimationSupport: track name and overlay sizes; keyword table filled once; version rule; round trip.
#include <gtest/gtest.h>

#include <string>

#include "foundation/AnimSmoothingParams.h"
#include "foundation/BezierCurve3.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/LastErrorText.h"
#include "foundation/MemCmdIO.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"
#include "tests/foundation/KeywordTestSupport.h"
#include "tests/foundation/MathExpectations.h"

namespace {

// Checks the animation settings with their keyword table and text format, the Bezier curve with
// its samples, and a few shared constants. Settings go through a memory block: an object writes
// itself as text, and the block reader plays the parent that consumes the opening words before
// handing over the body. The alert and string-table hooks are process-wide, so the case that
// installs them also removes them. This string keeps what the recording hook was last given.
std::string lastAlert;
void recordAlert(const char* message) {
    lastAlert = message;
}
// Knows a single number and answers null for others, so an alert with a different number could not
// produce the expected text.
const char* testStrings(int n) {
    return n == 271 ? "text 271" : nullptr;
}

// Evenly spaced control points on the x axis make the curve linear in its parameter: x = 3t, so
// expected values can be worked out by hand.
BezierCurve3 straightCubic() {
    BezierCurve3 curve;
    for (int i = 0; i < 4; ++i) curve.controlPoints[i] = {double(i), 0, 0};
    return curve;
}

} // namespace

TEST(GlobalTables, TrackNameAndOverlaySizes) {
    EXPECT_STREQ(animTrackName(AString::fromCString("Box")).cString(), "Box_AnimTrack");
    // Each constant is the factor in its name times 3: 5 gives 15, 1.75 gives 5.25 and 50 gives
    // 150.
    EXPECT_EQ(kOverlayHandleSizeX5, 15.0);
    EXPECT_EQ(kOverlayHandleSizeX1_75, 5.25);
    EXPECT_EQ(kOverlayHandleSizeX50, 150.0);
}

TEST(AnimSmoothingParams, KeywordTableFilledOnce) {
    NameTable& table = AnimSmoothingParams::table();
    EXPECT_EQ(table.bucketCount(), kKeywordTableBuckets);
    AnimSmoothingParams first;
    // Counted after the first object exists, because the table is shared by all objects of the
    // class and constructing one makes sure it is filled.
    const int entries = table.count();
    EXPECT_EQ(entries, 4);
    const NameEntry* start = table.find("startSmooth");
    ASSERT_NE(start, nullptr);
    const void* handler = start->value;
    AnimSmoothingParams second;
    EXPECT_EQ(table.count(), entries);
    // The second object must neither add entries nor replace the handler that is already
    // registered.
    EXPECT_EQ(table.find("startSmooth")->value, handler);
    EXPECT_EQ(first.startSmooth, 100.0);
    EXPECT_EQ(second.endSmooth, 100.0);
}

TEST(AnimSmoothingParams, VersionRule) {
    EXPECT_TRUE(AnimSmoothingParams::versionAccepted(5.5));
    EXPECT_TRUE(AnimSmoothingParams::versionAccepted(5.0));
    // Older versions give a negative difference and are accepted without a lower limit.
    EXPECT_TRUE(AnimSmoothingParams::versionAccepted(4.9));
    // (5.6 - 5) x 10 lies just below 6 in double precision and truncates to 5.
    EXPECT_TRUE(AnimSmoothingParams::versionAccepted(5.6));
    // The tenths above 5 are cut to a whole number, and more than 5 is refused. Version 5.7 gives
    // at least 6.
    EXPECT_FALSE(AnimSmoothingParams::versionAccepted(5.7));
    EXPECT_FALSE(AnimSmoothingParams::versionAccepted(6.0));
    // Far outside the range of int, where converting a double is undefined, and still refused.
    EXPECT_FALSE(AnimSmoothingParams::versionAccepted(1e300));
}

// Reads "begin <class>" and then the object's body, as a parent's "begin" handler would.
int readBlock(HGLOBAL block, CommandEnabler& object) {
    MemCmdIO in(&object);
    in.setInput(block, 0);
    char token[256];
    // A missing word and a wrong word both answer -1, before the object has been touched.
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != "begin") return -1;
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != object.className()) return -1;
    return in.readObject(&object);
}

TEST(AnimSmoothingParams, RoundTrip) {
    AnimSmoothingParams source;
    source.startSmooth = 25.5;
    source.endSmooth = 0.0;
    // The line "startSmooth 25.500000" with its line end already takes 22 bytes, so the writer has
    // to enlarge the block.
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 16));
    {
        MemCmdIO out(&source);
        out.setOutput(block, 0);
        ASSERT_EQ(source.writeBlock(&out), 0);
        // The output has to be finished before the block is read as text.
        out.finishOutput();
    }
    EXPECT_NE(textOfBlock(block).find("startSmooth 25.500000\n"), std::string::npos) << textOfBlock(block);
    // Starts with 100 in both fields, so 25.5 and 0.0 can only come from the text.
    AnimSmoothingParams read;
    EXPECT_EQ(readBlock(block, read), 0) << lastErrorText();
    EXPECT_EQ(read.startSmooth, 25.5);
    EXPECT_EQ(read.endSmooth, 0.0);
}

TEST(AnimSmoothingParams, NewerVersionIsRefusedWithText271) {
    installUserAlert(recordAlert);
    installUiStringTable(testStrings);
    AnimSmoothingParams newer;
    OwnedBlock future(
        blockFromText("begin AnimSmoothingParams\nanimVersion 6.0\nstartSmooth 1\nend AnimSmoothingParams\n"));
    EXPECT_NE(readBlock(future, newer), 0);
    EXPECT_EQ(lastAlert, "text 271");
    // The version line comes before the value in the text, so refusing it stops the reading while
    // the default is still in place.
    EXPECT_EQ(newer.startSmooth, 100.0);

    // Without the toolkit and the string table the built-in text reaches the last-error text.
    installUserAlert(nullptr);
    installUiStringTable(nullptr);
    showUserAlert("\rSomething went wrong.");
    EXPECT_STREQ(lastErrorText(), "\rSomething went wrong.");
    AnimSmoothingParams accepted;
    OwnedBlock current(
        blockFromText("begin AnimSmoothingParams\nanimVersion 5.5\nendSmooth 40\nend AnimSmoothingParams\n"));
    EXPECT_EQ(readBlock(current, accepted), 0);
    EXPECT_EQ(accepted.endSmooth, 40.0);
}

TEST(BezierCurve3, ResampleStraightCubic) {
    BezierCurve3 curve = straightCubic();
    curve.resample(3);
    ASSERT_EQ(curve.samplePoints.count(), 4);
    // Asking for 3 gives four samples, at t = 1/4, 2/4, 3/4 and 1. The start of the curve is not
    // among them, and x = 3t gives 0.75 for the first.
    const double expectedX[] = {0.75, 1.5, 2.25, 3.0};
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(curve.samplePoints[j].x, expectedX[j], 1e-12);
        EXPECT_NEAR(curve.sampleParameters[j], expectedX[j] / 3.0, 1e-12);
        // The derivative is (3, 0, 0), so the stored tangent has been scaled to length 1.
        expectVectorNear(curve.sampleTangents[j], {1, 0, 0});
    }
    Vector3 p;
    curve.sampleAt(0.0, p);
    EXPECT_NEAR(p.x, 0.75, 1e-12); // the first sample, not the start
    // Halfway between the samples at 0.25 and 0.5, so the result lies halfway between 0.75 and
    // 1.5.
    curve.sampleAt(0.375, p);
    EXPECT_NEAR(p.x, 1.125, 1e-12);
    // Parameters beyond the last sample give the last sample.
    curve.sampleAt(7.0, p);
    EXPECT_NEAR(p.x, 3.0, 1e-12);
    curve.clearSamples();
    // Without samples the position still comes out as 3 x 0.5 = 1.5.
    curve.sampleAt(0.5, p);
    EXPECT_NEAR(p.x, 1.5, 1e-12);
}

TEST(BezierCurve3, TangentAndNormal) {
    BezierCurve3 curve = straightCubic();
    // The derivative at t = 1 is 3 x (P3 - P2), here zero. The tangent has to stay zero, as
    // scaling it to length 1 would divide by zero.
    curve.controlPoints[3] = curve.controlPoints[2]; // the final two points coincide
    Vector3 p, tangent, normal;
    curve.evaluate(1.0, p, &tangent, &normal);
    expectVectorNear(tangent, {0, 0, 0});
    curve = straightCubic();
    curve.evaluate(0.5, p, &tangent, &normal);
    // (Y x T) x T for T = +x: (0, 0, -1) x (1, 0, 0) = (0, -1, 0).
    expectVectorNear(normal, {0, -1, 0});
    BezierCurve3 empty;
    // A curve without control points answers the origin instead of reading from an empty array.
    empty.controlPoints.setCount(0);
    empty.evaluate(0.5, p, &tangent);
    expectVectorNear(p, {0, 0, 0});
    // Every element is constructed with its four points, and the caller releases the array with
    // delete[].
    BezierCurve3* many = newBezierCurve3Array(3);
    EXPECT_EQ(many[2].controlPoints.count(), 4);
    delete[] many;
}
