#pragma once

#include "foundation/Vector3.h"

class FlagUnit;

// Where a flag's members stand in its cluster's space: the whole width W and height H of the cloth surface, the
// pole radius r and length L, and the offset of the cloth surface from the cluster origin by the lock edge (a
// single pole stands at the origin; the pivot offset slides the flag along it).
struct FlagClusterLayout {
    double W = 0, H = 0, r = 0, L = 0;
    Vector3 offset;

    static FlagClusterLayout of(const FlagUnit& unit);
};
