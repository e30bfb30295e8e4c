#pragma once

#include "foundation/Point2D.h"

// Bearings in degrees around a centre, as a compass reads them: 0 straight above (+y), 90 to the right.
double bearingFrom(const Point2D& p, const Point2D& centre);
// Into [0, 360).
double normalizeAngle(double degrees);
// 1 when bearing t lies in the sector from a to b, swept clockwise for a non-negative span and
// counter-clockwise for a negative one; the boundary rays count as inside.
int angleInSector(double t, double a, double b, double span);
