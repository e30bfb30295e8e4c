// A transition's rebuild: the start and end placements from the neighbouring poses, the launch order, every
// element's launch window, path and travel frame, and the follow actions' probes.
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTransition.h"
#include "animation/TransitionTiming.h"
#include "foundation/Bounds3.h"
#include "foundation/SeededRandom.h"
#include "scene/DAGNode.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

namespace {

// Turns the poses on either side of a transition into the per-element data its playback needs.
// evaluate drives it in a fixed order: curves and empty arrays first, then the launch order, start
// placements, end placements, path flags, processing order, and last each element's window, path
// and frames. The steps share arrays indexed by element cache, and later steps read what earlier
// ones wrote, so they cannot be reordered freely. The start and end placements are read from live
// scene objects, which prepareAtTime poses and reparentElementNodes rearranges. A rebuild that
// completes clears the modified flag, except on the warp path.
Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

// The member a cache stands for: its object, else its group, else its camera.
SceneMember* elementOf(const AnimElementCache& cache) {
    if (SceneMember* object = cache.object()) return object;
    if (SceneMember* group = cache.group()) return group;
    return cache.camera();
}

// Per cache of this segment, whether the other segment holds its element; one pass over each list, so that
// transitions of many elements stay linear.
void markHeld(const AnimTrackSegment& segment, const DynArray<AnimElementCache*>& caches, DynArray<uint8_t>& held) {
    // The set takes object, group and camera pointers alike, so the lookup below works whichever
    // kind of member a cache stands for. A cache with none of the three counts as not held.
    std::unordered_set<const SceneMember*> members;
    for (AnimElementCache* cache : segment.elementCaches())
        for (SceneMember* member : {cache->object(), cache->group(), cache->camera()})
            if (member != nullptr) members.insert(member);
    held.setCount(caches.count());
    for (int i = 0; i < caches.count(); ++i) {
        SceneMember* member = elementOf(*caches[i]);
        held[i] = member != nullptr && members.count(member) ? 1 : 0;
    }
}

// A fragment's placement in its parent's parent: the node transform with the parent's matrix folded in.
Transform withParentMatrix(Object& object) {
    Transform combined = object.transform();
    DAGNode* parent = object.parent();
    // A fragment directly under the root has no parent matrix worth folding in, so its own
    // transform is already the answer.
    if (parent == nullptr || parent->isRoot()) return combined;
    Matrix4 matrix;
    Matrix4::multiply(matrix, parent->transform().matrix(), object.transform().matrix());
    combined.setMatrix(matrix);
    return combined;
}

// The element's own placement as the segments hand it on, by its fragment structure.
Transform placementOf(Object& object, const Transform& own) {
    // Four cases: a fragment that is an animation unit folds in its parent's matrix, and any other
    // fragment keeps its own placement. An object without fragments, or one animated as a unit,
    // also keeps its own. An object with fragments that is not a unit gets a fresh transform
    // instead of its own.
    const bool unit = object.isAnimationUnit();
    if (object.hasObjectFlag(kObjectIsFragment)) return unit ? withParentMatrix(object) : own;
    if (!object.hasObjectFlag(kObjectHasFragments) || unit) return own;
    return Transform("trs", "xyz");
}

// Angles into [0, 360); then the end angle moves a turn toward the start when they lie 180 or more apart.
void minimiseTurns(Transform& start, Transform& end) {
    Vector3 a = start.rotate(), b = end.rotate();
    for (int i = 0; i < 3; ++i) {
        a[i] = wrapDegrees(a[i]);
        b[i] = wrapDegrees(b[i]);
        // For a start of 350 and an end of 10 the gap is 340, so the end becomes 370 and the turn
        // is 20 degrees forward. A gap of exactly 180 is moved too: 0 to 180 becomes 0 to -180.
        if (std::fabs(b[i] - a[i]) >= 180.0) b[i] += b[i] < a[i] ? 360.0 : -360.0;
    }
    start.setRotate(a);
    end.setRotate(b);
}

// A rotation of (-180, y, -180) is the same turn as (0, 180 - y, 0), which interpolates without a somersault.
void unflip(Transform& t) {
    const Vector3& r = t.rotate();
    if (std::fabs(r.x + 180.0) < 0.001 && std::fabs(r.z + 180.0) < 0.001)
        t.setRotate({0.0, -wrapDegrees(r.y + 180.0), 0.0});
}

// Wraps the angle and moves it a turn toward the reference when they differ by more than 180.
double wrapToward(double angle, double reference) {
    double wrapped = wrapDegrees(angle);
    // One turn is enough only because the callers pass a reference already wrapped by wrapDegrees.
    // An angle of 350 against a reference of 10 gives -10, and 10 against 350 gives 370.
    if (wrapped - reference > 180.0) wrapped -= 360.0;
    if (reference - wrapped > 180.0) wrapped += 360.0;
    return wrapped;
}

} // namespace

// Decides which elements the launch order may hold. A cache with only a camera does not launch by
// this test, so it keeps its cache position in the processing order, though it can still receive a
// launch slot.
bool AnimTransition::isLaunchingElement(const AnimElementCache& cache) const {
    return cache.group() != nullptr || (cache.object() != nullptr && cache.isTopLevelElement());
}

// Drops the previous rebuild's results and sizes the arrays to one entry per element.
// processingOrder_ and onPath_ stay empty because later steps append to them. launchOrder_ is not
// touched, which lets a stored selection order survive a rebuild.
void AnimTransition::resizeWorkingArrays(int count) {
    elementPaths_.freeStorage();
    elementPaths_.setCount(count);
    elementDirections_.freeStorage();
    elementDirections_.setCount(count);
    processingOrder_.freeStorage();
    startTimes_.freeStorage();
    startTimes_.setCount(count);
    endTimes_.freeStorage();
    endTimes_.setCount(count);
    startTransforms_.freeStorage();
    startTransforms_.setCount(count);
    endTransforms_.freeStorage();
    endTransforms_.setCount(count);
    onPath_.freeStorage();
    launchSlots_.freeStorage();
    launchSlots_.setCount(count);
    travelFrames_.freeStorage();
    travelFrames_.setCount(count);
    pathFrames_.freeStorage();
    pathFrames_.setCount(count);
    actionStates_.freeStorage();
    actionStates_.setCount(count);
    animatedHere_.freeStorage();
    animatedHere_.setCount(count);
    topLevel_.freeStorage();
    topLevel_.setCount(count);
    curveStarts_.freeStorage();
    curveEnds_.freeStorage();
    if (doAutoSmooth) {
        curveStarts_.setCount(count);
        curveEnds_.setCount(count);
    }
}

// Returns 0 when there is nothing to do or the rebuild is done, and -1 when the transition lacks a
// pose on either side. A -1 leaves the modified flag set, so a later call tries again.
int AnimTransition::evaluate(const DynArray<AnimTrackSegment*>& segments, int index, int) {
    if (!isModified() || duration() < 1) return 0;
    // Both neighbours must exist before they are indexed, so the first and last positions in the
    // track are refused.
    if (index <= 0 || index >= segments.count() - 1) return -1;
    AnimTrackSegment* prev = segments[index - 1];
    AnimTrackSegment* next = segments[index + 1];
    if (prev == nullptr || next == nullptr || prev->isTransition() || next->isTransition()) return -1;
    clearPathPoints();
    resetElementObjects();
    // The warp path returns before the per-element arrays are resized or the modified flag is
    // cleared.
    if (doAutoSmooth && prev->warpInstance() != nullptr) return warpRebuild(*prev, *next, segments, index);

    const int count = elementCaches().count();
    if (doAutoSmooth) {
        buildSmoothCurves(segments, index);
    } else {
        freeSmoothCurves();
        // Leaves one empty entry per element, so the array keeps its per-element indexing without
        // smoothing.
        smoothCurves_.setCount(count);
    }
    resizeWorkingArrays(count);
    buildEaseCurve();
    // The start is taken from the previous pose's last frame: a pose starting at 100 and lasting
    // 20 is prepared at 119.
    prev->prepareAtTime(prev->frameStart() + prev->duration() - 1, false, false);
    computeLaunchOrder();
    // computeLaunchOrder reparents the element nodes, so the pose is prepared again before the
    // start placements are read from it.
    prev->prepareAtTime(prev->frameStart() + prev->duration() - 1, false, false);
    takeStartPlacements(*prev);
    DynArray<Transform> ends;
    // Must follow takeStartPlacements: it poses the scene for the next segment, and it reads the
    // caches' start transforms for pivots and for elements that move with a hard ancestor.
    takeEndPlacements(*next, ends);
    markPathElements();
    buildProcessingOrder();
    prepareElements(ends);
    setModified(false);
    return 0;
}

// An auto-smoothed rebuild comes here twice, as buildSmoothCurves also calls it; on the warp path
// that is the only call.
void AnimTransition::buildEaseCurve() {
    buildTransitionEaseCurve(easeCurve_, sequence.startEase, sequence.endEase, sequence.easeAmount);
    ease_.take(easeCurve_);
}

// Stores each object's start placement in its cache. Objects the previous pose does not hold start
// from a reset transform with the pivot at the centre of their geometry. All resets come before
// the reparenting and the measuring, so that no box is taken while another such object still has
// an old placement.
void AnimTransition::takeStartPlacements(AnimTrackSegment& prev) {
    const auto& caches = elementCaches();
    DynArray<uint8_t> held;
    markHeld(prev, caches, held);
    for (int i = 0; i < caches.count(); ++i) {
        Object* object = asObject(caches[i]->object());
        if (object && !held[i]) object->transform() = Transform("trs", "xyz");
    }
    reparentElementNodes(caches);
    for (int i = 0; i < caches.count(); ++i) {
        Object* object = asObject(caches[i]->object());
        // Groups and cameras get no start placement here; their caches keep the one they already
        // have.
        if (object == nullptr) continue;
        if (!held[i]) {
            const Bounds3 box = object->hierarchyBounds(0, false, nullptr);
            object->transform().setPivot(box.center());
        }
        caches[i]->setStartTransform(placementOf(*object, object->transform()));
    }
}

// Fills ends with one placement per cache, matching the indices that prepareElements uses. It also
// writes to the live objects that the next pose does not hold.
void AnimTransition::takeEndPlacements(AnimTrackSegment& next, DynArray<Transform>& ends) {
    const auto& caches = elementCaches();
    ends.setCount(caches.count());
    next.prepareAtTime(next.frameStart(), false, false);
    DynArray<uint8_t> held;
    markHeld(next, caches, held);
    for (int i = 0; i < caches.count(); ++i) {
        Object* object = asObject(caches[i]->object());
        if (object && !held[i]) object->transform() = Transform("trs", "xyz");
    }
    reparentElementNodes(caches);
    for (int i = 0; i < caches.count(); ++i) {
        AnimElementCache& cache = *caches[i];
        Object* object = asObject(cache.object());
        if (object == nullptr) {
            // A cache with neither a group nor a camera node ends where it starts, and so does not
            // move.
            ends[i] = asNode(cache.group()) || asNode(cache.camera()) ? cache.nodeTransform() : cache.startTransform();
            continue;
        }
        if (held[i]) {
            // An element carried by a hard ancestor ends on its own start placement; otherwise the
            // ancestor's motion would be added to a motion of its own.
            const Transform& own = movesWithHardAncestor(cache) ? cache.startTransform() : object->transform();
            ends[i] = placementOf(*object, own);
            continue;
        }
        // An element the next pose does not hold comes to rest at the centre of its own geometry; the bounds of
        // the object alone leave its children where they are.
        const Vector3 pivot = cache.startTransform().pivot();
        const Bounds3 box = object->hierarchyBounds(0, true, nullptr);
        object->transform().setPivot(pivot);
        // Keeps the start's pivot and puts the whole offset into the translation. With the pivot
        // at x = 2 and the box centre at x = 5, the translation is 3, which brings the pivot onto
        // the centre.
        object->transform().setTranslate(box.center() - pivot);
        ends[i] = object->transform();
    }
    reparentElementNodes(caches);
}

// Flags the elements that take a launch slot of their own. An object inside a group is left out
// unless its cache also names a group with members. A cache without an object qualifies whatever
// its group. onPath_ must be empty on entry, since the flags are appended in cache order.
void AnimTransition::markPathElements() {
    for (AnimElementCache* cache : elementCaches()) {
        bool on = false;
        if (cache->isAnimated()) {
            SceneMember* object = cache->object();
            AnimGroup* group = cache->group() ? findGroupByNode(groups(), cache->group(), nullptr) : nullptr;
            on = (group != nullptr && !group->members().isEmpty()) || object == nullptr ||
                 (cache->isTopLevelElement() && findGroupContaining(groups(), object, nullptr) == nullptr);
        }
        onPath_.append(on ? 1 : 0);
    }
}

// Cache order, with the launching elements taking the stored order's entries in turn. Every element is processed
// exactly once: entries that name no launching element or repeat one are passed over, and when the entries run
// out the launching elements they left out follow in cache order.
void AnimTransition::buildProcessingOrder() {
    const auto& caches = elementCaches();
    const int count = caches.count();
    // taken and listed are read before anything clears them, so this relies on setCount giving
    // zeroed entries.
    DynArray<uint8_t> launching, taken;
    launching.setCount(count);
    taken.setCount(count);
    for (int i = 0; i < count; ++i) launching[i] = isLaunchingElement(*caches[i]) ? 1 : 0;
    DynArray<uint8_t> listed;
    listed.setCount(count);
    // Marks the elements that the stored order names, so that the left-out search below does not
    // hand one out ahead of its entry.
    for (int e : launchOrder_)
        if (e >= 0 && e < count) listed[e] = 1;
    int entry = 0;
    int leftOut = 0;
    // With four caches of which only 1 does not launch, and a stored order of 3, 3, 0, the result
    // is 3, 1, 0, 2: the repeated 3 is passed over, 1 keeps its place, and 2, which the order left
    // out, comes last.
    for (int i = 0; i < count; ++i) {
        if (launchOrder_.isEmpty() || !launching[i]) {
            processingOrder_.append(i);
            continue;
        }
        int chosen = -1;
        while (entry < launchOrder_.count() && chosen < 0) {
            const int e = launchOrder_[entry++];
            if (e >= 0 && e < count && launching[e] && !taken[e]) chosen = e;
        }
        while (chosen < 0 && leftOut < count) {
            if (launching[leftOut] && !taken[leftOut] && !listed[leftOut]) chosen = leftOut;
            ++leftOut;
        }
        if (chosen < 0) chosen = i;
        taken[chosen] = 1;
        processingOrder_.append(chosen);
    }
    // Slots are numbered along the processing order, not the cache order, and only for animated
    // elements flagged by markPathElements. The others keep -1, which prepareElements takes as a
    // cue to borrow a slot.
    launchCount_ = 0;
    for (int i = 0; i < count; ++i) launchSlots_[i] = -1;
    for (int z : processingOrder_)
        if (caches[z]->isAnimated() && onPath_[z]) launchSlots_[z] = launchCount_++;
}

// Computes the final placements for every element, then the launch window, path and follow data
// for those animated here. It needs onPath_, processingOrder_ and launchSlots_ to be filled
// already.
void AnimTransition::prepareElements(const DynArray<Transform>& ends) {
    const auto& caches = elementCaches();
    const int count = caches.count();
    int onPathCount = 0;
    for (uint8_t on : onPath_) onPathCount += on;
    // The random styles draw one permutation for every element of this rebuild.
    AnimPath permutations;
    permutations.assign(path);
    permutations.rebuildPermutations(path.bowAmountStyleSeed == 0, path.bowDirectionStyleSeed == 0, launchCount_,
                                     tickClock_);
    const double step = launchStepOf(onPathCount, duration(), sequence.overlap);
    const LaunchJitter jitter{sequence.startGaps, sequence.endGaps, sequence.clumps, sequence.blendingRange};
    // The walk is carried from one element to the next, so the jitter depends on the processing
    // order.
    ClumpWalk walk;
    for (int p = 0; p < count; ++p) {
        const int z = processingOrder_[p];
        AnimElementCache& cache = *caches[z];
        Transform start = cache.startTransform();
        Transform end = ends[z];
        if (doAutoSmooth) {
            // The smoothed placements replace the ones taken from the poses. They are saved before
            // the rotation fixes below, so curveStarts_ and curveEnds_ keep the curves' own end
            // points.
            smoothTransforms(z, start, end);
            curveStarts_[z] = start;
            curveEnds_[z] = end;
        }
        // Must come before minimiseTurns, which wraps -180 to 180 and would hide the pattern
        // unflip looks for.
        unflip(start);
        unflip(end);
        const bool hardAncestor = movesWithHardAncestor(cache);
        // With equal pivots, an element carried by its ancestor gains no shift from a pivot
        // change.
        if (hardAncestor) end.setPivot(start.pivot());
        if (sequence.minimizeRotations) minimiseTurns(start, end);
        // The two frames differ in aimAt's last argument and serve different ends: the follow
        // probe maps path points through the travel frame and passes the path frame to
        // followRotation.
        start.aimAt(travelFrames_[z], end, false, true);
        start.aimAt(pathFrames_[z], end, false, false);
        startTransforms_[z] = start;
        endTransforms_[z] = end;
        cache.clearSamples();
        topLevel_[z] = cache.isTopLevelElement() ? 1 : 0;
        animatedHere_[z] = topLevel_[z] || !hardAncestor ? 1 : 0;
        // Elements skipped here already have their placements and frames, but no window, path or
        // action state beyond what resizing gave them.
        if (!cache.isAnimated() || !animatedHere_[z]) continue;
        int slot = launchSlots_[z];
        // An element without a slot launches with the nearest lower cache index that has one. With
        // slots 0, -1, -1, 1, element 2 takes slot 0.
        for (int lower = z - 1; slot < 0 && lower >= 0; --lower) slot = launchSlots_[lower];
        if (slot < 0 && count > 0) slot = launchSlots_[0];
        LaunchWindow window = launchWindowOf(slot, onPathCount, duration(), sequence.overlap);
        jitterLaunch(window, p, step, jitter, walk);
        startTimes_[z] = window.start;
        endTimes_[z] = window.end;
        elementPaths_[z].assign(path);
        elementPaths_[z].rebuildProfileWith(permutations, slot, launchCount_, false);
        elementDirections_[z] = AnimPath::styleValue(path.bowDirectionStyle, slot, launchCount_, path.bowDirection,
                                                     path.bowDirection2, permutations.directionOrder);
        actionStates_[z] = PathActionBlendState();
        // The full amount is the default; the probe replaces it when the path action is one that
        // follows.
        followAmount = 1.0;
        probeFollowRotations(z, cache.reverseArch());
    }
}

// Finds the rotations an element should blend to and from while it follows its path, by sampling
// the path near both ends of the action's span. It reads the element's transforms, frames, path
// and, with smoothing, its curve end points, so it runs after those are set. It also rewrites the
// element's end rotation.
void AnimTransition::probeFollowRotations(int z, bool reverse) {
    const auto type = pathAction.actionType;
    const bool follows = type == AnimPathAction::Follow2D || type == AnimPathAction::Follow3D ||
                         type == AnimPathAction::Follow3DTwirl || type == AnimPathAction::FaceCamera;
    if (!follows) return;
    followAmount = pathAction.amount2 * 0.01;
    const double from = pathAction.startTime * 0.01, to = pathAction.endTime * 0.01;
    const double range = sequence.blendingRange;
    // The samples lie one blending range inside the action's span. For a span of 20 to 80 percent
    // and a range of 0.1, x is 0.26 and then 0.74.
    const double fractions[2] = {range, 1.0 - range};
    Vector3 rotations[2];
    for (int k = 0; k < 2; ++k) {
        const double x = from + (to - from) * fractions[k];
        Transform probe;
        startTransforms_[z].interpolate(probe, endTransforms_[z], x, false);
        // The interpolated rotation is dropped, so that the facing is worked out from the path or
        // camera alone.
        probe.setRotate({});
        Transform local;
        Vector3 first, second;
        pathPoint(local, z, x, first, second, type == AnimPathAction::Follow2D, reverse);
        if (doAutoSmooth) {
            Transform blended;
            curveStarts_[z].interpolate(blended, curveEnds_[z], x, false);
            blended.setRotate({});
            // With smoothing the path point is used directly as the translation; without it the
            // point is an offset in the travel frame, added to the start translation.
            blended.setTranslate(local.translate());
            probe = blended;
        } else {
            probe.setTranslate(startTransforms_[z].translate() +
                               travelFrames_[z].matrix().transformPoint(local.translate()));
        }
        if (type == AnimPathAction::FaceCamera) {
            // Without a scene or camera the aim stays a default transform, and its rotation is
            // used.
            DAGNode* camera = scene() ? scene()->cameraAt(0) : nullptr;
            Transform aim;
            if (camera) camera->transform().aimAt(aim, probe, true, true);
            rotations[k] = aim.rotate();
        } else {
            const double twirl = type == AnimPathAction::Follow3DTwirl ? pathAction.amount1 : 0.0;
            // Takes the fraction within the action's span, not x, which is the position within the
            // whole transition.
            rotations[k] = pathAction.followRotation(probe, pathFrames_[z], first, second, fractions[k], twirl);
        }
    }
    PathActionBlendState& state = actionStates_[z];
    const Vector3 start = startTransforms_[z].rotate();
    // Brings the first rotation within half a turn of the start angle: 350 against a start of 10
    // is stored as -10, a blend of 20 degrees instead of 340.
    for (int i = 0; i < 3; ++i) state.followStartRotation[i] = wrapToward(rotations[0][i], wrapDegrees(start[i]));
    state.endRotation = rotations[1];
    Vector3 end = endTransforms_[z].rotate();
    Vector3 adjusted;
    for (int i = 0; i < 3; ++i) {
        const double wrappedEnd = wrapDegrees(end[i]);
        const double moved = wrapToward(rotations[1][i], wrappedEnd);
        // The second rotation is stored as it is, so the end angle is shifted by whole turns to
        // lie near it. For a rotation of 350 and an end of 10, moved is -10 and the end becomes
        // 370, which is 20 degrees away.
        adjusted[i] = wrappedEnd + (rotations[1][i] - moved);
    }
    endTransforms_[z].setRotate(adjusted);
}

// Fills launchOrder_ with cache indices of launching elements, each at most once.
// buildProcessingOrder later deals them out to the launching positions.
void AnimTransition::computeLaunchOrder() {
    const auto& caches = elementCaches();
    reparentElementNodes(caches);
    const auto type = sequence.launchType;
    const bool bySelection = type == AnimSequenceParams::Selection || type == AnimSequenceParams::RevSelection;
    // A selection order already stored is kept, so changing the scene's selection afterwards does
    // not reorder the launch.
    if (!launchOrder_.isEmpty() && bySelection) return;
    // Seeds of 1 or less count as unset. The drawn tick is stored in the sequence, so later
    // rebuilds repeat the same random order as long as it is above 1.
    if (sequence.launchSeed <= 1) {
        const TickClock tick = tickClock_ != nullptr ? tickClock_ : AnimPathAction::systemTickCount;
        sequence.launchSeed = static_cast<int32_t>(tick());
    }
    launchOrder_.setCount(0);
    const int count = caches.count();
    if (bySelection) {
        DynArray<uint8_t> listed;
        listed.setCount(count);
        SceneX* owner = scene();
        const int selected = owner ? owner->selectionCount() : 0;
        const bool reverse = type == AnimSequenceParams::RevSelection;
        for (int k = 0; k < selected; ++k) {
            SceneMember* member = owner->selectionAt(reverse ? selected - 1 - k : k);
            if (member == nullptr) continue;
            int index = -1;
            if (member->memberKind() == kMemberGroup)
                findCacheByGroup(caches, member, &index);
            else
                findCacheByObject(caches, member, &index);
            // Selected members that are not launching elements of this transition are ignored, and
            // one found twice is listed once.
            if (index >= 0 && isLaunchingElement(*caches[index]) && !listed[index]) {
                listed[index] = 1;
                launchOrder_.append(index);
            }
        }
        // Unselected elements follow the selected ones in both directions. With launching caches 0
        // to 3 and 2, then 0 selected, Selection gives 2, 0, 1, 3 and RevSelection gives 0, 2, 3,
        // 1, which is not the first list mirrored.
        for (int k = 0; k < count; ++k) {
            const int i = reverse ? count - 1 - k : k;
            if (isLaunchingElement(*caches[i]) && !listed[i]) launchOrder_.append(i);
        }
        return;
    }
    // Cache order is the base for the remaining launch types, and a type not handled below keeps
    // it.
    for (int i = 0; i < count; ++i)
        if (isLaunchingElement(*caches[i])) launchOrder_.append(i);
    const int n = launchOrder_.count();
    if (type == AnimSequenceParams::RevBirth) {
        for (int i = 0; i < n / 2; ++i) std::swap(launchOrder_[i], launchOrder_[n - 1 - i]);
    } else if (type == AnimSequenceParams::Random) {
        SeededRandomChain chain;
        // The first call seeds the chain; the calls with 0 in the loop draw on from it.
        seededRandom(sequence.launchSeed + 1, chain);
        for (int j = 1; j < n; ++j) {
            // Each entry trades places with itself or an earlier one. At j = 3 a draw of 0.6 gives
            // k = 2, swapping entries 3 and 1. Draws must stay below 1, or j - k would become -1.
            const int k = static_cast<int>(seededRandom(0, chain) * (j + 1));
            if (k != 0) std::swap(launchOrder_[j], launchOrder_[j - k]);
        }
    } else if (type >= AnimSequenceParams::TopBottom && type <= AnimSequenceParams::RightLeft) {
        // Reached through a range test, so the directional launch types must stay contiguous in
        // their enumeration, from TopBottom to RightLeft.
        sortLaunchOrderByBoxes();
    }
}
