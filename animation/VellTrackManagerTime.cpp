// VellTrackManager's change of the current time: every track of the scene evaluated at the new frame, in an
// order that puts parents first, with the warps of warp tracks applied to the objects they bend.
#include "animation/VellTrackManager.h"

#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "shading/Camera.h"

#include <cmath>
#include <unordered_map>

namespace {

int wholeFrame(double frame) {
    if (!(frame == frame)) return 0;
    if (frame >= 2147483647.0) return 2147483647;
    if (frame <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::trunc(frame));
}

Object* boundObject(AnimTrack* track) {
    return track ? dynamic_cast<Object*>(track->trackNodeMember()) : nullptr;
}

bool isShown(DAGNode* node) {
    return node && node->isVisibleInherited();
}

// The object that the parent node of the track's segment at the frame names, or null.
Object* segmentParentObject(AnimTrack* track, int frame) {
    AnimTrackSegment* segment = track->segmentAtFrame(frame, true, nullptr, nullptr);
    return segment ? dynamic_cast<Object*>(segment->parentNode()) : nullptr;
}

// The warp extents from the bounds of the warped object, by axis and style.
void setWarpExtents(WarpInstance& warp, const Bounds3& b) {
    auto set = [&warp](double left, double right, double top, double bottom) {
        warp.sizeLeft = left;
        warp.sizeRight = right;
        warp.sizeTop = top;
        warp.sizeBottom = bottom;
    };
    if (warp.axis == kWarpAxisX || warp.axis == kWarpAxisY) {
        set(-b.xmin, b.xmax, b.ymax, -b.ymin);
    } else if (warp.axis == kWarpAxisZ) {
        if (b.zmax - b.zmin > b.ymax - b.ymin)
            set(-b.xmin, b.xmax, b.zmax, -b.zmin);
        else
            set(-b.xmin, b.xmax, b.ymax, -b.ymin);
    }
    if (warp.style == kWarpSpherify) set(-b.xmin, b.xmax, b.ymax, -b.ymin);
}

// Every field exactly the same (the warps' own equality lets the centre and the size overrides drift a little).
bool sameWarp(const WarpInstance& a, const WarpInstance& b) {
    return a.equals(b) && a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.sizeLeft == b.sizeLeft && a.sizeRight == b.sizeRight && a.sizeTop == b.sizeTop &&
           a.sizeBottom == b.sizeBottom;
}

// Whether the object wears exactly the held warps in exactly the held space.
template <typename Held>
bool sameWarps(const Held& held, const Object& object) {
    const DynArray<WarpInstance>& now = object.warps();
    if (now.count() != held.warps.count() || !(held.space == object.warpSpace())) return false;
    for (int i = 0; i < now.count(); ++i)
        if (!sameWarp(now[i], held.warps[i])) return false;
    return true;
}

} // namespace

// Only a scene's timing block bounds the time: a manager without one (a render without animation, a host
// stepping its own frames) takes every frame as it comes.
double VellTrackManager::clampedFrame(double frame) const {
    if (!clampTime_ || !timing()) return frame;
    // The end wins over the start, so a range that runs backwards holds every frame at its end.
    if (frame < frameStart()) frame = frameStart();
    if (frame > frameEnd()) frame = frameEnd();
    return frame;
}

Camera* VellTrackManager::sceneCamera(SceneX* scene) const {
    return scene && scene->cameraCount() > 0 ? dynamic_cast<Camera*>(scene->cameraAt(0)) : nullptr;
}

void VellTrackManager::placeSceneCamera(SceneX* scene) {
    Camera* camera = sceneCamera(scene);
    if (!camera) return;
    if (compCameraLocked_ && !cameraLocked_)
        camera->setMode(Camera::kTransform);
    else if (standalone_)
        camera->setMode(Camera::kOrbit);
}

int VellTrackManager::setCurrentTime(double frame, bool force, int useStart, bool skipUnchanged) {
    const double current = currentFrame();
    const bool changed = frame != current;
    if (!force && skipUnchanged && !changed) return 0;
    if (frame == -1.0) frame = current;
    frame = clampedFrame(frame);
    const int whole = wholeFrame(frame);

    storeCurrentFrame(frame);
    mediaTime_ = frame / framesPerSecond();
    SceneX* scene = currentScene();
    if (!scene) {
        if (evaluation_) evaluation_(frame);
        return 0;
    }
    scene->sequenceClock().frame = whole;
    placeSceneCamera(scene);

    const bool holding = takeOffWarps(scene);

    DynArray<AnimTrack*> list;
    bool parented = false;
    evaluationList(scene, frame, list, &parented);
    bool hasWarp = false;
    for (int i = 0; i < scene->trackCount(); ++i)
        hasWarp = hasWarp || static_cast<AnimTrack*>(scene->trackAt(i))->trackType() == AnimTrack::kWarpTrack;
    const bool warpsOn = skipUnchanged && hasWarp;

    if (warpsOn) warpPass(list, frame);
    for (AnimTrack* track : list) {
        if (track->trackType() == AnimTrack::kCameraTrack) {
            if (!cameraLocked_ && !compCameraLocked_) track->evaluateAt(frame, false, false);
        } else if (track->trackType() == AnimTrack::kObjectTrack) {
            track->evaluateAt(frame, useStart != 0, false);
        }
    }
    if (parented || warpsOn) followParentPass(list, frame, skipUnchanged, holding);
    if (holding) settleHeldWarps(scene);
    buildWarpGuides(frame);
    showFlagWindAt(frame);
    if (compCameraLocked_ && !cameraLocked_) applyHostCameraSample(whole, sceneCamera(scene));
    if (backgroundMediaShown_ && frameCallback_) frameCallback_(frameCallbackContext_, whole);
    giveObjectsTheTime(scene, frame);
    takeTransformSnapshot(frame);
    if (evaluation_) evaluation_(frame);
    if (timeChanged_) timeChanged_();
    if (changed && frameChangeRefresh_) frameChangeRefresh_();
    return 0;
}

// The warps of the last frame come off before this frame's are applied. A null object's come off in memory
// only and are held, so settleHeldWarps can leave them standing when the frame puts the same ones back.
bool VellTrackManager::takeOffWarps(SceneX* scene) {
    // A time change started from inside another one (a simulation stepping the clock) takes everything off
    // at once, leaving the outer change's held warps alone.
    const bool hold = !holdingWarps_;
    if (hold) heldCount_ = 0;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (!object || object->warps().isEmpty()) continue;
        if (hold && isNullObject(object)) {
            if (heldCount_ == static_cast<int>(heldWarps_.size())) heldWarps_.emplace_back();
            HeldWarps& held = heldWarps_[heldCount_++];
            held.object = object;
            held.warps = object->warps();
            held.space = object->warpSpace();
            object->clearWarps();
            continue;
        }
        object->clearWarps();
        object->applyWarpChange();
    }
    if (hold) holdingWarps_ = true;
    return hold;
}

// Each null object now wears this frame's warps in memory; those that differ from the held ones go through
// the same take-off and put-back as every other object, so the settings they push are the same.
void VellTrackManager::settleHeldWarps(SceneX* scene) {
    int next = 0;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (!isNullObject(object)) continue;
        const HeldWarps* held = nullptr;
        if (next < heldCount_ && heldWarps_[next].object == object) {
            held = &heldWarps_[next++];
        } else {
            for (int k = next; k < heldCount_ && !held; ++k)
                if (heldWarps_[k].object == object) held = &heldWarps_[k];
        }
        if (!held && object->warps().isEmpty()) continue;
        if (held && sameWarps(*held, *object)) {
            object->markChanged(kObjectChangedWarps);
            continue;
        }
        putBackWarps(object, held != nullptr);
    }
    holdingWarps_ = false;
    heldCount_ = 0;
}

// The take-off (when the object wore warps) and the put-back of this frame's warps, pushed as a frame without
// held warps pushes them.
void VellTrackManager::putBackWarps(Object* object, bool hadWarps) {
    const DynArray<WarpInstance> current = object->warps();
    object->clearWarps();
    if (hadWarps) object->applyWarpChange();
    for (const WarpInstance& warp : current) object->addWarp(warp);
    if (!current.isEmpty()) object->applyWarpChange();
}

void VellTrackManager::evaluationList(SceneX* scene, double time, DynArray<AnimTrack*>& list, bool* parented) {
    const int whole = wholeFrame(time);
    DynArray<AnimTrack*> all;
    *parented = false;
    for (int i = 0; i < scene->trackCount(); ++i) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(i));
        all.append(track);
        if (track->trackType() == AnimTrack::kObjectTrack && segmentParentObject(track, whole)) *parented = true;
    }
    cycle_.setCount(0);
    if (!*parented) {
        list = all;
        return;
    }
    DynArray<AnimTrack*> placed;
    placed.append(nullptr);
    orderTracksByParent(time, all, list, placed);
    // Tracks whose parents never get placed hang in a cycle: each is still evaluated once, after the others,
    // and the cycle is reported.
    for (AnimTrack* left : all) {
        if (left->trackType() == AnimTrack::kObjectTrack) cycle_.append(left);
        list.append(left);
    }
}

void VellTrackManager::orderTracksByParent(double time, DynArray<AnimTrack*>& remaining, DynArray<AnimTrack*>& ordered,
                                           DynArray<AnimTrack*>& placed) const {
    const int whole = wholeFrame(time);
    while (!placed.isEmpty() && !remaining.isEmpty()) {
        DynArray<AnimTrack*> next;
        for (int i = remaining.count() - 1; i >= 0; --i) {
            if (i >= remaining.count()) continue;
            AnimTrack* track = remaining[i];
            AnimTrack* parentTrack = nullptr;
            if (track->trackType() == AnimTrack::kObjectTrack) {
                parentTrack = trackOfObject(segmentParentObject(track, whole));
            } else if (track->trackType() != AnimTrack::kCameraTrack) {
                continue;
            }
            if (placed.indexOf(parentTrack) < 0) continue;
            next.append(track);
            ordered.append(track);
            remaining.removeAt(i, 1);
            while (i < remaining.count() && remaining[i]->trackType() != AnimTrack::kObjectTrack) {
                ordered.append(remaining[i]);
                remaining.removeAt(i, 1);
            }
        }
        placed = next;
    }
}

void VellTrackManager::warpPass(const DynArray<AnimTrack*>& list, double time) {
    const int whole = wholeFrame(time);
    AnimTrack* holder = nullptr;
    for (AnimTrack* track : list) {
        if (track->trackType() == AnimTrack::kObjectTrack) {
            holder = track;
            continue;
        }
        if (track->trackType() != AnimTrack::kWarpTrack || !holder) continue;
        Object* held = boundObject(holder);
        Object* warpNode = boundObject(track);
        if (!isShown(held) || !isShown(warpNode)) continue;
        track->evaluateAt(time, false, false);
        WarpInstance* warp = track->warp();
        if (!warp) continue;
        holder->evaluateAt(warp->targetFrame, false, false);
        Matrix4 follow;
        if (Object* parent = segmentParentObject(holder, whole)) {
            if (AnimTrack* parentTrack = trackOfObject(parent)) {
                parentTrack->evaluateAt(time, false, false);
                holder->evaluateAt(time, false, false);
                holder->evaluateAt(time, false, false, AnimTrack::EvaluationMode::FollowParent);
                follow = held->worldMatrix();
            }
        }
        DynArray<Matrix4>& matrices = track->warpObjectMatrices();
        matrices.setCount(0);
        DynArray<SceneMember*> objects;
        holder->collectObjects(objects, time);
        for (SceneMember* member : objects) {
            auto* object = dynamic_cast<Object*>(member);
            if (!object) continue;
            Matrix4 world = object->worldMatrix();
            if (isNullObject(object)) {
                const Vector3 pivot = object->transform().pivot();
                world.m[3][0] += pivot.x;
                world.m[3][1] += pivot.y;
                world.m[3][2] += pivot.z;
            }
            Matrix4 inverse;
            Matrix4::inverse(inverse, world);
            matrices.append(inverse * warp->targetMatrix * follow);
        }
        const Bounds3 bounds =
            warp->globLoc == kWarpSpaceLocal || warp->globLoc == kWarpSpaceAsUnit
                ? held->hierarchyBounds(0, false, warp->hasTargetMatrix ? &warp->targetMatrix : nullptr)
                : held->worldHierarchyBounds(0, false);
        setWarpExtents(*warp, bounds);
        track->warpBounds() = bounds;
        track->applyWarpToSegments(*warp, true);
    }
}

void VellTrackManager::followParentPass(const DynArray<AnimTrack*>& list, double time, bool warpsOn, bool holding) {
    AnimTrack* holder = nullptr;
    for (AnimTrack* track : list) {
        if (track->trackType() == AnimTrack::kObjectTrack) {
            track->evaluateAt(time, false, false, AnimTrack::EvaluationMode::FollowParent);
            holder = track;
            continue;
        }
        if (track->trackType() != AnimTrack::kWarpTrack || !holder || !warpsOn) continue;
        Object* held = boundObject(holder);
        if (held) track->warpReferenceTransform() = held->transform();
        Object* warpNode = boundObject(track);
        if (!isShown(held) || !isShown(warpNode)) continue;
        track->evaluateAt(time, false, false);
        WarpInstance* warp = track->warp();
        if (!warp) continue;
        DynArray<SceneMember*> objects;
        holder->collectObjects(objects, time);
        const DynArray<Matrix4>& matrices = track->warpObjectMatrices();
        for (int k = 0; k < objects.count() && k < matrices.count(); ++k) {
            auto* object = dynamic_cast<Object*>(objects[k]);
            if (!isShown(object)) continue;
            object->setWarpSpace(matrices[k] * object->worldMatrix());
            object->addWarp(*warp);
            // A null object held its last warps: whether they change is settled once all are on.
            if (!holding || !isNullObject(object)) object->applyWarpChange();
        }
    }
}

void VellTrackManager::giveObjectsTheTime(SceneX* scene, double time) {
    bool solo = false, ghost = false;
    isAnySoloActive(&solo, &ghost);
    // Whether the objects of a track get the time, found once per track: the first object track of a member
    // decides for it. Members no track animates get it unless a solo without ghosts is active. Built only once an
    // object the time would change comes up: most re-evaluations at an unchanged frame meet none.
    std::unordered_map<SceneMember*, bool> givenByTrack;
    bool tracksKnown = false;
    auto learnTracks = [&] {
        const double current = currentFrame();
        DynArray<SceneMember*> objects;
        for (int i = 0; i < scene->trackCount(); ++i) {
            auto* track = static_cast<AnimTrack*>(scene->trackAt(i));
            if (track->trackType() != AnimTrack::kObjectTrack) continue;
            const bool given = track->visibilityState() != AnimTrack::kOff &&
                               !(solo && !ghost && track->soloState() == AnimTrack::kOff);
            if (SceneMember* node = track->trackNodeMember()) givenByTrack.emplace(node, given);
            track->collectObjects(objects, current);
            for (SceneMember* member : objects)
                if (member) givenByTrack.emplace(member, given);
        }
        tracksKnown = true;
    };
    const bool untrackedGiven = !(solo && !ghost);
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (!object || object->givenTimeChangesNothing()) continue;
        auto* target = dynamic_cast<DAGNode*>(scene->selectionTargetOf(object));
        if (!isShown(target)) continue;
        if (!tracksKnown) learnTracks();
        const auto found = givenByTrack.find(target);
        if (found == givenByTrack.end() ? untrackedGiven : found->second)
            object->setAnimationTime(time, flagSimulation_);
    }
}

int VellTrackManager::rebuildTrack(AnimTrack* track, int segmentIndex) {
    if (!track) return -1;
    cycle_.setCount(0);
    DynArray<AnimTrack*> visited;
    return rebuildTrackOnce(track, segmentIndex, visited);
}

// Each track is rebuilt at most once per outer call: a track met again depends on itself through the others,
// and is reported as part of a cycle instead of being rebuilt without end.
int VellTrackManager::rebuildTrackOnce(AnimTrack* track, int segmentIndex, DynArray<AnimTrack*>& visited) {
    visited.append(track);
    DynArray<AnimTrack*> dependents;
    for (int i = 0; i < trackCount(); ++i)
        if (AnimTrack* other = this->track(i); other != track && other->dependsOnTrack(track)) dependents.append(other);
    const double saved = currentFrame();

    Matrix4 carried;
    const AnimTrackSegment* runStart = nullptr;
    for (int i = 0; i < track->segmentCount(); ++i) {
        AnimTrackSegment* segment = track->segment(i);
        if (i == 0) {
            runStart = segment;
            carried = segment->parentMatrix();
            if (carried.m[0][0] == 0.0) {
                carried = Matrix4();
                if (auto* parent = dynamic_cast<DAGNode*>(segment->parentNode())) {
                    if (AnimTrack* parentTrack = trackOfObject(parent)) {
                        parentTrack->updateSegments(-1);
                        parentTrack->evaluateAt(runStart->frameStart(), false, false);
                    }
                    carried = parent->worldMatrix();
                }
            }
            segment->setParentNode(&segment->parentNodeRef(), carried, segment->parentFlag());
        } else {
            AnimTrackSegment* previous = track->segment(i - 1);
            auto* parent = dynamic_cast<DAGNode*>(segment->parentNode());
            auto* previousParent = dynamic_cast<DAGNode*>(previous->parentNode());
            if (parent != previousParent) {
                runStart = segment;
                Matrix4 a, b;
                if (parent) {
                    if (previousParent) {
                        setCurrentTime(previous->frameEnd(), true, 0, true);
                        Matrix4 inverse;
                        Matrix4::inverse(inverse, previousParent->worldMatrix());
                        a = inverse * previous->parentMatrix();
                    }
                    setCurrentTime(segment->frameStart(), true, 0, true);
                    b = parent->worldMatrix() * a;
                }
                carried = b;
            }
            segment->setParentNode(&segment->parentNodeRef(), carried, segment->parentFlag());
        }
        if (i == segmentIndex || (segment->isTransition() && static_cast<AnimTransition*>(segment)->doAutoSmooth))
            segment->setModified(true);
    }
    if (flagSimulation_) track->markObjectsChanged();
    if (AnimTrackSegment* chosen = track->segment(segmentIndex)) chosen->setModified(true);
    track->updateSegments(-1);
    for (AnimTrack* dependent : dependents) {
        if (visited.indexOf(dependent) >= 0) {
            cycle_.appendUnique(dependent);
            cycle_.appendUnique(track);
            continue;
        }
        rebuildTrackOnce(dependent, -1, visited);
    }
    setCurrentTime(saved, true, 0, true);
    return 0;
}

int VellTrackManager::setTimeForTrack(double frame, int trackIndex) {
    frame = clampedFrame(frame);
    storeCurrentFrame(frame);
    mediaTime_ = frame / framesPerSecond();
    SceneX* scene = currentScene();
    if (!scene) return 0;
    scene->sequenceClock().frame = wholeFrame(frame);
    placeSceneCamera(scene);
    AnimTrack* chosen = track(trackIndex);
    if (!chosen) return 0;
    if (chosen->trackType() == AnimTrack::kCameraTrack && (compCameraLocked_ || cameraLocked_)) return 0;
    chosen->evaluateAt(frame, false, false);
    return 0;
}

// ---- host camera samples ----

void VellTrackManager::setHostFrameGeometry(int width, int height, double pixelAspect) {
    hostFrameWidth_ = width;
    hostFrameHeight_ = height;
    hostPixelAspect_ = pixelAspect;
}

void VellTrackManager::clearHostCameraSamples() {
    cameraMatrixSamples_.setCount(0);
    fieldOfViewSamples_.setCount(0);
    lensSamples_.setCount(0);
    compCameraLocked_ = false;
}

void VellTrackManager::addHostCameraSample(Camera& camera, bool withFieldOfView, bool withLens) {
    if (withFieldOfView) {
        fieldOfViewSamplesUsed_ = true;
        fieldOfViewSamples_.append(camera.fieldOfView());
    }
    if (withLens) {
        lensSamplesUsed_ = true;
        lensSamples_.append(camera.lens());
    }
    cameraMatrixSamples_.append(camera.transform().matrix());
}

void VellTrackManager::applyHostCameraSample(int frame, Camera* camera) {
    if (frame < 0 || cameraMatrixSamples_.isEmpty() || !camera) return;
    const int n = frame < cameraMatrixSamples_.count() ? frame : cameraMatrixSamples_.count() - 1;
    if (hostFrameHeight_ > 0) camera->setAspect(hostFrameWidth_ * hostPixelAspect_ / hostFrameHeight_);
    camera->setMode(Camera::kTransform);
    camera->transform().setMatrix(cameraMatrixSamples_[n]);
    camera->setProjection(Camera::kPerspective);
    camera->setUnderScan(0.0);
    if (fieldOfViewSamplesUsed_ && n < fieldOfViewSamples_.count()) camera->setFieldOfView(fieldOfViewSamples_[n]);
    if (lensSamplesUsed_ && n < lensSamples_.count()) camera->setLens(lensSamples_[n]);
}
