// What the bevel profile view reads of the material splits panel's edit state: the style being edited, what to
// show, and the boundary being dragged or the material being placed. The panel's own state (views) builds on it;
// the view writes back only the vertical range it shows, for the panel's mouse handling.
#pragma once

#include <vector>

#include "extrude/ProfileProperty.h"
#include "foundation/Point2D.h"

class ObjectXStyle;

// The boundaries of one shape's intervals as the panel lists them, ascending.
struct ProfileSplitList {
    int shape = 0;
    std::vector<double> parameters;
    bool holds(double parameter) const;
};

struct ProfileViewEdit {
    enum Flags : int { kShowPoints = 0x01, kShowIntervals = 0x02, kDraggingBoundary = 0x04, kPlacingMaterial = 0x08 };
    enum Side : int { kPerimeterSide = 0, kHoleSide = 1, kNeitherSide = 2 };
    enum Mode : int { kModeNone = 0, kModeFrontFace = 1, kModeBackFace = 2, kModeInterval = 3 };

    ObjectXStyle* editedObject = nullptr; // not owned
    double flatten = 1.5;
    double minY = 0.0, maxY = 100.0;
    int flags = 0;
    int side = kNeitherSide;
    Point2D dragPoint;
    Point2D dragDirection;
    // Negative while the pointer is not on a shape.
    double dragParameter = -1.0;
    int shape = -1;
    int interval = 0;
    std::vector<ProfileSplitList> perimeterSplits, holeSplits;
    int material = -1;
    int mode = kModeNone;

    // The style's intervals of a shape on the perimeter or the hole side; null without a style.
    ProfileProperty::ShapeIntervals* findElement(bool perimeter, int shapeIndex) const;
    // The panel's boundary list of a shape on a side; null when it lists none.
    const ProfileSplitList* splitsOf(bool perimeter, int shapeIndex) const;
};
