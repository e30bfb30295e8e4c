// What an element group does to the scene: releasing its members to the scene root, centring its node on
// them, and taking the names of another track's elements.
#include "animation/AnimGroup.h"

#include "animation/ElementRemap.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

namespace {

// Moves the members of an element group under the scene root, centres the group's node on them and
// rebinds its names to another track's elements. Members are held as name references whose target
// may be null or not transformable. The helper here turns both cases into null, testing before it
// downcasts, so the code that reparents or places a node has one pointer to check.
DAGNode* asNode(void* target) {
    auto* member = static_cast<SceneMember*>(target);
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

// Under the scene root by name, keeping the node's place in the world.
void moveUnderRoot(SceneX* scene, DAGNode* node) {
    Root* root = scene->root();
    if (node && root && node->parent() != static_cast<DAGNode*>(root)) node->setParentByName(root->name());
}

} // namespace

void AnimGroup::releaseMembers() {
    for (const NameRef& member : members_) moveUnderRoot(scene_, asNode(member.target()));
}

void AnimGroup::removeMembersAndRelease(const DynArray<SceneMember*>& list) {
    for (SceneMember* member : list) {
        if (!member) continue;
        moveUnderRoot(scene_, asNode(member));
        int index = -1;
        // Listed elements outside the group are still moved to the root; only the list edit
        // depends on membership.
        if (contains(member, &index)) members_.removeAt(index, 1);
    }
}

void AnimGroup::centreOnMembers(bool reset) {
    DAGNode* node = asNode(groupMember());
    if (!node) return;
    DynArray<SceneMember*> resolved;
    for (const NameRef& member : members_)
        if (auto* target = static_cast<SceneMember*>(member.target())) resolved.append(target);
    const Vector3 centre = scene_->membersCenter(resolved, nullptr);
    Transform& placement = node->transform();
    if (reset) {
        Transform fresh("trs", "xyz");
        fresh.setPivot(centre);
        placement = fresh;
        return;
    }
    const Vector3 pivot = placement.pivot();
    // Puts the pivot on the centre: centre 5 and pivot 1 give a translate of 4. The rest of the
    // transform stays, unlike in the reset case.
    placement.setTranslate(Vector3(centre.x - pivot.x, centre.y - pivot.y, centre.z - pivot.z));
}

void AnimGroup::remapNames(const ElementRemap& remap) {
    NameTable* names = &scene_->nameTable();
    const int groupIndex = remap.sourceGroupIndex(groupMember());
    if (groupIndex >= 0) group_ = NameRef(names, remap.targetGroupNames[static_cast<size_t>(groupIndex)].c_str());
    for (NameRef& member : members_) {
        SceneMember* target = remap.targetObjectAt(remap.sourceObjectIndex(static_cast<SceneMember*>(member.target())));
        // A member without a counterpart keeps its old reference.
        if (target) member = NameRef(names, target->name(), target);
    }
}
