// The marks of the profile viewer: arrows and diamonds along a bevel profile and the profile's
// own outline. The viewer shows the profile mirrored at x = -33 unless asked not to.
#pragma once

class Profile;
class ViewDisplayState;

// Flag bits of the profile marks.
enum ProfileMarkFlags {
    kProfilePerimeterSide = 1, // the outer contours' cross-section, mirrored
    kProfileUnmirrored = 2,    // x as it is
    kProfileFullWire = 4,      // the wire colour at full strength, else half of it
    kProfileStippled = 8,      // the outline dashed
    kProfileShiftedOnly = 16,  // x - 33 instead of -x - 33
};

// An arrow with its tip at (x, y) pointing back along (dx, dy); filled unless `fillMode` is 0,
// in a pale colour when it is 2.
void glDrawProfileArrow(double x, double y, double dx, double dy, double scale, int fillMode, int flags);
void glDrawProfileDiamond(double x, double y, double dx, double dy, double scale, int flags);
// The profile's flattened outline as lines; loops of kinds 0 and 1 are closed.
void glDrawProfileOutline(Profile* profile, double tolerance, int flags, const ViewDisplayState& state);
