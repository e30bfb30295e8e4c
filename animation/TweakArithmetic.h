#pragma once

class Transform;
struct Vector3;

// Placements with a user's tweak added or taken out, value by value: pivots, translations and rotations add,
// scales multiply. A scale is divided only by a tweak whose every factor is away from zero (0.00001 or more),
// otherwise it stays as it was.

// Whether a scale can divide another: no factor within 0.00001 of zero.
bool isDivisibleScale(const Vector3& scale);
// a with pivot, translate and rotate reduced by b's and its scale divided by b's.
Transform transformDifference(const Transform& a, const Transform& b);
