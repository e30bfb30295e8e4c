// How a path action turns one element at one moment, in the current form and in the form of files before
// version 4.
#include <cmath>

#include "animation/AnimPathAction.h"
#include "animation/PathActionInputs.h"
#include "foundation/Matrix4.h"
#include "foundation/SeededRandom.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

namespace {

using Type = AnimPathAction::ActionType;

constexpr double kTwoPi = 6.2831854;
constexpr int kDraws = 9;

double bellWeight(double p) {
    static const double height = 2.5 / std::sqrt(kTwoPi);
    return height * std::exp(-25.0 * (p - 0.5) * (p - 0.5));
}

Vector3 add(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 sub(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 scaled(const Vector3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
Vector3 wrapped(const Vector3& v) {
    return {wrapDegrees(v.x), wrapDegrees(v.y), wrapDegrees(v.z)};
}

// Each angle moved by a whole turn when it lies more than half a turn from the reference.
Vector3 shortestToward(Vector3 v, const Vector3& ref) {
    auto one = [](double value, double reference) {
        if (std::fabs(value - reference) > 180.0) return value > reference ? value - 360.0 : value + 360.0;
        return value;
    };
    return {one(v.x, ref.x), one(v.y, ref.y), one(v.z, ref.z)};
}

bool isAny(Type type, std::initializer_list<Type> types) {
    for (Type each : types)
        if (type == each) return true;
    return false;
}

bool isAxisTurn(Type t) {
    return isAny(t, {Type::Pitch, Type::Spin, Type::Twirl, Type::PosePitch, Type::PoseSpin, Type::PoseTwirl});
}
Vector3 turnAxis(Type t) {
    if (t == Type::Pitch || t == Type::PosePitch) return {1, 0, 0};
    if (t == Type::Spin || t == Type::PoseSpin) return {0, 1, 0};
    return {0, 0, 1};
}
bool isFollow(Type t) {
    return isAny(t, {Type::Follow2D, Type::Follow3D, Type::Follow3DTwirl, Type::FaceCamera});
}
bool isPathWander(Type t) {
    return isAny(t, {Type::PathWander, Type::PathFreeWander, Type::PathFreeWanderTumble, Type::PathFreeWanderTumble2});
}
bool isPoseWander(Type t) {
    return isAny(t, {Type::PoseWander, Type::PoseFreeWander, Type::PoseFreeWanderTumble, Type::PoseFreeWanderTumble2});
}
bool isRotationType(Type t) {
    return isAxisTurn(t) || isFollow(t) ||
           isAny(t, {Type::FreeTumble, Type::PoseFreeTumble, Type::PathFreeWanderTumble, Type::PoseFreeWanderTumble,
                     Type::PathFreeWanderTumble2, Type::PoseFreeWanderTumble2});
}

// The element's random draws r1..r9: the generator seeded by the element and the action, on a chain of its own so
// that other draws in between cannot change them.
void drawRandoms(int elementIndex, int32_t seed, int count, double (&r)[kDraws + 1]) {
    for (double& value : r) value = 0.0;
    if (count == 0) return;
    SeededRandomChain chain;
    const int64_t first = static_cast<int64_t>(elementIndex) + seed + 1;
    seededRandom(static_cast<int32_t>(static_cast<uint32_t>(first)), chain);
    for (int k = 1; k <= count; ++k) r[k] = seededRandom(0, chain);
}

// How many draws a type makes: turns, then wobble sizes, then directions.
int drawsOf(AnimPathAction::ActionType t) {
    if (isAny(t, {Type::FreeTumble, Type::PoseFreeTumble, Type::PathFreeWander, Type::PoseFreeWander})) return 3;
    if (isAny(t, {Type::PathFreeWanderTumble, Type::PoseFreeWanderTumble})) return 6;
    if (isAny(t, {Type::PathFreeWanderTumble2, Type::PoseFreeWanderTumble2})) return 9;
    return 0;
}

struct Evaluation {
    const AnimPathAction& action;
    PathActionInputs& in;
    bool legacy;

    bool poseMode() const { return in.state == nullptr; }
    // The progress of the action's own motion, and of the motion between the poses.
    double actionT() const { return in.actionProgress; }
    double motionT() const { return legacy ? in.actionProgress : in.motionProgress; }

    void run();
    void applyCommonCentre(const Vector3& rot, const Vector3& toRot);
};

void Evaluation::run() {
    Transform& out = *in.out;
    out = *in.base;
    const Type type = action.actionType;
    if (!legacy && type == Type::None && in.state) in.state->blendStarted = true;
    if (action.startTime * 0.01 >= action.endTime * 0.01 || type == Type::None) {
        if (poseMode()) out = Transform("trs", "xyz");
        return;
    }
    const Vector3 fromRot = in.fromPose->rotate();
    if (motionT() <= 0.0) {
        if (poseMode())
            out = Transform("trs", "xyz");
        else
            out.setRotate(fromRot);
        return;
    }
    out.setRotate(fromRot);
    const double e = action.blendingRange;
    const double blendStart = 1.0 - e;
    const double inverse = e > 0.0 ? 1.0 / e : 0.0;
    const Vector3 toRot = in.toPose ? in.toPose->rotate() : Vector3();
    const Vector3 d = sub(toRot, fromRot);
    const double t = actionT();
    const double a = motionT();
    const double a1 = action.amount1, a2 = action.amount2, a3 = action.amount3, a4 = action.amount4;
    const bool ucc = action.useCommonCenter;

    double w = 0.0;
    Vector3 b;
    if (isPathWander(type)) {
        w = bellWeight(t);
        b = out.translate();
    } else if (isPoseWander(type)) {
        w = t;
    }
    bool skipEndBlend = false;
    if (!legacy && isAxisTurn(type)) {
        const double whole = std::fabs(a1);
        skipEndBlend = std::floor(whole) == whole && std::fmod(whole, 360.0) == 0.0;
    }
    double r[kDraws + 1];
    drawRandoms(in.elementIndex, action.randomSeed, drawsOf(type), r);
    const Vector3 turns(2 * a1 * r[1] - a1, 2 * a1 * r[2] - a1, 2 * a1 * r[3] - a1);
    auto direction = [&r](int k) { return 2.0 * (r[k] - 0.5); };

    Vector3 rot;
    bool hasOffset = false;
    Vector3 offset;
    // The tumble of the free types: about the element's own turn, or with the turn between the poses.
    auto tumble = [&]() {
        if (poseMode()) return scaled(turns, t);
        return legacy ? add(fromRot, scaled(add(turns, d), t)) : add(add(fromRot, scaled(turns, t)), scaled(d, a));
    };
    // The wanders keep the turn between the poses in the current form only.
    auto wanderRotation = [&]() {
        if (!legacy && !poseMode() && !ucc) return add(fromRot, scaled(d, a));
        return Vector3();
    };
    if (isAxisTurn(type)) {
        const Vector3 axis = turnAxis(type);
        if (poseMode() || ucc) {
            rot = scaled(axis, t * a1);
            if (!legacy && ucc && in.combineByMatrix) *in.combineByMatrix = 1;
        } else if (legacy) {
            rot = add(fromRot, scaled(add(d, scaled(axis, a1)), t));
        } else {
            Transform between = *in.fromPose;
            between.setRotate(add(fromRot, scaled(d, a)));
            Matrix4 extra, turned;
            const Vector3 angles = scaled(axis, t * a1);
            extra.makeEulerRotation(angles.x, angles.y, angles.z);
            Matrix4::multiply(turned, extra, between.matrix());
            rot = Transform::fromMatrix(turned, Vector3(), "trs", "xyz").rotate();
        }
    } else if (type == Type::FreeTumble || type == Type::PoseFreeTumble) {
        rot = (poseMode() || ucc) ? scaled(turns, t) : tumble();
    } else if (isFollow(type)) {
        if (poseMode() || !in.pathFrame) {
            // Poses are offered no follow actions and carry no path: the element keeps its turn.
            rot = poseMode() ? Vector3() : fromRot;
        } else if (t < e) {
            rot = in.state->followStartRotation;
            const double l = t * inverse;
            out.setRotate(add(scaled(rot, l), scaled(wrapped(fromRot), 1.0 - l)));
            applyCommonCentre(rot, toRot);
            return;
        } else if (type == Type::FaceCamera) {
            DAGNode* camera = in.scene && in.scene->cameraCount() > 0 ? in.scene->cameraAt(0) : nullptr;
            if (camera) {
                Transform aimed;
                camera->transform().aimAt(aimed, out, true, true);
                rot = aimed.rotate();
            } else {
                in.missingCamera = true;
                rot = fromRot;
            }
        } else {
            const double twirl = type == Type::Follow3DTwirl ? a1 : 0.0;
            rot = action.followRotation(out, *in.pathFrame, in.pathDirection, in.pathUp, t, twirl);
        }
    } else if (type == Type::PathWander || type == Type::PoseWander) {
        rot = legacy ? Vector3() : wanderRotation();
        hasOffset = true;
        offset = add(b, scaled(Vector3(a4, a3, a2), w));
    } else if (type == Type::PathFreeWander || type == Type::PoseFreeWander) {
        rot = legacy ? Vector3() : wanderRotation();
        hasOffset = true;
        offset = add(b, scaled(Vector3(direction(1), direction(2), direction(3)), w * a2));
    } else if (isAny(type, {Type::PathFreeWanderTumble, Type::PoseFreeWanderTumble, Type::PathFreeWanderTumble2,
                            Type::PoseFreeWanderTumble2})) {
        rot = tumble();
        if (!poseMode() && in.state->blendStarted && a >= blendStart) rot = in.state->heldRotation;
        hasOffset = true;
        if (type == Type::PathFreeWanderTumble || type == Type::PoseFreeWanderTumble) {
            offset = add(b, scaled(Vector3(direction(4), direction(5), direction(6)), w * a2));
        } else {
            Vector3 wobble;
            if (!poseMode() && t > 0.5) {
                const double wave = std::sin((t - 0.5) * kTwoPi) * 0.5 * a1;
                wobble = Vector3(wave * r[4], wave * r[5], wave * r[6]);
            }
            Matrix4 turn;
            turn.makeEulerRotation(turns.x * w + wobble.x, turns.y * w + wobble.y, turns.z * w + wobble.z);
            const Vector3 drift = scaled(Vector3(direction(7), direction(8), direction(9)), w * a2);
            offset = add(b, turn.transformPoint(drift));
        }
    } else if (isAny(type, {Type::PoseTitleRollUp, Type::PoseTitleRollDown, Type::PoseTitleCrawlRight,
                            Type::PoseTitleCrawlLeft})) {
        rot = legacy ? Vector3() : wanderRotation();
        hasOffset = true;
        const double run = t * a1;
        if (type == Type::PoseTitleRollUp) offset = Vector3(0, run, 0);
        if (type == Type::PoseTitleRollDown) offset = Vector3(0, -run, 0);
        if (type == Type::PoseTitleCrawlRight) offset = Vector3(run, 0, 0);
        if (type == Type::PoseTitleCrawlLeft) offset = Vector3(-run, 0, 0);
    } else {
        rot = poseMode() ? Vector3() : out.rotate();
    }

    auto place = [&]() {
        if (!ucc) out.setRotate(rot);
        if (hasOffset) out.setTranslate(offset);
    };
    if (poseMode()) {
        out = Transform("trs", "xyz");
        place();
    } else if (a < blendStart) {
        place();
    } else if (!ucc) {
        PathActionBlendState& state = *in.state;
        if (!state.blendStarted) {
            state.blendStarted = true;
            state.heldRotation = wrapped(rot);
            state.endRotation = shortestToward(wrapped(toRot), state.heldRotation);
        }
        if (legacy) {
            const double l = (1.0 - t) * inverse;
            const Vector3 m = shortestToward(wrapped(rot), state.heldRotation);
            rot = add(scaled(m, l), scaled(state.endRotation, t * (1.0 - l)));
        } else if (isRotationType(type) && !skipEndBlend) {
            const double s = 1.0 - (1.0 - a) * inverse;
            const double smooth = 3.0 * s * s - 2.0 * s * s * s;
            rot = add(state.heldRotation, scaled(sub(state.endRotation, state.heldRotation), smooth));
        }
        out.setRotate(rot);
        if (hasOffset) out.setTranslate(offset);
    }
    applyCommonCentre(rot, toRot);
}

void Evaluation::applyCommonCentre(const Vector3& rot, const Vector3& toRot) {
    if (!action.useCommonCenter || !in.applyCenter) return;
    Transform& out = *in.out;
    Vector3 c = action.commonCenter;
    if (in.centerRelative && in.ref) c = sub(c, add(in.ref->pivot(), in.ref->translate()));
    Matrix4 toCentre, back, turn, step, result;
    toCentre.makeTranslation(scaled(c, -1.0));
    back.makeTranslation(c);
    turn.makeEulerRotation(rot.x, rot.y, rot.z);
    Matrix4::multiply(step, out.matrix(), toCentre);
    Matrix4::multiply(result, step, turn);
    Matrix4::multiply(step, result, back);
    out.setMatrix(step);
    if (poseMode()) return;
    const double blendStart = 1.0 - action.blendingRange;
    const double inverse = action.blendingRange > 0.0 ? 1.0 / action.blendingRange : 0.0;
    const double p = motionT();
    PathActionBlendState& state = *in.state;
    if (p >= blendStart && !state.blendStarted) {
        state.blendStarted = true;
        state.endRotation = out.rotate();
    }
    if (legacy ? p <= blendStart : p < blendStart) return;
    const double o = (p - blendStart) * inverse;
    const double keep = 1.0 - o;
    const Vector3 target = wrapped(toRot);
    const Vector3 held = shortestToward(wrapped(state.endRotation), target);
    if (legacy || isRotationType(action.actionType)) out.setRotate(add(scaled(target, o), scaled(held, keep)));
    const Vector3 toTranslate = in.toPose ? in.toPose->translate() : Vector3();
    const Vector3 toPivot = in.toPose ? in.toPose->pivot() : Vector3();
    out.setTranslate(add(scaled(out.translate(), keep), scaled(toTranslate, o)));
    out.setPivot(add(scaled(out.pivot(), keep), scaled(toPivot, o)));
}

} // namespace

double wrapDegrees(double angle) {
    if (!std::isfinite(angle)) return angle;
    // One division instead of a whole turn at a time: a damaged amount of 1e300 must not spin forever.
    double result = std::fmod(angle, 360.0);
    if (result < 0.0) result += 360.0;
    return result >= 360.0 ? 0.0 : result;
}

Vector3 AnimPathAction::followRotation(const Transform& out, const Transform& pathFrame, const Vector3& direction,
                                       const Vector3& up, double progress, double twirl) const {
    const Vector3 side = direction.cross(up);
    const Matrix4& frame = pathFrame.matrix();
    Vector3 a = frame.transformPoint(side);
    Vector3 b = frame.transformPoint(direction);
    Vector3 c = frame.transformPoint(up);
    switch (faceValue) {
    case Back: a = scaled(a, -1), c = scaled(c, -1); break;
    case Top: a = scaled(a, -1), std::swap(b, c); break;
    case Bottom: {
        const Vector3 oldB = b;
        b = scaled(c, -1), c = oldB;
        break;
    }
    case Left: {
        const Vector3 oldA = a;
        a = scaled(c, -1), c = oldA;
        break;
    }
    case Right: {
        const Vector3 oldA = a;
        a = c, c = scaled(oldA, -1);
        break;
    }
    default: break;
    }
    Matrix4 rotation = out.matrix();
    const Vector3 rows[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const double values[3] = {rows[i].x, rows[i].y, rows[i].z};
        for (int j = 0; j < 3; ++j) rotation.m[i][j] = std::fabs(values[j]) < 0.00001 ? 0.0 : values[j];
    }
    Vector3 angles;
    rotation.eulerAngles(angles.x, angles.y, angles.z, "xyz");
    angles.z += progress * twirl;
    return angles;
}

void AnimPathAction::evaluate(PathActionInputs& in) const {
    Evaluation{*this, in, false}.run();
}

void AnimPathAction::evaluateLegacy(PathActionInputs& in) const {
    Evaluation{*this, in, true}.run();
}
