// The flag cluster: construction and copies, its file block with the nested settings and material stacks, and
// the materials it passes to its members.
#include "effects/FlagCluster.h"

#include <cstdio>
#include <cstring>

#include "effects/FlagServices.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
#include "effects/ovFlag.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/ObjectKeywords.h"
#include "scene/SceneX.h"

namespace {

// A new flag is 64 by 48, its cloth ten times that in scene units.
constexpr double kDefaultWidth = 64;
constexpr double kDefaultHeight = 48;
constexpr double kDefaultScale = 10;
constexpr int kClassTokenSize = 64;
constexpr char kMemberSeparator = '|';

// The casts are unchecked: the object must really be a FlagCluster, as it is for handlers
// registered in this class's own keyword table.
FlagCluster* asFlag(CommandEnabler* object) {
    return static_cast<FlagCluster*>(static_cast<Object*>(object));
}

int readMaterialStack(CommandIO* io, FlagCluster* flag) {
    long index;
    // The index is bounded before use because the list is padded up to it: index 3 in a list of
    // one appends three empty stacks.
    if (!objectkeywords::readIndex(io, &index) || index < 0 || index > objectkeywords::kMaxFileIndex) return -1;
    DynArray<MaterialStack>& list = flag->materialStacks(true);
    while (list.count() <= index) list.append(MaterialStack());
    list[static_cast<int>(index)].clear();
    // Pushed only once the list has its final length, so the pointer names the element that was
    // just cleared.
    io->pushObject(&list[static_cast<int>(index)]);
    return 0;
}

// Pushes the flag's own settings or stack, not a temporary, as the target of the nested block. An
// unknown class name or an unreadable token gives -1.
int readBegin(CommandIO* io, CommandEnabler* object) {
    FlagCluster* flag = asFlag(object);
    char className[kClassTokenSize];
    if (io->readToken(className, sizeof className) != 0) return -1;
    if (std::strcmp(className, "FlagUnit") == 0) {
        io->pushObject(&flag->unit());
        return 0;
    }
    if (std::strcmp(className, "MaterialStack") == 0) return readMaterialStack(io, flag);
    return -1;
}

// A cluster read from a file has no cloth: its next rebuild makes the members, the cloth and the simulation
// again. The materials its stacks name are bound once the whole cluster has been read.
void finishFlag(CommandEnabler* object) {
    FlagCluster* flag = asFlag(object);
    flag->markChanged(FlagCluster::kMembersRebuild | FlagCluster::kGeometryHandedOver | FlagCluster::kRefreshSurface |
                      FlagCluster::kNewMembers);
    // Only the front list is bound here, the same one readMaterialStack fills.
    DynArray<MaterialStack>& front = flag->materialStacks(true);
    for (int i = 0; i < front.count(); ++i) front[i].bindMaterials(flag->scene());
}

} // namespace

FlagCluster::FlagCluster(SceneX* scene, const char* name) : ObjectC(scene, name) {
    initCluster();
}

// initCluster must run first, since unit_ is null until then. The exact class name is compared
// before the cast, so a template of another class gives its object data but no flag settings.
FlagCluster::FlagCluster(SceneX* scene, const char* name, Object* source) : ObjectC(scene, name) {
    initCluster();
    copyObjectData(source);
    if (source != nullptr && std::strcmp(source->className(), className()) == 0)
        *unit_ = *static_cast<FlagCluster*>(source)->unit_;
}

FlagCluster::FlagCluster(SceneX* scene, const char* name, const FlagUnit* settings) : ObjectC(scene, name) {
    initCluster();
    if (settings != nullptr) *unit_ = *settings;
}

// The settings are copied by value into this flag's own unit. The cloth is not copied: cloth_
// stays null and the new flag is marked for simulation.
FlagCluster::FlagCluster(SceneX* target, FlagCluster* source, int mode) : ObjectC(target, source, mode) {
    initCluster();
    *unit_ = *source->unit_;
}

FlagCluster::~FlagCluster() {
    // The manager is told to forget both pointers before they are deleted, so it is not left
    // holding them. Either the services or the manager may be absent.
    if (FlagServices* services = scene()->services().flags; services && services->units)
        services->units->forget(unit_, cloth_);
    delete unit_;
    delete cloth_;
}

// Shared by all the constructors: it allocates the unit this flag owns, and calls keywordTable so
// the table exists from the first flag on.
void FlagCluster::initCluster() {
    keywordTable();
    setClusterType(1);
    unit_ = new FlagUnit("FlagCluster", kDefaultWidth, kDefaultHeight, kDefaultScale);
    frameFraction_ = 0;
    cloth_ = nullptr;
    markChanged(kSimulate);
}

// The static table is built on the first call and shared by every flag.
NameTable* FlagCluster::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerClusterKeywords(table);
        registerKeywordIn(table, "begin", readBegin);
        registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishFlag>);
    });
    return keywords.table();
}

int FlagCluster::writeBody(CommandIO* io) {
    if (int result = ObjectC::writeBody(io); result != 0) return result;
    unit_->writeBlock(io);
    return 0;
}

// The comparison is exact: kSimulate alone, 0x20, becomes 0x420, while kSimulate combined with
// other bits passes through unchanged.
void FlagCluster::markChanged(uint32_t bits) {
    ObjectC::markChanged(bits == kSimulate ? bits | kRefreshSurface : bits);
}

// Copying from itself is refused along with null and other cluster types; it would otherwise throw
// away the cloth for nothing.
void FlagCluster::copySettingsFrom(FlagCluster* other) {
    if (other == nullptr || other->clusterType() != 1 || other == this) return;
    assignFrom(other);
    *unit_ = *other->unit_;
    // The unit stays in use and only its contents changed, so null is passed for it and just the
    // cloth is forgotten, before its deletion.
    if (FlagServices* services = scene()->services().flags; services && services->units)
        services->units->forget(nullptr, cloth_);
    delete cloth_;
    cloth_ = nullptr;
    // Without its cloth the flag must run again, and its members follow the new settings, whatever the other
    // flag's change word says.
    markChanged(kSimulate);
    // Kept apart from the call above: joined into one word, 0x1020, the bits would no longer equal
    // kSimulate and the surface refresh would not be added.
    markChanged(kNewMembers);
    setSmoothnessPreview(other->smoothnessPreview());
    setSmoothnessRender(other->smoothnessRender());
}

// Members are looked up by name on each call rather than kept as pointers, so a flag named
// "Banner" finds its second pole as "Banner|Pole2". Renaming a member breaks the link.
Object* FlagCluster::memberBySuffix(const char* suffix) {
    char memberName[512];
    std::snprintf(memberName, sizeof memberName, "%s%c%s", name(), kMemberSeparator, suffix);
    return scene()->findObject(memberName);
}

Object* FlagCluster::flagObject() {
    return memberBySuffix("Flag");
}

// Poles and caps count from 1, so loops over them run from 1 to the count inclusive.
Object* FlagCluster::poleObject(int index) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "Pole%d", index);
    return memberBySuffix(suffix);
}

Object* FlagCluster::capObject(int index) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "Cap%d", index);
    return memberBySuffix(suffix);
}

// Recognizes a member by comparing it with the objects found under the flag's names; null or a
// stranger gets its own part number back. One loop serves poles and caps because both counts are
// 4.
int FlagCluster::memberMaterialPart(Object* member, int part) {
    if (member == nullptr) return part;
    if (member == flagObject()) return kPartCloth;
    for (int i = 1; i <= kPoleCount; ++i) {
        if (member == poleObject(i)) return kPartPoles;
        if (member == capObject(i)) return kPartCaps;
    }
    return part;
}

// The member itself is ignored: the part picks the group, and every existing pole or cap in it
// takes the material. Any part other than poles or caps goes to the cloth.
void FlagCluster::assignMemberMaterial(Object*, int part, const char* materialName, bool front) {
    // A cap's six faces all take the caps' material.
    constexpr int kCapFaces = 6;
    if (part == kPartPoles) {
        for (int i = 1; i <= kPoleCount; ++i) {
            if (Object* pole = poleObject(i)) {
                // The cluster takes the material too, always as front, while the pole gets the
                // caller's side. This sits inside the test, so a flag without poles keeps its own
                // pole material unchanged.
                assignMaterial(kPartPoles, materialName, true);
                pole->assignMaterial(kPartPoles, materialName, front);
            }
        }
    } else if (part == kPartCaps) {
        for (int i = 1; i <= kCapCount; ++i) {
            if (Object* cap = capObject(i)) {
                assignMaterial(kPartCaps, materialName, true);
                for (int p = 0; p < kCapFaces; ++p) cap->assignMaterial(p, materialName, front);
            }
        }
    } else if (Object* cloth = flagObject()) {
        // Without a cloth surface in the scene nothing is assigned, not even to the cluster.
        assignMaterial(kPartCloth, materialName, true);
        cloth->assignMaterial(kPartCloth, materialName, front);
    }
}
