#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DynArray.h"
#include "geometry/Shape2DB.h"

class InputProfile2;

// Each shape's loops from the last flattening of an outline by tolerance, kept with the curve data they came
// from. A drag moves the points of a few shapes: flattening again re-flattens only the shapes whose curves
// differ from the kept ones and copies the loops of the others, so the result is the same store, bit for bit,
// as flattening every shape. Owned by the flattened form of one outline, never shared.
class FlattenedShapeCache {
public:
    struct Flattening {
        bool derived = false;
        double tolerance = 0.0;
        double smoothAngle = 0.0;
        bool operator==(const Flattening&) const = default;
    };

    // Appends the outline's shapes flattened as CompositeCurve2::flattenByTolerance does, shape by shape in
    // order, with the lengths of their loops. 0, or the first shape's error (its loops so far appended).
    int flatten(const InputProfile2& outline, const Flattening& flattening, Shape2DB& into);
    // How many shapes the last flatten flattened anew.
    int reflattened() const { return reflattened_; }

private:
    // The curve data a shape's flattening reads, packed: per curve its type, flags and point count, then the
    // points' coordinates.
    struct Entry {
        bool valid = false;
        int32_t closed = 0;
        DynArray<int32_t> curveHeads{0, 64};
        DynArray<double> coordinates{0, 256};
        Shape2DB loops;
    };

    Flattening flattening_;
    std::vector<Entry> entries_;
    int reflattened_ = 0;
};
