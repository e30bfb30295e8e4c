// FlattenedShapeCache: each shape's flattened loops, re-flattened only when the shape's curves changed.
#include "extrude/FlattenedShapeCache.h"

#include "geometry/InputProfile2.h"

namespace {

// Whether the entry's packed data is the curve data of the list (the point coordinates compared bit for bit
// as the flattening reads them: equal values give equal loops).
bool samePacked(const DynArray<int32_t>& heads, const DynArray<double>& coordinates, int32_t closed, int32_t pathClosed,
                const CurveList2& list) {
    // The head count is settled here, three per curve, so the loop below can index heads without a
    // bounds check of its own.
    if (closed != pathClosed || heads.count() != 3 * list.count()) return false;
    int h = 0, c = 0;
    for (const Curve2& curve : list) {
        const int n = curve.points.count();
        if (heads[h] != curve.type || heads[h + 1] != curve.flags || heads[h + 2] != n) return false;
        h += 3;
        if (c + 2 * n > coordinates.count()) return false;
        for (const CurvePoint& p : curve.points) {
            // A NaN coordinate equals nothing, not even itself, so a shape holding one is
            // flattened anew on every call.
            if (coordinates[c] != p.x || coordinates[c + 1] != p.y) return false;
            c += 2;
        }
    }
    return c == coordinates.count();
}

// Writes the layout samePacked walks: a curve of 4 points adds 3 heads and 8 coordinates. Both
// must change together.
void pack(const CurveList2& list, DynArray<int32_t>& heads, DynArray<double>& coordinates) {
    heads.setCount(0);
    coordinates.setCount(0);
    for (const Curve2& curve : list) {
        heads.append(curve.type);
        heads.append(curve.flags);
        heads.append(curve.points.count());
        for (const CurvePoint& p : curve.points) {
            coordinates.append(p.x);
            coordinates.append(p.y);
        }
    }
}

} // namespace

int FlattenedShapeCache::flatten(const InputProfile2& outline, const Flattening& flattening, Shape2DB& into) {
    // Entries do not record the parameters they were made with, so a change in any of them
    // invalidates all entries at once.
    if (!(flattening == flattening_)) {
        for (Entry& entry : entries_) entry.valid = false;
        flattening_ = flattening;
    }
    const int shapeCount = outline.shapes.count();
    // Entries belong to positions, not to shapes: after a shape is inserted in front, each later
    // one is compared with its former neighbour's data and is flattened anew unless the two are
    // equal.
    entries_.resize(shapeCount);
    reflattened_ = 0;
    for (int i = 0; i < shapeCount; ++i) {
        const CompositeCurve2& shape = outline.shapes[i];
        const CurveList2& list = shape.curvesInUse(flattening.derived);
        Entry& entry = entries_[i];
        const int32_t closed = shape.isClosed() ? 1 : 0;
        if (!entry.valid || !samePacked(entry.curveHeads, entry.coordinates, entry.closed, closed, list)) {
            ++reflattened_;
            entry.loops.clear();
            int result = shape.flattenByTolerance(flattening.derived, flattening.tolerance, flattening.smoothAngle, i,
                                                  &entry.loops);
            for (int k = 0; k < entry.loops.loopCount(); ++k) entry.loops.computeLoopLength(k);
            // The invalid entry makes the next call try this shape again. The lengths were
            // computed before this test, so the partial loops handed over have them too; later
            // shapes are not reached.
            if (result != 0) {
                entry.valid = false;
                into.appendStore(entry.loops);
                return result;
            }
            pack(list, entry.curveHeads, entry.coordinates);
            entry.closed = closed;
            entry.valid = true;
        }
        into.appendStore(entry.loops);
    }
    return 0;
}
