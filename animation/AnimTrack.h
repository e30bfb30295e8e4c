#pragma once

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

class AnimTrackSegment;
class DAGNode;

// An animation track: a member of its own kind that refers to its animated node by name, holds the objects it
// animates and the cameras of a camera track by name, and owns its segments in start order. The segments
// decide what the track does at a time.
class AnimTrack : public SceneMember {
public:
    static constexpr int kPerTrack = 1;
    static constexpr int kPerSegment = 2;

    AnimTrack(SceneX* scene, const char* name, int trackType);
    AnimTrack(SceneX* scene, const char* name, AnimTrack* source);
    AnimTrack(SceneX* target, AnimTrack* source, int mode);
    ~AnimTrack() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;

    int trackType() const { return trackType_; }
    int animType() const { return animType_; }
    void setAnimType(int value) { animType_ = value; }
    NameRef& trackNode() { return trackNode_; }
    // The animated member, or null.
    SceneMember* trackNodeMember() { return static_cast<SceneMember*>(trackNode_.target()); }
    void setTrackNodeByName(const char* name);

    // The associated objects become references to these members; the node stays the first entry.
    void setAssociatedObjects(const DynArray<SceneMember*>& members);
    void ensureNodeAssociated();
    const DynArray<NameRef>& associatedObjects() const { return associatedObjects_; }
    void setCameraList(const DynArray<SceneMember*>& members);
    // The members the camera list names, null for names no member bears.
    void cameraObjects(DynArray<SceneMember*>& out);

    // The objects the track animates at a time: the associated objects of a per-track track (or with
    // useAssociated); else the objects of the segment in force at that time, or of every segment for a negative
    // time, each once.
    void collectObjects(DynArray<SceneMember*>& result, double time, bool useAssociated = false);

    int segmentCount() const { return segments_.count(); }
    // The segment, or null out of range.
    AnimTrackSegment* segment(int index) const;
    // Takes ownership of a segment that starts after every segment already held.
    void appendSegment(AnimTrackSegment* segment);
    // The first track of the scene whose animated node bears the name, or null.
    static AnimTrack* findForNode(SceneX* scene, const char* name);

    // The segment that governs a frame; see the lookup rules in the implementation.
    AnimTrackSegment* segmentAtFrame(int frame, bool searchBack, int* index, const AnimTrackSegment* excluded);

private:
    // The one segment of a per-segment track that holds its elements at a time: the governing segment found
    // looking back, else the first; null without segments.
    AnimTrackSegment* segmentInForce(double time);
    NameRef referTo(SceneMember* member);
    void copyListsFrom(AnimTrack* source);

    NameRef trackNode_;
    DynArray<NameRef> associatedObjects_{0, 10};
    DynArray<NameRef> cameraList_{0, 10};
    DynArray<AnimTrackSegment*> segments_{0, 10};
    int trackType_;
    int animType_ = kPerTrack;
};
