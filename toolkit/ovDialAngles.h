#pragma once

// Angle arithmetic of the dials: degrees measured clockwise from straight up, never reduced to
// one turn by the controls themselves.
namespace ovDial {

// Degrees per radian as the dials convert them.
constexpr double kDegreesPerRadian = 180.0 / 3.1415927;

// Adds or subtracts whole turns until 0 <= a < 360.
double wrapAngle(double a);
// The turn from one angle to another, brought into -180 to 180.
double shortestTurn(double from, double to);
// The angle of a point seen from a centre, in screen coordinates (y down); 0 for the centre itself.
double pointerAngle(int x, int y, int centreX, int centreY);
// Snaps to a multiple of 90 when within about 4 degrees of it, judged on the whole degrees.
double snapToQuarter(double angle);

} // namespace ovDial
