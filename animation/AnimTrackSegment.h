#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"

#include <functional>
#include <string>
#include <vector>

class AFile;
class AnimElementCache;
class AnimGroup;
class AnimTrack;
class DAGNode;
class NameCarry;
class ElementObjectsReset;
class Object;
class SceneMember;
class SceneX;
class Transform;
class WarpInstance;
struct ElementRemap;

// The common part of a track's poses and transitions: the run of frames a segment covers, the version of the
// file format it was read in, a description, the parent node its elements move with, its element groups and one
// element cache per element, in timeline order. The segment owns its groups and caches.
//
// Both kinds write the common lines first and register the common keywords in their own tables. The version
// line comes first, so caches read after it carry the file's version and its compatibility rules.
class AnimTrackSegment : public CommandEnabler {
public:
    static constexpr int kCurrentVersionMajor = 5;
    static constexpr int kCurrentVersionMinor = 0;
    // The newest version read: 5.5 (a minor digit comes from the truncated tenths, so 5.6 counts as 5.5).
    static constexpr int kNewestVersionMinor = 5;
    static constexpr int kDescriptionSize = 256;

    AnimTrackSegment(SceneX* scene, AnimTrack* track);
    AnimTrackSegment(const AnimTrackSegment&) = delete;
    AnimTrackSegment& operator=(const AnimTrackSegment&) = delete;
    ~AnimTrackSegment() override;

    int writeBody(CommandIO* io) override;
    const char* className() const override;

    // A copy of the other segment's span, states, parent, description, groups and caches (by name in this
    // segment's scene).
    virtual void assign(const AnimTrackSegment& other);
    // The same, the names of another scene's caches taken through the carry (a track copies many segments that
    // name the same elements).
    void assignCarrying(const AnimTrackSegment& other, NameCarry* names);
    virtual bool isTransition() const = 0;
    // -1 for an index outside the caches; else the cache's parent and 0.
    virtual int setElementParent(int index, SceneMember* member);
    // Records the scene's current placements of the objects (or the given transforms) into the segment, as starts
    // or as tweaks. Only a held pose keeps placements of its own; every other segment ignores them.
    virtual int evaluateObjects(double frame, DynArray<SceneMember*>* objects, DynArray<Transform>* transforms,
                                bool asTweak);

    // The segment's elements placed as at a time; each kind places them its own way (the base places nothing).
    virtual void prepareAtTime(double time, bool option1, bool option2);
    // The re-arrangement after a change, done while the segment is marked modified (it clears the mark); the
    // list holds the segment at `index`. The base does nothing. Returns 0.
    virtual int evaluate(const DynArray<AnimTrackSegment*>& segments, int index, int flag);
    // A copy of another segment of the same kind, span included; `kind` tells a pose how its caller copies
    // (1 and 3: groups unnamed and caches by assignment). The base copies nothing. Returns 0.
    virtual int copyFrom(int kind, const AnimTrackSegment& source);
    // The other segment's parameters, groups and caches, keeping this segment's span. Returns 0.
    virtual int copySettingsFrom(const AnimTrackSegment& source);
    // The warp the segment holds (none in the base), and a copy of another warp taken in: the segment's own copy,
    // or null for a kind that keeps none.
    virtual WarpInstance* warpInstance();
    virtual WarpInstance* setWarpInstance(const WarpInstance& warp);

    // The centre the elements turn about: the average of their world pivots before version 4; from version 4 the
    // centre of their world bounds, both in the frame of the top-level ancestor of the first node. With
    // matrices, each transformable node's matrix in that frame (its world matrix before version 4) is stored
    // at its index in both arrays, which take the node count.
    Vector3 centreOfElements(const DynArray<DAGNode*>& nodes, DynArray<Matrix4>* matricesA,
                             DynArray<Matrix4>* matricesB);
    // Places the segment at its first frame and every element node back at its start.
    void restoreStartPlacements();
    // Puts each cached object under the cache's parent (the scene root without one), keeping its world place.
    void reparentElementNodes(const DynArray<AnimElementCache*>& caches);
    // The listed objects' starts taken again from their nodes, after re-parenting every element.
    void refreshStartsOfObjects(const DynArray<SceneMember*>& objects);
    // Each cached object pushes its settings to its ports and links them again; within a reevaluation that
    // shares a reset record, only the objects no segment of it reset before.
    void resetElementObjects();
    // The record shared by the segments of one reevaluation of the track, or null outside one.
    void shareObjectsReset(ElementObjectsReset* reset) { objectsReset_ = reset; }
    // The caches of top-level elements (and of groups and cameras); the others lose their samples.
    void topLevelCaches(DynArray<AnimElementCache*>& out);
    // A preset's description and element states laid over this segment's elements in order, each element
    // keeping its granularity, start and tweak pivot.
    void applyPresetElements(const AnimTrackSegment& preset);
    // Description and parent of the source segment, with its groups and caches mapped onto another track's
    // elements; the warp too when both segments hold one (the copy taken in is returned, else null).
    WarpInstance* copyCommonFrom(const AnimTrackSegment& source, const ElementRemap& remap);
    // Files before version 4 placed an extruded object's origin on its front face rounded to whole units: the
    // whole part of the origin's depth moves into the start's translation, and the segment becomes 5.0.
    void upgradeOldOrigins();
    // A readable report of the segment and its elements, for finding faults in stored animation.
    void debugReport(std::string& out);
    // The report written into an open file; 0, or -1 when the file took less than all of it.
    int debugDump(AFile& file);

    // The first cache of the list whose object, group node or camera is the member, and its index (left as it
    // was when none is).
    static AnimElementCache* findCacheByObject(const DynArray<AnimElementCache*>& caches, const SceneMember* object,
                                               int* index);
    static AnimElementCache* findCacheByGroup(const DynArray<AnimElementCache*>& caches, const SceneMember* node,
                                              int* index);
    static AnimElementCache* findCacheByCamera(const DynArray<AnimElementCache*>& caches, const SceneMember* camera,
                                               int* index);

    // ---- element groups ----
    // The first group whose members hold the member, or whose node is the node, and its index (left as it was
    // when none is).
    static AnimGroup* findGroupContaining(const DynArray<AnimGroup*>& groups, const SceneMember* member, int* index);
    static AnimGroup* findGroupByNode(const DynArray<AnimGroup*>& groups, const SceneMember* node, int* index);
    // The user's grouping of selected elements under the scene group of that name; null when nothing is grouped
    // (and for a lone group node without a group here, whose group type alone would change).
    AnimGroup* makeGroup(SceneX* scene, const char* name, const DynArray<SceneMember*>& members, bool hard);
    // The characters of a text null's block grouped by its granularity (word, line, paragraph, block) in each of
    // the segments: a null object per group parents its characters, with a cache of its own placed where its
    // first character's cache stood. The old group nodes go.
    static void regroupTextNull(Object* textNull, const DynArray<AnimTrackSegment*>& segments, bool rebuild);
    void recentreGroups();
    void moveMembersToGroup(SceneMember* groupNode, const DynArray<SceneMember*>& members);
    void refreshGroups(const DynArray<SceneMember*>& groupNodes);
    void collectGroupsOfObjects(DynArray<SceneMember*>& out, const DynArray<SceneMember*>& objects) const;
    void collectMembersOfGroups(const DynArray<SceneMember*>& groupNodes, DynArray<SceneMember*>& out) const;
    void groupNames(std::vector<std::string>& out) const;
    // This segment's caches and groups become copies of the other's (the ones it had are deleted).
    void copyStructureFrom(const AnimTrackSegment& other);
    // The group on the same node and that node's cache leave the segment.
    void removeGroup(const AnimGroup* group);
    // Every group leaves the segment; the caches stay.
    void deleteAllGroups();
    // Groups no segment from `start` on still fills are removed from them; a node no segment uses goes.
    void removeUnusedGroups(const DynArray<AnimTrackSegment*>& segments, int start);
    // Takes the groups and animated states the previous segment passes on; true when something changed.
    bool inheritFrom(const AnimTrackSegment& previous);
    bool hasLooseInheritedMember(const AnimGroup& group) const;

    // ---- the element list ----
    // The caches of the objects, replacing the segment's own (the dropped caches are deleted). A root-level
    // object after the first attaches to the first object; a text null takes its block's granularity.
    virtual void addObjectCaches(const DynArray<SceneMember*>& objects);
    virtual void addCameraCaches(const DynArray<SceneMember*>& cameras);
    // The shared builders: a list of new caches for the objects or cameras. A list given with objects is emptied
    // first without deleting its caches: the caller owns them.
    void buildObjectCaches(const DynArray<SceneMember*>& objects, DynArray<AnimElementCache*>& list);
    void buildCameraCaches(const DynArray<SceneMember*>& cameras, DynArray<AnimElementCache*>& list);
    // The object's cache index, adding a cache next to the anchor's (after its whole subtree with afterAnchor),
    // with the tweak of its neighbour when copyTweak is set.
    int addObject(SceneMember* object, SceneMember* anchor, bool afterAnchor, bool copyTweak);
    // Drops the objects from the groups and their caches from the list; their children attach to their parents.
    void removeObjects(const DynArray<SceneMember*>& objects);
    // The object's children become elements of their own, right after the object, in child order.
    void replaceChildCaches(SceneMember* object);
    void moveCache(int from, int to);
    void moveCacheOfObject(SceneMember* object, int index);
    // The objects in the order the caches' names give as list indexes (a preset names its objects by index),
    // then the unnamed ones in their order.
    void orderObjectsByPresetIndex(DynArray<SceneMember*>& out, const DynArray<SceneMember*>& objects) const;
    // The element an object moved onto the track attaches to, and its parent; see the implementation.
    SceneMember* pickReferenceObject(SceneMember* object, SceneMember** parent, bool useFirst) const;
    void setElementOrigin(SceneMember* object, const Vector3& point, const DynArray<SceneMember*>& members);
    void resetStartOfObject(SceneMember* object);
    // Every object's start taken from its node, every tweak back to the identity.
    void resetStartsToNodeTransforms();
    void setAnimatedOfObject(SceneMember* object, bool value);
    void setGroupTypeFromObject(SceneMember* object);
    // Every group whose node is gone gets a new one of its name.
    void createMissingGroupNodes();

    // What the motion-path drawing asks for one frame: per cache whether to record its point and whether to
    // clear its points at the segment's first frame, and a test of the user's wish to stop, asked now and then
    // during long computations.
    struct PathPointRequest {
        DynArray<uint8_t> include;
        DynArray<uint8_t> clear;
        std::function<bool()> aborted;
    };
    // Duration x caches above this is a long computation: it shows the busy cursor and polls for an abort.
    static constexpr int kBusyPathWork = 2000;
    // Appends the world pivot of every included element at the frame; false (and no point left in any cache)
    // when the user stopped it.
    bool computePathPoints(int frame, const PathPointRequest& request);
    // False when cache index has no path point (true for a segment without caches).
    bool hasPathPoints(int index) const;

    // The keywords both kinds read, entered into a kind's table; "begin" and "end" are the kind's own.
    static void registerCommonKeywords(NameTable& table);
    // "begin" of the common nested blocks (groups and caches): 0 with the new block pushed, -1 for other classes.
    int beginCommonBlock(CommandIO* io, const char* className);

    SceneX* scene() const { return scene_; }
    int trackType() const { return trackType_; }
    int frameStart() const { return frameStart_; }
    int duration() const { return duration_; }
    // The last frame the segment holds; one before the start while it holds none.
    int frameEnd() const { return frameStart_ + duration_ - 1; }
    void setFrames(int start, int duration);
    void setFrameStart(int frame);
    void setDuration(int frames);
    // The track whose segment list holds this segment, told of every change of the span; null while none does.
    AnimTrack* owner() const { return owner_; }
    void setOwner(AnimTrack* track) { owner_ = track; }
    bool isModified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    int versionMajor() const { return versionMajor_; }
    int versionMinor() const { return versionMinor_; }
    void setVersion(int major, int minor) {
        versionMajor_ = major;
        versionMinor_ = minor;
    }
    // Whether an animVersion value can be read, and its two numbers.
    static bool splitVersion(double version, int* major, int* minor);

    const char* description() const { return description_; }
    // At most 255 characters: a double quote becomes a single quote and characters outside printable ASCII
    // become '_', so the written line stays one string token.
    void setDescription(const char* text);

    const NameRef& parentNodeRef() const { return parentNode_; }
    SceneMember* parentNode() const;
    const Matrix4& parentMatrix() const { return parentMatrix_; }
    bool parentFlag() const { return parentFlag_; }
    void setParentNode(const NameRef* node, const Matrix4& matrix, bool flag);
    void copyParentFrom(const AnimTrackSegment& other);

    // Timeline states: neither is written to files.
    bool isSelected() const { return isSelected_; }
    void setSelected(bool on) { isSelected_ = on; }
    bool isActive() const { return isActive_; }
    void setActive(bool on) { isActive_ = on; }

    const DynArray<AnimGroup*>& groups() const { return groups_; }
    // A new group of the scene's group of that name ("__grp" without one), soft; appended.
    AnimGroup* addGroup(const char* name);
    const DynArray<AnimElementCache*>& elementCaches() const { return elementCaches_; }
    // A new cache of this segment's scene and version, appended to the list.
    AnimElementCache* addElementCache();
    // A new cache of this segment's scene that copies the other (addElementCache then copyFrom, built at once).
    AnimElementCache* addElementCacheCopy(const AnimElementCache& other, NameCarry* names = nullptr);
    // Marks every element object that still exists as used, for the scene's sweep of unused members.
    void markUsedMembers();
    // Makes the caches correspond one to one, in order, with the other segment's: matched by their object (two
    // caches without one match), unmatched ones dropped, missing ones copied, each taking the other's parent.
    virtual void refreshElementCaches(const AnimTrackSegment& other);
    void clearPathPoints();
    // Every element inherits its animated state from the segment before.
    void setElementsInherited();
    // Every tweak back to the identity, every cache at version 5.0.
    void resetElementTweaks();

protected:
    // Every group and cache replaced by copies of the source's: with byAssignment unnamed groups and caches
    // assigned (same scene); otherwise groups named after the source's nodes and caches copied by name.
    void replaceGroupsAndCaches(const AnimTrackSegment& source, bool byAssignment);
    void copySpanFrom(const AnimTrackSegment& source);
    void copyDescriptionFrom(const AnimTrackSegment& source) { setDescription(source.description_); }
    void copyTimelineStatesFrom(const AnimTrackSegment& source) {
        isSelected_ = source.isSelected_;
        isActive_ = source.isActive_;
    }

private:
    // The text grouping of one segment, carrying the first segment's group caches and old nodes to the others.
    struct TextRegrouping;
    void regroupTextElements(Object* textNull, TextRegrouping& state, bool isFirst);
    // Every cache whose group is the node, or whose object belongs to a group on it, re-takes its start.
    void retakeStartsAround(const SceneMember* node);
    void deleteGroupAt(int index);

    void tellOwnerOfSpan();

    bool modified_ = false;
    ElementObjectsReset* objectsReset_ = nullptr;
    SceneX* scene_;
    AnimTrack* owner_ = nullptr;
    int frameStart_ = 0;
    int duration_ = 0;
    int trackType_;
    char description_[kDescriptionSize] = {};
    NameRef parentNode_;
    Matrix4 parentMatrix_;
    bool parentFlag_ = true;
    DynArray<AnimGroup*> groups_{0, 10};
    DynArray<AnimElementCache*> elementCaches_{0, 10};
    bool isSelected_ = false;
    bool isActive_ = false;
    int versionMajor_ = kCurrentVersionMajor;
    int versionMinor_ = kCurrentVersionMinor;
};
