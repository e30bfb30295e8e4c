#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "animation/SampleList.h"
#include "shading/CameraState.h"

#include <memory>

class AnimTrackSegment;
class NameCarry;
class SceneMember;
class SceneX;
struct ElementRemap;

// What one segment of a track knows about one animated element (an object, a group node or a camera): which
// member it is and how it sits at the segment's start, the user's tweak on top, and the per-frame placements
// and motion-path points the evaluators compute. The four references are names in the scene's table, so they
// follow renames; every use resolves them first.
class AnimElementCache : public CommandEnabler {
public:
    AnimElementCache(SceneX* scene, int versionMajor, int versionMinor);
    // A whole copy: the references count once more on their names, and the transforms and lists are copied.
    AnimElementCache(const AnimElementCache& other);
    // A copy into the scene: what a new cache followed by copyFrom holds, built at once from the other's values
    // rather than over a cache of defaults (an undo step copies every cache of every track). Names of another
    // scene are taken through the carry when one is given.
    AnimElementCache(SceneX* scene, const AnimElementCache& other, NameCarry* names = nullptr);
    AnimElementCache& operator=(const AnimElementCache&) = delete;
    ~AnimElementCache() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;

    // The state of another cache (flags, placements, camera caches, group type, granularity); references,
    // version, samples and path points stay.
    void copyStateFrom(const AnimElementCache& other);
    // The version, the references by name in this cache's scene, the state, and the other's samples appended.
    void copyFrom(const AnimElementCache& other);

    // Same scene: the version, the references, the state, and the samples replaced by the other's.
    void assignFrom(const AnimElementCache& other);
    // When the animated flag differs from the other's, takes it and answers true.
    bool adoptAnimatedFrom(const AnimElementCache& other);
    // The flag, and in the segment the same flag on every element of this cache's group, through nested groups.
    void setInherited(const AnimTrackSegment* segment, bool flag);

    // Whether the element moves in segment `index` of the list: walking back to the first segment where its
    // counterpart (by group, else camera, else object) does not inherit, that counterpart's flag; a segment
    // without a counterpart ends the walk with true.
    bool isAnimatedAt(const DynArray<AnimTrackSegment*>& segments, int index) const;
    // Pushes the cache's granularity (to a text null's block) or group type (to the object), and its animated
    // flag, onto the object; answers sample min(index, count - 1), or the start without samples or for a
    // negative index.
    const Transform& applyAndSample(int index);
    // The references taken over to the target track's elements that stand for the source track's ones.
    void remapFrom(const ElementRemap& remap);
    // The element's placement as a list of points (a camera's eye, target, distance, tumbles and roll; else the
    // object's pivot, translate, rotate and scale), and back; a list too short for its kind changes nothing.
    void collectPlacement(DynArray<Vector3>& out) const;
    void applyPlacement(const DynArray<Vector3>& list);
    // The transform of the element's node: the object's, else the camera's, else the group's; a default
    // transform shared by every cache without a node.
    Transform& nodeTransform() const;
    // False without an object; else whether the object counts as a top-level animation element.
    bool isTopLevelElement() const;
    // The node transform's pivot becomes the pivot of the other cache's start.
    void setNodePivotFromStart(const AnimElementCache& other);
    // Files before version 4 stored an extruded object's origin at the front face: the start moves half the
    // extrusion depth back and the object's own pivot and translation are cleared. Other origins are stored.
    void setStartOriginFromFile(const Vector3& origin);

    // t with the tweak added; the tweak's pivot counts from version 5 on.
    Transform applyTweakTo(const Transform& t) const;
    // t with the tweak taken out (its pivot whatever the version); a scale the tweak cannot divide stays.
    Transform removeTweakFrom(const Transform& t) const;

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
    void setVersion(int major, int minor) {
        versionMajor_ = major;
        versionMinor_ = minor;
    }
    void setStartRotateOrder(const char* order) { start_.setRotationOrder(order); }
    int animateBy() const { return animateBy_; }
    void setAnimateBy(int value) { animateBy_ = value; }
    bool reverseArch() const { return reverseArch_; }
    void setReverseArch(bool on) { reverseArch_ = on; }

    const Transform& startTransform() const { return start_; }
    // Samples were computed from the old start, so they go with it.
    void setStartTransform(const Transform& transform);
    const Transform& tweak() const { return tweak_ ? *tweak_ : noTweak(); }
    // A tweak that is none is held as no tweak at all.
    void setTweak(const Transform& transform);
    bool hasTweak() const { return tweak_ != nullptr; }
    // The tweak with this pivot (what setTweak of the tweak with its pivot set does).
    void setTweakPivot(const Vector3& pivot);

    // A camera element's placements; a cache that never had any reads the defaults, and the writable forms give
    // it its own.
    const CameraState& cameraCache() const;
    CameraState& cameraCache();
    const CameraState& tweakCameraCache() const;
    CameraState& tweakCameraCache();
    // The placement part of a read placement (eye, target, distance, tumbles, roll); a cache without placements of
    // its own takes none for a placement that is the default.
    void setCameraPlacement(bool tweak, const CameraState& placement);
    bool tweakCameraCacheUsed() const { return tweakCameraCacheUsed_; }
    void setTweakCameraCacheUsed(bool on) { tweakCameraCacheUsed_ = on; }

    int sampleCount() const { return samples_.count(); }
    // The memory the sampled placements take, also while shared with a copy.
    size_t sampleBytes() const { return samples_.bytes(); }
    void appendSample(const Transform& transform) { samples_.append(transform); }
    // Sample i, or null outside the list.
    const Transform* sampleAt(int index) const;
    // The first sample, or the start while there is none.
    const Transform& firstSampleOrStart() const;
    // The last sample, or null.
    const Transform* lastSample() const;
    void clearSamples() { samples_.clear(); }

    const DynArray<Vector3>& pathPoints() const { return pathPoints_; }
    void appendPathPoint(const Vector3& point) { pathPoints_.append(point); }
    // Keeps the storage: the paths are recorded again frame after frame.
    void clearPathPoints() { pathPoints_.setCount(0); }

private:
    NameRef referTo(SceneMember* member) const;
    // The other's reference by name in this cache's scene; bound to the same member only within one scene.
    NameRef sameNameHere(const NameRef& reference, const AnimElementCache& other, NameCarry* names = nullptr) const;
    // The other's samples for a cache without any: shared while either scene keeps an undo step, else copied.
    void takeSamplesOf(const AnimElementCache& other);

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
    SampleList samples_;
    // Only camera elements need the two placements: the objects' caches, the many every undo step copies, go
    // without them and are that much smaller.
    struct CameraCaches {
        CameraState saved;
        CameraState tweak;
    };
    CameraCaches& ownCameraCaches();
    std::unique_ptr<CameraCaches> cameraCaches_;
    bool tweakCameraCacheUsed_ = false;
    int groupType_ = 0;
    int animateBy_ = 0;
    // Most elements are never tweaked: a cache holds a transform for its tweak only once it differs from none,
    // which keeps the many caches an undo step copies small.
    static const Transform& noTweak();
    static std::unique_ptr<Transform> copyOfTweak(const std::unique_ptr<Transform>& tweak);
    std::unique_ptr<Transform> tweak_;
    bool reverseArch_ = false;
    DynArray<Vector3> pathPoints_{0, 10};
};
