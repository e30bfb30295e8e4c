// VellTrackManager: the wind the current flag recorded for each animation frame, shown at the current frame.
#include "animation/VellTrackManager.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The recorded entry of a frame: frames past the recording keep its last entry, frames before it its first.
int tableIndex(double time, int count) {
    const double last = count - 1;
    const double at = std::isnan(time) ? 0.0 : std::trunc(std::min(time, last));
    return static_cast<int>(std::max(at, 0.0));
}

} // namespace

void VellTrackManager::showFlagWindAt(double time) {
    const FlagUnit* unit = flagUnits_ ? flagUnits_->currentUnit() : nullptr;
    flagWind_.recorded = unit && unit->windSpeedTable.count() > 0;
    if (!unit) return;
    if (const int speeds = unit->windSpeedTable.count(); speeds > 0)
        flagWind_.speed = unit->windSpeedTable[tableIndex(time, speeds)];
    if (const int directions = unit->windDirectionTable.count(); directions > 0)
        flagWind_.target = unit->windDirectionTable[tableIndex(time, directions)];
}
