// Rebuilding a flag cluster: its members re-made and laid out, the cloth replaced when its shape changed, the
// simulation recorded and run when one is due, and the particles handed to the cloth surface.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/FlagCluster.h"
#include "effects/FlagClusterLayout.h"
#include "effects/FlagServices.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
#include "effects/VellForcesManager.h"
#include "effects/ovFlag.h"
#include "scene/SceneX.h"

namespace {

// Brings a flag cluster's members and cloth into line with its settings in one ordered pass.
// updateGeometry hands over to rebuild, which drops stale members, lays out the surface, poles and
// caps, and replaces the cloth if its size or grid changed. It then collects and builds the
// members, runs a simulation if one is due and writes the particles into the surface's mesh.
// Change bits decide which of these steps run, and the cluster's own transform is set aside during
// the pass and put back at the end.
bool clothMatches(const ovFlag& cloth, const FlagUnit& unit) {
    // The casts drop fractions: width 320 at scale 1.002 gives 320.64 and still matches a cloth of
    // 320.
    return cloth.widthWhole == int32_t(unit.clothWidth()) && cloth.heightWhole == int32_t(unit.clothHeight()) &&
           cloth.columns == unit.simulatedColumns() && cloth.rows == unit.simulatedRows();
}

} // namespace

bool FlagCluster::needsGeometryUpdate(int variant) {
    return ObjectC::needsGeometryUpdate(variant) || hasChangeBits(kRefreshSurface | kNewSimulation | kNewMembers);
}

void* FlagCluster::updateGeometry(int variant) {
    rebuild(variant);
    return nullptr;
}

void FlagCluster::deleteClothSurface() {
    if (Object* surface = flagObject()) scene()->destroyMember(surface);
}

void FlagCluster::deletePolesAndCaps() {
    for (int i = 1; i <= kPoleCount; ++i)
        if (Object* pole = poleObject(i)) scene()->destroyMember(pole);
    for (int i = 1; i <= kCapCount; ++i)
        if (Object* cap = capObject(i)) scene()->destroyMember(cap);
}

void FlagCluster::rebuild(int variant) {
    FlagServices* services = scene()->services().flags;
    VellFlagUnitManager ownManager;
    VellFlagUnitManager* units = services && services->units ? services->units : &ownManager;
    units->setCurrent(nullptr, nullptr);

    // Worked out before the bits are changed below, so builtForOtherVariant gets them as the
    // caller left them.
    const bool rebuildMembers =
        hasChangeBits(kMembersRebuild | kNewMembers) || builtForOtherVariant(variant, changeBits());
    // A cloth whose size or grid no longer matches its settings is made again, with its surface and its run.
    const bool resimulate = hasChangeBits(kNewSimulation) || cloth_ == nullptr || !clothMatches(*cloth_, *unit_);
    if (resimulate) markChanged(kSimulate);

    // The members are laid out in the cluster's own space.
    const Transform saved = transform();
    transform() = Transform("trs", "xyz");

    // ensureClothSurface sets size and grid only when it creates the surface, so a new grid needs
    // the old one gone first.
    if (resimulate) deleteClothSurface();
    // ensurePoles and ensureCaps only move a member that exists; a new type, radius or length
    // shows once the old member is deleted.
    if (rebuildMembers || unit_->FlagpoleRadius <= 0) deletePolesAndCaps();

    const FlagClusterLayout layout = FlagClusterLayout::of(*unit_);
    ensureClothSurface(layout, unit_->simulatedColumns(), unit_->simulatedRows());
    if (resimulate) {
        // The manager is told while cloth_ still points to a live object, and cloth_ is null
        // before buildCloth runs, so no step sees a deleted cloth.
        units->forget(nullptr, cloth_);
        delete cloth_;
        cloth_ = nullptr;
        units->setCurrent(unit_, nullptr);
        cloth_ = units->buildCloth(unit_);
        units->setCurrent(nullptr, nullptr);
    }
    if (unit_->ShowFlagpole) ensurePoles(layout);
    if (unit_->ShowFlagpoleCap) ensureCaps(layout);

    collectMembers();
    clearChangeBits(kNewSimulation | kRefreshSurface | kNewMembers);
    reorderAndBuildMembers(variant);
    ObjectC::updateGeometry(variant);

    // The bit may come from resimulate above or from an earlier request, so a kept cloth can be
    // run again too.
    if (hasChangeBits(kSimulate)) {
        const VellForcesManager defaultForces;
        simulate(services && services->forces ? *services->forces : defaultForces);
        clearChangeBits(kSimulate);
    }
    // Takes the saved placement, because transform() was reset above and recording may have left
    // another frame's placement in it.
    handOverGeometry(variant, saved);

    // The surface now shows the time the simulation went back to: the refresh that time asked for is done.
    clearChangeBits(kSimulate | kRefreshSurface);
    ObjectC::markChanged(kGeometryHandedOver);
    transform() = saved;
    advanceRevision();
    units->setCurrent(unit_, cloth_);
}

void FlagCluster::collectMembers() {
    clusterLink().clear();
    // Slot 0 is the surface, then come the poles, then the caps from slot kPoleCount + 1. The slot
    // alone decides the material part below, and absent members stay null and are skipped.
    Object* members[1 + kPoleCount + kCapCount] = {flagObject()};
    for (int i = 1; i <= kPoleCount; ++i) members[i] = poleObject(i);
    for (int i = 1; i <= kCapCount; ++i) members[kPoleCount + i] = capObject(i);
    constexpr int kCapFaces = 6;
    for (int i = 0; i < 1 + kPoleCount + kCapCount; ++i) {
        Object* member = members[i];
        if (member == nullptr) continue;
        member->setParent(nameRef());
        member->setObjectFlag(kObjectSelectsAsUnit, false);
        appendMemberName(member->name());
        const int part = i == 0 ? kPartCloth : (i <= kPoleCount ? kPartPoles : kPartCaps);
        const MaterialStack* stack = ensureMaterialStack(part, true);
        if (part == kPartCaps)
            for (int face = 0; face < kCapFaces; ++face) member->setMaterialStack(face, stack, true);
        else
            member->setMaterialStack(0, stack, true);
    }
}

void FlagCluster::reorderAndBuildMembers(int variant) {
    // Read once, before members move: with p = 4 the first three members aim for slots 4, 5 and 6.
    // The clamp below keeps each slot within the list, which is one shorter after each removal.
    const int p = scene()->objectIndexByName(name());
    for (int i = 0; i < clusterLink().count(); ++i) {
        Object* member = scene()->findObject(clusterLink()[i].name());
        if (member == nullptr) continue;
        member->setSmoothnessPreview(smoothnessPreview());
        member->setSmoothnessRender(smoothnessRender());
        member->updateGeometry(variant);
        scene()->removeObjectByName(member->name());
        scene()->insertObject(member, std::clamp(p + i, 0, scene()->objectCount()));
        member->setParent(nameRef());
    }
}
