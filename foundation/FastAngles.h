#pragma once

// The quick angle functions texture mapping and shading were made with. Stored projects place spherical and
// cylindrical textures by these values, not by the exact functions, so both must keep their rounding.

// Approximate angle of (x, y) in radians: a rational approximation good enough for texture mapping.
double fastAtan2(double y, double x);
// Approximate arcsine from a 1001-entry table by linear interpolation; inputs are clamped to -1..1. The table
// is built on first use behind a thread-safe static.
double fastArcSine(double x);
