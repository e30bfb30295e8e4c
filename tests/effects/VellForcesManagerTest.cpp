// The scene's wind and gravity: sampling the wind-speed curve, generating it from presets and seeds, and the
// forces block written and read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "effects/VellForcesManager.h"
#include "foundation/SeededRandom.h"
#include "tests/foundation/RecordTextSupport.h"

namespace {

// Keys and values are compared exactly, with no tolerance. A difference in count ends only this
// helper, before the loop could index past the shorter curve; the calling test carries on.
void expectSameCurve(const VellForcesManager& a, const VellForcesManager& b) {
    ASSERT_EQ(a.curveKeys.count(), b.curveKeys.count());
    for (int i = 0; i < a.curveKeys.count(); ++i) {
        EXPECT_EQ(a.curveKeys[i], b.curveKeys[i]) << i;
        EXPECT_EQ(a.curveValues[i], b.curveValues[i]) << i;
    }
}

// Returns a bool instead of raising failures, so a test can demand that two curves differ. Two
// empty curves count as the same.
bool sameCurve(const VellForcesManager& a, const VellForcesManager& b) {
    if (a.curveKeys.count() != b.curveKeys.count()) return false;
    for (int i = 0; i < a.curveKeys.count(); ++i)
        if (a.curveKeys[i] != b.curveKeys[i] || a.curveValues[i] != b.curveValues[i]) return false;
    return true;
}

} // namespace

TEST(Forces, TheSliderPresetGivesTheWindSpeedAtEveryFrame) {
    VellForcesManager forces;
    forces.windSpeed = 7.25;
    // Preset 1 leaves the curve without keys, and without keys every frame reads windSpeed: before
    // 0, between frames and far past the last frame alike.
    forces.generateWindCurve(1, 300, 30);
    EXPECT_EQ(forces.curveKeys.count(), 0);
    for (double frame : {-5.0, -1.0, 0.0, 0.5, 17.0, 299.0, 300.0, 1e6}) EXPECT_EQ(forces.windSpeedAt(frame), 7.25);
}

TEST(Forces, EveryPresetStartsAtItsBaseAndHoldsItsLastKey) {
    // Indexed by code - 2, so preset 2 starts at 6 and preset 9 at 20.
    const double bases[] = {6, 5, 10, 10, 14, 16, 20, 20};
    for (int code = 2; code <= 9; ++code) {
        SCOPED_TRACE(code);
        VellForcesManager forces;
        forces.seed = 1234;
        forces.generateWindCurve(code, 300, 30);
        ASSERT_GT(forces.curveKeys.count(), 1);
        // Frames before the first key read the windSpeed field; the base applies from frame 0 on.
        EXPECT_EQ(forces.windSpeedAt(-1), forces.windSpeed);
        EXPECT_EQ(forces.windSpeedAt(0), bases[code - 2]);
        const int last = forces.curveKeys.count() - 1;
        // The last key may lie beyond frame 300, so the hold is checked from that key's own frame
        // and not from 300.
        EXPECT_GE(forces.curveKeys[last], 300);
        EXPECT_EQ(forces.windSpeedAt(forces.curveKeys[last] + 1), forces.curveValues[last]);
        EXPECT_EQ(forces.windSpeedAt(1e9), forces.curveValues[last]);
        // Two keys may share a frame, but a key never goes back in time.
        for (int i = 1; i <= last; ++i) EXPECT_LE(forces.curveKeys[i - 1], forces.curveKeys[i]);
        // Between two keys the speed is on their line.
        for (int i = 0; i < last; ++i) {
            const int a = forces.curveKeys[i], b = forces.curveKeys[i + 1];
            // Keys on the same frame have no line between them, and b - a would be a zero divisor
            // below.
            if (b - a < 2) continue;
            const double mid = (a + b) / 2.0;
            const double expected =
                forces.curveValues[i] + (mid - a) / (b - a) * (forces.curveValues[i + 1] - forces.curveValues[i]);
            EXPECT_NEAR(forces.windSpeedAt(mid), expected, 1e-12);
        }
    }
}

TEST(Forces, AWindyVariableCurveRampsAtItsRateWithinItsSwing) {
    for (uint32_t seed : {1u, 77u, 90210u, 4000000000u}) {
        VellForcesManager forces;
        forces.seed = seed;
        // Preset 6 has base 14 and may swing 10 either way, which gives the bounds 4 and 24 below.
        forces.generateWindCurve(6, 600, 30);
        double previous = forces.windSpeedAt(0);
        for (int f = 1; f <= 600; ++f) {
            const double v = forces.windSpeedAt(f);
            EXPECT_GE(v, 4.0 - 1e-12);
            EXPECT_LE(v, 24.0 + 1e-12);
            // A ramp moves 10/30 a frame; the return at 6/30 a frame is slower.
            EXPECT_LE(std::fabs(v - previous), 1.0 / 3.0 + 1e-9) << "seed " << seed << " frame " << f;
            previous = v;
        }
    }
}

TEST(Forces, ALastFrameBelowZeroLeavesOnlyTheBase) {
    VellForcesManager forces;
    forces.seed = 5;
    // Even with no frame to fill, the key at frame 0 is written, holding preset 4's base of 10.
    forces.generateWindCurve(4, -1, 30);
    ASSERT_EQ(forces.curveKeys.count(), 1);
    EXPECT_EQ(forces.curveKeys[0], 0);
    EXPECT_EQ(forces.curveValues[0], 10);
}

TEST(Forces, TheSameSeedPresetRangeAndRateGiveTheSameCurveAfterASaveAndReload) {
    VellForcesManager saved;
    saved.seed = 31337;
    saved.windDirAngle = -40;
    // Differs from the default of 9.8, so a gravity lost on the way through the text would show.
    saved.gravity = 3.5;
    saved.generateWindCurve(8, 300, 30);
    const std::string text = recordText(saved);
    VellForcesManager read;
    ASSERT_EQ(readRecord(text, read), 0) << text;
    EXPECT_EQ(read.preset, 8);
    EXPECT_EQ(read.seed, 31337u);
    EXPECT_EQ(read.windDirAngle, -40);
    EXPECT_EQ(read.gravity, 3.5);
    expectSameCurve(saved, read);
    // Writing the read record again must give the same text, so no number may change in a round
    // trip.
    EXPECT_EQ(recordText(read), text);
    // Another seed gives another curve.
    VellForcesManager other;
    other.seed = 31338;
    other.generateWindCurve(8, 300, 30);
    EXPECT_FALSE(sameCurve(saved, other));
}

TEST(Forces, BadLinesKeepTheirValuesAndAPresetOutsideTheTableUsesTheRate) {
    // A value that cannot be read keeps the field, and the read goes on.
    for (const char* line : {"WindSpeed nan\n", "Gravity x\n", "WindGeneratorSeed -\n", "CurrentWindSpeedPreset q\n"}) {
        VellForcesManager forces;
        // Each bad line sits in a complete record of its own, and the read still returns 0, its
        // result for success.
        EXPECT_EQ(readRecord(std::string("begin VellForcesManager\n") + line + "end VellForcesManager\n", forces), 0)
            << line;
        EXPECT_EQ(forces.windSpeed, 11.0);
        EXPECT_EQ(forces.gravity, 9.8);
    }
    VellForcesManager odd;
    // The table covers codes 2 to 9. Code 12 falls outside it, so the rate of 30 becomes the
    // starting speed.
    odd.generateWindCurve(12, 90, 30);
    EXPECT_EQ(odd.windSpeedAt(0), 30); // the base is the rate
    // For code 15 the rate also serves as the base, so a NaN or a zero could reach the speeds
    // directly. Only a finite result is required, not a particular one.
    for (double fps : {0.0, -3.0, std::nan(""), 1e300}) {
        VellForcesManager forces;
        forces.generateWindCurve(15, 50, fps);
        EXPECT_TRUE(std::isfinite(forces.windSpeedAt(25)));
    }
}

// A seed of 0 continues the manager's own chain: draws elsewhere, on this thread or another, change nothing.
TEST(Forces, ASeedOfZeroContinuesTheManagersOwnChainOnly) {
    VellForcesManager quiet, busy;
    // Drawn before the other draws begin, so this curve is the undisturbed reference.
    quiet.generateWindCurve(2, 300, 30);
    std::thread other([] {
        for (int i = 0; i < 20000; ++i) seededRandom(0);
    });
    // Mixes reseeding with 99 (i = 0, 3, 6 and so on) with draws that continue a chain, while the
    // other thread is drawing too.
    for (int i = 0; i < 100; ++i) seededRandom(i % 3 == 0 ? 99 : 0);
    busy.generateWindCurve(2, 300, 30);
    // A std::thread destroyed while still joinable terminates the program, so the join comes
    // before the test ends.
    other.join();
    expectSameCurve(quiet, busy);
    // The second curve of a zero seed goes on from the first instead of repeating it.
    VellForcesManager again;
    again.generateWindCurve(2, 300, 30);
    VellForcesManager copy;
    // A fresh manager repeats the first curve of again, which keeps it for comparison once the
    // next call replaces that curve.
    copy.generateWindCurve(2, 300, 30);
    expectSameCurve(again, copy);
    again.generateWindCurve(2, 300, 30);
    EXPECT_FALSE(sameCurve(again, copy));
}
