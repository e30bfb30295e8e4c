// The undo step of the forces panel: the wind and gravity values of the forces manager, which no scene member
// holds.
#pragma once

#include <cstdint>
#include <vector>

class SceneX;
class UndoHistory;
class VellForcesManager;

struct ForcesValues {
    int32_t preset = 1;
    double windSpeed = 0.0, windDirAngle = 0.0, windDirElevation = 0.0, gravity = 0.0;
    uint32_t seed = 0;
    std::vector<int32_t> curveKeys;
    std::vector<double> curveValues;

    static ForcesValues of(const VellForcesManager& forces);
    void restoreInto(VellForcesManager& forces) const;
};

// Records the forces as they are before an edit; 0, or -1 when the step could not be recorded (the history is
// then cleared). Nothing without a scene or with a ring without slots.
int recordForcesUndo(SceneX* scene, const VellForcesManager& forces);
// What undo and redo do with a forces step: the counterpart is the forces the scene's services hold now.
int recordForcesCounterpart(UndoHistory* history, SceneX* live);
// Puts the step's values back into the scene's forces and marks its flags changed: the member kind the panels
// refresh for (the timing's), or -1 when the scene holds no forces.
int applyForcesStep(SceneX* live, const ForcesValues& values);
