// The flat front and back caps of an extruded object, cut from its face into convex polygons.
#include "extrude/CapFans.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "foundation/Matrix4.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/CurvePoint.h"
#include "geometry/InputProfile2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The largest piece the decomposition hands out at once.
constexpr int32_t kMaxPieceCorners = 4096;

struct CapBox {
    double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;

    explicit CapBox(const PolyShape2& shape) {
        for (int i = 0; i < shape.points.count(); ++i) {
            const Point2D& p = shape.points[i];
            if (p.x < xmin) xmin = p.x;
            if (p.x > xmax) xmax = p.x;
            if (p.y < ymin) ymin = p.y;
            if (p.y > ymax) ymax = p.y;
        }
    }
    double u(double x) const { return xmax == xmin ? 0.0 : (x - xmin) / (xmax - xmin); }
    double v(double y) const { return ymax == ymin ? 0.0 : (y - ymin) / (ymax - ymin); }
};

// A tile coordinate as a whole number; an empty box (a glyph without outline) or tiles far finer than the box keep
// the grid's arithmetic within int.
int tileCoordinate(double value) {
    constexpr double kLimit = 5e8;
    return static_cast<int>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
}

// A tile number kept within int: a grid of tiles far finer than its box saturates instead of overflowing.
int saturatedTile(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The tile grid over a cap's box: tiles are numbered from 1 row by row.
struct TileGrid {
    double tw, th;
    int x0, y0, columns, rows;

    TileGrid(const CapBox& box, const double (&tile)[2]) : tw(tile[0]), th(tile[1]) {
        const bool empty = box.xmin > box.xmax || box.ymin > box.ymax;
        x0 = empty ? 0 : tileCoordinate(box.xmin / tw - 0.5);
        y0 = empty ? 0 : tileCoordinate(box.ymin / th - 0.5);
        columns = (empty ? 0 : tileCoordinate(box.xmax / tw + 0.5)) - x0 + 1;
        rows = (empty ? 0 : tileCoordinate(box.ymax / th + 0.5)) - y0 + 1;
    }
    int tileAt(double cx, double cy) const {
        return saturatedTile(static_cast<int64_t>(tileCoordinate((cy - y0 * th) / th)) * columns +
                             tileCoordinate((cx - x0 * tw) / tw) + 1);
    }
    int tileCount() const { return saturatedTile(static_cast<int64_t>(rows) * columns); }
};

// A decomposition piece made fit for a polygon: a back-and-forth A B A becomes A A A, and repeated points go.
void cleanPiece(const PolyShape2& shape, DynArray<int32_t>& piece) {
    const int n = piece.count();
    for (int j = 0; j < n && n >= 3; ++j) {
        if (piece[j] == piece[(j + 2) % n]) piece[(j + 1) % n] = piece[j];
    }
    DynArray<int32_t> kept;
    for (int j = 0; j < n; ++j) {
        if (kept.count() > 0) {
            const Point2D& last = shape.points[kept[kept.count() - 1]];
            const Point2D& p = shape.points[piece[j]];
            if (p.x == last.x && p.y == last.y) continue;
        }
        kept.append(piece[j]);
    }
    if (kept.count() > 1) {
        const Point2D& first = shape.points[kept[0]];
        const Point2D& last = shape.points[kept[kept.count() - 1]];
        if (first.x == last.x && first.y == last.y) kept.setCount(kept.count() - 1);
    }
    piece = kept;
}

// The polygons a cap's shape comes apart into: per piece its corner count, its tile number and its corners
// (indices of the shape's points), as the decomposition hands them out.
using CapPieces = DynArray<int32_t>;

// Takes the shape apart into pieces. The decomposition stops when the shape has grown to more than three times the
// given link count (diagonals add links).
void decompose(PolyShape2& shape, int32_t linkLimit, bool meshing, const TileGrid& grid, CapPieces& pieces) {
    shape.buildVertexGrid();
    DynArray<int32_t> piece;
    bool convexDone = false;
    while (shape.prec.count() <= linkLimit) {
        int status = 0;
        if (!convexDone) {
            status = shape.extractConvexPiece(piece, kMaxPieceCorners);
            if (status != 1) convexDone = true;
        }
        if (status != 1 && shape.extractNextChain(piece, kMaxPieceCorners) != 1) break;
        cleanPiece(shape, piece);
        if (piece.count() <= 2) continue;
        int tile = 1;
        if (meshing) {
            double cx = 0, cy = 0;
            for (int j = 0; j < piece.count(); ++j) cx += shape.points[piece[j]].x, cy += shape.points[piece[j]].y;
            tile = grid.tileAt(cx / piece.count(), cy / piece.count());
        }
        pieces.append(piece.count());
        pieces.append(tile);
        for (int32_t corner : piece) pieces.append(corner);
    }
}

// The pieces as polygons of the mesh over the vertices from base on, each started where its fan has no flat
// triangle (or cut into triangles).
void addPolygons(const CapPieces& pieces, const DynArray<Point2D>& points, int base, bool reverse, int material,
                 int tileOffset, PackedObjDB& mesh) {
    DynArray<int32_t> ordered, polygons;
    DynArray<int> corners;
    for (int at = 0; at < pieces.count(); at += pieces[at] + 2) {
        const int n = pieces[at], tile = pieces[at + 1];
        const int32_t* piece = &pieces[at + 2];
        ordered.setCount(0);
        for (int j = 0; j < n; ++j) ordered.append(piece[reverse ? n - 1 - j : j]);
        polygons.setCount(0);
        capfans::fanSafePolygons(points, ordered, polygons);
        for (int k = 0; k < polygons.count(); k += polygons[k] + 1) {
            corners.setCount(0);
            for (int j = 1; j <= polygons[k]; ++j) corners.append(base + polygons[k + j]);
            mesh.addFaceOfVertices(corners.count(), &corners[0], material, material,
                                   saturatedTile(static_cast<int64_t>(tile) + tileOffset));
        }
    }
}

// Whether two shapes hold the same points and links, so that they come apart the same way.
bool sameShape(const PolyShape2& a, const PolyShape2& b) {
    if (a.points.count() != b.points.count() || a.prec.count() != b.prec.count()) return false;
    for (int i = 0; i < a.points.count(); ++i)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
    for (int i = 0; i < a.prec.count(); ++i)
        if (a.prec[i].vertexID != b.prec[i].vertexID || a.prec[i].next != b.prec[i].next) return false;
    return true;
}

// Scaled about the centre of its box so that its larger side becomes the size.
void fitToSize(PolyShape2& shape, double size) {
    const CapBox box(shape);
    const double larger = std::fmax(box.xmax - box.xmin, box.ymax - box.ymin);
    if (!(larger > 0)) return;
    const double f = size / larger, cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2;
    for (Point2D& p : shape.points) p = Point2D(cx + (p.x - cx) * f, cy + (p.y - cy) * f);
}

// The lower and upper end anchors of every open shape of a lathe's section.
void collectOpenEnds(Profile* section, ObjectX::FrontBackGeometryPort::OpenEnds& ends) {
    InputProfile2* outline = section ? section->inputProfile() : nullptr;
    if (!outline) return;
    for (CompositeCurve2& shape : outline->shapes) {
        if (shape.isClosed()) continue;
        const CurvePoint* a = shape.firstAnchor();
        const CurvePoint* b = shape.lastAnchor();
        if (!a || !b) continue;
        if (b->y < a->y) std::swap(a, b);
        ends.lower.append(Point2D(a->x, a->y));
        ends.upper.append(Point2D(b->x, b->y));
    }
}

// One cap's vertices: the shape's points at the height z facing along nz, u mirrored when asked, turned to the
// lathe's axis when a turn is given.
void appendCapVertices(const PolyShape2& shape, float z, float nz, bool mirrorU, const Matrix4* turn,
                       PackedObjDB& mesh) {
    const CapBox box(shape);
    for (int i = 0; i < shape.points.count(); ++i) {
        const Point2D& p = shape.points[i];
        const double u = mirrorU ? 1.0 - box.u(p.x) : box.u(p.x);
        Vector3 position(p.x, p.y, z), normal(0, 0, nz);
        if (turn) position = turn->transformPoint(position), normal = turn->transformPoint(normal);
        mesh.appendVertex(static_cast<float>(position.x), static_cast<float>(position.y),
                          static_cast<float>(position.z), static_cast<float>(u), static_cast<float>(box.v(p.y)),
                          static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z));
    }
}

} // namespace

bool ObjectX::FrontBackGeometryPort::compute(Settings* settings) {
    mesh_->clear();
    auto* caps = static_cast<FrontBackGeometrySettings*>(settings);
    FrontBackGeometrySettings defaults;
    const FrontBackGeometrySettings& s = caps ? *caps : defaults;
    if (s.parts & 3) {
        auto* faces = static_cast<DynArray<PolyShape2>*>(face_.evaluateUpstream());
        if (!faces) return false;
        PolyShape2 front, back;
        if (faces->count() > 0) {
            front = (*faces)[0];
            back = (*faces)[faces->count() - 1];
        }
        for (PolyShape2* shape : {&front, &back}) {
            shape->weldVertices(0.001, 0);
            if (s.meshingOn) shape->sliceByGrid(s.tileResolution[0], s.tileResolution[1], 0.0, 0.0, false);
        }
        ObjectXStyle* style = static_cast<ObjectX*>(owner())->style();
        const int kind = style ? style->kind() : ObjectXStyle::kBevelled;
        OpenEnds ends;
        if (kind == ObjectXStyle::kLong) collectOpenEnds(style->perimProfile(), ends);
        buildCaps(s, kind, front, back, *mesh_, &ends);
    }
    return true;
}

int ObjectX::FrontBackGeometryPort::buildCaps(const FrontBackGeometrySettings& s, int kind, PolyShape2& front,
                                              PolyShape2& back, PackedObjDB& mesh, const OpenEnds* ends) {
    if (s.buildAngleStart == s.buildAngleEnd) return 0;
    if (!(s.parts & 3) || kind == ObjectXStyle::kNoodle) return 0;
    const bool lathe = kind == ObjectXStyle::kLong;
    const bool latheEnds = lathe && s.buildEndCaps;
    // The pairs of caps: one per open end of a lathe's section (none without a section), else the face's two.
    DynArray<PolyShape2> fitted;
    std::vector<PolyShape2*> fronts, backs;
    Matrix4 turn;
    const Matrix4* turnBy = nullptr;
    if (latheEnds) {
        const int pairs = ends ? ends->lower.count() : 0;
        for (int p = 0; p < pairs; ++p) {
            fitToSize(fitted[fitted.append(front)], 2 * ends->lower[p].x);
            fitToSize(fitted[fitted.append(back)], 2 * ends->upper[p].x);
        }
        for (int p = 0; p < pairs; ++p) fronts.push_back(&fitted[2 * p]), backs.push_back(&fitted[2 * p + 1]);
        if (s.buildAxis == 1) turn.makeEulerRotation(0, 90, 0), turnBy = &turn;
        if (s.buildAxis == 2) turn.makeEulerRotation(-90, 0, 0), turnBy = &turn;
    } else {
        fronts.push_back(&front);
        backs.push_back(&back);
    }
    const float halfDepth = static_cast<float>(s.depth / 2);
    for (int p = 0; p < static_cast<int>(fronts.size()); ++p) {
        PolyShape2& o = *fronts[p];
        PolyShape2& t = *backs[p];
        for (PolyShape2* shape : {&o, &t}) {
            shape->removeCollinear(0.001);
            if (std::fabs(s.buildAngleEnd - s.buildAngleStart) < 360.0)
                shape->cutSector(s.buildAngleStart, s.buildAngleEnd);
        }
        const int base0 = mesh.vertexCount();
        const float frontZ = latheEnds ? static_cast<float>(ends->lower[p].y) : halfDepth;
        // A lathe's walls face out of the solid they turn, so its caps do too: down at the lower end, up at the
        // upper one.
        const float frontFacing = latheEnds ? -1.0f : 1.0f;
        appendCapVertices(o, frontZ, frontFacing, lathe, turnBy, mesh);
        const int base1 = mesh.vertexCount();
        // A lathe's back cap mirrors u twice: back to the plain value.
        const float backZ =
            lathe && s.depth > 0 && ends && p < ends->upper.count() ? static_cast<float>(ends->upper[p].y) : -halfDepth;
        if (s.buildEndCaps) appendCapVertices(t, backZ, -frontFacing, !lathe, turnBy, mesh);
        // A lathe's lower end is its back as seen along the axis: the part bits swap.
        const int frontBit = latheEnds ? 2 : 1, backBit = latheEnds ? 1 : 2;
        const int32_t linkLimit = 3 * o.prec.count();
        const TileGrid frontGrid(CapBox(o), s.tileResolution);
        const TileGrid backGrid(CapBox(t), s.tileResolution);
        const bool wantFront = (s.parts & frontBit) != 0, wantBack = s.buildEndCaps && (s.parts & backBit);
        // A face capped at both ends comes apart once: the back takes the front's pieces, reversed.
        const bool shared = wantFront && wantBack && sameShape(o, t);
        CapPieces frontPieces, backPieces;
        if (wantFront) {
            decompose(o, linkLimit, s.meshingOn, frontGrid, frontPieces);
            addPolygons(frontPieces, o.points, base0, latheEnds, s.frontMtlidx, 0, mesh);
        }
        if (wantBack) {
            if (!shared) decompose(t, linkLimit, s.meshingOn, backGrid, backPieces);
            addPolygons(shared ? frontPieces : backPieces, t.points, base1, !latheEnds, s.backMtlidx,
                        backGrid.tileCount(), mesh);
        }
    }
    return 0;
}

void ObjectX::FrontBackGeometryPort::appendFlatCap(PolyShape2& shape, double z, bool back, int material, bool meshing,
                                                   const double (&tileResolution)[2], PackedObjDB& mesh) {
    if (meshing) shape.sliceByGrid(tileResolution[0], tileResolution[1], 0.0, 0.0, false);
    const int base = mesh.vertexCount();
    appendCapVertices(shape, static_cast<float>(z), back ? -1.0f : 1.0f, back, nullptr, mesh);
    const TileGrid grid(CapBox(shape), tileResolution);
    CapPieces pieces;
    decompose(shape, 3 * shape.prec.count(), meshing, grid, pieces);
    addPolygons(pieces, shape.points, base, back, material, back ? grid.tileCount() : 0, mesh);
}
