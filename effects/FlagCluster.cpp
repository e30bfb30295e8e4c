#include "effects/FlagCluster.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/ObjectKeywords.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace {

FlagCluster* asFlag(CommandEnabler* object) {
    return static_cast<FlagCluster*>(static_cast<Object*>(object));
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    FlagCluster* flag = asFlag(object);
    char className[64];
    if (io->readToken(className, sizeof className) != 0 || std::strcmp(className, "MaterialStack") != 0) return -1;
    long index;
    if (!objectkeywords::readIndex(io, &index) || index < 0 || index > objectkeywords::kMaxFileIndex) return -1;
    DynArray<MaterialStack>& list = flag->materialStacks(true);
    while (list.count() <= index) list.append(MaterialStack());
    list[static_cast<int>(index)].clear();
    io->pushObject(&list[static_cast<int>(index)]);
    return 0;
}

// The materials the cluster's stacks name are bound once the whole cluster has been read.
void finishFlag(CommandEnabler* object) {
    FlagCluster* flag = asFlag(object);
    DynArray<MaterialStack>& front = flag->materialStacks(true);
    for (int i = 0; i < front.count(); ++i) front[i].bindMaterials(flag->scene());
}

} // namespace

FlagCluster::FlagCluster(SceneX* scene, const char* name) : ObjectC(scene, name) {
    setClusterType(1);
}

FlagCluster::FlagCluster(SceneX* scene, const char* name, Object* source) : ObjectC(scene, name) {
    setClusterType(1);
    copyObjectData(source);
}

FlagCluster::FlagCluster(SceneX* target, FlagCluster* source, int mode) : ObjectC(target, source, mode) {
    setClusterType(1);
}

NameTable* FlagCluster::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerClusterKeywords(table);
        registerKeywordIn(table, "begin", readBegin);
        registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishFlag>);
    });
    return keywords.table();
}

void FlagCluster::copySettingsFrom(FlagCluster* other) {
    if (other == nullptr || other->clusterType() != 1) return;
    assignFrom(other);
}

Object* FlagCluster::memberBySuffix(const char* suffix) {
    char memberName[512];
    std::snprintf(memberName, sizeof memberName, "%s%c%s", name(), '|', suffix);
    return scene()->findObject(memberName);
}

Object* FlagCluster::flagObject() {
    return memberBySuffix("Flag");
}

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

int FlagCluster::memberMaterialPart(Object* member, int part) {
    if (member == nullptr) return part;
    if (member == flagObject()) return 0;
    for (int i = 1; i <= 4; ++i) {
        if (member == poleObject(i)) return 1;
        if (member == capObject(i)) return 2;
    }
    return part;
}

void FlagCluster::assignMemberMaterial(Object*, int part, const char* materialName, bool front) {
    if (part == 1) {
        for (int i = 1; i <= 4; ++i) {
            if (Object* pole = poleObject(i)) {
                assignMaterial(1, materialName, true);
                pole->assignMaterial(1, materialName, front);
            }
        }
    } else if (part == 2) {
        for (int i = 1; i <= 4; ++i) {
            if (Object* cap = capObject(i)) {
                assignMaterial(2, materialName, true);
                for (int p = 0; p <= 5; ++p) cap->assignMaterial(p, materialName, front);
            }
        }
    } else if (Object* cloth = flagObject()) {
        assignMaterial(0, materialName, true);
        cloth->assignMaterial(0, materialName, front);
    }
}
