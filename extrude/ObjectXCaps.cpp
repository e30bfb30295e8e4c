// The flat front and back caps of an extruded object, cut from its face into convex polygons.
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"

#include <cmath>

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

// The tile grid over a cap's box: tiles are numbered from 1 row by row.
struct TileGrid {
    double tw, th;
    int x0, y0, columns, rows;

    TileGrid(const CapBox& box, const double (&tile)[2]) : tw(tile[0]), th(tile[1]) {
        x0 = static_cast<int>(box.xmin / tw - 0.5);
        y0 = static_cast<int>(box.ymin / th - 0.5);
        columns = static_cast<int>(box.xmax / tw + 0.5) - x0 + 1;
        rows = static_cast<int>(box.ymax / th + 0.5) - y0 + 1;
    }
    int tileAt(double cx, double cy) const {
        return static_cast<int>((cy - y0 * th) / th) * columns + static_cast<int>((cx - x0 * tw) / tw) + 1;
    }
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

// Takes the shape apart into polygons of the mesh over the vertices from base on. The decomposition stops when
// the shape has grown to more than three times the given link count (diagonals add links).
void addPolygons(PolyShape2& shape, int32_t linkLimit, int base, bool reverse, int material, bool meshing,
                 const TileGrid& grid, int tileOffset, PackedObjDB& mesh) {
    shape.buildVertexGrid();
    DynArray<int32_t> piece;
    DynArray<int> corners;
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
        corners.setCount(0);
        for (int j = 0; j < piece.count(); ++j) corners.append(base + piece[reverse ? piece.count() - 1 - j : j]);
        mesh.addFaceOfVertices(corners.count(), &corners[0], material, material, tile + tileOffset);
    }
}

} // namespace

bool ObjectX::FrontBackGeometryPort::compute(Settings* settings) {
    mesh_.clear();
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
        buildCaps(s, style ? style->kind() : ObjectXStyle::kBevelled, front, back, mesh_);
    }
    return true;
}

int ObjectX::FrontBackGeometryPort::buildCaps(const FrontBackGeometrySettings& s, int kind, PolyShape2& front,
                                              PolyShape2& back, PackedObjDB& mesh) {
    if (s.buildAngleStart == s.buildAngleEnd) return 0;
    if (!(s.parts & 3) || kind == ObjectXStyle::kNoodle) return 0;
    // Lathe ends are fitted to the open ends of the revolved section, which the side builder reports.
    if (kind == ObjectXStyle::kLong) return 0;
    for (PolyShape2* shape : {&front, &back}) {
        shape->removeCollinear(0.001);
        if (std::fabs(s.buildAngleEnd - s.buildAngleStart) < 360.0)
            shape->cutSector(s.buildAngleStart, s.buildAngleEnd);
    }
    const CapBox frontBox(front), backBox(back);
    const float halfDepth = static_cast<float>(s.depth / 2);
    const int base0 = mesh.vertexCount();
    for (int i = 0; i < front.points.count(); ++i) {
        const Point2D& p = front.points[i];
        mesh.appendVertex(static_cast<float>(p.x), static_cast<float>(p.y), halfDepth,
                          static_cast<float>(frontBox.u(p.x)), static_cast<float>(frontBox.v(p.y)), 0, 0, 1);
    }
    const int base1 = mesh.vertexCount();
    if (s.buildEndCaps) {
        for (int i = 0; i < back.points.count(); ++i) {
            const Point2D& p = back.points[i];
            mesh.appendVertex(static_cast<float>(p.x), static_cast<float>(p.y), -halfDepth,
                              static_cast<float>(1.0 - backBox.u(p.x)), static_cast<float>(backBox.v(p.y)), 0, 0, -1);
        }
    }
    const int32_t linkLimit = 3 * front.prec.count();
    const TileGrid frontGrid(frontBox, s.tileResolution);
    if (s.parts & 1) addPolygons(front, linkLimit, base0, false, s.frontMtlidx, s.meshingOn, frontGrid, 0, mesh);
    if (s.buildEndCaps && (s.parts & 2)) {
        const TileGrid backGrid(backBox, s.tileResolution);
        addPolygons(back, linkLimit, base1, true, s.backMtlidx, s.meshingOn, backGrid, backGrid.rows * backGrid.columns,
                    mesh);
    }
    return 0;
}
