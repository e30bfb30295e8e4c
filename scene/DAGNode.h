#pragma once

#include "foundation/Bounds3.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "scene/SceneMember.h"

// Node flag bits.
enum NodeFlag : uint32_t {
    kNodeAnimationHidden = 0x2,
    kNodeVisible = 0x10,
    kNodeSolo = 0x20,
    kNodeSoloGhost = 0x40,
    kNodeLocked = 0x80,
    kNodeEditorVisible = 0x100,
    kNodeEditorSolo = 0x200,
    kNodeEditorSoloGhost = 0x400,
    kNodeHierarchyOpen = 0x1000,
    kNodeLinkChildren = 0x2000,
};

// A scene member with a place in space: a local transform, a parent and children by name, and display flags.
// The world matrix is recomputed from the whole parent chain on every request.
class DAGNode : public SceneMember {
public:
    static constexpr uint32_t kDefaultFlags = kNodeVisible | kNodeEditorVisible | kNodeHierarchyOpen;

    DAGNode(SceneX* scene, int kind, const char* name);
    DAGNode(SceneX* scene, int kind, const char* name, DAGNode* templateNode);
    DAGNode(SceneX* target, int kind, DAGNode* source, int mode);
    ~DAGNode() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;

    virtual void copyPlacementFrom(DAGNode* other);
    virtual Transform& transform();
    virtual Transform worldTransform();
    virtual const Matrix4& worldMatrix();
    virtual bool intersectsSegment(const Vector3& p0, const Vector3& p1);
    // Whether the segment from a to b meets the box: the parameter interval 0..1 clipped axis by axis.
    static bool segmentMeetsBox(const Vector3& a, const Vector3& b, const Bounds3& box);
    virtual Bounds3 parentBounds(int variant);
    virtual Bounds3 localBounds(int variant);
    virtual Bounds3 worldBounds();
    virtual void registerKeywords(NameTable& table);

    // Hierarchy.
    void setParent(NameRef& parentRef);
    void setParentByName(const char* name);
    // Each node under the parent at the same index, keeping its world placement, as setParent does one at a time;
    // each old parent's child list is rebuilt once, so moving many children of one node stays linear.
    static void reparentAll(const DynArray<DAGNode*>& nodes, const DynArray<DAGNode*>& newParents);
    DAGNode* parent();
    NameRef& parentRef() { return parent_; }
    // A "parent" line that named a node not read yet leaves the name here until the whole scene is read.
    NameRef& pendingParentRef() { return pendingParent_; }
    // Links every node of the scene to the parent its pending name now names, all at once and in time linear in
    // the scene. A parent that would close a loop links nothing and answers -1 with the reader's message; a name
    // that names no node leaves the node where it is. 0 otherwise.
    static int linkPendingParents(SceneX* scene);
    // Drops the links to the parent and the children without touching them; only for a scene destroying all
    // its nodes at once.
    void forgetHierarchy();
    int childCount(bool recursive);
    DAGNode* childAt(int index);
    void appendChild(NameRef& child);
    void appendChildByName(const char* name);
    void removeChild(NameRef& child);
    int centerPivotOnDescendants(bool flat);
    // The pivot of the node's transform in scene coordinates, and the move of the node that brings it to a point.
    Vector3 worldPivot();
    void moveWorldPivotTo(double x, double y, double z);
    bool isRoot() const { return kindCode() == kMemberRoot; }
    // The node itself when it is the root, else the nearest ancestor-or-self directly below the root; null when
    // the parent chain ends before the root.
    DAGNode* topLevelAncestor();
    bool isTopLevel() { return topLevelAncestor() == this; }
    // Whether `node` is this node or one of its ancestors (walks the parent chain, safe against cycles).
    bool hasAncestorOrSelf(DAGNode* node);
    // All descendants depth first: parents before children (pre-order) or children before parents (post-order).
    void collectDescendants(DynArray<DAGNode*>& out, bool preOrder);

    // Flags.
    uint32_t nodeFlags() const { return flags_; }
    // Asks the cache ahead for what a listing of the scene reads of every node (its name, parent, children and
    // flags): a walk over thousands of nodes otherwise waits on each in turn.
    void prefetchListedFields() const {
        prefetchName();
        __builtin_prefetch(&parent_);
        __builtin_prefetch(&children_);
        __builtin_prefetch(&flags_);
    }
    void setNodeFlag(uint32_t bits, bool on);
    bool hasNodeFlag(uint32_t bits) const { return (flags_ & bits) != 0; }
    void setVisible(bool on) { setNodeFlag(kNodeVisible, on); }
    void setSolo(bool on) { setNodeFlag(kNodeSolo, on); }
    void setSoloGhost(bool on) { setNodeFlag(kNodeSoloGhost, on); }
    void setLocked(bool on) { setNodeFlag(kNodeLocked, on); }
    void setEditorVisible(bool on) { setNodeFlag(kNodeEditorVisible, on); }
    void setEditorSolo(bool on) { setNodeFlag(kNodeEditorSolo, on); }
    void setEditorSoloGhost(bool on) { setNodeFlag(kNodeEditorSoloGhost, on); }
    void setHierarchyOpen(bool on) { setNodeFlag(kNodeHierarchyOpen, on); }
    bool isVisible(bool inherited) { return allBits(kNodeVisible, inherited); }
    bool isSolo(bool inherited) { return anyBit(kNodeSolo, inherited); }
    bool isSoloGhost(bool inherited) { return anyBit(kNodeSoloGhost, inherited); }
    bool isLocked(bool inherited) { return anyBit(kNodeLocked, inherited); }
    bool isEditorVisible(bool inherited) { return allBits(kNodeEditorVisible, inherited); }
    bool isEditorSolo(bool inherited) { return anyBit(kNodeEditorSolo, inherited); }
    bool isEditorSoloGhost(bool inherited) { return anyBit(kNodeEditorSoloGhost, inherited); }
    bool isHierarchyOpen(bool inherited) { return allBits(kNodeHierarchyOpen, inherited); }
    bool isVisibleInherited() { return isVisible(true); }
    bool isActiveAndVisible();

    // The node keywords' handlers, shared by every node class's keyword table.
    static void registerNodeKeywords(NameTable& table);

private:
    bool allBits(uint32_t bit, bool inherited);
    bool anyBit(uint32_t bit, bool inherited);
    void placeBelowRoot();
    // The local transform that keeps the world placement the node had under its old parent.
    void keepWorldPlacement(const Matrix4& oldWorld, DAGNode* newParent);
    void repairSelfParent();

    Transform transform_;
    Matrix4 worldMatrix_;
    NameRef parent_;
    NameRef pendingParent_;
    DynArray<NameRef> children_;
    uint32_t flags_ = kDefaultFlags;
    // Set while the destructor moves the children: the derived parts are gone, so no virtual may be called.
    bool dying_ = false;
};
