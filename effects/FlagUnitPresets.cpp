/*
 * Applies menu choices and the pre-roll time to a FlagUnit by overwriting its fields directly.
 * Quick sizing copies the current size into a QuickFlagSize, lets quickSizeFlag adjust it, then
 * stores the result and moves the pivot. Cloth presets come from a constant table. Nothing here
 * rebuilds a cloth.
 */
#include "effects/FlagUnitPresets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "effects/FlagUnit.h"

namespace {

struct ClothConstants {
    double mass, stretch, bend, shear, airFriction;
    int32_t accuracySteps;
};
// Rows follow the ClothPreset order, since the item number minus one is the index.
constexpr ClothConstants kClothPresets[] = {
    {1, 1, 1, 1, 5, 7},   // Stiff Flag
    {1, 1, 20, 1, 5, 7},  // Loose Flag
    {1, 1, 20, 20, 5, 7}, // Limp Flag
    {1, 1, 1, 50, 5, 2},  // Rubbery Flag
};

bool holdsSideEdge(int32_t lockEdge) {
    return lockEdge == FlagUnit::kLockLeft || lockEdge == FlagUnit::kLockRight || lockEdge == FlagUnit::kLockLeftRight;
}

} // namespace

void applyQuickSize(FlagUnit& unit, int32_t sizeClass) {
    QuickFlagSize size;
    // The sliders go no lower than 1: a stored side of 0 would give the aspect no meaning.
    size.width = std::max(1.0, std::trunc(unit.Width));
    size.height = std::max(1.0, std::trunc(unit.Height));
    size.radius = unit.FlagpoleRadius;
    quickSizeFlag(sizeClass, unit.LockEdge, unit.FlagpoleLength, size);
    unit.Width = std::trunc(size.width);
    unit.Height = std::trunc(size.height);
    unit.FlagpoleRadius = size.radius;
    unit.FlagNudge = size.nudge;
    // A pole 20 long puts the pivot at height 10. Lock codes outside the known range leave the
    // pivot alone.
    if (holdsSideEdge(unit.LockEdge))
        unit.pivotOffset = Vector3(0, 0.5 * unit.FlagpoleLength, 0);
    else if (unit.LockEdge >= FlagUnit::kLockEdgeNone && unit.LockEdge <= FlagUnit::kLockAll)
        unit.pivotOffset = Vector3();
}

bool applyClothPreset(FlagUnit& unit, int32_t preset) {
    // Rejects 0 and 5 before any field is written.
    if (preset < kStiffFlag || preset > static_cast<int32_t>(std::size(kClothPresets))) return false;
    const ClothConstants& chosen = kClothPresets[preset - 1];
    unit.Mass = chosen.mass;
    unit.Stretch = chosen.stretch;
    unit.Bend = chosen.bend;
    unit.Shear = chosen.shear;
    unit.AirFriction = chosen.airFriction;
    unit.AccuracySteps = chosen.accuracySteps;
    return true;
}

void setPreRoll(FlagUnit& unit, double seconds) {
    unit.PreRollTime = seconds;
    // At 30 frames per second, 1.99 seconds gives 59.7, hence 59.
    const double frames = std::trunc(seconds * unit.preRollFramesPerSecond);
    // A pre-roll no whole count of frames can hold keeps the count it had.
    if (std::isfinite(frames) && std::fabs(frames) < 2147483647.0) unit.PreRollFrames = static_cast<int32_t>(frames);
}
