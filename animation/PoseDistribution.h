#pragma once

#include <functional>

#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

class AnimPoseSettings;
class Transform;

// One element as the pose distribution sees it: its layout box and reference point, its size (legacy rules
// measure it from the framing box), its box in its parent's frame, whether a group of the pose holds it, and the
// node transform the layout writes.
struct DistributionElement {
    Bounds3 box;
    Vector3 reference;
    Vector3 size;
    Bounds3 parentBox;
    bool inGroup = false;
    Transform* transform = nullptr;
};

// What the distribution needs besides the elements.
struct DistributionContext {
    // Rules of segments before version 4.
    bool legacy = false;
    // Whether the scene has a camera (moving to the centre needs one).
    bool sceneHasCamera = false;
    // Whether the pose action turns about the common centre.
    bool actionUsesCenter = false;
    // The segment's centre of the elements as their transforms stand now.
    std::function<Vector3()> centreOfElements;
};

// Arranges the elements' transforms by the settings: centring and spread, the layout of the distribution type,
// the random offset, the move, the global and local scales and the centre rotations. Returns the pose centre (the
// previous one when the settings need none). Linear in the number of elements.
Vector3 distributeElements(DynArray<DistributionElement>& elements, const AnimPoseSettings& settings,
                           const DistributionContext& context, const Vector3& previousCentre);

// The arc table of the rings: 1000 points of the ellipse with semi-axes 5B (x) and 5A (y) and their running
// lengths; an arc position gives the angle of the first point whose running length reaches it.
class RingArcTable {
public:
    static constexpr int kPoints = 1000;
    RingArcTable(double a, double b);
    double perimeter() const { return lengths_[kPoints - 1]; }
    // Radians.
    double angleAt(double arcPosition) const;

private:
    double lengths_[kPoints];
};
