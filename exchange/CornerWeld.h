#pragma once
// The weld of a writer's polygon corners: the distinct (position, texture coordinate, normal) index keys in
// ascending key order, and for every corner the index of its key among them. The same answer as sorting the keys
// (UniqueSet), in time linear in the corners: they are bucketed by position index, and the few corners that
// share a position are ordered among themselves.

#include "geometry/UnifiedVertex.h"

#include <vector>

void weldCorners(const std::vector<UnifiedVertex>& corners, std::vector<UnifiedVertex>& vertices,
                 std::vector<int>& vertexOfCorner);
