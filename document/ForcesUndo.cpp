// The forces values as one undo step.
#include "document/ForcesUndo.h"

#include <new>

#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "effects/FlagCluster.h"
#include "effects/FlagServices.h"
#include "effects/VellForcesManager.h"
#include "scene/MemberKind.h"
#include "scene/SceneServices.h"
#include "scene/SceneX.h"

namespace {
// Keeps a scene's forces as undo steps, each a full copy of the values rather than a difference.
// Before an edit the current values go into a new step; for undo and redo, one function saves the
// live values as the counterpart and another puts a step's values back. Both kinds of recording
// share one routine.
VellForcesManager* forcesOf(SceneX* scene) {
    FlagServices* flags = scene != nullptr ? scene->services().flags : nullptr;
    return flags != nullptr ? flags->forces : nullptr;
}

int recordForcesStep(UndoHistory* history, const VellForcesManager& forces, bool newStep) {
    try {
        if (!history->hasSlots()) return 0;
        // An edit opens a step of its own; a counterpart goes into the spare slot instead, and
        // stepRecorded is not called for it.
        const int index = newStep ? history->beginStep() : history->spareIndex();
        auto values = std::make_unique<ForcesValues>(ForcesValues::of(forces));
        history->setSlot(index, kUndoForces, nullptr);
        // The slot takes over the copy here; until this line the unique_ptr frees it if something
        // throws.
        history->slot(index)->forces = values.release();
        if (newStep) history->stepRecorded();
        return 0;
    } catch (void*) {
    } catch (const std::bad_alloc&) {}
    history->clear();
    return -1;
}
} // namespace

ForcesValues ForcesValues::of(const VellForcesManager& forces) {
    ForcesValues values;
    values.preset = forces.preset;
    values.windSpeed = forces.windSpeed;
    values.windDirAngle = forces.windDirAngle;
    values.windDirElevation = forces.windDirElevation;
    values.gravity = forces.gravity;
    values.seed = forces.seed;
    for (int i = 0; i < forces.curveKeys.count(); ++i) values.curveKeys.push_back(forces.curveKeys[i]);
    for (int i = 0; i < forces.curveValues.count(); ++i) values.curveValues.push_back(forces.curveValues[i]);
    return values;
}

void ForcesValues::restoreInto(VellForcesManager& forces) const {
    forces.preset = preset;
    forces.windSpeed = windSpeed;
    forces.windDirAngle = windDirAngle;
    forces.windDirElevation = windDirElevation;
    forces.gravity = gravity;
    forces.seed = seed;
    // Both lists are emptied first because append adds to the end: restoring keys 0 and 50 over 0
    // and 100 would otherwise leave four keys.
    forces.curveKeys.clear();
    for (int32_t key : curveKeys) forces.curveKeys.append(key);
    forces.curveValues.clear();
    for (double value : curveValues) forces.curveValues.append(value);
}

int recordForcesUndo(SceneX* scene, const VellForcesManager& forces) {
    UndoHistory* history = sceneUndoHistory(scene);
    // A scene without a history counts as success, so the caller does not take it for a failed
    // recording.
    return history != nullptr ? recordForcesStep(history, forces, true) : 0;
}

int recordForcesCounterpart(UndoHistory* history, SceneX* live) {
    VellForcesManager* forces = forcesOf(live);
    if (forces == nullptr) return -1;
    return recordForcesStep(history, *forces, false);
}

int applyForcesStep(SceneX* live, const ForcesValues& values) {
    VellForcesManager* forces = forcesOf(live);
    if (forces == nullptr) return -1;
    values.restoreInto(*forces);
    // The flags are simulated again under the forces they had.
    for (int i = 0; i < live->objectCount(); ++i)
        if (auto* flag = dynamic_cast<FlagCluster*>(live->objectAt(i))) flag->markChanged(kObjectChangedWarps);
    return kMemberAnimGlobals;
}
