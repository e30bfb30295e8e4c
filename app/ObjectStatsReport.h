#pragma once
// The text of the object statistics command: the counts and bounds of an object's preview mesh and its first
// polygons vertex by vertex.

#include <string>

class Object;

// The polygons listed vertex by vertex; the counts in the head are of the whole mesh.
inline constexpr int kStatsListedPolygons = 20;

// The report of the object's preview geometry, lines ended by carriage returns.
std::string objectStatsReport(Object* object);
