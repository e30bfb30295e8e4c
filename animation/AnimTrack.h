#pragma once

#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

class AnimTrackSegment;
class Object;
class DAGNode;
class NameCarry;
class WarpInstance;

// An animation track: a member of its own kind that refers to its animated node by name, holds the objects it
// animates and the cameras of a camera track by name, and owns its segments in start order. The segments
// decide what the track does at a time.
class AnimTrack : public SceneMember {
public:
    static constexpr int kPerTrack = 1;
    static constexpr int kPerSegment = 2;
    static constexpr int kObjectTrack = 0;
    static constexpr int kCameraTrack = 1;
    static constexpr int kLightTrack = 2;
    static constexpr int kWarpTrack = 3;
    // Switch states: vis, solo and lock are 0 "on" and 1 "off"; solo 2 "ghost"; lock 2 held by the track itself.
    static constexpr int kOn = 0;
    static constexpr int kOff = 1;
    static constexpr int kSoloGhost = 2;
    static constexpr int kLockedByTrack = 2;

    AnimTrack(SceneX* scene, const char* name, int trackType);
    AnimTrack(SceneX* scene, const char* name, AnimTrack* source);
    AnimTrack(SceneX* target, AnimTrack* source, int mode);
    ~AnimTrack() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;

    int trackType() const { return trackType_; }
    void setTrackType(int type) { trackType_ = type; }
    int animType() const { return animType_; }
    void setAnimType(int value) { animType_ = value; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on) { selected_ = on; }
    // Who drives the track's node: 1 its own animation, 2 a host outside the application (the effect plug-in's
    // composition camera). Outside mode 1 the node is made the first of the associated objects again, so that
    // what the driver places is what the track animates.
    static constexpr int kModeOwnAnimation = 1;
    static constexpr int kModeHostDriven = 2;
    int mode() const { return mode_; }
    void setMode(int mode);
    // The stored switches, mirrored onto the node while it is bound.
    int visibility() const { return vis_; }
    int solo() const { return solo_; }
    int lock() const { return lock_; }
    void setVisibility(int value);
    void setSolo(int value);
    void setLock(int value);
    // The switches as the scene shows them: with a bound node, from the node and its ancestors (a lock the track
    // holds itself first); without one, the stored values.
    int visibilityState();
    int soloState();
    int lockState();
    // The node's name while the node is bound, else the track's own.
    const char* displayName();
    // The animVersion major number of the first segment; 0 without segments.
    int formatVersion() const;
    // A copy of another track in this track's scene: switches, names and cloned segments.
    void assign(AnimTrack* other);
    NameRef& trackNode() { return trackNode_; }
    // The animated member, or null.
    SceneMember* trackNodeMember() { return static_cast<SceneMember*>(trackNode_.target()); }
    void setTrackNodeByName(const char* name);
    // The member's name, or nothing for null.
    void setTrackNode(SceneMember* member);

    // The associated objects become references to these members; the node stays the first entry.
    void setAssociatedObjects(const DynArray<SceneMember*>& members);
    void ensureNodeAssociated();
    // Takes these members, and names no member bears any more, off the associated objects; the others keep their
    // order and the node stays the first entry.
    void removeAssociatedObjects(const DynArray<SceneMember*>& members);
    // Adds the members not yet listed, after (or before) the anchor when it is listed, else at the end.
    void addAssociatedObjects(const DynArray<SceneMember*>& members, SceneMember* anchor, bool after);
    const DynArray<NameRef>& associatedObjects() const { return associatedObjects_; }
    void setCameraList(const DynArray<SceneMember*>& members);
    // The members the camera list names, null for names no member bears.
    void cameraObjects(DynArray<SceneMember*>& out);

    // The objects the track animates at a time: the associated objects of a per-track track (or with
    // useAssociated); else the objects of the segment in force at that time, or of every segment for a negative
    // time, each once.
    void collectObjects(DynArray<SceneMember*>& result, double time, bool useAssociated = false);

    // Every other segment takes its element caches from the segment governing the time, whose objects become
    // the track's associated objects. A track without segments is left as it is.
    void syncToSegmentAt(double time);
    // Grouping per track: every segment takes the hierarchy of the segment in force at the frame.
    void applyHierarchyToSegments(double frame) { syncToSegmentAt(frame); }
    // The node takes the name and the track the node's name followed by "_AnimTrack" (the track alone takes the
    // name when no node is bound). 0; -1, with nothing renamed, for a name another member holds.
    int renameWithNode(const char* text);

    // Whether an element of a pose holds a tweak (a translation or rotation off 0, or a scale off 1, by the
    // single-precision 1e-6 or more); hasObjectTweaks looks only at the elements of the given objects that this
    // track animates (its node, or the objects of every segment).
    bool hasPoseTweaks() const;
    bool hasObjectTweaks(const DynArray<SceneMember*>& objects);

    // The warp in force for a warp track, null until first needed; the track owns it.
    WarpInstance* warp() const { return warp_; }
    // The warp, made on first need with its limits fitted to the objects the track animates.
    WarpInstance& ensureWarp();

    int segmentCount() const { return segments_.count(); }
    // The segment, or null out of range.
    AnimTrackSegment* segment(int index) const;
    // Takes ownership of a segment that starts after every segment already held.
    void appendSegment(AnimTrackSegment* segment);
    // The first track of the scene whose animated node bears the name, or null.
    static AnimTrack* findForNode(SceneX* scene, const char* name);

    // The segment that governs a frame; see the lookup rules in the implementation. Logarithmic in the number of
    // segments once their spans are indexed; a change of a span re-indexes on the next lookup.
    AnimTrackSegment* segmentAtFrame(int frame, bool searchBack, int* index, const AnimTrackSegment* excluded);
    // The first segment whose span holds the frame; null and -1 when none does.
    AnimTrackSegment* segmentContaining(int frame, int* index);
    // The held pose at a frame: the segment holding it, or the one before a transition that holds it.
    AnimTrackSegment* poseAtFrame(int frame);
    // A segment's span changed: the span index is rebuilt before the next lookup.
    void spansChanged() { spanIndexValid_ = false; }
    const DynArray<AnimTrackSegment*>& segments() const { return segments_; }

    // ---- the segment list ----
    static constexpr int kPoseSegment = 0;
    static constexpr int kTransitionSegment = 1;
    // What insertSegment reports beside the new segment's index: the copy a split made (null when none), or the
    // index of a segment whose span the new one matches exactly (the caller removes it).
    struct InsertReport {
        AnimTrackSegment* splitSegment = nullptr;
        int splitIndex = -1;
    };
    // A pose or transition over [start, end], reshaping or splitting the segment there; its index. A span that
    // runs backwards, or that would end before it starts once it stops short of the next segment, is refused
    // with -1 and the track stays as it was.
    int insertSegment(const DynArray<SceneMember*>& objects, const DynArray<SceneMember*>& cameras, int kind, int start,
                      int end, InsertReport* report = nullptr);
    // Destroys the segment; the later ones move down. -1 out of range.
    int deleteSegment(int index);
    // The segments from first to last stand in the opposite order, packed from the first one's start, each
    // keeping its length. -1 for a range outside the list.
    int reverseSegments(int first, int last);
    // The segments at i and j change places; -1 when either is out of range.
    int swapSegments(int i, int j);
    // The segment at `from` is taken out and put back at index `to` of the list without it; -1 out of range.
    int moveSegment(int from, int to);
    // Index -1: every modified pose passes the mark to the transition after it, then every segment evaluates.
    // An index in range: that one segment, marked, evaluates against its neighbours. Returns 0.
    int updateSegments(int index);
    // From the segment after `index` (the second for -1) each takes what its predecessor passes on, until one
    // reports no change.
    void relinkSegmentsFrom(int index);
    // The warp becomes the track's (unless it is that record), every pose adopts it and every transition is
    // evaluated again.
    void applyWarpToSegments(const WarpInstance& warp, bool keepKind);
    // Whether one of this track's segments hangs under the other track's node or one of its objects; when it
    // does, every segment of this track is marked modified.
    bool dependsOnTrack(AnimTrack* other);
    // After assign from the source: the node and associated objects renamed from old to new objects, new groups
    // for the source's groups, each segment mapped onto the new elements, and the warp copied.
    void remapCopy(AnimTrack* source, const DynArray<SceneMember*>& oldObjects,
                   const DynArray<SceneMember*>& newObjects);

    // ---- evaluation ----
    // How evaluateAt places the node: normally the segment in force places every element; following the parent,
    // the node only moves with the parent its segment hangs under.
    enum class EvaluationMode { Normal, FollowParent };
    // Places the track's elements at a time through the segment that governs it; the two options pass to the
    // segment (a pose's use-start and keep-tweak).
    void evaluateAt(double time, bool option1, bool option2, EvaluationMode mode = EvaluationMode::Normal);
    // True for the node itself (index -1) or an object collected at the time (its index).
    bool animatesObject(SceneMember* object, int* index, double time);
    int indexOfObject(SceneMember* object, double time);
    // Every object of every time marked changed, so its geometry is evaluated again.
    void markObjectsChanged();

    // ---- element parents in the segments in force at a time (per segment: the one governing it, else the
    // first; per track: every segment) ----
    // The parent the element at the index moves with; null means the track node.
    void setElementParent(int index, SceneMember* parent, double time);
    // The same for the element that animates the object, found by its cache in each segment; false when no
    // segment in force animates it.
    bool setObjectElementParent(SceneMember* object, SceneMember* parent, double time);

    // ---- element settings in the segments in force at a time ----
    // The time that stands for every segment where an operation takes one.
    static constexpr double kEverySegment = -1.0;
    // Each segment drops the groups that no segment from it on still fills.
    void reconcileSegmentGroups();
    // The text null's characters regrouped in the segments in force; the first of them names the associated
    // objects afterwards.
    void regroupAtFrame(Object* textNull, double time, bool rebuild);
    // The object's element animated or held, in the segment governing the time (every segment for
    // kEverySegment).
    void setElementAnimated(SceneMember* object, double time, bool value);
    // The object's element takes its group type from the object: in the segment governing the time (the first
    // when none does) of a per-segment track, in every segment of a per-track one.
    void copyGroupTypeToElements(SceneMember* object, double time);
    // The new parent's element takes the pivot as its origin and the listed objects' elements hang under it.
    // With a list, each segment is first evaluated at its own time so that the pivot becomes the parent's
    // bounds centre there, and the listed objects then take their placements there as their starts.
    void reparentInSegments(SceneMember* newParent, const Vector3& pivot, const DynArray<SceneMember*>* objects,
                            double time);
    // Where the track's top-level objects stand on average at a time: the centre of their boxes, their mean
    // rotation and mean scale, as one matrix; the identity when no object counts.
    Matrix4 averagePlacement(double time);
    // A time truncated toward zero to a whole frame; undefined or huge times count as the nearest end.
    static int frameOfTime(double time);

    // Working state of the warp passes: the bounds of the warped object, the transform its warp is placed by,
    // and one matrix per warped object.
    Bounds3& warpBounds() { return warpBounds_; }
    Transform& warpReferenceTransform() { return warpReference_; }
    DynArray<Matrix4>& warpObjectMatrices() { return warpObjectMatrices_; }

private:
    // The one segment of a per-segment track that holds its elements at a time: the governing segment found
    // looking back, else the first; null without segments.
    AnimTrackSegment* segmentInForce(double time);
    void collectSegmentsInForce(DynArray<AnimTrackSegment*>& out, double time);
    NameRef referTo(SceneMember* member);
    // The lists and the segments, every name taken again in this track's scene.
    void copyFrom(AnimTrack* source);
    void copyListsFrom(AnimTrack* source, NameCarry& names);
    void copySegmentsFrom(AnimTrack* source, NameCarry& names);
    void mirrorSwitchesOntoNode();
    void rebuildSpanIndex();
    // Every group node the segments' groups name, once: its members move under the scene root and the node goes.
    void dissolveGroupNodes();
    // The first index in [from, to) whose prefix maximum reaches the value (to when none).
    static int firstReaching(const DynArray<long long>& prefixMax, long long value, int from, int to);

    NameRef trackNode_;
    DynArray<NameRef> associatedObjects_{0, 10};
    DynArray<NameRef> cameraList_{0, 10};
    WarpInstance* warp_ = nullptr;
    DynArray<AnimTrackSegment*> segments_{0, 10};
    int trackType_;
    int animType_ = kPerTrack;
    int mode_ = kModeOwnAnimation;
    bool selected_ = false;
    int vis_ = kOn;
    int solo_ = kOff;
    int lock_ = kOff;
    // The span index: running maxima of the starts and of the last frames, in list order. They rise
    // monotonically, so binary searches find the first segment starting after a frame and the first one that
    // reaches it, also when segments overlap or stand out of order.
    DynArray<long long> startMaxima_{0, 10};
    DynArray<long long> endMaxima_{0, 10};
    bool spanIndexValid_ = false;
    Bounds3 warpBounds_;
    Transform warpReference_{"trs", "xyz"};
    DynArray<Matrix4> warpObjectMatrices_{0, 10};
};
