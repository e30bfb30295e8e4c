// MeshConversions: conversions that bring a mesh into the shape a model file format can hold.
#include "geometry/MeshConversions.h"

#include "foundation/DynArray.h"
#include "foundation/Plane.h"
#include "foundation/Point2D.h"
#include "geometry/EarClipping.h"
#include "geometry/GeometryInterface.h"
#include "geometry/PolygonView.h"
#include "geometry/PolyShape2.h"

#include <cmath>
#include <vector>

namespace {

void copyElements(GeometryInterface& source, GeometryInterface& target) {
    for (int i = 0, n = source.positionCount(); i < n; ++i) target.addPosition(source.position(i));
    for (int i = 0, n = source.texCoordCount(); i < n; ++i) target.addTexCoord(source.texCoord(i));
    for (int i = 0, n = source.normalCount(); i < n; ++i) target.addNormal(source.normal(i));
}

// Adds the corners of a polygon given by corner numbers, with its texture coordinates and normals when the
// polygon has them.
void addCorners(GeometryInterface& target, int kind, const PolygonView& p, const std::vector<int>& corners) {
    const int m = static_cast<int>(corners.size());
    std::vector<int> positions(m), texCoords(m), normals(m);
    for (int j = 0; j < m; ++j) {
        positions[j] = p.positions[corners[j]];
        if (p.hasTexCoords()) texCoords[j] = p.texCoords[corners[j]];
        if (p.hasNormals()) normals[j] = p.normals[corners[j]];
    }
    target.addPolygon(kind, p.material, m, positions.data(), p.hasTexCoords() ? m : 0, texCoords.data(),
                      p.hasNormals() ? m : 0, normals.data(), -1);
}

// Source positions within the array, or the origin for an index the source does not hold.
Vector3 positionOr0(GeometryInterface& mesh, int index) {
    return index >= 0 && index < mesh.positionCount() ? mesh.position(index) : Vector3();
}

// Removes the repeats a convex piece can carry: an entry that goes out and straight back (i, j, i), then
// consecutive entries at the same 2D point, and a last entry that closes onto the first.
std::vector<int> cleanPiece(const DynArray<int32_t>& piece, const std::vector<Point2D>& flat) {
    std::vector<int> entries(piece.begin(), piece.end());
    const int n = static_cast<int>(entries.size());
    for (int entry : entries)
        if (entry < 0 || entry >= static_cast<int>(flat.size())) return {};
    for (int i = 0; i < n && n > 2; ++i)
        if (entries[i] == entries[(i + 2) % n]) entries[(i + 1) % n] = entries[i];
    std::vector<int> kept;
    for (int i = 0; i < n; ++i) {
        if (!kept.empty()) {
            const Point2D d = flat[entries[i]] - flat[kept.back()];
            if (!(d.lengthSquared() > 0)) continue;
        }
        kept.push_back(entries[i]);
    }
    if (kept.size() > 1) {
        const Point2D d = flat[kept.back()] - flat[kept.front()];
        if (!(d.lengthSquared() > 0)) kept.pop_back();
    }
    return kept;
}

// Whether some corners are not on one line (a bow tie has no net area but is kept).
bool hasNonCollinearCorners(GeometryInterface& mesh, const PolygonView& p, const std::vector<int>& corners) {
    const Vector3 origin = positionOr0(mesh, p.positions[corners.empty() ? 0 : corners[0]]);
    for (size_t j = 1; j + 1 < corners.size(); ++j) {
        const Vector3 a = positionOr0(mesh, p.positions[corners[j]]) - origin;
        const Vector3 b = positionOr0(mesh, p.positions[corners[j + 1]]) - origin;
        if (a.cross(b).lengthSquared() > 0) return true;
    }
    return false;
}

bool samePosition(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A four-corner piece of a face. A reader cuts it along its diagonal from corner 0 as the fan does; when one of
// the two halves has no area the piece is the other half alone, and is written as that triangle so that no
// reader makes a triangle without area of it.
void addQuadrilateralPiece(GeometryInterface& source, GeometryInterface& target, const PolygonView& p,
                           const std::vector<int>& piece) {
    const std::vector<int> first = {piece[0], piece[1], piece[2]}, second = {piece[0], piece[2], piece[3]};
    const bool firstHasArea = hasNonCollinearCorners(source, p, first);
    const bool secondHasArea = hasNonCollinearCorners(source, p, second);
    if (firstHasArea && secondHasArea)
        addCorners(target, 0, p, piece);
    else if (firstHasArea)
        addCorners(target, 0, p, first);
    else if (secondHasArea)
        addCorners(target, 0, p, second);
}

} // namespace

int cleanFaceCorners(GeometryInterface& source, GeometryInterface& target, KeptPolygons kept) {
    copyElements(source, target);
    std::vector<int> corners;
    for (int i = 0, total = source.polygonCount(); i < total; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        if (p.kind != 0) {
            if (kept == KeptPolygons::kEveryKind) {
                corners.resize(p.count);
                for (int c = 0; c < p.count; ++c) corners[c] = c;
                addCorners(target, p.kind, p, corners);
            }
            continue;
        }
        corners.clear();
        for (int c = 0; c < p.count; ++c)
            if (corners.empty() ||
                !samePosition(positionOr0(source, p.positions[c]), positionOr0(source, p.positions[corners.back()])))
                corners.push_back(c);
        while (corners.size() > 1 && samePosition(positionOr0(source, p.positions[corners.front()]),
                                                  positionOr0(source, p.positions[corners.back()])))
            corners.pop_back();
        if (hasNonCollinearCorners(source, p, corners)) addCorners(target, 0, p, corners);
    }
    return 0;
}

int quadrangulate(GeometryInterface& source, GeometryInterface& target, int sides) {
    copyElements(source, target);
    if (sides < 3) return 0;
    std::vector<int> piece;
    for (int i = 0, total = source.polygonCount(); i < total; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        for (int start = 0;; start += sides - 2) {
            piece.assign(1, 0);
            for (int c = start + 1; c < p.count && static_cast<int>(piece.size()) < sides; ++c) piece.push_back(c);
            if (piece.size() < 3) break;
            if (p.kind != 0) {
                addCorners(target, p.kind, p, piece);
            } else if (piece.size() == 4) {
                addQuadrilateralPiece(source, target, p, piece);
            } else if (hasNonCollinearCorners(source, p, piece)) {
                addCorners(target, 0, p, piece);
            }
            if (piece.back() == p.count - 1) break;
        }
    }
    return 0;
}

int extractMaterial(GeometryInterface& source, GeometryInterface& target, int material) {
    std::vector<int> positionMap(source.positionCount(), -1), texCoordMap(source.texCoordCount(), -1),
        normalMap(source.normalCount(), -1);
    // Maps a list through a map, adding the elements met for the first time; indices the source does not hold
    // become -1.
    auto mapList = [&target, &source](std::vector<int>& map, const int* list, int n,
                                      int (GeometryInterface::*add)(const Vector3&),
                                      Vector3 (GeometryInterface::*read)(int), std::vector<int>* out) {
        for (int j = 0; j < n; ++j) {
            const int index = list[j];
            int mapped = -1;
            if (index >= 0 && index < static_cast<int>(map.size())) {
                if (map[index] == -1) map[index] = (target.*add)((source.*read)(index));
                mapped = map[index];
            }
            if (out) out->push_back(mapped);
        }
    };
    const int total = source.polygonCount();
    for (int i = 0; i < total; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        if (p.material != material) continue;
        mapList(positionMap, p.positions, p.count, &GeometryInterface::addPosition, &GeometryInterface::position,
                nullptr);
        mapList(texCoordMap, p.texCoords, p.texCoordCount, &GeometryInterface::addTexCoord,
                &GeometryInterface::texCoord, nullptr);
        mapList(normalMap, p.normals, p.normalCount, &GeometryInterface::addNormal, &GeometryInterface::normal,
                nullptr);
    }
    std::vector<int> positions, texCoords, normals;
    for (int i = 0; i < total; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        if (p.material != material) continue;
        positions.clear();
        texCoords.clear();
        normals.clear();
        mapList(positionMap, p.positions, p.count, &GeometryInterface::addPosition, &GeometryInterface::position,
                &positions);
        mapList(texCoordMap, p.texCoords, p.texCoordCount, &GeometryInterface::addTexCoord,
                &GeometryInterface::texCoord, &texCoords);
        mapList(normalMap, p.normals, p.normalCount, &GeometryInterface::addNormal, &GeometryInterface::normal,
                &normals);
        target.addPolygon(p.kind, 0, p.count, positions.data(), p.texCoordCount, texCoords.data(), p.normalCount,
                          normals.data(), p.group);
    }
    return 0;
}

namespace {

// Adds the corners whole, or as the fan of triangles from the first when `fanned`, without pieces on one line.
void addConvex(GeometryInterface& target, GeometryInterface& source, const PolygonView& p,
               const std::vector<int>& corners, bool fanned) {
    if (!fanned) {
        addCorners(target, 0, p, corners);
        return;
    }
    for (size_t k = 1; k + 1 < corners.size(); ++k) {
        const std::vector<int> triangle{corners[0], corners[k], corners[k + 1]};
        if (hasNonCollinearCorners(source, p, triangle)) addCorners(target, 0, p, triangle);
    }
}

int cutFaces(GeometryInterface& source, GeometryInterface& target, bool fanned) {
    copyElements(source, target);
    constexpr int kMaxPiece = 4096;
    // Ear clipping takes time growing with the square of the corners; larger polygons are cut into convex
    // pieces of the shape's sweep instead.
    constexpr int kEarClippedCorners = 2000;
    PolyShape2 shape;
    DynArray<int32_t> piece;
    std::vector<Vector3> corners;
    std::vector<Point2D> flat;
    for (int i = 0, total = source.polygonCount(); i < total; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        const int n = p.count;
        corners.resize(n);
        for (int c = 0; c < n; ++c) corners[c] = positionOr0(source, p.positions[c]);
        Plane plane;
        if (n < 3 || plane.fitPolygon(corners.data(), n) != 0) continue;

        // A basis of the plane; corners become 2D points in it.
        const Vector3 normal = Vector3::normalized(plane.normal());
        const Vector3 helper = std::fabs(normal.x) > std::fabs(normal.y) ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        const Vector3 u = Vector3::normalized(helper.cross(normal));
        const Vector3 v = Vector3::normalized(normal.cross(u));
        flat.resize(n);
        for (int c = 0; c < n; ++c) {
            const Vector3 d = corners[c] - corners[0];
            flat[c] = Point2D(d.dot(u), d.dot(v));
        }

        bool convex = true;
        for (int k = 0; k < n && convex; ++k) {
            const Point2D& a = flat[k];
            const Point2D& b = flat[(k + 1) % n];
            const Point2D& c = flat[(k + 2) % n];
            convex = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) > 0;
        }
        if (convex) {
            std::vector<int> all(n);
            for (int c = 0; c < n; ++c) all[c] = c;
            addConvex(target, source, p, all, fanned);
            continue;
        }

        if (n <= kEarClippedCorners) {
            for (const std::array<int, 3>& triangle : clipEars(flat))
                addCorners(target, 0, p, {triangle[0], triangle[1], triangle[2]});
            continue;
        }
        shape.clear();
        DynArray<Point2D> loop;
        for (const Point2D& point : flat) loop.append(point);
        shape.addLoop(loop);
        shape.buildVertexGrid();
        const int edgeLimit = 3 * shape.prec.count();
        while (shape.prec.count() <= edgeLimit) {
            if (shape.extractConvexPiece(piece, kMaxPiece) < 1 && shape.extractNextChain(piece, kMaxPiece) < 1) break;
            const std::vector<int> cleaned = cleanPiece(piece, flat);
            if (cleaned.size() >= 3) addConvex(target, source, p, cleaned, fanned);
        }
    }
    return 0;
}

} // namespace

int triangulateConcave(GeometryInterface& source, GeometryInterface& target) {
    return cutFaces(source, target, false);
}

int triangulateGeometry(GeometryInterface& source, GeometryInterface& target) {
    return cutFaces(source, target, true);
}
