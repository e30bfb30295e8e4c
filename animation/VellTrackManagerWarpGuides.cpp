// VellTrackManager's warp guides: the main axis with end ticks, the second line of the bend and fold styles and
// the centre cross of every selected warp track, bent by the warps in force on the object it follows.
#include "animation/VellTrackManager.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "effects/WarpApply.h"
#include "effects/WarpUnit.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

#include <cmath>
#include <vector>

namespace {

// 99 points leave 98 gaps between them, the 98.0 that divides the lengths in buildWarpGuides.
// Change both together, or the lines no longer end at their limits.
constexpr int kLinePoints = 99;
constexpr double kTick = 5.0;
constexpr double kCrossArm = 10.0;

// The guides of one object, before deformation, with the warps that bend them.
struct WarpGuideRecord {
    Object* object = nullptr;
    Vector3 firstAxis, secondAxis;
    // Each selected warp on the object writes this again, so the last one's matrix places all of
    // the object's lines.
    Matrix4 guideMatrix;
    std::vector<WarpInstance> warps;
    std::vector<DynArray<Vector3>> mainLines, secondLines, crosses;
};

Object* boundObject(AnimTrack* track) {
    return dynamic_cast<Object*>(track->trackNodeMember());
}

bool isShown(Object* object) {
    return object && object->isVisibleInherited();
}

// The test relies on the enum keeping the bend and fold styles in one unbroken run; a style
// inserted between these two values also gets a second line.
bool isBendOrFold(int style) {
    return style >= kWarpBendFromCenter && style <= kWarpFoldOneSide;
}

bool isSpherify(int style) {
    return style == kWarpSpherify || style == kWarpSpherifyCustom;
}

// The main and second axes of a guide by style and axis; false for an axis outside 1 to 3.
bool guideAxes(int style, int axis, const Bounds3& b, Vector3& first, Vector3& second) {
    const Vector3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const double width = b.xmax - b.xmin, height = b.ymax - b.ymin, depth = b.zmax - b.zmin;
    if (axis < kWarpAxisX || axis > kWarpAxisZ) return false;
    auto set = [&](const Vector3& a, const Vector3& s) {
        first = a;
        second = s;
    };
    // Equal width and height count as wide.
    const bool wide = width >= height;
    switch (style) {
    case kWarpTwistFromCenter:
    case kWarpTwistOneSide:
    case kWarpBulge:
    case kWarpFlatten:
    case kWarpTaper:
        if (axis == kWarpAxisX)
            set(X, Y);
        else if (axis == kWarpAxisY)
            set(Y, X);
        else
            set(Z, wide ? Y : X);
        return true;
    case kWarpHump:
    case kWarpLinearWave:
        if (axis == kWarpAxisX)
            set(Y, X);
        else if (axis == kWarpAxisY)
            set(X, Y);
        else
            wide ? set(X, Y) : set(Y, X);
        return true;
    // The main line takes the longer of the two box sides across the warp axis. For axis X with
    // height 30 and depth 50 it runs along Z and the second axis is Y; on a tie the first set
    // wins.
    case kWarpRadialWave:
        if (axis == kWarpAxisX)
            height >= depth ? set(Y, Z) : set(Z, Y);
        else if (axis == kWarpAxisY)
            width >= depth ? set(X, Z) : set(Z, X);
        else
            wide ? set(X, Y) : set(Y, X);
        return true;
    case kWarpSpherify:
    case kWarpSpherifyCustom: set(X, Y); return true;
    // Styles not named above land here. For axis X the main line runs along Y and the second axis
    // is X, the warp axis itself.
    default:
        if (axis == kWarpAxisX)
            set(Y, X);
        else if (axis == kWarpAxisY)
            set(X, Y);
        else
            set(X, wide ? Y : X);
        return true;
    }
}

// A line of 99 points through the frame with a tick across each end, in the order the drawing joins them.
DynArray<Vector3> tickedLine(const std::vector<Vector3>& line, const Vector3& across) {
    // 99 line points and two for each tick give 103. As drawBent joins neighbours, the path
    // crosses the tick from +5 to -5, then steps back to the line's first point before following
    // it.
    DynArray<Vector3> out;
    out.append(line.front() + across * kTick);
    out.append(line.front() - across * kTick);
    for (const Vector3& p : line) out.append(p);
    out.append(line.back() + across * kTick);
    out.append(line.back() - across * kTick);
    return out;
}

void drawBent(WarpGuideOverlay& overlay, const WarpGuideRecord& record, const DynArray<Vector3>& line, int kind,
              bool skipSpherify, WarpUnit& unit, bool asCross) {
    // The caller's line is copied, so the record keeps its unbent points.
    DynArray<Vector3> points = line;
    DynArray<Vector3> undeformed = line;
    DynArray<Matrix4> scratch;
    const Matrix4 identity;
    for (const WarpInstance& warp : record.warps) {
        if (skipSpherify && isSpherify(warp.style)) continue;
        scratch.setCount(0);
        // Each warp starts from the result of the one before, so the order of the tracks matters.
        // Without this copy a later warp would still be given the unbent line as its undeformed
        // points.
        undeformed = points;
        warpDeformPoints(unit, warp, points, undeformed, scratch, record.guideMatrix, record.guideMatrix, identity,
                         nullptr);
    }
    if (asCross) {
        // A cross holds separate pairs: its six points make three segments, 0-1, 2-3 and 4-5, with
        // nothing drawn from 1 to 2. Points stay in the guide's own space until guideMatrix places
        // them here.
        for (int i = 0; i + 1 < points.count(); i += 2)
            overlay.addSegment(record.guideMatrix.transformPoint(points[i]),
                               record.guideMatrix.transformPoint(points[i + 1]), kind);
        return;
    }
    for (int i = 1; i < points.count(); ++i)
        overlay.addSegment(record.guideMatrix.transformPoint(points[i - 1]),
                           record.guideMatrix.transformPoint(points[i]), kind);
}

} // namespace

void VellTrackManager::buildWarpGuides(double time) {
    // Clearing comes before the early return, so a final render or a missing scene leaves no
    // guides from the last call.
    warpGuides_.clear();
    SceneX* scene = currentScene();
    if (finalRenderSetUp_ || !scene) return;
    // The segment lookup takes a whole frame, so time 12.7 looks up frame 12, while the
    // evaluations below keep the fraction.
    const int whole = static_cast<int>(std::trunc(time));
    // One record per track row, sized once, so the reference taken further down stays valid.
    std::vector<WarpGuideRecord> records(static_cast<size_t>(scene->trackCount()));
    AnimTrack* holder = nullptr;
    int holderIndex = -1;
    // A warp track belongs to the nearest object track above it. Tracks of other types are passed
    // over without ending that object's group, and warp tracks before the first object track are
    // ignored.
    for (int v = 0; v < scene->trackCount(); ++v) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(v));
        if (track->trackType() == AnimTrack::kObjectTrack) {
            holder = track;
            holderIndex = v;
            records[v].object = boundObject(track);
            continue;
        }
        if (track->trackType() != AnimTrack::kWarpTrack || !holder) continue;
        Object* held = boundObject(holder);
        if (!isShown(held) || !isShown(boundObject(track)) || !track->isSelected()) continue;
        records[v].object = held;
        const Transform& reference = track->warpReferenceTransform();
        Matrix4 guide = reference.matrix();
        WarpInstance* warp = track->warp();
        if (!warp) continue;
        // A local warp with a target matrix is placed by that matrix instead of the reference
        // transform. If the held object has a parent with a track, its world matrix is applied as
        // well.
        if (warp->hasTargetMatrix && warp->globLoc == kWarpSpaceLocal) {
            guide = warp->targetMatrix;
            AnimTrackSegment* segment = holder->segmentAtFrame(whole, true, nullptr, nullptr);
            auto* parent = segment ? dynamic_cast<Object*>(segment->parentNode()) : nullptr;
            if (AnimTrack* parentTrack = parent ? trackOfObject(parent) : nullptr) {
                // The parent is evaluated first, then the holder, and last the holder in
                // FollowParent mode; only then is the world matrix read, so it reflects this time.
                // The call thereby leaves these tracks evaluated at `time`.
                parentTrack->evaluateAt(time, false, false);
                holder->evaluateAt(time, false, false);
                holder->evaluateAt(time, false, false, AnimTrack::EvaluationMode::FollowParent);
                guide = held->worldMatrix() * guide;
            }
        }
        if (warp->style == kWarpNone) continue;
        // Zero for local warps, which makes k and k2 below zero too.
        const Vector3 offset = warp->globLoc != kWarpSpaceLocal ? reference.matrix().translation() : Vector3();

        WarpGuideRecord& record = records[holderIndex];
        record.guideMatrix = guide;
        record.warps.push_back(*warp);
        // Only the copy in the record is set to geometry; the track's own warp keeps its setting.
        record.warps.back().whatToWarp = kWarpGeometry;
        // With an axis outside the range the warp adds no lines of its own, but it is already in
        // the list and still bends those of the object's other warps.
        if (!guideAxes(warp->style, warp->axis, track->warpBounds(), record.firstAxis, record.secondAxis)) continue;
        const Vector3 A = record.firstAxis, B = record.secondAxis;

        Matrix4 turn;
        double k = 0.0, k2 = 0.0;
        // The axis decides which Euler slot takes the direction and which the rotation, and which
        // offset parts run along the main line (k) and the second (k2).
        if (warp->axis == kWarpAxisX) {
            turn.makeEulerRotation(warp->direction, 0.0, warp->rotation);
            k = offset.y, k2 = offset.x;
        } else if (warp->axis == kWarpAxisY) {
            turn.makeEulerRotation(0.0, warp->direction, warp->rotation);
            k = offset.x, k2 = offset.y;
        } else {
            turn.makeEulerRotation(warp->rotation, 0.0, warp->direction);
            k = offset.y, k2 = offset.z;
        }
        Matrix4 unturn, toCentre;
        Matrix4::inverse(unturn, turn);
        toCentre.makeTranslation(warp->center);
        const Matrix4 frame = unturn * toCentre;
        // k is added before the frame turns the point and taken off afterwards, so it cancels when
        // nothing is turned.
        auto placed = [&](const Vector3& p) { return frame.transformPoint(p) - A * k; };

        const double J = isSpherify(warp->style) ? 2.0 * warp->limits : warp->limits;
        std::vector<Vector3> main;
        // With J 49 and k 10 the step is 1 and the values run from -39 to 59; an unturned,
        // uncentred frame then brings them to -49 to 49.
        for (int i = 0; i < kLinePoints; ++i) main.push_back(placed(A * (i * (2.0 * J / 98.0) + (k - J))));
        record.mainLines.push_back(tickedLine(main, B));
        if (isBendOrFold(warp->style)) {
            // Top 60 and bottom 38 give a step of 1, running from -38 to 60 before k2 is added.
            const double step = (warp->sizeTop + warp->sizeBottom) / 98.0;
            std::vector<Vector3> second;
            for (int i = 0; i < kLinePoints; ++i) {
                const double along = i * step - warp->sizeBottom + (warp->hasTargetMatrix ? 0.0 : k2);
                second.push_back(placed(B * along));
            }
            record.secondLines.push_back(tickedLine(second, B));
        }
        const Vector3 C = placed(Vector3());
        DynArray<Vector3> cross;
        // The arms follow the guide space's plain axes: the warp's turn moves the centre but does
        // not tilt the cross.
        for (const Vector3& axis : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
            cross.append(C - axis * kCrossArm);
            cross.append(C + axis * kCrossArm);
        }
        record.crosses.push_back(cross);
    }

    // The units the guides bend through keep their defaults.
    WarpUnit mainUnit, secondUnit, crossUnit;
    // Drawing waits until every track is read, because each line is bent by all the warps
    // collected for its object, including those on later rows. Spherify styles are left out for
    // main lines only.
    for (const WarpGuideRecord& record : records) {
        if (!record.object) continue;
        for (const DynArray<Vector3>& line : record.mainLines)
            drawBent(warpGuides_, record, line, WarpGuideOverlay::kMainLine, true, mainUnit, false);
        for (const DynArray<Vector3>& line : record.secondLines)
            drawBent(warpGuides_, record, line, WarpGuideOverlay::kSecondLine, false, secondUnit, false);
        for (const DynArray<Vector3>& cross : record.crosses)
            drawBent(warpGuides_, record, cross, WarpGuideOverlay::kCross, false, crossUnit, true);
    }
}
