// The cloth solver's frames: stepping, checkpoints, re-simulation, the abort, the wait cursor, the Verlet step
// and the springs' dead band.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/BusyCursor.h"
#include "tests/effects/ClothTestSupport.h"

// Pinned flags and small particle systems are stepped through frames, and whole runs are compared
// bit for bit with fresh ones, so jumps, checkpoints and aborts must leave no trace in the
// positions. The spring and particle tests bypass the frame loop and check single operations
// against numbers worked out by hand. Both abort tests share one global call counter, which has to
// be zeroed before each run that is to be stopped.
TEST(ClothSolver, JumpingBackRestoresTheLastEarlierCheckpointAndMatchesAFreshRunBitForBit) {
    PinnedFlag stepped = pinnedFlag(9, 7);
    for (int frame = 0; frame <= 300; ++frame) stepped.flag->stepTo(frame, false, true);
    std::vector<int32_t> frames;
    for (const SpringCheckpoint& checkpoint : stepped.flag->checkpoints) frames.push_back(checkpoint.frame);
    // One checkpoint every 30 frames, frame 0 included, makes 11.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300}));

    EXPECT_TRUE(stepped.flag->restoreCheckpoint(70));
    // Frame 70 has no checkpoint of its own, so the state falls back to 60 and the next call has
    // to simulate the ten frames between.
    EXPECT_EQ(stepped.flag->currentFrame(), 60);
    stepped.flag->stepTo(70, false, true);

    PinnedFlag fresh = pinnedFlag(9, 7);
    for (int frame = 0; frame <= 70; ++frame) fresh.flag->stepTo(frame, false, true);
    EXPECT_EQ(positionsOf(*stepped.flag), positionsOf(*fresh.flag));

    // A jump straight to a frame from the rest state gives the same frame too.
    PinnedFlag jumped = pinnedFlag(9, 7);
    jumped.flag->stepTo(70, false, true);
    EXPECT_EQ(positionsOf(*jumped.flag), positionsOf(*fresh.flag));
}

TEST(ClothSolver, StepsOfTheSameFrameOrBackToZeroFollowTheFrameRules) {
    PinnedFlag made = pinnedFlag(5, 5);
    ovFlag& flag = *made.flag;
    for (int frame = 0; frame <= 5; ++frame) flag.stepTo(frame, false, true);
    const std::vector<double> atFive = positionsOf(flag);
    EXPECT_EQ(flag.stepTo(5, false, true), 0);
    // Asking for the current frame again must not advance the cloth.
    EXPECT_EQ(positionsOf(flag), atFive);

    PinnedFlag first = pinnedFlag(5, 5);
    first.flag->stepTo(0, false, true);
    flag.stepTo(0, false, true);
    EXPECT_EQ(flag.currentFrame(), 0);
    EXPECT_EQ(positionsOf(flag), positionsOf(*first.flag));
    // Going back to frame 0 drops the later checkpoints and leaves only its own.
    ASSERT_EQ(flag.checkpoints.count(), 1);
    EXPECT_EQ(flag.checkpoints[0].frame, 0);

    // Without simulation the cloth shows frame 0's simulation placed for the frame asked for.
    flag.stepTo(40, false, false);
    EXPECT_EQ(flag.currentFrame(), 0);
}

TEST(ClothSolver, NoCheckpointBeyondTheLimitAndSteppingGoesOn) {
    PinnedFlag made = pinnedFlag(4, 4);
    made.flag->checkpointInterval = 1;
    for (int frame = 0; frame <= 250; ++frame) made.flag->stepTo(frame, false, true);
    EXPECT_EQ(made.flag->checkpoints.count(), 200);
    // Frames 0 to 199 fill the list. The 51 frames after them are simulated but not saved, and no
    // earlier checkpoint makes way for them.
    EXPECT_EQ(made.flag->checkpoints[199].frame, 199);
    EXPECT_EQ(made.flag->currentFrame(), 250);
}

namespace {

int abortCalls = 0;
bool abortOnThirdFrame(int32_t, int32_t, int32_t) {
    // True on exactly the third call after the counter was zeroed; later calls answer false again.
    return ++abortCalls == 3;
}

} // namespace

TEST(ClothSolver, AnAbortKeepsTheLastWholeFrameAndTouchesNoCheckpoint) {
    PinnedFlag made = pinnedFlag(5, 5);
    ovFlag& flag = *made.flag;
    flag.stepTo(0, false, true);
    abortCalls = 0;
    flag.abortCallback = abortOnThirdFrame;
    EXPECT_EQ(flag.stepTo(60, false, true), -1);
    // Frames 1 and 2 are whole when the third call stops the run, so the flag must match a fresh
    // one stepped to 2, and the only checkpoint is still that of frame 0.
    EXPECT_EQ(flag.currentFrame(), 2);
    EXPECT_EQ(flag.checkpoints.count(), 1);

    PinnedFlag fresh = pinnedFlag(5, 5);
    fresh.flag->stepTo(2, false, true);
    EXPECT_EQ(positionsOf(flag), positionsOf(*fresh.flag));
}

TEST(ClothSolver, OnlyRunsOfMoreThanTwoHundredFramesShowTheWaitCursor) {
    for (int32_t frames : {200, 201}) {
        FallingParticles system;
        system.addParticle(Vector3());
        system.saveRestState();
        // With frame 0 already done, the next call runs exactly the 200 or 201 frames under test.
        system.stepTo(0, false, true);
        // The shown cursor outlives the system, so it is reset before the run and again after it.
        restoreArrowCursor();
        system.stepTo(frames, false, true);
        EXPECT_EQ(shownCursorResource() >= BusyCursor::kLargeFirst, frames > 200) << frames;
        restoreArrowCursor();
    }
}

TEST(ClothSolver, AFreeParticleFallsAsTheVerletSum) {
    FallingParticles system;
    system.addParticle(Vector3(1, 2, 3));
    system.saveRestState();
    const double dt = system.timeStep;
    for (int frame = 0; frame <= 50; ++frame) {
        system.stepTo(frame, false, true);
        // Frame 0 is already one step, so n steps are done at frame n - 1. Step k moves the
        // particle by k times dt squared, which adds up to n(n + 1) / 2 of them: 6 at frame 2.
        const double n = frame + 1;
        EXPECT_NEAR(system.particles[0].position.y, 2 - dt * dt * n * (n + 1) / 2, 1e-12) << frame;
    }
    EXPECT_EQ(system.particles[0].position.x, 1);
}

TEST(ClothSolver, AZeroTimeStepLeavesSpringsAloneButCarriesTheVelocity) {
    FallingParticles system;
    system.addParticle(Vector3(0, 0, 0));
    system.addParticle(Vector3(10, 0, 0));
    // The spring is stretched from its rest length of 1 to 10, so it would move both ends if it
    // acted at all.
    system.springs.append(ovSpring(system.particles, 0, 1, 0.1, 1.0));
    system.timeStep = 0;
    system.saveRestState();
    system.stepTo(0, false, true);
    // A previous position one unit behind is a velocity of one unit a step, which takes the
    // particle from 0 to 1.
    system.particles[0].previousPosition = Vector3(-1, 0, 0);
    system.stepTo(1, false, true);
    EXPECT_EQ(system.particles[0].position.x, 1);
    EXPECT_EQ(system.particles[1].position.x, 10);
}

TEST(ClothSpring, ActsOnlyOutsideItsDeadBandAndMovesOnlyFreeEnds) {
    struct Case {
        double distance;
        bool lockA, lockB;
        // The answer expected of satisfy: it tells whether the length lies outside the band, even
        // when both ends are pinned and neither moves.
        bool acts;
        double expectedA, expectedB;
    };
    // Rest length 10, tolerance 1: between 9 and 11 nothing happens; outside, the ends are brought to the band.
    const Case cases[] = {
        {10.5, false, false, false, 0, 10.5}, {12, false, false, true, 0.5, 11.5}, {8, false, false, true, -0.5, 8.5},
        {12, true, false, true, 0, 11},       {12, false, true, true, 1, 12},      {12, true, true, true, 0, 12},
    };
    for (const Case& c : cases) {
        DynArray<ovParticle> particles;
        particles.append(ovParticle(Vector3(0, 0, 0), 1));
        particles.append(ovParticle(Vector3(c.distance, 0, 0), 1));
        particles[0].locked = c.lockA, particles[1].locked = c.lockB;
        const ovSpring spring(particles, 0, 1, 1.0, 10.0);
        EXPECT_EQ(spring.satisfy(particles, 1.0 / 30), c.acts) << c.distance;
        // At 12 the spring is 1 too long for the band, so each free end moves 0.5; at 8 it is 1
        // too short and they move apart by as much. With one end pinned the other takes the whole
        // 1.
        EXPECT_DOUBLE_EQ(particles[0].position.x, c.expectedA) << c.distance << c.lockA << c.lockB;
        EXPECT_DOUBLE_EQ(particles[1].position.x, c.expectedB) << c.distance << c.lockA << c.lockB;
    }
}

TEST(ClothSpring, AStronglyCompressedSpringPushesItsEndsAlongTheirNormals) {
    DynArray<ovParticle> particles;
    particles.append(ovParticle(Vector3(0, 0, 0), 1));
    particles.append(ovParticle(Vector3(4, 0, 0), 1));
    particles[0].normal = particles[1].normal = Vector3(0, 0, 1);
    // Rest 10, tolerance 1: 4 is below 10 - 4 x 1, so beside the correction to 9 each end is pushed by
    // 0.005 x (10 - 1 - 4).
    const ovSpring spring(particles, 0, 1, 1.0, 10.0);
    EXPECT_TRUE(spring.satisfy(particles, 1.0));
    // Growing from 4 to 9 takes 5, or 2.5 for each end. The push along the normals is 0.005 x 5 =
    // 0.025.
    EXPECT_DOUBLE_EQ(particles[0].position.x, -2.5);
    EXPECT_DOUBLE_EQ(particles[1].position.x, 6.5);
    EXPECT_DOUBLE_EQ(particles[0].position.z, 0.025);
    EXPECT_DOUBLE_EQ(particles[1].position.z, 0.025);
}

TEST(ClothSpring, ARestLengthOfZeroTakesThePresentDistance) {
    DynArray<ovParticle> particles;
    particles.append(ovParticle(Vector3(0, 0, 0), 1));
    particles.append(ovParticle(Vector3(3, 4, 0), 1));
    // Zero asks for the length to be measured, here 5 from the sides 3 and 4, so it cannot stand
    // for a spring that pulls its ends together.
    EXPECT_EQ(ovSpring(particles, 0, 1, 0.1, 0.0).restLength, 5.0);
    EXPECT_EQ(ovSpring(particles, 0, 1, 0.1, 2.0).restLength, 2.0);
}

TEST(ClothParticle, ACopyKeepsTheDestinationsPinAndCollisionSums) {
    ovParticle source(Vector3(1, 2, 3), 4);
    source.locked = true;
    source.correctionCount = 7;
    ovParticle target;
    target.correctionCount = 2;
    target = source;
    // The pin belongs to the place, not to the copied state: assigning a pinned particle does not
    // pin the target, and its collision count stays 2, while position and inverse mass are taken
    // over.
    EXPECT_FALSE(target.locked);
    EXPECT_EQ(target.correctionCount, 2);
    EXPECT_EQ(target.position.z, 3);
    EXPECT_EQ(target.inverseMass, 0.25);
    // A mass of 0 gives an inverse of 0 instead of a division by zero.
    EXPECT_EQ(ovParticle(Vector3(), 0).inverseMass, 0);
}

// Forces no cloth can take (particles of a mass near 0 in a wind) never leave a position infinite or NaN.
TEST(ClothSolver, NoStepLeavesAPositionNonFinite) {
    // The inverse of 1e-300 is 1e300, and squaring that already overflows a double.
    for (const double mass : {1e-300, 1e-12, 1e-6}) {
        PinnedFlag made;
        made.unit = std::make_unique<FlagUnit>("Flag", 100, 80, 1.0);
        made.unit->Nu = 7;
        made.unit->Nv = 5;
        // The mass must be on the unit before the flag is built from it, so the pair is put
        // together by hand here.
        made.unit->Mass = mass;
        made.unit->defaultWindSpeed = 40;
        made.flag = std::make_unique<ovFlag>(*made.unit);
        made.flag->applyLocks();
        for (int frame = 0; frame <= 60; ++frame) made.flag->stepTo(frame, false, true);
        for (const double value : positionsOf(*made.flag)) ASSERT_TRUE(std::isfinite(value)) << mass;
    }
}

// Going back to an early frame simulates again from rest; a stop there answers -1 and leaves the last whole frame.
TEST(ClothSolver, AStopWhileSimulatingAgainFromRestIsAnswered) {
    PinnedFlag made = pinnedFlag(5, 5);
    ovFlag& flag = *made.flag;
    // With no checkpoints to return to, going from frame 40 back to 20 has to start from the rest
    // state.
    flag.maxCheckpoints = 0;
    flag.stepTo(40, false, true);
    abortCalls = 0;
    flag.abortCallback = abortOnThirdFrame;
    EXPECT_EQ(flag.stepTo(20, false, true), -1);
    EXPECT_LT(flag.currentFrame(), 20);
    flag.abortCallback = nullptr;
    // With the callback gone, the run is finished from where the stop left it, and must still end
    // on the same bits as a fresh one.
    EXPECT_EQ(flag.stepTo(20, false, true), 0);
    EXPECT_EQ(flag.currentFrame(), 20);
    PinnedFlag fresh = pinnedFlag(5, 5);
    fresh.flag->stepTo(20, false, true);
    EXPECT_EQ(positionsOf(flag), positionsOf(*fresh.flag));
}
