// The flag cloth at each frame: its pins, its placement and forces from the settings or the recorded tables,
// and the wind on each particle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/FlagUnit.h"
#include "effects/ovFlag.h"

namespace {

// The program's units: the wind pressure is scaled by 10 and gravity by 100 before the step's time factors.
constexpr double kWindPressureScale = 10.0;
constexpr double kGravityScale = 100.0;

// The positions along an edge of `count` points that a lock-points code pins.
std::vector<int32_t> lockedPositions(int32_t code, int32_t count) {
    // For 10 points the codes after the full edge give 0 and 9; 0, 5 and 9; 0, 3, 6 and 9; and 2
    // and 7. Short edges can repeat a position, which is harmless because lockPoint() only sets a
    // flag.
    switch (code) {
    case FlagUnit::kPointsEdge: {
        // The max keeps a negative count from turning into a huge unsigned size.
        std::vector<int32_t> all(size_t(std::max(count, 0)));
        for (int32_t i = 0; i < count; ++i) all[size_t(i)] = i;
        return all;
    }
    case FlagUnit::kPointsCorners: return {0, count - 1};
    case FlagUnit::kPointsCornersOneCentre: return {0, count / 2, count - 1};
    case FlagUnit::kPointsCornersTwoCentres: return {0, count / 3, 2 * count / 3, count - 1};
    case FlagUnit::kPointsTwoCentres: return {int32_t(count * 0.25), int32_t(count * 0.75)};
    default: return {};
    }
}

// A table entry, the nearest one for an index past the table's end, or the fallback for an empty table.
template <class T>
const T& entryAt(const DynArray<T>& table, int32_t index, const T& fallback) {
    // The result refers to the table's entry or to the fallback itself, so the fallback must
    // outlive its use. In a table of 5, index 9 yields entry 4 and index -1 entry 0.
    if (table.isEmpty()) return fallback;
    return table[std::clamp(index, 0, table.count() - 1)];
}

} // namespace

void ovFlag::applyLocks() {
    // The pins are set and the rest state is saved before placement moves the particles out of the
    // flag's own frame.
    lockEdgePoints();
    saveRestState();
    placeAll(settings->placement.matrix(), settings->FlagNudge);
}

void ovFlag::lockEdgePoints() {
    const FlagUnit& s = *settings;
    const int32_t m = columns, n = rows;
    // The centre lock ignores LockPoints and pins a single particle, column 3 and row 2 on a grid
    // of 7 columns by 5 rows.
    if (s.LockEdge == FlagUnit::kLockCentre) {
        lockPoint(m / 2, n / 2);
        return;
    }
    const bool left =
        s.LockEdge == FlagUnit::kLockLeft || s.LockEdge == FlagUnit::kLockLeftRight || s.LockEdge == FlagUnit::kLockAll;
    const bool right = s.LockEdge == FlagUnit::kLockRight || s.LockEdge == FlagUnit::kLockLeftRight ||
                       s.LockEdge == FlagUnit::kLockAll;
    const bool top =
        s.LockEdge == FlagUnit::kLockTop || s.LockEdge == FlagUnit::kLockTopBottom || s.LockEdge == FlagUnit::kLockAll;
    const bool bottom = s.LockEdge == FlagUnit::kLockBottom || s.LockEdge == FlagUnit::kLockTopBottom ||
                        s.LockEdge == FlagUnit::kLockAll;
    // Left and right edges take positions counted in rows, top and bottom edges positions counted
    // in columns. With all edges locked a corner is pinned twice, with no further effect. An edge
    // code matching none of the tests pins nothing.
    for (int32_t row : lockedPositions(s.LockPoints, n)) {
        if (left) lockPoint(0, row);
        if (right) lockPoint(m - 1, row);
    }
    for (int32_t column : lockedPositions(s.LockPoints, m)) {
        if (top) lockPoint(column, 0);
        if (bottom) lockPoint(column, n - 1);
    }
}

// Chooses the wind, gravity and placement for a frame. Without valid tables it uses the defaults;
// during the pre-roll it uses entry 0; afterwards it uses an entry computed from the frame, or the
// held one. The wind speed table sets the index range, and entryAt() covers other tables that are
// shorter or empty.
void ovFlag::applyFrame(int32_t frame, bool locksOnly) {
    FlagUnit& s = *settings;
    if (!s.tablesValid || s.windSpeedTable.isEmpty()) {
        windSpeed = s.defaultWindSpeed;
        windDirection = Vector3::normalized(s.defaultWindDirection);
        gravity = s.defaultGravity;
        placeLocked(s.placement.matrix(), s.FlagNudge, false);
        return;
    }
    const int32_t preRoll = s.simulatedPreRollFrames();
    if (!s.holdTableIndex && frame <= preRoll) {
        // The pre-roll settles the cloth under the first recorded frame's forces.
        s.tableIndex = 0;
        windSpeed = s.windSpeedTable[0];
        windDirection = entryAt(s.windDirectionTable, 0, s.defaultWindDirection);
        gravity = entryAt(s.gravityTable, 0, s.defaultGravity);
        // Only frame 0 places the cloth; later pre-roll frames change just the forces, so the
        // settling is not undone.
        if (frame == 0) {
            if (s.perFramePlacement)
                placeAll(entryAt(s.placementTable, 0, s.placement).matrix(),
                         entryAt(s.placementOffsetTable, 0, s.FlagNudge));
            else
                placeAll(s.placement.matrix(), s.FlagNudge);
        }
        return;
    }
    const int32_t last = s.windSpeedTable.count() - 1;
    int32_t i = s.tableIndex;
    if (!s.holdTableIndex) {
        // Adding 0.5 before truncating rounds halves up: with a pre-roll of 20 and a scale of 0.5,
        // frame 25 gives 2.5 and picks entry 3. Clamping happens while the value is still a
        // double, so the cast to int32_t stays in range.
        const double at = std::trunc((frame - preRoll) * tableFrameScale + 0.5);
        i = int32_t(std::clamp(at, 0.0, double(last)));
        // The index is stored in the settings, so a later frame that holds the index continues
        // from this entry.
        s.tableIndex = i;
    }
    // A held index was not computed above and may lie outside the current table.
    i = std::clamp(i, 0, last);
    windSpeed = s.windSpeedTable[i];
    windDirection = entryAt(s.windDirectionTable, i, s.defaultWindDirection);
    gravity = entryAt(s.gravityTable, i, s.defaultGravity);
    Matrix4 matrix;
    Vector3 offset;
    if (s.perFramePlacement) {
        matrix = entryAt(s.placementTable, i, s.placement).matrix();
        offset = entryAt(s.placementOffsetTable, i, s.FlagNudge);
    } else {
        matrix = s.placement.matrix();
        offset = s.FlagNudge * s.ScaleX;
    }
    if (locksOnly)
        placeLocked(matrix, offset, false);
    else
        placeAll(matrix, offset);
}

void ovFlag::computeForces(ovParticle& particle, int32_t) {
    // A massless particle keeps whatever accelerations it already had.
    if (particle.mass == 0.0) return;
    const double pressure =
        windDirection.dot(particle.normal) * (settings->WindVariation + windSpeed) * kWindPressureScale;
    particle.windAcceleration = particle.normal * (pressure * particle.inverseMass);
    // Gravity is already an acceleration, so unlike the wind it is not scaled by the inverse mass.
    particle.gravityAcceleration = gravity * kGravityScale;
}
