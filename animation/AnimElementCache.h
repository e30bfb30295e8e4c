#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "shading/CameraState.h"

class SceneMember;
class SceneX;

// What one segment of a track knows about one animated element (an object, a group node or a camera): which
// member it is and how it sits at the segment's start, the user's tweak on top, and the per-frame placements
// and motion-path points the evaluators compute. The four references are names in the scene's table, so they
// follow renames; every use resolves them first.
class AnimElementCache : public CommandEnabler {
public:
    AnimElementCache(SceneX* scene, int versionMajor, int versionMinor);
    // A whole copy: the references count once more on their names, and the transforms and lists are copied.
    AnimElementCache(const AnimElementCache& other);
    AnimElementCache& operator=(const AnimElementCache&) = delete;
    ~AnimElementCache() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;

    SceneMember* object() const;
    SceneMember* group() const;
    SceneMember* camera() const;
    SceneMember* parent() const;
    void setObject(SceneMember* member);
    void setGroup(SceneMember* member);
    void setCamera(SceneMember* member);
    // An element is never its own parent: naming its own object attaches it to the scene root instead.
    void setParent(SceneMember* member);

    const NameRef& objectRef() const { return object_; }
    const NameRef& groupRef() const { return group_; }
    const NameRef& cameraRef() const { return camera_; }
    const NameRef& parentRef() const { return parent_; }

    SceneX* scene() const { return scene_; }
    bool isInherited() const { return isInherited_; }
    void setInheritedFlag(bool on) { isInherited_ = on; }
    bool isAnimated() const { return isAnimated_; }
    void setAnimated(bool on) { isAnimated_ = on; }
    int versionMajor() const { return versionMajor_; }
    int versionMinor() const { return versionMinor_; }
    bool parentIsTextNull() const { return parentIsTextNull_; }
    int groupType() const { return groupType_; }
    void setGroupType(int value) { groupType_ = value; }
    int animateBy() const { return animateBy_; }
    void setAnimateBy(int value) { animateBy_ = value; }
    bool reverseArch() const { return reverseArch_; }
    void setReverseArch(bool on) { reverseArch_ = on; }

    const Transform& startTransform() const { return start_; }
    // Samples were computed from the old start, so they go with it.
    void setStartTransform(const Transform& transform);
    const Transform& tweak() const { return tweak_; }
    void setTweak(const Transform& transform) { tweak_ = transform; }

    const CameraState& cameraCache() const { return cameraCache_; }
    CameraState& cameraCache() { return cameraCache_; }
    const CameraState& tweakCameraCache() const { return tweakCameraCache_; }
    CameraState& tweakCameraCache() { return tweakCameraCache_; }
    bool tweakCameraCacheUsed() const { return tweakCameraCacheUsed_; }
    void setTweakCameraCacheUsed(bool on) { tweakCameraCacheUsed_ = on; }

    int sampleCount() const { return samples_.count(); }
    void appendSample(const Transform& transform) { samples_.append(transform); }
    // Sample i, or null outside the list.
    const Transform* sampleAt(int index) const;
    void clearSamples() { samples_.freeStorage(); }

    const DynArray<Vector3>& pathPoints() const { return pathPoints_; }
    void appendPathPoint(const Vector3& point) { pathPoints_.append(point); }
    // Keeps the storage: the paths are recorded again frame after frame.
    void clearPathPoints() { pathPoints_.setCount(0); }

private:
    NameRef referTo(SceneMember* member) const;

    SceneX* scene_;
    bool isInherited_ = true;
    bool isAnimated_ = true;
    int versionMajor_;
    int versionMinor_;
    bool parentIsTextNull_ = false;
    NameRef parent_;
    NameRef group_;
    NameRef object_;
    NameRef camera_;
    Transform start_;
    DynArray<Transform> samples_{0, 10};
    CameraState cameraCache_;
    bool tweakCameraCacheUsed_ = false;
    CameraState tweakCameraCache_;
    int groupType_ = 0;
    int animateBy_ = 0;
    Transform tweak_;
    bool reverseArch_ = false;
    DynArray<Vector3> pathPoints_{0, 10};
};
