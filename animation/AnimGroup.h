#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"

class Object;
struct ElementRemap;
class SceneMember;
class SceneX;

// One element group of a track segment: the scene group under which its objects move together, the objects
// that belong to it, hard or soft, and the automatic-grouping switch. Every reference is a name in the scene's
// table, so members keep their place through renames and a deleted member simply stops resolving.
class AnimGroup : public CommandEnabler {
public:
    static constexpr int kSoft = 0;
    static constexpr int kHard = 1;

    // Refers to the scene's group of that name, made when the scene has none (allocation failure throws).
    AnimGroup(SceneX* scene, const char* groupName, int groupType);
    AnimGroup(const AnimGroup&) = delete;
    AnimGroup& operator=(const AnimGroup&) = delete;
    ~AnimGroup() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;

    SceneX* scene() const { return scene_; }
    const NameRef& groupRef() const { return group_; }
    SceneMember* groupMember() const;
    void setGroupMember(SceneMember* member);
    // Makes a group of the reference's name when the reference resolves to nothing (throws on failure).
    void ensureGroupMember();

    int groupType() const { return groupType_; }
    void setGroupType(int type) { groupType_ = type; }
    bool autoGroup() const { return autoGroup_; }
    void setAutoGroup(bool on) { autoGroup_ = on; }

    const DynArray<NameRef>& members() const { return members_; }
    bool contains(SceneMember* member, int* index = nullptr) const;
    // The resolved members in order, null for names that resolve to nothing.
    void memberList(DynArray<SceneMember*>& out) const;
    // -1 when the member is already in the group.
    int addMember(SceneMember* member);
    void addMembers(const DynArray<SceneMember*>& list);
    void setMembers(const DynArray<SceneMember*>& list);
    void removeMembers(const DynArray<SceneMember*>& list);
    // Preset groups name their objects by list index: each member named by an index of an existing object
    // gives that object.
    void membersFromIndexes(DynArray<Object*>& out) const;

    // Every member that still exists moves under the scene root, keeping its place in the world; the list stays.
    void releaseMembers();
    // Each listed member moves under the scene root and leaves the list.
    void removeMembersAndRelease(const DynArray<SceneMember*>& list);
    // The group node onto the centre of its members' bounds: reset, a fresh placement pivoting there; else the
    // node's translation moves the pivot there.
    void centreOnMembers(bool reset);
    // The group node and the members take the names of the target track's elements that stand for them.
    void remapNames(const ElementRemap& remap);

    // A copy of another group in this group's scene (groups and members by name); autoGroup is not copied.
    void assign(const AnimGroup& other);

private:
    NameRef referTo(SceneMember* member) const;

    SceneX* scene_;
    NameRef group_;
    DynArray<NameRef> members_{0, 10};
    int groupType_;
    bool autoGroup_ = false;
};
