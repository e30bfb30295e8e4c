// ObjectC: an object that stands for a set of member objects named in a list, with no mesh of its own.
#include "scene/ObjectC.h"

#include "foundation/CommandIO.h"
#include "foundation/FlagScope.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"
#include "scene/ObjectKeywords.h"
#include "scene/Root.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// These bits live in the same change word as the ObjectChange bits of Object, and some values
// coincide: 0x01 is also kObjectChangedShading, 0x02 kObjectChangedGeometry and 0x08
// kObjectChangedPlacement. A markChanged call with one of those therefore also raises the
// cluster's bit of that value.
constexpr uint32_t kClusterRebuild = 0x01;
constexpr uint32_t kClusterBoxStale = 0x02;
constexpr uint32_t kClusterUpdated = 0x08;
// Follows the last updateGeometry call: set when it ran for a variant other than 0, cleared when
// it ran for 0.
constexpr uint32_t kClusterOtherVariant = 0x10;

// Answers null both for a name with no target and for a target that is not an object, so callers
// need only one test. The downcast to Object relies on the kind check before it.
Object* memberObject(NameRef& ref) {
    auto* member = static_cast<SceneMember*>(ref.target());
    return member && member->kindCode() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

} // namespace

// A new cluster has one default stack in each front list and none in the back lists. Both bits
// start raised, so the first request for bounds goes through updateGeometry and then builds the
// box.
ObjectC::ObjectC(SceneX* scene, const char* name) : Object(scene, name) {
    setClassCode(3);
    transform().setTransformOrder("trs");
    setHardShadingAngleValue(-1.0);
    changeBitsWord() |= kClusterRebuild | kClusterBoxStale;
    MaterialStack stack;
    makeMaterialStack(stack, NameRef(&scene->nameTable(), "defaultMtl", nullptr));
    frontStacks_.append(stack);
    frontStacksB_.append(stack);
}

// Takes the template's stacks and shading angle but not its members: the destructor deletes what
// the list names, so two clusters must not list the same objects.
ObjectC::ObjectC(SceneX* scene, const char* name, ObjectC* templateCluster) : Object(scene, name, templateCluster) {
    setClassCode(3);
    transform().setTransformOrder("trs");
    setHardShadingAngleValue(templateCluster->hardShadingAngle());
    frontStacks_ = templateCluster->frontStacks_;
    backStacks_ = templateCluster->backStacks_;
    frontStacksB_ = templateCluster->frontStacksB_;
    backStacksB_ = templateCluster->backStacksB_;
    // Replaces the whole change word. The box itself is not copied, so it must count as stale
    // whatever the template's bits say.
    changeBitsWord() = templateCluster->changeBits() | kClusterBoxStale;
}

// Stacks are rebuilt through copyIntoScene rather than assigned, because the source may belong to
// another scene whose name table holds its material references.
ObjectC::ObjectC(SceneX* target, ObjectC* source, int flag) : Object(target, source, flag) {
    setClassCode(3);
    transform().setTransformOrder("trs");
    setHardShadingAngleValue(source->hardShadingAngle());
    copyStacksIntoScene(frontStacks_, source->frontStacks_, target, flag);
    copyStacksIntoScene(backStacks_, source->backStacks_, target, flag);
    copyStacksIntoScene(frontStacksB_, source->frontStacksB_, target, flag);
    copyStacksIntoScene(backStacksB_, source->backStacksB_, target, flag);
    changeBitsWord() = source->changeBits() | kClusterRebuild | kClusterBoxStale;
}

ObjectC::~ObjectC() {
    // Unbind the name first: clusters that name each other as members must not destroy this one again.
    if (NameEntry* entry = nameRef().entry(); entry && entry->value == static_cast<SceneMember*>(this)) {
        scene()->nameTable().clearValue(entry);
    }
    // The cluster owns its members.
    for (int i = 0; i < members_.count(); ++i) {
        if (Object* member = memberObject(members_[i])) {
            if (member == this) continue;
            member->setParentByName("root");
            delete member;
        }
    }
}

// The target list is emptied before the source is read, so the two must be different lists. Each
// new stack is reached by index after the append, not through a reference kept from before it.
void ObjectC::copyStacksIntoScene(DynArray<MaterialStack>& mine, const DynArray<MaterialStack>& theirs, SceneX* target,
                                  int mode) {
    mine.clear();
    for (int i = 0; i < theirs.count(); ++i) {
        int index = mine.append(MaterialStack());
        mine[index].copyIntoScene(target, theirs[i], mode);
    }
}

void ObjectC::appendMemberName(const char* name) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", name ? name : "");
    members_.append(NameRef(&scene()->nameTable(), buffer, nullptr));
}

// Copies the settings and stacks of the other cluster, while this one keeps its own name and
// member list. The revision moves on so that a caller comparing serials from evaluateGeometry sees
// a change.
void ObjectC::assignFrom(ObjectC* other) {
    copyObjectData(other);
    clusterType_ = other->clusterType_;
    changeBitsWord() = other->changeBits() | kClusterBoxStale;
    copyStacksIntoScene(frontStacks_, other->frontStacks_, scene(), 0);
    copyStacksIntoScene(backStacks_, other->backStacks_, scene(), 0);
    copyStacksIntoScene(frontStacksB_, other->frontStacksB_, scene(), 0);
    copyStacksIntoScene(backStacksB_, other->backStacksB_, scene(), 0);
    setHardShadingAngleValue(other->hardShadingAngle());
    advanceRevision();
}

// Swaps the cluster's name for the new one at the front of each member's name. Renaming "Car" to
// "Truck" gives n = 3, so member "Car_wheel" keeps "_wheel" and becomes "Truck_wheel". The old
// name is copied first because the prefix tests still need it.
int ObjectC::rename(const char* text) {
    char current[256];
    std::snprintf(current, sizeof current, "%s", name());
    const size_t n = std::strlen(current);
    char cleaned[256];
    std::snprintf(cleaned, sizeof cleaned, "%s", text ? text : "");
    sanitizeMemberName(cleaned);
    if (std::strcmp(cleaned, current) == 0) return 0;
    for (int i = 0; i < members_.count(); ++i) {
        Object* member = scene()->findObject(members_[i].name());
        if (member == nullptr || member == this) continue;
        const char* memberName = member->name();
        if (std::strncmp(memberName, current, n) == 0) {
            char renamed[512];
            std::snprintf(renamed, sizeof renamed, "%s%s", cleaned, memberName + n);
            // Cuts the joined name to 255 characters, before the test for collisions, so that the
            // test sees the name that would really be used.
            renamed[255] = '\0';
            // The member keeps a unique name when the new prefix collides with another member.
            if (scene()->findMember(renamed) != nullptr) scene()->makeUniqueName(renamed);
            scene()->nameTable().rename(member->nameRef().entry(), renamed);
        } else {
            // A member whose name lacks the prefix keeps its name; the user is told and the loop
            // goes on with the others.
            char message[700];
            std::snprintf(message, sizeof message,
                          "\rSerious error during object rename:\r\rCurr: '%s'\rNew Prefix: '%s'", memberName, cleaned);
            showUserAlert(message);
        }
    }
    // The result covers only the cluster's own entry; the outcome of the member renames is not
    // part of it.
    int result = scene()->nameTable().rename(nameRef().entry(), cleaned);
    nameRef().resolve();
    return result;
}

// The mark is set before the members are visited, so clusters that list each other end the
// recursion at the isMarked test.
void ObjectC::markUsed() {
    setUsedMark();
    for (DynArray<MaterialStack>* list : {&frontStacks_, &backStacks_, &frontStacksB_, &backStacksB_}) {
        for (int i = 0; i < list->count(); ++i) (*list)[i].markMaterialsUsed();
    }
    for (int i = 0; i < members_.count(); ++i) {
        auto* member = static_cast<SceneMember*>(members_[i].target());
        if (member && member != this && !member->isMarked()) member->markUsed();
    }
}

// Builds the box only when it is stale. During a walk it answers the box as it stands, since a
// refresh would run into the same member loop again.
Bounds3 ObjectC::localBounds(int variant) {
    if (hasChangeBits(kClusterBoxStale) && !walking_) refreshBounds(variant);
    return clusterBox_;
}

// Prefers the variant asked for, then Render, then Preview. With variant 2 out of date and 1
// current the answer is 1; if both are out of date it is 0, even when 0 needs an update too.
int ObjectC::readyVariant(int variant) {
    if (!needsGeometryUpdate(variant)) return variant;
    if (variant != 1 && !needsGeometryUpdate(1)) return 1;
    return 0;
}

// The answer is null on success as well, as a cluster has no mesh. What a caller can follow is the
// serial, which is left untouched if the update fails.
PackedObjDB* ObjectC::evaluateGeometry(int variant, uint32_t* serial) {
    if (needsGeometryUpdate(variant) && updateGeometry(variant) != nullptr) return nullptr;
    if (serial) *serial = static_cast<uint32_t>(revision_);
    return nullptr;
}

DynArray<NameRef>* ObjectC::materialsUsed(bool front) {
    auto* list = new DynArray<NameRef>();
    DynArray<MaterialStack>& stacks = materialStacks(front);
    for (int i = 0; i < stacks.count(); ++i) stacks[i].collectMaterials(*list);
    return list;
}

// Only aspect 1, the material stacks, can be shared, and only with another cluster (class code 3).
bool ObjectC::sharesLink(int aspect, Object* other) {
    if (aspect != 1 || other == nullptr || other->classCode() != 3) return false;
    return sameMaterialStacks(this, other);
}

void ObjectC::resetMaterials() {
    for (bool front : {true, false}) {
        int count = materialStacks(front).count();
        for (int i = 0; i < count; ++i) assignMaterial(i, "defaultMtl", front);
    }
}

// Replaces the part's whole stack with a single material. A negative part or a material the scene
// does not know changes nothing.
void ObjectC::assignMaterial(int part, const char* name, bool front) {
    if (part < 0) return;
    SceneMaterial* material = scene()->findMaterial(name);
    if (material == nullptr) return;
    MaterialStack only;
    makeMaterialStack(only, NameRef(&scene()->nameTable(), material->name(), nullptr));
    setMaterialStack(part, &only, front);
}

// Every element shares stack 0, in step with elementMaterialIndex. Null means that side has no
// stack, as on the back of a new cluster. The pointer leads into the list, so it must not be kept
// across changes to the list.
MaterialStack* ObjectC::elementMaterialStack(int, bool front, int) {
    DynArray<MaterialStack>& list = materialStacks(front);
    return list.count() == 0 ? nullptr : &list[0];
}

// The cluster's own bits are tested before the walk flag, then the members are asked in turn. A
// member name that resolves to no object counts as needing an update.
bool ObjectC::needsGeometryUpdate(int variant) {
    if (hasChangeBits(kClusterRebuild)) return true;
    if (builtForOtherVariant(variant, changeBits())) return true;
    // Met again through a member loop: the cluster's own state was answered where the walk began.
    if (walking_) return false;
    FlagScope walk(walking_);
    for (int i = 0; i < members_.count(); ++i) {
        Object* member = memberObject(members_[i]);
        if (member == nullptr) return true;
        if (member != this && member->needsGeometryUpdate(variant)) return true;
    }
    return false;
}

// There is no mesh to build, so this only moves the state on; null means success. Starting from
// 0x01, variant 1 leaves 0x1A (box stale, updated, other variant) and variant 0 leaves 0x0A.
void* ObjectC::updateGeometry(int variant) {
    clearChangeBits(kClusterRebuild);
    markChanged(kClusterBoxStale | kClusterUpdated);
    if (variant != 0)
        markChanged(kClusterOtherVariant);
    else
        clearChangeBits(kClusterOtherVariant);
    advanceRevision();
    return nullptr;
}

int ObjectC::refreshBounds(int variant) {
    // Met again through a member loop: the box being built where the walk began is not there yet.
    if (walking_) return 0;
    // Must come before the walk flag is raised: with the flag up, needsGeometryUpdate would no
    // longer ask the members.
    if (needsGeometryUpdate(variant) && updateGeometry(variant) != nullptr) return 1;
    FlagScope walk(walking_);
    Bounds3 box;
    for (int i = 0; i < members_.count(); ++i) {
        Object* member = memberObject(members_[i]);
        if (member == nullptr || member == this) continue;
        member->refreshBounds(variant);
        Bounds3 local = member->localBounds(variant);
        Vector3 corners[8];
        local.corners(corners);
        Bounds3 carried;
        const Matrix4& placement = member->transform().matrix();
        // All eight corners are carried over because the placement may rotate. A unit square
        // turned by 45 degrees spans x from -0.71 to 0.71, but its minimum and maximum corners
        // alone would both land on x = 0.
        for (const Vector3& corner : corners) carried.extendByPoint(placement.transformPoint(corner));
        box.extendByBounds(carried);
    }
    Vector3 corners[8];
    box.corners(corners);
    Bounds3 around;
    for (const Vector3& corner : corners) around.extendByPoint(corner);
    clusterBox_ = around;
    clearChangeBits(kClusterBoxStale);
    return 0;
}

bool ObjectC::containsItself() {
    // Depth first over member clusters; each cluster is entered once, so the walk ends on any member graph.
    DynArray<ObjectC*> stack;
    DynArray<ObjectC*> entered;
    stack.append(this);
    bool found = false;
    while (stack.count() > 0 && !found) {
        ObjectC* cluster = stack[stack.count() - 1];
        stack.setCount(stack.count() - 1);
        // A cluster listed by two others can be on the stack twice; the second time it is passed
        // over here.
        if (cluster->walking_) continue;
        cluster->walking_ = true;
        entered.append(cluster);
        for (int i = 0; i < cluster->members_.count() && !found; ++i) {
            Object* member = memberObject(cluster->members_[i]);
            if (member == nullptr || member->classCode() != 3) continue;
            if (member == this)
                found = true;
            else
                stack.append(static_cast<ObjectC*>(member));
        }
    }
    // The walk borrowed walking_ as its visited mark. Left set, it would keep refreshBounds from
    // rebuilding the box and needsGeometryUpdate from asking the members.
    for (int i = 0; i < entered.count(); ++i) entered[i]->walking_ = false;
    return found;
}

// ---- scene text ----

namespace {

// The casts are unchecked, so the handlers below may only be registered for classes derived from
// ObjectC.
ObjectC* asCluster(CommandEnabler* object) {
    return static_cast<ObjectC*>(static_cast<Object*>(object));
}

// Any token other than "Flag" gives type 0; if no token can be read, the type stays as it was.
int readClusterType(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) == 0)
        asCluster(object)->setClusterType(std::strcmp(token, "Flag") == 0 ? 1 : 0);
    return 0;
}

int readMember(CommandIO* io, CommandEnabler* object) {
    char token[256];
    // Only the name is stored. It is looked up when the members are walked, so the object need not
    // exist yet when this line is read.
    if (io->readToken(token, sizeof token) == 0) asCluster(object)->appendMemberName(token);
    return 0;
}

} // namespace

void ObjectC::registerClusterKeywords(NameTable& table) {
    registerObjectKeywords(table);
    registerKeywordIn(table, "clusterType", readClusterType);
    objectkeywords::registerShared(table);
    registerKeywordIn(table, "object", readMember);
}

void ObjectC::registerKeywords(NameTable& table) {
    registerClusterKeywords(table);
}

// The "clusterType" and "object" lines are read back by readClusterType and readMember, so
// spelling and form must change on both sides together.
int ObjectC::writeBody(CommandIO* io) {
    int result = Object::writeBody(io);
    if (result != 0) return result;
    io->writeFormattedLine("clusterType \"%s\"\n", clusterType_ == 1 ? "Flag" : "None");
    io->writeFormattedLine("selected %d\n", isSelected() ? 1 : 0);
    io->writeFormattedLine("smoothnessPreview %f\n", smoothnessPreview());
    io->writeFormattedLine("smoothnessRender %f\n", smoothnessRender());
    writeFrontMaterialStacks(io);
    for (int i = 0; i < members_.count(); ++i) {
        char quoted[256];
        // Quotes are escaped in a copy, which leaves the member's real name unchanged.
        std::snprintf(quoted, sizeof quoted, "%s", members_[i].name());
        CommandEnabler::escapeQuotes(quoted);
        io->writeFormattedLine("object \"%s\"\n", quoted);
    }
    return 0;
}
