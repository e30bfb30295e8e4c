/*
 * Checks path actions from their saved text through copying and random draws to the transforms
 * they produce. The text tests write an action with bodyText and read it back with readBody, while
 * the draws are held against GSL's ran3 generator. The evaluation tests fill an ElementRun, let
 * its pose or transition method wire the inputs to its own transforms, call evaluate or
 * evaluateLegacy, and then inspect the output and the blend state. Rotations are mostly compared
 * as matrices, since different angle triples can mean the same turn. The alert counter is the one
 * mutable variable the tests share, and CountAlerts resets it.
 */
#include "animation/AnimPathAction.h"
#include "animation/PathActionInputs.h"
#include "foundation/Matrix4.h"
#include "foundation/SeededRandom.h"
#include "foundation/UserAlert.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gsl/gsl_rng.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Lives outside CountAlerts because the installed handler is a lambda without captures and can
// reach only a variable of static lifetime.
int alertsShown = 0;

// Counts alerts while it is in scope. It has to be built before the read under test, and its
// destructor takes the handler out again, also when an assertion leaves the test early.
struct CountAlerts {
    CountAlerts() {
        alertsShown = 0;
        installUserAlert([](const char*) { ++alertsShown; });
    }
    ~CountAlerts() { installUserAlert(nullptr); }
};

TEST(PathActionFile, TheDefaultActionIsTenLinesAndReadsBackEqual) {
    SceneX scene;
    AnimPathAction action;
    const std::string text = bodyText(&action);
    EXPECT_EQ(text, " actionType \"None\"\n randomSeed 0\n startTime 0.000000\n endTime 100.000000\n"
                    " amount1 0.000000\n amount2 0.000000\n amount3 0.000000\n amount4 0.000000\n"
                    " useCommonCenter 0\n faceValue \"Front\"\n");
    AnimPathAction back;
    // Type and end time start away from their defaults, so the comparison passes only if the read
    // really overwrites them.
    back.actionType = AnimPathAction::Spin;
    back.endTime = 5;
    // The body text carries no closing line of its own, so the end marker is added before it is
    // read.
    ASSERT_EQ(readBody(&back, text + "end AnimPathAction\n").status, 0);
    EXPECT_TRUE(back.sameSettings(action));
}

TEST(PathActionFile, NamesNumbersAndVersionsRead) {
    struct Case {
        const char* lines;
        int status;
        AnimPathAction::ActionType type;
        AnimPathAction::FaceValue face;
        double start;
        int alerts;
    } cases[] = {
        {"actionType \"Follow3DTwirl\"\nfaceValue Left\n", 0, AnimPathAction::Follow3DTwirl, AnimPathAction::Left, 7,
         0},
        {"actionType follow3dtwirl\nfaceValue left\n", 0, AnimPathAction::None, AnimPathAction::Front, 7, 0},
        {"actionType PoseFreeWanderTumble2\n", 0, AnimPathAction::PoseFreeWanderTumble2, AnimPathAction::Front, 7, 0},
        {"startTime 33.3333333333\n", 0, AnimPathAction::None, AnimPathAction::Front, double(33.3333333333f), 0},
        {"startTime x12\n", 0, AnimPathAction::None, AnimPathAction::Front, 7, 0},
        {"animVersion 5.5\n", 0, AnimPathAction::None, AnimPathAction::Front, 7, 0},
        {"animVersion 5.7\n", -1, AnimPathAction::None, AnimPathAction::Front, 7, 1},
        {"animVersion 6.0\n", -1, AnimPathAction::None, AnimPathAction::Front, 7, 1},
        {"animVersion 1e300\n", -1, AnimPathAction::None, AnimPathAction::Front, 7, 1},
    };
    // Each case starts from a new action and a new alert count, so a field that its lines do not
    // name shows the value it had before the read.
    for (const Case& c : cases) {
        CountAlerts alerts;
        AnimPathAction action;
        // 7 differs from the default start of 0, which tells an untouched field from a reset one:
        // "startTime x12" must leave 7. The value 33.3333333333 is expected at float precision,
        // about 33.333332, and is compared exactly.
        action.startTime = 7;
        const ReadOutcome read = readBody(&action, std::string(c.lines) + "end AnimPathAction\n");
        // Only the sign of the status counts, so any negative code matches the -1 in the table.
        EXPECT_EQ(read.status < 0 ? -1 : 0, c.status) << c.lines;
        EXPECT_EQ(alertsShown, c.alerts) << c.lines;
        // After a refused version the fields are left unchecked; status and alert count are the
        // whole expectation.
        if (c.status != 0) continue;
        EXPECT_EQ(action.actionType, c.type) << c.lines;
        EXPECT_EQ(action.faceValue, c.face) << c.lines;
        EXPECT_EQ(action.startTime, c.start) << c.lines;
    }
    AnimPathAction noted;
    EXPECT_EQ(readBody(&noted, "amount2 abc\nend AnimPathAction\n").notes.size(), 1u) << "a failed read is noted";
}

// Takes the place of the clock that copyFrom is given, so that the seed it draws can be predicted.
uint32_t fixedClock() {
    return 4242;
}

TEST(PathActionFile, CopiesKeepTheirSeedOrTakeAFreshOne) {
    AnimPathAction source;
    source.actionType = AnimPathAction::FreeTumble;
    source.amount1 = 30;
    source.commonCenter = Vector3(1, 2, 3);
    AnimPathAction copy;
    // A seed other than 0, 1 and the clock's 4242, so each outcome of the copy can be told apart.
    copy.randomSeed = 77;
    copy.copyFrom(source, fixedClock);
    EXPECT_EQ(copy.randomSeed, 77) << "a source seed of 0 keeps the destination's";
    EXPECT_EQ(copy.amount1, 30.0);
    EXPECT_EQ(copy.commonCenter.x, 0.0) << "the common centre is not copied";
    source.randomSeed = 1;
    copy.copyFrom(source, fixedClock);
    EXPECT_EQ(copy.randomSeed, 4242) << "seed 1 takes the clock";
    source.randomSeed = 9;
    copy.copyFrom(source, fixedClock);
    EXPECT_EQ(copy.randomSeed, 9);
    copy.commonCenter = Vector3(5, 5, 5);
    copy.resetDefaults();
    // The centre is still (5, 5, 5) here while a new action has 0, so this passes only because
    // sameSettings leaves commonCenter out. The next check shows that the reset leaves it alone
    // too.
    EXPECT_TRUE(copy.sameSettings(AnimPathAction()));
    EXPECT_EQ(copy.commonCenter.x, 5.0);
}

// Knuth's subtractive generator as GSL's ran3 draws it: re-seeded at every call, the chain seeded by the
// previous value's first six decimals. GSL's seeding subtracts the seed where ours adds it, so the seed is handed
// over negated (in unsigned arithmetic).
double ran3First(gsl_rng* rng, int32_t seed) {
    // Negating after the cast to unsigned wraps by definition, where negating the smallest signed
    // value would overflow.
    gsl_rng_set(rng, 0ul - static_cast<unsigned long>(seed));
    // ran3 yields integers below 1e9; the factor brings them to fractions of one.
    return static_cast<double>(gsl_rng_get(rng)) * 1e-9;
}

TEST(PathActionRandom, TheDrawsOfTumblesAndWandersAreGslsRan3) {
    gsl_rng* rng = gsl_rng_alloc(gsl_rng_ran3);
    for (int32_t actionSeed : {0, 3, 17, 1000, 123456}) {
        for (int element : {0, 1, 2, 50}) {
            // The added 1 keeps the seed away from 0, which would continue a chain instead of
            // starting one: element 0 with action seed 0 gives 1, and element 2 with seed 17 gives
            // 20.
            const int32_t seed = element + actionSeed + 1;
            // A new chain per pair, so no draw depends on the pairs tested before it.
            SeededRandomChain chain;
            double value = ran3First(rng, seed);
            EXPECT_EQ(seededRandom(seed, chain), static_cast<float>(value));
            for (int k = 1; k <= 9; ++k) {
                // A value of 0.123456789 gives the next seed 123456. The reference carries the
                // value on in double and narrows it to float only for the comparison, since
                // rounding earlier could change the sixth decimal and with it the next seed.
                const auto next = static_cast<int32_t>(value * 1000000.0);
                if (next == 0) break; // a zero seed continues the chain instead
                value = ran3First(rng, next);
                EXPECT_EQ(seededRandom(0, chain), static_cast<float>(value)) << seed << " draw " << k;
            }
        }
    }
    gsl_rng_free(rng);
}

Transform rotated(Vector3 angles, Vector3 translate = {}) {
    Transform t("trs", "xyz");
    t.setRotate(angles);
    t.setTranslate(translate);
    return t;
}

// One element with all the transforms its inputs point to. A copied run still points into its
// source, so pose() or transition() must be called on the copy before it is evaluated. The scene
// and path frame are not set by either and stay as the test left them.
struct ElementRun {
    Transform out;
    Transform base;
    Transform from;
    Transform to;
    PathActionBlendState state;
    PathActionInputs in;

    // Pose mode: no blend state, the element's own transform everywhere.
    void pose(double t) {
        in.out = &out;
        in.base = &base;
        in.ref = &base;
        in.fromPose = &base;
        in.actionProgress = t;
        in.motionProgress = t;
    }
    // Action and motion progress are separate arguments because the evaluation takes them
    // separately. The blend state is not reset here, so repeated calls on one run act as
    // successive frames of one transition.
    void transition(double actionT, double motionT) {
        in.out = &out;
        in.base = &base;
        in.ref = &base;
        in.fromPose = &from;
        in.toPose = &to;
        in.state = &state;
        in.applyCenter = false;
        in.centerRelative = false;
        in.actionProgress = actionT;
        in.motionProgress = motionT;
    }
};

// A turn of 350 degrees and one of -10 about the same axis pass as equal. Only the rotation is
// compared, so translations need their own checks.
void expectRotation(const Transform& t, Vector3 angles, const char* what) {
    // Compared as rebuilt rotations, so that equivalent angle triples agree.
    Matrix4 expected;
    expected.makeEulerRotation(angles.x, angles.y, angles.z);
    Matrix4 actual;
    actual.makeEulerRotation(t.rotate().x, t.rotate().y, t.rotate().z);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-6) << what << " " << i << j;
}

TEST(PathActionEvaluation, PosesTurnAndWanderByTheirProgress) {
    // Expected values are amount times progress. The wander takes its axes in reverse: at 0.5 the
    // amounts 1, 2, 3 in a2 to a4 give z = 0.5, y = 1 and x = 1.5. The title moves accept progress
    // above 1, so 4 at 2.5 gives 10.
    struct Case {
        AnimPathAction::ActionType type;
        double a1, a2, a3, a4;
        double t;
        Vector3 rotate;
        Vector3 translate;
    } cases[] = {
        {AnimPathAction::PosePitch, 90, 0, 0, 0, 0.5, {45, 0, 0}, {}},
        {AnimPathAction::PoseSpin, 90, 0, 0, 0, 0.25, {0, 22.5, 0}, {}},
        {AnimPathAction::PoseTwirl, -40, 0, 0, 0, 1.0, {0, 0, -40}, {}},
        {AnimPathAction::PoseWander, 0, 1, 2, 3, 0.5, {}, {1.5, 1, 0.5}},
        {AnimPathAction::PoseTitleRollUp, 4, 0, 0, 0, 2.5, {}, {0, 10, 0}},
        {AnimPathAction::PoseTitleCrawlLeft, 4, 0, 0, 0, 2.5, {}, {-10, 0, 0}},
        {AnimPathAction::PoseNone, 4, 0, 0, 0, 0.5, {}, {}},
        {AnimPathAction::PosePitch, 90, 0, 0, 0, 0.0, {}, {}},
    };
    for (bool legacy : {true, false}) {
        for (const Case& c : cases) {
            AnimPathAction action;
            action.actionType = c.type;
            action.amount1 = c.a1, action.amount2 = c.a2, action.amount3 = c.a3, action.amount4 = c.a4;
            ElementRun run;
            // The element's own turn and offset are not zero, yet no expected value contains them:
            // a pose action returns its own contribution alone.
            run.base = rotated({5, 5, 5}, {1, 1, 1});
            run.pose(c.t);
            legacy ? action.evaluateLegacy(run.in) : action.evaluate(run.in);
            const std::string what = std::string(AnimPathAction::actionTypeName(c.type)) + " at " +
                                     std::to_string(c.t) + (legacy ? " legacy" : "");
            expectRotation(run.out, c.rotate, what.c_str());
            EXPECT_NEAR(run.out.translate().x, c.translate.x, 1e-12) << what;
            EXPECT_NEAR(run.out.translate().y, c.translate.y, 1e-12) << what;
            EXPECT_NEAR(run.out.translate().z, c.translate.z, 1e-12) << what;
        }
    }
}

TEST(PathActionEvaluation, AnEmptyWindowMovesNothing) {
    AnimPathAction action;
    action.actionType = AnimPathAction::Spin;
    action.amount1 = 90;
    // Start equals end, so the window has no length to divide by. The progress of 0.5 passed below
    // must then have no effect.
    action.startTime = 50;
    action.endTime = 50;
    ElementRun pose;
    pose.base = rotated({5, 0, 0});
    pose.pose(0.5);
    action.evaluate(pose.in);
    EXPECT_TRUE(pose.out.equals(Transform())) << "a pose returns the identity";
    ElementRun transition;
    transition.base = rotated({5, 0, 0}, {3, 0, 0});
    transition.transition(0.5, 0.5);
    action.evaluate(transition.in);
    EXPECT_TRUE(transition.out.equals(transition.base)) << "a transition returns base";
}

TEST(PathActionEvaluation, PathWanderFollowsTheBell) {
    AnimPathAction action;
    action.actionType = AnimPathAction::PathWander;
    action.amount2 = 100, action.amount3 = 10, action.amount4 = 1;
    // The weight at t is height * exp(-25 * (t - 0.5)^2), which peaks at the middle. At t = 0.25
    // the exponent is -1.5625 and the weight about 0.209, so an amount of 100 moves the element by
    // about 20.9.
    const double height = 2.5 / std::sqrt(6.2831854);
    // The first case uses 1e-12 instead of 0 because the bell is not zero at its ends, whereas a
    // progress of exactly 0 is treated apart and leaves the element at its base.
    const struct {
        double t;
        double weight;
    } cases[] = {{1e-12, height * std::exp(-6.25)}, {0.5, height}, {0.25, height * std::exp(-25 * 0.0625)}};
    for (const auto& c : cases) {
        ElementRun run;
        run.transition(c.t, c.t);
        action.evaluate(run.in);
        EXPECT_NEAR(run.out.translate().x, 1 * c.weight, 1e-9) << "X uses amount4";
        EXPECT_NEAR(run.out.translate().z, 100 * c.weight, 1e-9) << "Z uses amount2";
    }
    EXPECT_NEAR(height, 0.99735569, 1e-8);
    ElementRun atZero;
    atZero.base = rotated({}, {7, 0, 0});
    atZero.transition(0, 0);
    action.evaluate(atZero.in);
    EXPECT_EQ(atZero.out.translate().x, 7.0) << "at t = 0 nothing is applied";
    // Legacy wander sets the rotation to zero before the end blend; the current form turns from pose to pose.
    ElementRun legacy;
    legacy.from = rotated({40, 0, 0});
    legacy.to = rotated({80, 0, 0});
    legacy.transition(0.5, 0.5);
    action.evaluateLegacy(legacy.in);
    expectRotation(legacy.out, {0, 0, 0}, "legacy");
    ElementRun current = legacy;
    // Points the copied inputs at this run's own members; without it the evaluation would write
    // into legacy.out. Halfway from 40 to 80 the current form gives 60.
    current.transition(0.5, 0.5);
    action.evaluate(current.in);
    expectRotation(current.out, {60, 0, 0}, "current");
}

TEST(PathActionEvaluation, WholeTurnsSkipTheEndBlend) {
    for (double amount : {360.0, 350.0}) {
        AnimPathAction action;
        action.actionType = AnimPathAction::Spin;
        action.amount1 = amount;
        // One run serves all four progress values in rising order, because the blend keeps the
        // rotation it held and later steps build on it.
        ElementRun run;
        run.from = rotated({});
        run.to = rotated({0, 20, 0});
        for (double a : {0.5, 0.75, 0.875, 1.0}) {
            run.transition(a, a);
            action.evaluate(run.in);
            // At 0.5 the turn is 180 + 10 = 190. At 1 it is 380, the same turn as the end pose at
            // 20, so a whole turn arrives there without a blend.
            if (amount == 360.0) {
                // No blend: the turn plus the turn between the poses, whatever the progress.
                expectRotation(run.out, {0, a * 360 + a * 20, 0}, "whole turn");
            } else if (a >= 0.75) {
                // The blend fills the last quarter: s runs from 0 at progress 0.75 to 1 at the
                // end. At 0.875 both s and the smoothed value are 0.5, halfway between the held
                // and the end rotation.
                const double s = 1 - (1 - a) * 4;
                const double smooth = 3 * s * s - 2 * s * s * s;
                const double held = run.state.heldRotation.y;
                EXPECT_NEAR(run.out.rotate().y, held + (run.state.endRotation.y - held) * smooth, 1e-9) << a;
            }
        }
        if (amount == 350.0) {
            EXPECT_TRUE(run.state.blendStarted);
            expectRotation(run.out, {0, 20, 0}, "the end pose at progress 1");
        }
    }
}

TEST(PathActionEvaluation, TumblesDependOnTheElementNotTheFrame) {
    AnimPathAction action;
    action.actionType = AnimPathAction::PoseFreeTumble;
    action.amount1 = 90;
    action.randomSeed = 17;
    // Builds a new run on each call, so only the element index, the progress and the action's
    // settings can influence the angles.
    auto tumbleOf = [&](int element, double t) {
        ElementRun run;
        run.pose(t);
        run.in.elementIndex = element;
        action.evaluate(run.in);
        return run.out.rotate();
    };
    const Vector3 first = tumbleOf(0, 1.0);
    const Vector3 second = tumbleOf(1, 1.0);
    EXPECT_FALSE(first.x == second.x && first.y == second.y) << "two elements tumble differently";
    const Vector3 again = tumbleOf(0, 1.0);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.z, again.z);
    const Vector3 half = tumbleOf(0, 0.5);
    EXPECT_NEAR(half.y, first.y * 0.5, 1e-9) << "the same turns, scaled by the progress";
    // For a tumble, amount1 bounds the turn on both sides and is not the turn itself: 90 allows
    // angles from -90 up to but not including 90.
    for (double angle : {first.x, first.y, first.z}) EXPECT_TRUE(angle >= -90 && angle < 90);
    // Draws in between on the thread's own chain do not change the element's turns.
    seededRandom(5);
    seededRandom(0);
    EXPECT_EQ(tumbleOf(0, 1.0).y, first.y);
    // After a reload the seed reads back and gives the same turns.
    AnimPathAction reloaded;
    // Both 17 and 90 survive the text form unchanged, which is why the turn after the reload can
    // be compared for exact equality.
    ASSERT_EQ(readBody(&reloaded, bodyText(&action) + "end AnimPathAction\n").status, 0);
    ElementRun run;
    run.pose(1.0);
    reloaded.evaluate(run.in);
    EXPECT_EQ(run.out.rotate().y, first.y);
}

TEST(PathActionEvaluation, FollowActionsBlendInAndFaceTheCamera) {
    AnimPathAction action;
    action.actionType = AnimPathAction::Follow3D;
    ElementRun run;
    // The z angle of 380 wraps to 20 before blending, so halfway to 0 it is 10; unwrapped it would
    // be 190. The x angle goes from 20 halfway to 40 and the y angle from 0 halfway to 10.
    run.from = rotated({20, 0, 380});
    Transform frame;
    run.state.followStartRotation = Vector3(40, 10, 0);
    run.transition(0.125, 0.125); // half of the blending range
    run.in.pathFrame = &frame;
    action.evaluate(run.in);
    EXPECT_NEAR(run.out.rotate().x, 30, 1e-9);
    EXPECT_NEAR(run.out.rotate().y, 5, 1e-9);
    EXPECT_NEAR(run.out.rotate().z, 10, 1e-9) << "halfway from the wrapped start";

    // Along +y with z up, the front of the element leads: side = y x z = x.
    const Vector3 turn = action.followRotation(Transform(), frame, Vector3(0, 1, 0), Vector3(0, 0, 1), 0.5, 0);
    expectRotation(rotated(turn), {0, 0, 0}, "the identity frame");
    action.faceValue = AnimPathAction::Back;
    const Vector3 back = action.followRotation(Transform(), frame, Vector3(0, 1, 0), Vector3(0, 0, 1), 0.5, 0);
    // The rows of the rebuilt matrix are read as side, direction and up. Side and up change sign
    // together, which keeps the determinant at +1 and the result a rotation and not a mirror
    // image.
    Matrix4 rows;
    rows.makeEulerRotation(back.x, back.y, back.z);
    EXPECT_NEAR(rows.m[0][0], -1, 1e-9) << "the back leads: side and up turned over";
    EXPECT_NEAR(rows.m[1][1], 1, 1e-9);
    EXPECT_NEAR(rows.m[2][2], -1, 1e-9);
    const Vector3 twirled = action.followRotation(Transform(), frame, Vector3(0, 1, 0), Vector3(0, 0, 1), 0.5, 20);
    EXPECT_NEAR(twirled.z - back.z, 10, 1e-9) << "half the twirl at half the progress";

    SceneX scene;
    AnimPathAction face;
    face.actionType = AnimPathAction::FaceCamera;
    ElementRun lonely;
    lonely.from = rotated({0, 33, 0});
    lonely.in.scene = &scene;
    lonely.in.pathFrame = &frame;
    lonely.transition(0.5, 0.5);
    face.evaluate(lonely.in);
    // The evaluation reports through the inputs it was given, so the flag is read from the run and
    // not from a return value.
    EXPECT_TRUE(lonely.in.missingCamera) << "reported instead of followed";
    expectRotation(lonely.out, {0, 33, 0}, "without a camera the element keeps its turn");
    new CameraX(&scene, "Camera");
    ElementRun seen = lonely;
    seen.transition(0.5, 0.5);
    // The copy brings along the flag raised by the run without a camera. Unless it is cleared, the
    // check below could not show what this evaluation found.
    seen.in.missingCamera = false;
    face.evaluate(seen.in);
    EXPECT_FALSE(seen.in.missingCamera);
}

// Seen from the centre the origin lies at (0, -10, 0). A quarter turn about X carries it to (0, 0,
// 10) or (0, 0, -10), so it ends at y = 10 and ten units away in z.
TEST(PathActionEvaluation, ACommonCentreSwingsTheElementAroundIt) {
    AnimPathAction action;
    action.actionType = AnimPathAction::PosePitch;
    action.amount1 = 90;
    action.useCommonCenter = true;
    action.commonCenter = Vector3(0, 10, 0);
    // The evaluation writes through this pointer. It starts at 0 so that the 1 expected afterwards
    // must come from the call.
    int combine = 0;
    ElementRun run;
    run.pose(1.0);
    run.in.combineByMatrix = &combine;
    action.evaluate(run.in);
    EXPECT_EQ(combine, 1);
    // The element at the origin turns 90 degrees about X around (0, 10, 0).
    const Vector3 moved = run.out.matrix().transformPoint(Vector3());
    EXPECT_NEAR(moved.y, 10, 1e-6);
    // Only the distance is checked, which leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(moved.z), 10, 1e-6);
    // Angles wrap into the range from 0 up to but not including 360, negative ones included.
    EXPECT_EQ(wrapDegrees(-30), 330.0);
    EXPECT_EQ(wrapDegrees(720), 0.0);
    EXPECT_EQ(wrapDegrees(1e300), std::fmod(1e300, 360.0)) << "one division, not a turn at a time";
}

} // namespace
