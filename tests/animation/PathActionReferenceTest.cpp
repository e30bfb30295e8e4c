// Every action type on both roads, in pose and transition mode, against the table that
// tools/make_path_action_reference.py works out with numpy from the evaluation rules alone.
#include "animation/AnimPathAction.h"
#include "animation/PathActionInputs.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The fixed settings the script uses for every row.
const Vector3 kPoseRotation(5, 6, 7);
const Vector3 kPosition(1, 2, 3);
const Vector3 kFromRotation(10, 20, 30);
const Vector3 kToRotation(40, -50, 200);
const Vector3 kToPosition(4, 5, 6);
const Vector3 kFollowStart(15, -25, 40);

// One table line. The expected turn comes as two Euler rotations in degrees, compared as the
// product of first and second, and translate is the expected offset.
struct ReferenceRow {
    std::string road, mode, type;
    double t = 0.0;
    Vector3 first, second, translate;
};

// Reads thirteen fields separated by blanks: three words, the progress and nine numbers. The
// stream stays failed after the first missing or malformed field, so the one test at the end
// covers them all. Text after the thirteenth field is ignored.
bool readRow(const std::string& line, ReferenceRow& row) {
    std::istringstream in(line);
    in >> row.road >> row.mode >> row.type >> row.t >> row.first.x >> row.first.y >> row.first.z >> row.second.x >>
        row.second.y >> row.second.z >> row.translate.x >> row.translate.y >> row.translate.z;
    return static_cast<bool>(in);
}

Transform placed(const Vector3& rotate, const Vector3& translate) {
    Transform t("trs", "xyz");
    t.setRotate(rotate);
    t.setTranslate(translate);
    return t;
}

// Builds one evaluation from scratch. A pose row hands the same transform in as ref, base and
// fromPose and sets neither a target nor a blend state; any other mode is run as a transition.
Transform evaluateRow(const ReferenceRow& row) {
    AnimPathAction action;
    action.actionType = AnimPathAction::actionTypeCode(row.type.c_str());
    action.amount1 = 90;
    action.amount2 = 2;
    action.amount3 = 3;
    action.amount4 = 4;
    action.randomSeed = 17;
    action.blendingRange = 0.3;

    const bool pose = row.mode == "pose";
    const Transform base = pose ? placed(kPoseRotation, kPosition) : placed(kFromRotation, kPosition);
    const Transform to = placed(kToRotation, kToPosition);
    const Transform pathFrame("trs", "xyz");
    // A new state for each row keeps a rotation held by one row's blend out of the next, so rows
    // can stand in any order.
    PathActionBlendState state;
    state.followStartRotation = kFollowStart;
    Transform out;
    PathActionInputs in;
    in.out = &out;
    in.elementIndex = 3;
    in.ref = &base;
    in.base = &base;
    in.fromPose = &base;
    // At t = 0.5 a "current" row has action progress 0.5 and motion progress 0.25, so a formula
    // that reads the wrong one gives a different result.
    in.actionProgress = row.t;
    // The current road's motion progress runs apart from the action's.
    in.motionProgress = row.road == "current" ? row.t * row.t : row.t;
    if (!pose) {
        in.toPose = &to;
        in.state = &state;
        in.applyCenter = false;
        in.centerRelative = false;
        in.pathFrame = &pathFrame;
        in.pathDirection = Vector3(0, 1, 0);
        in.pathUp = Vector3(0, 0, 1);
    }
    if (row.road == "legacy")
        action.evaluateLegacy(in);
    else
        action.evaluate(in);
    return out;
}

TEST(PathActionReference, EveryTypeOnBothRoadsMatchesTheNumpyTable) {
    std::ifstream file(KINEMORA_TEST_DATA "/animation/path_action_reference.txt");
    ASSERT_TRUE(file) << "path_action_reference.txt";
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        ReferenceRow row;
        ASSERT_TRUE(readRow(line, row)) << line;
        ++rows;
        const Transform out = evaluateRow(row);
        // Rotations compare as rebuilt matrices, so that equal turns written with other angles agree.
        Matrix4 first, second, expected, actual;
        first.makeEulerRotation(row.first.x, row.first.y, row.first.z);
        second.makeEulerRotation(row.second.x, row.second.y, row.second.z);
        // Expected receives first times second; swapping the two would describe another turn
        // whenever their axes differ.
        Matrix4::multiply(expected, first, second);
        actual.makeEulerRotation(out.rotate().x, out.rotate().y, out.rotate().z);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-9) << line;
        EXPECT_NEAR(out.translate().x, row.translate.x, 1e-9) << line;
        EXPECT_NEAR(out.translate().y, row.translate.y, 1e-9) << line;
        EXPECT_NEAR(out.translate().z, row.translate.z, 1e-9) << line;
    }
    // A table holding nothing but blank and '#' lines would otherwise pass without a single
    // comparison.
    EXPECT_GT(rows, 0);
}

} // namespace
