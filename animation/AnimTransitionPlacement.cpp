// A transition at a frame: each element's progress with easing, its point on the bowed path or the smooth curve,
// the interpolated placement, the path action and the visibility fade; a warp transition blends its warps.
#include <cmath>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTransition.h"
#include "animation/TransitionTiming.h"
#include "scene/DAGNode.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "shading/Camera.h"

namespace {

// Places a transition's elements at a frame, or blends its warp. prepareAtTime walks the
// processing order and calls evaluateElement, which turns the time into progress fractions,
// interpolates between the start and end placements, puts the translation on a path or smooth
// curve and hands elements on the path to the path action. The per-element arrays are indexed by
// element, not by position in the order, and must have been filled by a rebuild first. The path
// action's blend state is carried from one call to the next, which is why an element may need a
// priming pass. A common-centre pass runs last, over nodes already placed.
constexpr double kArrived = 0.999999;

// The kind is checked before the static cast, so null and members of other kinds both come back as
// null and callers need one test.
Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

// Whether b lies beyond a, compared by z, then x, then y: the side the path bows to follows the direction of
// travel.
bool liesBeyond(const Vector3& b, const Vector3& a) {
    // A lower axis decides only on an exact tie above it. Going from z 0 to z 5 gives true and the
    // way back gives false; equal points give false.
    if (b.z != a.z) return b.z > a.z;
    if (b.x != a.x) return b.x > a.x;
    return b.y > a.y;
}

bool turnsAboutCentre(AnimPathAction::ActionType type) {
    return type == AnimPathAction::Pitch || type == AnimPathAction::Spin || type == AnimPathAction::Twirl ||
           type == AnimPathAction::FreeTumble;
}

} // namespace

// Here t is a fraction of the whole transition, and the element's window lies within the same
// scale. For a window from 0.2 to 0.6, t = 0.3 gives a local progress of 0.25 before easing. The
// linear field keeps the raw t even outside the window.
AnimTransition::Progress AnimTransition::progressAt(double t, int element) const {
    Progress out;
    out.linear = out.eased = out.action = out.vis = t;
    const double start = startTimes_[element], end = endTimes_[element];
    // This test comes before the end test, so a window of zero length yields 0 at its instant and
    // 1 just after it.
    if (t <= start) {
        out.eased = out.action = out.vis = 0.0;
        return out;
    }
    if (t >= end) {
        out.eased = out.action = out.vis = 1.0;
        return out;
    }
    // A window narrower than 0.00001 is not divided by; the element stays at local progress 0
    // until t reaches the end.
    const double local = end - start < 0.00001 ? 0.0 : (t - start) / (end - start);
    out.eased = ease_.isEmpty() ? local : ease_.yAtX(local);
    // The action and visibility times are percentages, so 25 becomes 0.25, and both ramps run over
    // the eased progress, not over time.
    out.action = rampOf(out.eased, pathAction.startTime * 0.01, pathAction.endTime * 0.01);
    out.vis = rampOf(out.eased, vis.startTime * 0.01, vis.endTime * 0.01);
    return out;
}

AnimTransition::Progress AnimTransition::elementProgress(double time, int element) const {
    if (element < 0 || element >= startTimes_.count()) return {};
    // With frameStart 10 and duration 9, frame 10 gives 0.1 and frame 18 gives 0.9. The values 0
    // and 1 fall on frames 9 and 19, just outside the span, so no frame within it merely repeats a
    // neighbouring pose.
    return progressAt((time - frameStart() + 1.0) / (duration() + 1.0), element);
}

AnimTransition::Progress AnimTransition::primingProgress(double eased, int element) const {
    if (element < 0 || element >= startTimes_.count()) return {};
    // The inverse ease finds the local time at which the eased progress reaches the wanted value,
    // and progressAt eases it forward again, so the action and visibility fractions match that
    // moment. Without easing, 0.5 in a window from 0.2 to 0.6 gives t = 0.4.
    const double e = ease_.isEmpty() ? eased : ease_.xAtY(eased);
    return progressAt(startTimes_[element] + (endTimes_[element] - startTimes_[element]) * e, element);
}

void AnimTransition::pathPoint(Transform& out, int element, double x, Vector3& first, Vector3& second, bool follow2D,
                               bool reverse) const {
    out = Transform("trs", "xyz");
    // Smooth curves take precedence over the bowed path. Their point is used as it stands, while
    // the two cases below give points in the travel frame, which the caller must still transform.
    if (doAutoSmooth) {
        const DynArray<BezierCurve3*>& curves = smoothCurvesOf(element);
        Vector3 point;
        if (curves.count() > TranslateChannel) curves[TranslateChannel]->evaluateArc(x, point, &first, &second);
        out.setTranslate(point);
        return;
    }
    if (onPath_[element]) {
        const Vector3 p = elementPaths_[element].pathPointAtDirection(x, elementDirections_[element], first, second,
                                                                      follow2D, followAmount, reverse);
        // The path's x axis is turned onto negative z, the axis the straight case below also uses:
        // (0.5, 0.2, 0) becomes (0, 0.2, -0.5). Both direction vectors need the same turn to stay
        // in step with the point.
        out.setTranslate({p.z, p.y, -p.x});
        first = {first.z, first.y, -first.x};
        second = {second.z, second.y, -second.x};
        return;
    }
    out.setTranslate({0.0, 0.0, -x});
    first = {0.0, 1.0, 0.0};
    second = {1.0, 0.0, 0.0};
}

void AnimTransition::applyVisibility(AnimElementCache& cache, double visProgress, bool isTopLevel) {
    const double factor = vis.opacityFactor(visProgress);
    // A group takes precedence over the object: its direct children that are objects get the
    // factor, whether or not the element is top level.
    if (DAGNode* group = asNode(cache.group())) {
        const int children = group->childCount(false);
        for (int i = 0; i < children; ++i)
            if (Object* child = asObject(group->childAt(i))) child->setOpacity(factor);
        return;
    }
    Object* object = asObject(cache.object());
    // An object inside the hierarchy is not faded by its own entry.
    if (object == nullptr || !isTopLevel) return;
    object->setOpacity(factor);
    const int children = object->childCount(false);
    for (int i = 0; i < children; ++i) {
        Object* child = asObject(object->childAt(i));
        // Of the children, only fragments take the factor here; other child objects have their
        // opacity left alone.
        if (child && child->hasObjectFlag(kObjectIsFragment)) child->setOpacity(factor);
    }
}

void AnimTransition::evaluateElement(Transform& target, double time, AnimElementCache& cache, int i, bool holdAtStart,
                                     bool applyTweaks, bool withVisibility) {
    if (startTimes_.isEmpty() || i >= startTimes_.count()) return;
    const bool animatedHere = animatedHere_[i] != 0;
    PathActionBlendState& state = actionStates_[i];
    const double g = 1.0 - sequence.blendingRange;
    // A blending range of 0.3 gives g = 0.7 and allows priming. Ranges of 0 and 1 give g = 1 and g
    // = 0, which leave nothing to prime.
    const bool canPrime = g > 0.0 && g < 1.0;
    // While blending has not started, the first pass runs the element at the priming point to set
    // up its state and the second computes the frame. The loop reads blendStarted afresh, so the
    // second pass uses the real time once the first has set the flag.
    const int passes = canPrime && !state.blendStarted ? 2 : 1;
    const Transform& start = startTransforms_[i];
    const Transform& end = endTransforms_[i];
    for (int pass = 0; pass < passes; ++pass) {
        Progress progress;
        if (canPrime && !state.blendStarted) {
            // Versions above 3 prime at the moment the eased progress equals g; older ones stay at
            // the real time with eased progress 0 and g as the action progress.
            if (versionMajor() > 3) {
                progress = primingProgress(g, i);
                progress.eased = g;
            } else {
                progress = elementProgress(time, i);
                progress.eased = 0.0;
                progress.action = g;
            }
        } else {
            progress = elementProgress(time, i);
        }
        if (withVisibility) applyVisibility(cache, progress.vis, topLevel_[i] != 0);
        // These elements keep their start placement, the one case in which the tweak is applied.
        // Visibility has been handled above, so they can still fade.
        if (holdAtStart || !cache.isAnimated() || !animatedHere) {
            target = applyTweaks ? cache.applyTweakTo(start) : start;
            continue;
        }
        Transform t("trs", "xyz");
        // Close enough to the end, the end placement is taken whole, so neither interpolation
        // rounding nor the path moves the element off its pose.
        if (progress.eased >= kArrived) {
            t = end;
        } else {
            Transform w;
            start.interpolate(w, end, progress.eased, topLevel_[i] == 0);
            // The inequality works as an exclusive or: travel towards greater z bows one way, and
            // reverseArch flips that choice for this element alone.
            const bool reverse = liesBeyond(end.translate(), start.translate()) != cache.reverseArch();
            Transform local;
            Vector3 first, second;
            pathPoint(local, i, progress.eased, first, second, pathAction.actionType == AnimPathAction::Follow2D,
                      reverse);
            t = w;
            if (doAutoSmooth) {
                auto* camera = cache.camera() ? static_cast<Camera*>(asNode(cache.camera())) : nullptr;
                if (camera != nullptr) {
                    // The curves are written to the camera itself, so the transform has to be read
                    // back from it afterwards.
                    placeCameraOnCurves(*camera, i, progress.eased);
                    t = camera->transform();
                } else {
                    // Everything but the translation comes from the placements the curves start
                    // and end with; the translation is the curve point itself, with no travel
                    // frame applied.
                    curveStarts_[i].interpolate(t, curveEnds_[i], progress.eased, false);
                    t.setTranslate(local.translate());
                }
            } else {
                // The local point is relative to the start, so it is turned by the travel frame
                // before the start translation is added.
                t.setTranslate(start.translate() + travelFrames_[i].matrix().transformPoint(local.translate()));
            }
            if (onPath_[i]) {
                // The action writes to t through in.out, so it is given a copy of the placement to
                // read from.
                const Transform base = t;
                PathActionInputs in;
                in.out = &t;
                in.scene = scene();
                in.motionProgress = progress.eased;
                in.actionProgress = progress.action;
                in.elementIndex = i;
                in.applyCenter = false;
                in.ref = &base;
                in.base = &base;
                in.fromPose = &start;
                in.toPose = &end;
                in.pathFrame = &pathFrames_[i];
                in.pathDirection = first;
                in.pathUp = second;
                in.state = &state;
                if (versionMajor() > 3)
                    pathAction.evaluate(in);
                else
                    pathAction.evaluateLegacy(in);
            } else {
                // No path action runs for an element off the path, so the flag is set here;
                // otherwise the element would be primed again on every frame.
                state.blendStarted = true;
            }
        }
        // The pivot follows the action progress, not the eased one, and replaces whatever pivot t
        // had: at action progress 0.25, a pivot going from 0 to 8 stands at 2.
        t.setPivot(start.pivot() * (1.0 - progress.action) + end.pivot() * progress.action);
        target = t;
    }
}

void AnimTransition::placeCameraOnCurves(Camera& camera, int element, double eased) {
    const DynArray<BezierCurve3*>& curves = smoothCurvesOf(element);
    // The six curves are eye, target, distance, the two tumbles and roll, in that order. With
    // fewer, the camera is left where it is.
    if (curves.count() < 6) return;
    Vector3 values[6];
    for (int c = 0; c < 6; ++c) curves[c]->evaluateArc(eased, values[c]);
    CameraState state;
    // The present state is saved first so that the fields not set below go back unchanged. Scalar
    // channels travel in the x of their curve's point.
    camera.saveState(state, false);
    state.eye = values[0];
    state.target = values[1];
    state.distance = values[2].x;
    state.tumbleLeftRight = values[3].x;
    state.tumbleUpDown = values[4].x;
    state.roll = values[5].x;
    camera.restoreState(state, false);
}

// A selected element is processed even when hidden, and one with neither a group nor an object
// always is. For an object this is more than a query: it also updates the track switch flag, even
// when the answer is false.
bool AnimTransition::isProcessed(AnimElementCache& cache) {
    if (SceneMember* group = cache.group()) {
        DAGNode* node = asNode(group);
        return group->isSelected() || (node && node->isVisibleInherited());
    }
    if (Object* object = asObject(cache.object())) {
        object->setObjectFlag(kObjectTrackSwitch, cache.isAnimated());
        return object->isSelected() || object->isVisibleInherited();
    }
    return true;
}

void AnimTransition::prepareAtTime(double time, bool holdAtStart, bool applyTweaks) {
    if (duration() < 1) return;
    if (isWarpTransition() && doAutoSmooth) {
        evaluateWarp(time);
        return;
    }
    if (processingOrder_.isEmpty()) return;
    const auto& caches = elementCaches();
    reparentElementNodes(caches);
    // The order dates from the last rebuild and may differ in length from the present caches, so k
    // is kept within both.
    const int count = std::min(caches.count(), processingOrder_.count());
    for (int k = 0; k < caches.count(); ++k) {
        // Every cache is sampled, including those past the order's end and those at positions
        // whose element is then skipped.
        caches[k]->applyAndSample(-1);
        if (k >= count) continue;
        // The test belongs to the element evaluated here, which the launch order may have moved from position k.
        const int z = processingOrder_[k];
        AnimElementCache& cache = *caches[z];
        if (!isProcessed(cache)) continue;
        evaluateElement(cache.nodeTransform(), time, cache, z, holdAtStart, applyTweaks, true);
    }
    // This must follow the loop, because the centre is measured from the nodes as just placed.
    if (pathAction.useCommonCenter && turnsAboutCentre(pathAction.actionType)) applyCommonCentre(time, holdAtStart);
}

void AnimTransition::applyCommonCentre(double time, bool holdAtStart) {
    const auto& caches = elementCaches();
    DynArray<DAGNode*> nodes;
    for (AnimElementCache* cache : caches)
        if (cache->isAnimated() && cache->isTopLevelElement())
            if (DAGNode* node = asNode(cache->object())) nodes.append(node);
    pathAction.commonCenter = centreOfElements(nodes, nullptr, nullptr);
    const int count = std::min(caches.count(), processingOrder_.count());
    for (int k = 0; k < count; ++k) {
        const int z = processingOrder_[k];
        AnimElementCache& cache = *caches[z];
        // The same elements that evaluateElement leaves at their start placement are passed over
        // here, along with those off the path.
        if (!isProcessed(cache) || !onPath_[z] || holdAtStart || !cache.isAnimated() || !animatedHere_[z]) continue;
        Transform& node = cache.nodeTransform();
        const double g = 1.0 - sequence.blendingRange;
        const bool prime = g > 0.0 && g < 1.0 && !actionStates_[z].blendStarted;
        Progress progress = elementProgress(time, z);
        if (prime && versionMajor() > 3) {
            progress = primingProgress(g, z);
            progress.eased = g;
        }
        // The node is both input and output, so its placement from the first pass is copied before
        // the action changes it.
        const Transform base = node;
        PathActionInputs in;
        in.out = &node;
        in.scene = scene();
        in.motionProgress = progress.eased;
        in.actionProgress = progress.action;
        in.elementIndex = z;
        in.applyCenter = true;
        in.ref = &base;
        in.base = &base;
        in.fromPose = &startTransforms_[z];
        in.toPose = &endTransforms_[z];
        in.pathFrame = &pathFrames_[z];
        in.state = &actionStates_[z];
        if (versionMajor() > 3)
            pathAction.evaluate(in);
        else
            pathAction.evaluateLegacy(in);
    }
}

void AnimTransition::evaluateWarp(double time) {
    if (warpCurrent_ == nullptr || warpFrom_ == nullptr || warpTo_ == nullptr || startTimes_.isEmpty()) return;
    // The warp moves as a whole, so the window of element 0 times all of it.
    const double e = elementProgress(time, 0).eased;
    if (smoothing.startSmooth != 0.0 || smoothing.endSmooth != 0.0) {
        if (smoothCurves_.isEmpty()) return;
        // The warp's curves are the last list, and each gives one key value, in list order.
        const DynArray<BezierCurve3*>& curves = smoothCurvesOf(smoothCurves_.count() - 1);
        DynArray<Vector3> values;
        for (BezierCurve3* curve : curves) {
            Vector3 point;
            curve->evaluateArc(e, point);
            values.append(point);
        }
        warpCurrent_->setKeyValues(values);
        return;
    }
    // Equal ends are returned untouched, which avoids rounding and keeps equal infinities from
    // turning into NaN at e = 0. With e = 0.25, going from 2 to 6 gives 3.
    auto blend = [e](double from, double to) { return from == to ? from : (1.0 - e) * from + e * to; };
    WarpInstance& w = *warpCurrent_;
    const WarpInstance& a = *warpFrom_;
    const WarpInstance& b = *warpTo_;
    w.amount = blend(a.amount, b.amount);
    w.limits = blend(a.limits, b.limits);
    w.smoothing = blend(a.smoothing, b.smoothing);
    w.waveLength = blend(a.waveLength, b.waveLength);
    w.propagation = blend(a.propagation, b.propagation);
    w.center = {blend(a.center.x, b.center.x), blend(a.center.y, b.center.y), blend(a.center.z, b.center.z)};
    w.direction = blend(a.direction, b.direction);
    w.rotation = blend(a.rotation, b.rotation);
}

// An element inside the hierarchy moves with the nearest ancestor that is animated as one element, unless that
// ancestor is grouped softly.
bool AnimTransition::movesWithHardAncestor(const AnimElementCache& cache) const {
    if (cache.isTopLevelElement()) return false;
    DAGNode* node = asNode(cache.parent());
    DynArray<DAGNode*> seen;
    // The list of visited nodes ends the walk if the parent links form a loop.
    while (node != nullptr && !node->isRoot() && seen.indexOf(node) < 0) {
        seen.append(node);
        Object* object = asObject(node);
        // A unit with group type 2 does not stop the search; a unit further up can still make the
        // answer true.
        if (object && object->isAnimationUnit() && object->groupType() != 2) return true;
        node = node->parent();
    }
    return false;
}
