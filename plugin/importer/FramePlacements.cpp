/*
 * Samples object and camera placements by moving the track manager's current time and reading the
 * live scene. The constructor fills one table for objects and one for the camera when they fit the
 * memory bound, and the lookups then read from these. A lookup that the tables do not cover
 * evaluates its frame on the spot, which changes the project's current time. Measuring reads
 * whatever frame was set last, so evaluate has to come first.
 */
#include "plugin/importer/FramePlacements.h"

#include <cstring>

#include "animation/VellTrackManager.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "scene/Object.h"
#include "shading/Camera.h"

FramePlacements::FramePlacements(VellTrackManager& tracks, std::vector<Object*> objects, Camera* camera, int first,
                                 int last)
    : tracks_(tracks), objects_(std::move(objects)), camera_(camera), first_(first),
      frames_(last >= first ? last - first + 1 : 0) {
    const size_t frames = static_cast<size_t>(frames_);
    // The camera's share is counted even when there is no camera, so the estimate errs on the high
    // side.
    const size_t bytes = frames * (objects_.size() * sizeof(ObjectPlacement) + sizeof(CameraPlacement));
    if (frames == 0 || bytes > kTableBytesBound) return;
    tabled_ = true;
    // One row per frame: with 3 objects, object 1 on the third frame (f = 2) is at 2 x 3 + 1 = 7.
    objectTable_.resize(frames * objects_.size());
    cameraTable_.resize(camera_ != nullptr ? frames : 0);
    last_.resize(objects_.size());
    for (int f = 0; f < frames_; ++f) {
        evaluate(first_ + f);
        for (size_t i = 0; i < objects_.size(); ++i)
            objectTable_[static_cast<size_t>(f) * objects_.size() + i] = measureAgain(i);
        if (camera_ != nullptr) cameraTable_[static_cast<size_t>(f)] = measureCamera();
    }
}

void FramePlacements::evaluate(int frame) {
    tracks_.setCurrentTime(frame, true);
}

ObjectPlacement FramePlacements::measure(Object* object) {
    // The world pivot from the one world matrix the decomposition reads: each look at it composes the chain again.
    return measure(object->worldMatrix(), object->transform().pivot());
}

ObjectPlacement FramePlacements::measure(const Matrix4& world, const Vector3& pivot) {
    ObjectPlacement placement;
    placement.pivot = world.transformPoint(pivot);
    Transform::rotationAndScaleOf(world, "xyz", placement.rotation, placement.scale);
    return placement;
}

ObjectPlacement FramePlacements::measureAgain(size_t index) {
    Object* object = objects_[index];
    const Matrix4& world = object->worldMatrix();
    const Vector3& pivot = object->transform().pivot();
    // The taken flag keeps the first frame from matching a default entry. A byte comparison treats
    // 0.0 and -0.0 as different, which costs one more decomposition and does not change the
    // result.
    LastMeasure& last = last_[index];
    // Bit for bit the same matrix and pivot decompose to the same placement.
    if (last.taken && std::memcmp(last.world.m, world.m, sizeof world.m) == 0 &&
        std::memcmp(&last.pivot, &pivot, sizeof pivot) == 0)
        return last.placement;
    last.taken = true;
    last.world = world;
    last.pivot = pivot;
    last.placement = measure(world, pivot);
    return last.placement;
}

CameraPlacement FramePlacements::measureCamera() const {
    CameraPlacement placement;
    placement.position = camera_->transform().translate();
    placement.target = camera_->target();
    placement.roll = camera_->roll();
    return placement;
}

ObjectPlacement FramePlacements::object(size_t index, int frame) {
    const int f = frame - first_;
    // The index is not checked: it must be below the number of objects given to the constructor.
    if (tabled_ && f >= 0 && f < frames_) return objectTable_[static_cast<size_t>(f) * objects_.size() + index];
    evaluate(frame);
    return measure(objects_[index]);
}

CameraPlacement FramePlacements::camera(int frame) {
    const int f = frame - first_;
    // An empty camera table means no camera was given or nothing was tabled. The fallback reads
    // camera_, so callers must have passed a camera.
    if (tabled_ && f >= 0 && f < frames_ && !cameraTable_.empty()) return cameraTable_[static_cast<size_t>(f)];
    evaluate(frame);
    return measureCamera();
}
