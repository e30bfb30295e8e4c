#pragma once
// Small helpers shared by the mesh databases.

struct Bounds3;

// out = in / |in| in single precision (a zero vector is copied unchanged); the length goes to lengthOut when
// it is not null (0 when the squared length is not positive).
void normalizeVec3f(float out[3], const float in[3], float* lengthOut);

// 1 when at least two axes of the box are flat (max <= min or |max - min| < 0.0001): a point or a line.
int isFlat(const Bounds3& bounds);

// The cosine limit of a crease angle in degrees; a negative angle means 89.9. Faces whose unit normals have a
// dot product at or above the limit are smoothed together.
double creaseLimit(double angleDegrees);
