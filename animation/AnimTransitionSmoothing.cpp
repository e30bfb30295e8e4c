// Auto-smoothing: per element and channel a cubic space curve from the preceding pose to the following one, its
// handles pointing along the line through the poses beyond them, and the warp transition that blends the two
// poses' warps along such curves.
#include <algorithm>
#include <cmath>

#include "animation/AnimElementCache.h"
#include "animation/AnimTransition.h"
#include "scene/WarpInstance.h"

namespace {

// The handle length per percent of smoothing and unit of distance between the poses' values.
constexpr double kHandleScale = 0.003875;

AnimTrackSegment* poseAt(const DynArray<AnimTrackSegment*>& segments, int index) {
    if (index < 0 || index >= segments.count()) return nullptr;
    AnimTrackSegment* segment = segments[index];
    return segment != nullptr && !segment->isTransition() ? segment : nullptr;
}

// The neighbour after the next pose: only a position before the track's last one counts.
AnimTrackSegment* poseBefore(const DynArray<AnimTrackSegment*>& segments, int index) {
    return index < segments.count() - 1 ? poseAt(segments, index) : nullptr;
}

// A zero direction stays zero.
Vector3 unit(const Vector3& v) {
    return Vector3::normalized(v);
}

// The handle at `from` toward `to`, bent by the turn the far neighbour makes: the chord direction turned by the
// angle between the chord and the line to the far neighbour, about their common normal.
Vector3 bentHandle(const Vector3& from, const Vector3& to, const Vector3& farNeighbour, double length) {
    const Vector3 u = unit(from - to);
    const Vector3 w = unit(from - farNeighbour);
    const double dot = u.dot(w);
    const double theta = dot <= -1.0 ? 3.14159265358979323846 : (dot >= 1.0 ? 0.0 : std::acos(dot));
    Matrix4 turn;
    turn.makeAxisRotation(unit(u.cross(w)), -theta);
    return from + turn.transformPoint(-u * length);
}

} // namespace

void AnimTransition::collectChannels(AnimTrackSegment& pose, double frame, DynArray<DynArray<Vector3>>& out) {
    pose.prepareAtTime(frame, false, false);
    reparentElementNodes(elementCaches());
    out.freeStorage();
    if (WarpInstance* warp = pose.warpInstance(); warp != nullptr && isWarpTransition()) {
        out.setCount(1);
        warp->appendKeyValues(out[0], frame);
        return;
    }
    out.setCount(elementCaches().count());
    for (int i = 0; i < elementCaches().count(); ++i) elementCaches()[i]->collectPlacement(out[i]);
}

void AnimTransition::buildSmoothCurves(const DynArray<AnimTrackSegment*>& segments, int index) {
    buildEaseCurve();
    freeSmoothCurves();
    AnimTrackSegment* before = poseAt(segments, index - 2);
    if (before == nullptr) before = poseAt(segments, index - 3);
    AnimTrackSegment* after = poseBefore(segments, index + 2);
    if (after == nullptr) after = poseBefore(segments, index + 3);
    AnimTrackSegment& prev = *segments[index - 1];
    AnimTrackSegment& next = *segments[index + 1];

    DynArray<DynArray<Vector3>> pp, p0, p3, nn;
    if (before) collectChannels(*before, before->frameStart() + before->duration() - 1, pp);
    collectChannels(prev, prev.frameStart() + prev.duration() - 1, p0);
    collectChannels(next, next.frameStart(), p3);
    if (after) collectChannels(*after, after->frameStart(), nn);

    // One sample a frame keeps the motion on the curve's length however long the transition: fewer let a long
    // one stray from the curve between samples. Only the curves evaluated by length need the table (an object's
    // translation, every channel of a camera or a warp), so the memory grows with the frames, once per element.
    // Past an hour of frames at 30 a second the table stops growing: its chord lengths then lie closer than any
    // motion shows, and a duration a damaged file gives takes no gigabytes.
    constexpr int kMostSamples = 108000;
    const int samples = std::clamp(duration(), 0, kMostSamples);
    const int lists = p0.count();
    smoothCurves_.setCount(lists);
    for (int i = 0; i < lists; ++i) {
        auto* list = new DynArray<BezierCurve3*>(0, 10);
        smoothCurves_[i] = list;
        const int channels = std::min(p0[i].count(), i < p3.count() ? p3[i].count() : 0);
        const bool objectElement = !isWarpTransition() && elementCaches()[i]->camera() == nullptr;
        for (int c = 0; c < channels; ++c) {
            const Vector3 a = p0[i][c], d = p3[i][c];
            const bool hasBefore = before && i < pp.count() && c < pp[i].count();
            const bool hasAfter = after && i < nn.count() && c < nn[i].count();
            const double len = (d - a).length();
            const double startLength = smoothing.startSmooth * kHandleScale * len;
            const double endLength = smoothing.endSmooth * kHandleScale * len;
            Vector3 b, e;
            if (hasBefore)
                b = a + unit(d - pp[i][c]) * startLength;
            else if (!hasAfter)
                b = a + unit(d - a) * startLength;
            else
                b = bentHandle(a, d, nn[i][c], startLength);
            if (hasAfter)
                e = d + unit(a - nn[i][c]) * endLength;
            else if (!hasBefore)
                e = d + unit(a - d) * endLength;
            else
                e = bentHandle(d, a, pp[i][c], endLength);
            auto* curve = new BezierCurve3;
            curve->setControlPoint(0, a);
            curve->setControlPoint(1, b);
            curve->setControlPoint(2, e);
            curve->setControlPoint(3, d);
            if (!objectElement || c == TranslateChannel) curve->sample(samples);
            list->append(curve);
        }
    }
}

void AnimTransition::smoothTransforms(int element, Transform& start, Transform& end) const {
    start = Transform("trs", "xyz");
    end = Transform("trs", "xyz");
    const DynArray<BezierCurve3*>& curves = smoothCurvesOf(element);
    if (curves.count() != kObjectChannels) return;
    start.setPivot(curves[PivotChannel]->controlPoints[0]);
    start.setTranslate(curves[TranslateChannel]->controlPoints[0]);
    start.setRotate(curves[RotateChannel]->controlPoints[0]);
    start.setScale(curves[ScaleChannel]->controlPoints[0]);
    end.setPivot(curves[PivotChannel]->controlPoints[3]);
    end.setTranslate(curves[TranslateChannel]->controlPoints[3]);
    end.setRotate(curves[RotateChannel]->controlPoints[3]);
    end.setScale(curves[ScaleChannel]->controlPoints[3]);
}

int AnimTransition::warpRebuild(AnimTrackSegment& prev, AnimTrackSegment& next,
                                const DynArray<AnimTrackSegment*>& segments, int index) {
    if (warpFrom_ == nullptr) {
        warpCurrent_ = new WarpInstance;
        warpFrom_ = new WarpInstance;
        warpTo_ = new WarpInstance;
        startTimes_.freeStorage();
        startTimes_.append(0.0);
        endTimes_.freeStorage();
        endTimes_.append(1.0);
    }
    *warpCurrent_ = *prev.warpInstance();
    *warpFrom_ = *prev.warpInstance();
    if (WarpInstance* to = next.warpInstance()) *warpTo_ = *to;
    buildSmoothCurves(segments, index);
    // A warp transition is rebuilt at every call: the segment stays marked modified.
    return 0;
}
