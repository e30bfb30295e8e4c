// MemberKinds: registers every member class of the model with the scene (MemberRegistry).
#include "document/MemberKinds.h"

#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "animation/AnimationKeywordTables.h"
#include "document/UndoHistory.h"
#include "effects/FlagCluster.h"
#include "effects/WarpApply.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileL.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileT.h"
#include "scene/Group.h"
#include "scene/MemberRegistry.h"
#include "scene/ObjectP.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"

namespace {

// The make and copy functions of a class whose constructors take (scene, name) and (scene, name, source).
template <class Member>
SceneMember* makeMember(SceneX* scene, const char* name) {
    return new Member(scene, name);
}

template <class Member>
SceneMember* copyMember(SceneX* target, SceneMember* source) {
    return new Member(target, source->name(), static_cast<Member*>(source));
}

// A plain member class: made by class name while reading and copied with its scene.
template <class Member>
MemberClass plainClass(const char* className, const char* namePrefix, bool alwaysUnique = false) {
    return MemberClass{className,          namePrefix, alwaysUnique, makeMember<Member>,
                       copyMember<Member>, 0,          nullptr,      nullptr};
}

SceneMember* makeTrack(SceneX* scene, const char* name) {
    return new AnimTrack(scene, name, 0);
}

// Objects are copied through their copy constructors, which also copy their parts and material stacks.
SceneMember* copyObjectP(SceneX* target, SceneMember* source) {
    return new ObjectP(target, static_cast<ObjectP*>(source), 0);
}

SceneMember* copyFlagCluster(SceneX* target, SceneMember* source) {
    auto* cluster = static_cast<FlagCluster*>(source);
    return cluster->clusterType() == 1 ? new FlagCluster(target, cluster, 0) : nullptr;
}

Object* makeFlagCluster(SceneX* scene, const char* name, Object* templateObject) {
    return templateObject ? new FlagCluster(scene, name, templateObject) : new FlagCluster(scene, name);
}

void copyFlagClusterSettings(Object* cluster, Object* source) {
    static_cast<FlagCluster*>(cluster)->copySettingsFrom(static_cast<FlagCluster*>(source));
}

// Profiles copied with their scene keep their names; a character outline is read before its text block is known.
template <class Member>
SceneMember* copyProfile(SceneX* target, SceneMember* source) {
    return new Member(target, static_cast<Member*>(source), 0);
}

SceneMember* copyObjectX(SceneX* target, SceneMember* source) {
    return new ObjectX(target, source->name(), static_cast<ObjectX*>(source));
}

SceneMember* makeStyle(SceneX* scene, const char* name) {
    return new ObjectXStyle(scene, name, 15);
}
SceneMember* copyStyle(SceneX* target, SceneMember* source) {
    return new ObjectXStyle(target, static_cast<ObjectXStyle*>(source), 0);
}

SceneMember* makeCharacterProfile(SceneX* scene, const char* name) {
    return new ProfileT(scene, name, nullptr, 0);
}

// A text block copied with its scene keeps its pairing by name: the copies of an object block and of its editor
// block find each other in the new scene.
SceneMember* copyTextBlock(SceneX* target, SceneMember* source) {
    return new TextBlock(target, static_cast<TextBlock*>(source), 1);
}

SceneTiming* makeTiming(SceneX* scene, const char* name) {
    return new AnimGlobals(scene, name);
}
SceneUndo* makeUndoHistory(SceneX* scene) {
    return new UndoHistory(scene);
}

void registerAll() {
    makeAnimationKeywordTables();
    MemberRegistry::registerClass(
        MemberClass{"AnimTrack", "anim_track", false, makeTrack, copyMember<AnimTrack>, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"TextBlock", "text_block", false, makeMember<TextBlock>, copyTextBlock, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"ObjectP", "object", false, makeMember<ObjectP>, copyObjectP, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"ObjectX", "object", false, makeMember<ObjectX>, copyObjectX, 0, nullptr, nullptr});
    MemberRegistry::registerClass(MemberClass{"ObjectC-FlagCluster", "object", false, makeMember<FlagCluster>,
                                              copyFlagCluster, 1, makeFlagCluster, copyFlagClusterSettings});
    MemberRegistry::registerClass(plainClass<Group>("Group", "|VELL_GROUP"));
    MemberRegistry::registerClass(plainClass<CameraX>("CameraX", "camera"));
    MemberRegistry::registerClass(plainClass<LightX>("LightX", "light"));
    MemberRegistry::registerClass(plainClass<MaterialX>("MaterialX", "material", true));
    MemberRegistry::registerClass(plainClass<ImageMap>("ImageMap", "imagemap"));
    MemberRegistry::registerClass(plainClass<ImageFile>("ImageFile", "imagefile"));
    MemberRegistry::registerClass(
        MemberClass{"ObjectXStyle", "objectStyle", false, makeStyle, copyStyle, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"ProfileI", "profile", true, makeMember<ProfileI>, copyProfile<ProfileI>, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"ProfileL", "profile", true, makeMember<ProfileL>, copyProfile<ProfileL>, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"ProfileM", "profile", true, makeMember<ProfileM>, copyProfile<ProfileM>, 0, nullptr, nullptr});
    MemberRegistry::registerClass(
        MemberClass{"ProfileT", "profile", true, makeCharacterProfile, copyProfile<ProfileT>, 0, nullptr, nullptr});
    MemberRegistry::setTimingMaker(makeTiming);
    MemberRegistry::setUndoMaker(makeUndoHistory);
    MemberRegistry::setWarpDeformer(applyWarpWithDefaultUnit);
}

} // namespace

void registerMemberKinds() {
    static const bool registered = (registerAll(), true);
    (void)registered;
}
