// Outlines read from OBJ files: every polygon record becomes one closed path.

#include "geometry/InputProfile2.h"

#include "geometry/GeometryInterface.h"
#include "geometry/ObjGeometryText.h"

namespace {

// Keeps only what an outline needs of the mesh: the positions and each polygon's position list.
class OutlineMesh : public GeometryInterface {
public:
    DynArray<Point2D> positions;
    DynArray<int32_t> polygonStarts;
    DynArray<int32_t> polygonIndices;

    int32_t addPosition(const Vector3& p) override { return positions.append(Point2D{p.x, p.y}); }
    int32_t addNormal(const Vector3&) override { return 0; }
    int32_t addTexCoord(const Vector3&) override { return 0; }
    int32_t addPolygon(int32_t, int32_t, int32_t positionCount, const int32_t* indices, int32_t, const int32_t*,
                       int32_t, const int32_t*, int32_t) override {
        int32_t index = polygonStarts.append(polygonIndices.count());
        polygonIndices.appendN(indices, positionCount);
        return index;
    }
    int32_t polygonEnd(int i) const {
        return i + 1 < polygonStarts.count() ? polygonStarts[i + 1] : polygonIndices.count();
    }
};

} // namespace

int InputProfile2::appendObjOutlines(const char* path) {
    OutlineMesh mesh;
    if (readObjGeometryText(&mesh, 0, path, nullptr) != 0) return -1;
    for (int i = 0; i < mesh.polygonStarts.count(); ++i) {
        Curve2 outline;
        outline.type = Curve2::Linear;
        for (int k = mesh.polygonStarts[i]; k < mesh.polygonEnd(i); ++k)
            outline.points.append(CurvePoint(mesh.positions[mesh.polygonIndices[k]]));
        // The polygon returns to its first point, so that the closure rule, which the end of the profile
        // block and every later edit run again, keeps the outline closed.
        if (outline.pointCount() > 1) outline.points.append(outline.points[0]);
        outline.flags = Curve2::closedCurve;
        outline.computeLength();
        int index = shapes.append(CompositeCurve2());
        shapes[index].curves.append(outline);
        shapes[index].closed |= 1;
    }
    return 0;
}
