// The flag cloth against an independent reference of the solver (tools/cloth_reference.py): every particle
// after every one of 120 frames, for two grids, pins, mesh types and stiffnesses.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/effects/ClothTestSupport.h"

namespace {

// Flags are stepped frame by frame and each coordinate is compared with positions stored in binary
// files; a second test runs the same flag twice in each collision mode and needs identical
// results. The files hold bare doubles, frame after frame, in the order positionsOf gives them, so
// this count, the cases and the files must change together.
constexpr int kFrames = 120;

// A missing file gives an empty list, which the size check in the test turns into a failure. The
// bytes are taken as they are, so the files must use the machine's own double format.
std::vector<double> goldenPositions(const std::string& name) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/cloth/" + name + ".bin", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

struct ReferenceCase {
    const char* name;
    int32_t nu, nv;
    double width, height;
    int32_t meshType, accuracySteps;
    double airFriction, mass, windVariation;
    Vector3 wind;
    int32_t lockEdge, lockPoints;
};

const ReferenceCase kCases[] = {
    {"flag5x4", 5, 4, 100.7, 80, 1, 7, 5, 1, 0, Vector3(0.6, 0, -0.8), FlagUnit::kLockLeft,
     FlagUnit::kPointsCornersOneCentre},
    {"flag8x8", 8, 8, 64, 48, 5, 3, 10, 2, 2, Vector3(0.3, 0.2, -1.0), FlagUnit::kLockLeftRight,
     FlagUnit::kPointsCorners},
};

} // namespace

TEST(ClothReference, EveryParticleOfEveryFrameAgreesWithTheReference) {
    for (const ReferenceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FlagUnit unit("Flag", c.width, c.height, 1.0);
        unit.Nu = c.nu, unit.Nv = c.nv, unit.MeshType = c.meshType, unit.AccuracySteps = c.accuracySteps;
        unit.AirFriction = c.airFriction, unit.Mass = c.mass, unit.WindVariation = c.windVariation;
        unit.defaultWindDirection = c.wind, unit.LockEdge = c.lockEdge, unit.LockPoints = c.lockPoints;
        // The flag is built from the unit, so the settings have to be in place before this.
        ovFlag flag(unit);
        flag.applyLocks();
        const std::vector<double> golden = goldenPositions(c.name);
        const size_t perFrame = size_t(flag.particles.count()) * 3;
        // With 20 particles a frame has 60 values and the file 7200; value 5 of frame 2 is then at
        // 125.
        ASSERT_EQ(golden.size(), perFrame * kFrames);
        for (int frame = 0; frame < kFrames; ++frame) {
            ASSERT_EQ(flag.stepTo(frame, false, true), 0);
            const std::vector<double> positions = positionsOf(flag);
            for (size_t i = 0; i < perFrame; ++i) {
                const double expected = golden[frame * perFrame + i];
                // The tolerance is relative above 1 and absolute below: 50 may be off by 5e-11,
                // 0.1 by 1e-12.
                ASSERT_NEAR(positions[i], expected, 1e-12 * std::max(1.0, std::fabs(expected)))
                    << "frame " << frame << " value " << i;
            }
        }
    }
}

TEST(ClothReference, AFlagRunsToTheSameBytesEveryTimeInEveryCollisionMode) {
    for (int32_t mode : {FlagUnit::kCollisionNone, FlagUnit::kCollisionFast, FlagUnit::kCollisionAccurate}) {
        std::vector<double> runs[2];
        // Each run builds its own unit and flag, so nothing can carry over from the first to the
        // second.
        for (std::vector<double>& run : runs) {
            FlagUnit unit("Flag", 100, 80, 1.0);
            unit.Nu = unit.Nv = 10;
            unit.SelfCollision = mode;
            ovFlag flag(unit);
            flag.applyLocks();
            for (int frame = 0; frame <= 30; ++frame) flag.stepTo(frame, false, true);
            run = positionsOf(flag);
        }
        EXPECT_EQ(runs[0], runs[1]) << mode;
        // Two equal infinities would pass the comparison above, so finiteness needs its own check.
        for (double value : runs[0]) ASSERT_TRUE(std::isfinite(value)) << mode;
    }
}
