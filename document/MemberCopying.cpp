// Copying one member into another scene by its class, in the copy modes of the scene.
#include "document/MemberCopying.h"

#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "effects/FlagCluster.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileL.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileT.h"
#include "foundation/NameTable.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"

#include <cstring>

namespace {

// How one class is copied: a new member in the target, and a copy into a member of the target (mode 0 or 4).
struct CopyClass {
    const char* className;
    SceneMember* (*make)(SceneX* target, SceneMember* source, int mode);
    // May be null: handMemberToScene then makes a new member even in modes 0 and 4, although a
    // namesake exists.
    void (*into)(SceneMember* existing, SceneMember* source, int mode);
};

// The cast is unchecked and relies on the table: an entry's class name must belong to the same
// class as its template argument, or the constructor reads a foreign object.
template <class Member>
SceneMember* makeCopy(SceneX* target, SceneMember* source, int mode) {
    return new Member(target, static_cast<Member*>(source), mode);
}

template <class Member>
Member& as(SceneMember* member) {
    return *static_cast<Member*>(member);
}

SceneMember* makeFlagCopy(SceneX* target, SceneMember* source, int mode) {
    auto* cluster = static_cast<FlagCluster*>(source);
    return cluster->clusterType() == 1 ? new FlagCluster(target, cluster, mode) : nullptr;
}

void intoFlag(SceneMember* existing, SceneMember* source, int mode) {
    auto& cluster = as<FlagCluster>(source);
    if (mode == kCopyReplace && cluster.clusterType() != 1) return;
    // The settings come along: a flag given back by Undo takes its stored size, cloth and pole again, and is
    // rebuilt from them.
    if (cluster.clusterType() == 1)
        as<FlagCluster>(existing).copySettingsFrom(&cluster);
    else
        as<FlagCluster>(existing).assignFrom(&cluster);
}

// Only modes 0 and 4 reach the into functions, so an entry that ignores its mode copies the same
// way in both. ProfileL needs none: isSharedMember sends it through mode 1, which never calls
// into.
const CopyClass kCopyClasses[] = {
    {"AnimTrack", makeCopy<AnimTrack>,
     [](SceneMember* e, SceneMember* s, int) { as<AnimTrack>(e).assign(&as<AnimTrack>(s)); }},
    {"TextBlock", makeCopy<TextBlock>,
     [](SceneMember* e, SceneMember* s, int) { as<TextBlock>(e).assign(as<TextBlock>(s)); }},
    {"CameraX", makeCopy<CameraX>,
     [](SceneMember* e, SceneMember* s, int mode) {
         // Replacing a camera keeps where it stands: only its lens and projection change.
         if (mode == kCopyReplace)
             as<CameraX>(e).copyCameraSettings(&as<CameraX>(s));
         else
             as<CameraX>(e).copyFrom(&as<CameraX>(s));
     }},
    {"LightX", makeCopy<LightX>, [](SceneMember* e, SceneMember* s, int) { as<LightX>(e).copyLight(&as<LightX>(s)); }},
    {"MaterialX", makeCopy<MaterialX>,
     [](SceneMember* e, SceneMember* s, int mode) {
         if (mode == kCopyReplace)
             as<MaterialX>(e).copySettings(as<MaterialX>(s));
         else
             as<MaterialX>(e).copySettingsFrom(&as<MaterialX>(s));
     }},
    {"ImageFile", makeCopy<ImageFile>,
     [](SceneMember* e, SceneMember* s, int) { as<ImageFile>(e).assign(as<ImageFile>(s)); }},
    {"ImageMap", makeCopy<ImageMap>,
     [](SceneMember* e, SceneMember* s, int) { as<ImageMap>(e).assign(&as<ImageMap>(s)); }},
    {"ObjectX", makeCopy<ObjectX>,
     [](SceneMember* e, SceneMember* s, int mode) {
         if (mode == kCopyReplace)
             as<ObjectX>(e).copyFromKeepingExisting(&as<ObjectX>(s));
         else
             as<ObjectX>(e).copyFrom(&as<ObjectX>(s));
     }},
    {"ObjectP", makeCopy<ObjectP>,
     [](SceneMember* e, SceneMember* s, int mode) {
         as<ObjectP>(e).assignFrom(&as<ObjectP>(s), mode == kCopyReplace);
     }},
    {"ObjectC-FlagCluster", makeFlagCopy, intoFlag},
    {"ObjectXStyle", makeCopy<ObjectXStyle>,
     [](SceneMember* e, SceneMember* s, int mode) {
         if (mode == kCopyReplace)
             as<ObjectXStyle>(e).copyFromKeepingExisting(as<ObjectXStyle>(s));
         else
             as<ObjectXStyle>(e).copyFrom(as<ObjectXStyle>(s));
     }},
    {"ProfileL", makeCopy<ProfileL>, nullptr},
    {"ProfileI", makeCopy<ProfileI>,
     [](SceneMember* e, SceneMember* s, int) { as<ProfileI>(e).assignFrom(as<ProfileI>(s)); }},
    {"ProfileM", makeCopy<ProfileM>,
     [](SceneMember* e, SceneMember* s, int mode) {
         if (mode == kCopyReplace)
             as<ProfileM>(e).assignSharingMembers(as<ProfileM>(s));
         else
             as<ProfileM>(e).assignCopyingMembers(as<ProfileM>(s));
     }},
    {"ProfileT", makeCopy<ProfileT>,
     [](SceneMember* e, SceneMember* s, int) { as<ProfileT>(e).assignFrom(as<ProfileT>(s)); }},
};

// Gives null for a class without an entry, such as "Group". All seven characters of the prefix
// matter: "ObjectX", "ObjectP" and "ObjectXStyle" differ from "ObjectC" only from the seventh on
// and keep their own entries.
const CopyClass* findCopyClass(const char* className) {
    // Every cluster class starts with "ObjectC"; only the flag is copied.
    if (std::strncmp(className, "ObjectC", 7) == 0) className = "ObjectC-FlagCluster";
    for (const CopyClass& entry : kCopyClasses)
        if (std::strcmp(entry.className, className) == 0) return &entry;
    return nullptr;
}

// The named copies of the mode-less road: (target, name, source).
struct NamedCopyClass {
    const char* className;
    SceneMember* (*make)(SceneX* target, const char* name, SceneMember* source);
};

template <class Member>
SceneMember* makeNamedCopy(SceneX* target, const char* name, SceneMember* source) {
    return new Member(target, name, static_cast<Member*>(source));
}

// Group has an entry here and none in kCopyClasses, so only copyMemberByClass can make one; its
// entry ignores the source and needs just the target and the name.
const NamedCopyClass kNamedCopyClasses[] = {
    {"AnimTrack", makeNamedCopy<AnimTrack>},
    {"TextBlock", makeNamedCopy<TextBlock>},
    {"CameraX", makeNamedCopy<CameraX>},
    {"LightX", makeNamedCopy<LightX>},
    {"MaterialX", makeNamedCopy<MaterialX>},
    {"ImageFile", makeNamedCopy<ImageFile>},
    {"ImageMap", makeNamedCopy<ImageMap>},
    {"ObjectX", makeNamedCopy<ObjectX>},
    {"ObjectP", makeNamedCopy<ObjectP>},
    {"ObjectXStyle", makeNamedCopy<ObjectXStyle>},
    {"ProfileL", makeNamedCopy<ProfileL>},
    {"ProfileI", makeNamedCopy<ProfileI>},
    {"ProfileM", makeNamedCopy<ProfileM>},
    {"ProfileT", makeNamedCopy<ProfileT>},
    {"Group", [](SceneX* target, const char* name, SceneMember*) -> SceneMember* { return new Group(target, name); }},
    {"ObjectC-FlagCluster",
     [](SceneX* target, const char* name, SceneMember* source) -> SceneMember* {
         auto* cluster = static_cast<FlagCluster*>(source);
         return cluster->clusterType() == 1 ? new FlagCluster(target, name, cluster) : nullptr;
     }},
};

// The timing block is no member of a list: its values go into the target's own block.
SceneMember* copyTiming(SceneX* target, SceneMember* source, int mode, const char* wantedName) {
    auto* timing = static_cast<AnimGlobals*>(target->timing());
    // Each mode from 0 to 5 overwrites the values of the target's block, mode 1 included, unlike
    // the untouched reuse other members get.
    if (timing == nullptr || mode < 0 || mode > kCopyUnique) return nullptr;
    timing->assign(as<AnimGlobals>(source));
    if (wantedName != nullptr && (mode == kCopyInto || mode == kCopyReplace))
        renameToWanted(target, timing, wantedName);
    return timing;
}

// Compares only the text before the last dot of the member's name. With "lamp.2" the dot is at 4,
// so the first four characters must match: "lamp" and "lamp.7" as wanted names both give true.
bool numberedVariantOf(SceneMember* member, const char* wanted) {
    const char* name = member->name();
    const char* dot = std::strrchr(name, '.');
    // A name whose only dot comes first would have an empty stem, which matches every wanted name.
    if (dot == nullptr || dot == name) return false;
    const size_t stem = static_cast<size_t>(dot - name);
    return std::strlen(wanted) >= stem && std::strncmp(name, wanted, stem) == 0;
}

} // namespace

// handMemberToScene turns the mode of these members into 1. The two default names count whatever
// the class of the member that carries them.
bool isSharedMember(SceneMember* member) {
    const char* name = member->name();
    return std::strcmp(member->className(), "ProfileL") == 0 || std::strcmp(name, "defaultMtl") == 0 ||
           std::strcmp(name, "defaultObjXStyle") == 0;
}

void renameToWanted(SceneX* scene, SceneMember* member, const char* wantedName) {
    if (wantedName == nullptr || wantedName[0] == '\0') return;
    SceneMember* holder = scene->findMember(wantedName);
    if (holder == nullptr) {
        member->rename(wantedName);
        return;
    }
    if (std::strcmp(member->name(), wantedName) == 0) return;
    // Keeps a suffix given earlier: a copy named "lamp.2", with "lamp" wanted but taken, would
    // otherwise be renamed again at a further call. The findMember test makes sure that the
    // present name leads to this member and not to another.
    if (scene->findMember(member->name()) == member && numberedVariantOf(member, wantedName)) return;
    char name[256];
    std::snprintf(name, sizeof name, "%s", wantedName);
    scene->makeUniqueName(name);
    member->rename(name);
}

namespace {

// A new member of the source's class in the target: a material about to be discarded gives up its channels
// rather than having them cloned.
SceneMember* makeNewMember(const CopyClass& copyClass, SceneX* target, SceneMember* source, int mode,
                           MemberHandover handover) {
    // Only a MaterialX can hand its contents over; for other classes the cast gives null and kMove
    // acts like kCopy. The handover counts only when a new member is made, not when
    // handMemberToScene copies into an existing one.
    if (handover == MemberHandover::kMove)
        if (auto* material = dynamic_cast<MaterialX*>(source))
            return new MaterialX(target, *material, mode, MaterialX::TakeChannels{});
    return copyClass.make(target, source, mode);
}

} // namespace

SceneMember* copyMemberIntoScene(SceneX* target, SceneMember* source, int mode, const char* wantedName) {
    return handMemberToScene(target, source, mode, wantedName, MemberHandover::kCopy);
}

SceneMember* handMemberToScene(SceneX* target, SceneMember* source, int mode, const char* wantedName,
                               MemberHandover handover) {
    if (target == nullptr || source == nullptr) return nullptr;
    // Done before the mode is judged, so a shared member is accepted with any mode, even one
    // outside 0..5.
    if (isSharedMember(source)) mode = kCopyReuse;
    const char* className = source->className();
    if (std::strcmp(className, "AnimGlobals") == 0) return copyTiming(target, source, mode, wantedName);
    const CopyClass* copyClass = findCopyClass(className);
    // The namesake is sought under the source's own name; wantedName plays no part until the
    // result is renamed.
    SceneMember* existing = target->findMember(source->name());
    // Only a member of the same class stands for the source; another class keeps its name and the copy is new.
    if (existing != nullptr && std::strcmp(existing->className(), className) != 0) existing = nullptr;
    // Stands before the check of mode and class, so mode 1 also returns an existing member of a
    // class without an entry, for example a "Group" of the same name.
    if (mode == kCopyReuse && existing != nullptr) {
        renameToWanted(target, existing, wantedName);
        return existing;
    }
    if (mode < 0 || mode > kCopyUnique || copyClass == nullptr) return nullptr;
    // Modes 2, 3 and 5 fall through to a new member, and so do modes 0 and 4 when no namesake of
    // the class exists or the class has no into function.
    if ((mode == kCopyInto || mode == kCopyReplace) && existing != nullptr && copyClass->into != nullptr) {
        copyClass->into(existing, source, mode);
        renameToWanted(target, existing, wantedName);
        return existing;
    }
    SceneMember* copy = makeNewMember(*copyClass, target, source, mode, handover);
    if (copy != nullptr) renameToWanted(target, copy, wantedName);
    return copy;
}

SceneMember* copyMemberByClass(SceneX* target, SceneMember* source, const char* name) {
    if (target == nullptr || source == nullptr || name == nullptr) return nullptr;
    // The name alone decides: the member that holds it is returned as it is, whatever its class,
    // and the source's values are not copied.
    if (NameEntry* entry = target->nameTable().find(name)) return static_cast<SceneMember*>(entry->value);
    const char* className = source->className();
    // No wanted name is passed, so the timing block takes the source's values but is not renamed
    // to the name asked for.
    if (std::strcmp(className, "AnimGlobals") == 0) return copyTiming(target, source, kCopyInto, nullptr);
    // The same mapping as in findCopyClass; the two must change together, since each table has one
    // entry for clusters.
    if (std::strncmp(className, "ObjectC", 7) == 0) className = "ObjectC-FlagCluster";
    for (const NamedCopyClass& entry : kNamedCopyClasses)
        if (std::strcmp(entry.className, className) == 0) return entry.make(target, name, source);
    return nullptr;
}

SceneMember* copyMemberByOwnName(SceneX* target, SceneMember* source) {
    // The source must be tested here, because source->name() is evaluated before copyMemberByClass
    // can check it.
    return source != nullptr ? copyMemberByClass(target, source, source->name()) : nullptr;
}

// If from has "lid" under "box" and to holds both nodes, lid goes under box in to and takes the
// transform it has in from; without a box in to, lid stays where it is.
void copyParentLinks(SceneX* from, SceneX* to) {
    if (from == nullptr || to == nullptr) return;
    for (SceneMember* member : *to->listForKind(kMemberObject)) {
        auto* node = dynamic_cast<DAGNode*>(member);
        auto* namesake = dynamic_cast<DAGNode*>(from->findOfKind(member->name(), kMemberObject));
        if (node == nullptr || namesake == nullptr || namesake->parent() == nullptr) continue;
        const char* parentName = namesake->parent()->name();
        // A node already under a parent of that name is skipped whole, so its transform is left
        // alone too.
        if (node->parent() != nullptr && std::strcmp(node->parent()->name(), parentName) == 0) continue;
        // A node must not become its own parent, which the name could lead to, and the parent must
        // already be present in the target.
        if (node == to->findOfKind(parentName, kMemberObject) || to->findOfKind(parentName, kMemberObject) == nullptr)
            continue;
        node->setParentByName(parentName);
        // Set after the parent, so the namesake's placement stands whatever the change of parent
        // does to the transform.
        node->transform() = namesake->transform();
    }
}
