#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"

class AnimElementCache;
class AnimTrack;
class SceneMember;
class SceneX;
class Transform;

// The common part of a track's poses and transitions: the run of frames a segment covers, the version of the
// file format it was read in, and one element cache per element it animates, in timeline order. The segment
// owns its caches.
class AnimTrackSegment : public CommandEnabler {
public:
    AnimTrackSegment(SceneX* scene, AnimTrack* track);
    AnimTrackSegment(const AnimTrackSegment&) = delete;
    AnimTrackSegment& operator=(const AnimTrackSegment&) = delete;
    ~AnimTrackSegment() override;

    const char* className() const override;

    virtual bool isTransition() const = 0;
    // Records the scene's current placements of the objects (or the given transforms) into the segment, as starts
    // or as tweaks. Only a held pose keeps placements of its own; every other segment ignores them.
    virtual int evaluateObjects(double frame, DynArray<SceneMember*>* objects, DynArray<Transform>* transforms,
                                bool asTweak);

    SceneX* scene() const { return scene_; }
    int trackType() const { return trackType_; }
    int frameStart() const { return frameStart_; }
    int duration() const { return duration_; }
    // The last frame the segment holds; one before the start while it holds none.
    int frameEnd() const { return frameStart_ + duration_ - 1; }
    void setFrames(int start, int duration) {
        frameStart_ = start;
        duration_ = duration;
    }
    bool isModified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    int versionMajor() const { return versionMajor_; }
    int versionMinor() const { return versionMinor_; }
    void setVersion(int major, int minor) {
        versionMajor_ = major;
        versionMinor_ = minor;
    }

    const DynArray<AnimElementCache*>& elementCaches() const { return elementCaches_; }
    // A new cache of this segment's scene and version, appended to the list.
    AnimElementCache* addElementCache();
    // Marks every element object that still exists as used, for the scene's sweep of unused members.
    void markUsedMembers();

private:
    bool modified_ = false;
    SceneX* scene_;
    int frameStart_ = 0;
    int duration_ = 0;
    int trackType_;
    DynArray<AnimElementCache*> elementCaches_{0, 10};
    int versionMajor_ = 5;
    int versionMinor_ = 0;
};
