// PrimitiveMeshGenerator: builds the mesh of a primitive from its settings.
#include "scene/PrimitiveMeshGenerator.h"

#include "foundation/Angles.h"
#include "geometry/PackedObjDB.h"

#include <cmath>

namespace {

Vector3 unit(const Vector3& v) {
    return Vector3::normalized(v);
}

} // namespace

// A segment count below one becomes 1, so the grids that divide by m_ never divide by zero. Both
// references are only borrowed, so the settings and the mesh must outlive the generator.
PrimitiveMeshGenerator::PrimitiveMeshGenerator(const ObjectP::PrimitiveSettings& settings, PackedObjDB& mesh)
    : s_(settings), mesh_(mesh), m_(settings.segments < 1 ? 1 : settings.segments) {
    hw_ = s_.primVal1 / 2, hh_ = s_.primVal2 / 2, hd_ = s_.primVal3 / 2;
}

// Runs one generator, living for this call only, on the mesh. Disk, null and group null append
// nothing, while a type the switch doesn't list becomes a sphere.
void PrimitiveMeshGenerator::build(const ObjectP::PrimitiveSettings& settings, PackedObjDB& mesh) {
    PrimitiveMeshGenerator generator(settings, mesh);
    switch (settings.primitiveType) {
    case kPrimitivePlane: generator.plane(); break;
    case kPrimitiveCube:
    case kPrimitiveSlab: generator.cube(); break;
    case kPrimitiveCylinder: generator.cylinder(); break;
    case kPrimitiveCone: generator.cone(); break;
    case kPrimitiveTorus: generator.torus(); break;
    case kPrimitivePyramid3: generator.pyramid3(); break;
    case kPrimitivePyramid4: generator.pyramid4(); break;
    case kPrimitiveDisk:
    case kPrimitiveNull:
    case kPrimitiveGroupNull: break;
    default: generator.sphere(); break;
    }
}

// Answers the new vertex's index, which cap() uses to address its fan. The v given here is stored
// as it is, so callers apply flip() first.
int PrimitiveMeshGenerator::vertex(const Vector3& p, double u, double v, const Vector3& n) {
    return mesh_.appendVertex(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                              static_cast<float>(u), static_cast<float>(v), static_cast<float>(n.x),
                              static_cast<float>(n.y), static_cast<float>(n.z));
}

// With positive sizes, callers list corners counter-clockwise as seen from the side the normal
// points to. Reversing a list turns the polygon round without changing its normals.
void PrimitiveMeshGenerator::polygon(int part, std::initializer_list<int> corners) {
    mesh_.addFaceOfVertices(static_cast<int>(corners.size()), corners.begin(), part, part, -1);
}

// The normal is one for the whole face, and position and texCoord get t along the rows and w along
// the columns, both from 0 to 1. texCoord must leave v unflipped, because flip() is applied here.
// Forward order faces the direction w cross t; Mirrored is for a face whose w runs the other way.
template <typename Position, typename TexCoord>
void PrimitiveMeshGenerator::gridFace(int part, int rows, int columns, CornerOrder order, const Vector3& normal,
                                      Position position, TexCoord texCoord) {
    // Taken before anything is appended, so corner indices stay right when earlier faces are
    // already in the mesh.
    const int first = mesh_.vertexCount();
    auto at = [&](int r, int c) { return first + r * (columns + 1) + c; };
    for (int r = 0; r <= rows; ++r) {
        double t = static_cast<double>(r) / rows;
        for (int c = 0; c <= columns; ++c) {
            double w = static_cast<double>(c) / columns;
            double u, v;
            texCoord(t, w, u, v);
            vertex(position(t, w), u, flip(v), normal);
            // A cell is emitted once its last corner, the vertex just appended, exists; the first
            // row and column only supply corners. With 2 rows and 3 columns that makes 12 vertices
            // and 6 polygons.
            if (r < 1 || c < 1) continue;
            switch (order) {
            case CornerOrder::Forward: polygon(part, {at(r, c), at(r, c - 1), at(r - 1, c - 1), at(r - 1, c)}); break;
            case CornerOrder::Mirrored: polygon(part, {at(r - 1, c), at(r - 1, c - 1), at(r, c - 1), at(r, c)}); break;
            }
        }
    }
}

// The three points are the start corner, the end of the first row and the end of the first column;
// the fourth follows as p0m + pm0 - p00. The edges must be chosen so that (p0m - p00) cross (pm0 -
// p00) points along the normal.
void PrimitiveMeshGenerator::rectangleFace(int part, const Vector3& p00, const Vector3& p0m, const Vector3& pm0,
                                           const Vector3& normal) {
    gridFace(
        part, m_, m_, CornerOrder::Forward, normal,
        [&](double t, double w) { return p00 + (p0m - p00) * w + (pm0 - p00) * t; },
        [](double t, double w, double& u, double& v) { u = w, v = t; });
}

void PrimitiveMeshGenerator::plane() {
    // An override counts only when positive; zero or less falls back to the segment count, which
    // also keeps the divisions below valid.
    const int columns = s_.columnsOverride > 0 ? s_.columnsOverride : m_;
    const int rows = s_.rowsOverride > 0 ? s_.rowsOverride : m_;
    const Vector3 normal(0, 0, 1);
    // Indices start at zero here, without the offset the other shapes add, so the plane has to be
    // the first thing in the mesh.
    auto at = [&](int r, int c) { return r * (columns + 1) + c; };
    for (int r = 0; r <= rows; ++r) {
        double t = static_cast<double>(r) / rows;
        for (int c = 0; c <= columns; ++c) {
            double w = static_cast<double>(c) / columns;
            vertex(Vector3(w * s_.primVal1 - hw_, t * s_.primVal2 - hh_, 0), w, flip(t), normal);
            if (r < 1 || c < 1) continue;
            int ur = at(r, c), ul = at(r, c - 1), ll = at(r - 1, c - 1), lr = at(r - 1, c);
            int type = s_.meshType;
            // Type 5 alternates the two diagonals like a chessboard: cell (1,1) has an even sum
            // and is split as type 1, from upper right to lower left, while its neighbour (1,2) is
            // split as type 2.
            if (type == 5) type = (r + c) % 2 == 0 ? 1 : 2;
            switch (type) {
            case 0:
            case 6: polygon(0, {ur, ul, ll, lr}); break;
            case 1:
                polygon(0, {ur, ul, ll});
                polygon(0, {ur, ll, lr});
                break;
            case 2:
                polygon(0, {ur, ul, lr});
                polygon(0, {ul, ll, lr});
                break;
            // Only the upper right triangle of each cell is made, leaving the other half open.
            // Types without a case get vertices but no polygons.
            case 4: polygon(0, {ur, ul, lr}); break;
            default: break;
            }
        }
    }
}

void PrimitiveMeshGenerator::cube() {
    const double w = hw_, h = hh_, d = hd_;
    const auto& on = s_.faceOn;
    // The index into faceOn and the part number are different numberings: switch 3 controls part
    // 1, and switch 2 controls part 4. Changing a part number changes the material its polygons
    // carry.
    if (on[0]) rectangleFace(0, {-w, -h, d}, {w, -h, d}, {-w, h, d}, {0, 0, 1});
    if (on[3]) rectangleFace(1, {w, -h, -d}, {-w, -h, -d}, {w, h, -d}, {0, 0, -1});
    if (on[1]) rectangleFace(2, {-w, h, d}, {w, h, d}, {-w, h, -d}, {0, 1, 0});
    if (on[4]) rectangleFace(3, {-w, -h, -d}, {w, -h, -d}, {-w, -h, d}, {0, -1, 0});
    if (on[5]) rectangleFace(5, {w, -h, d}, {w, -h, -d}, {w, h, d}, {1, 0, 0});
    if (on[2]) rectangleFace(4, {-w, -h, -d}, {-w, -h, d}, {-w, h, -d}, {-1, 0, 0});
}

void PrimitiveMeshGenerator::sphere() {
    const int half = m_ / 2;
    // Columns are a multiple of four, so vertices fall on both horizontal axes. A segment count of
    // 8 gives 20 columns and 10 rings; 1 gives 4 and 2.
    const int columns = 4 * half + 4, rings = 2 * half + 2;
    const int first = mesh_.vertexCount();
    auto at = [&](int j, int i) { return first + j * (columns + 1) + i; };
    // Rings climb from the bottom pole to the top one. Each pole is a full row of coincident
    // vertices with their own u, so the quads touching it collapse to triangles in shape but keep
    // four corners.
    for (int j = 0; j <= rings; ++j) {
        double phi = static_cast<double>(j) / rings * kPi;
        double v = static_cast<double>(j) / rings;
        for (int i = 0; i <= columns; ++i) {
            double f = static_cast<double>(i) / columns;
            double u = f, theta = f * kTwoPi;
            if (f > 0.99) u = 1.0, theta = 0.0; // the seam column repeats column 0's position
            Vector3 p(-std::sin(theta) * std::sin(phi) * s_.primVal1, -std::cos(phi) * s_.primVal2,
                      -std::cos(theta) * std::sin(phi) * s_.primVal3);
            vertex(p, u, flip(v), unit(p));
            if (j >= 1 && i >= 1) polygon(0, {at(j - 1, i - 1), at(j - 1, i), at(j, i), at(j, i - 1)});
        }
    }
}

void PrimitiveMeshGenerator::cap(int part, double y, bool top) {
    // Must stay the same formula as in cylinder() and cone(), or the rim would no longer meet the
    // wall's vertices. The rim is still appended anew, since the cap needs its own normal and
    // texture coordinates.
    const int sides = 4 * (m_ / 2) + 4;
    const Vector3 normal(0, top ? 1 : -1, 0);
    const int centre = vertex(Vector3(0, y, 0), 0.5, flip(0.5), normal);
    for (int k = 0; k <= sides; ++k) {
        double theta = static_cast<double>(k) / sides * kTwoPi;
        double x = -std::sin(theta) * s_.primVal1, z = -std::cos(theta) * s_.primVal3;
        // A zero radius would divide by zero: the flat cap then maps to the texture's centre.
        double u = s_.primVal1 == 0.0 ? 0.5 : x / (2 * s_.primVal1) + 0.5;
        double v = s_.primVal3 == 0.0 ? 0.5 : z / (2 * s_.primVal3) + 0.5;
        vertex(Vector3(x, y, z), u, flip(top ? 1 - v : v), normal);
    }
    // Rim vertex k sits at centre + 1 + k, so the first triangle joins the centre with centre + 1
    // and centre + 2. The bottom cap swaps the last two corners to face down.
    for (int k = 1; k <= sides; ++k) {
        int previous = centre + k, current = centre + 1 + k;
        if (top)
            polygon(part, {centre, previous, current});
        else
            polygon(part, {centre, current, previous});
    }
}

void PrimitiveMeshGenerator::cylinder() {
    const int sides = 4 * (m_ / 2) + 4, rows = sides - 3;
    if (s_.faceOn[0]) {
        const int first = mesh_.vertexCount();
        auto at = [&](int r, int i) { return first + r * (sides + 1) + i; };
        for (int r = 0; r <= rows; ++r) {
            double t = static_cast<double>(r) / rows;
            for (int i = 0; i <= sides; ++i) {
                double theta = static_cast<double>(i) / sides * kTwoPi;
                double x = -std::sin(theta) * s_.primVal1, z = -std::cos(theta) * s_.primVal3;
                vertex(Vector3(x, t * s_.primVal2 - hh_, z), static_cast<double>(i) / sides, flip(t),
                       unit(Vector3(x, 0, z)));
                if (r >= 1 && i >= 1) polygon(0, {at(r - 1, i - 1), at(r - 1, i), at(r, i), at(r, i - 1)});
            }
        }
    }
    if (s_.faceOn[1]) cap(1, hh_, true);
    if (s_.faceOn[2]) cap(2, -hh_, false);
}

void PrimitiveMeshGenerator::cone() {
    const int sides = 4 * (m_ / 2) + 4, rows = sides - 3;
    // Height over radius tilts the normals. With radius 2 and height 4, k is 2 and the normal at a
    // quarter turn is along (-4, 2, 0), at right angles to the slope (2, 4, 0). A zero radius
    // takes 1 to avoid the division.
    const double k = s_.primVal1 == 0.0 ? 1.0 : s_.primVal2 / s_.primVal1;
    if (s_.faceOn[0]) {
        const int first = mesh_.vertexCount();
        auto at = [&](int r, int i) { return first + r * (sides + 1) + i; };
        for (int r = 0; r <= rows; ++r) {
            double t = static_cast<double>(r) / rows;
            double rx = s_.primVal1 - t * s_.primVal1, rz = s_.primVal3 - t * s_.primVal3;
            for (int i = 0; i <= sides; ++i) {
                double theta = static_cast<double>(i) / sides * kTwoPi;
                double sn = std::sin(theta), cs = std::cos(theta);
                // At the apex rx is zero and the first formula would give a zero vector, so a
                // small fixed radius of 0.01 keeps a direction for each column.
                Vector3 normal = rx > 0 ? unit(Vector3(-sn * rx * k, rx, -cs * rz * k))
                                        : Vector3(-0.01 * k * sn, 0.01, -0.01 * k * cs);
                vertex(Vector3(-sn * rx, t * s_.primVal2 - hh_, -cs * rz), static_cast<double>(i) / sides, flip(t),
                       normal);
                if (r >= 1 && i >= 1) polygon(0, {at(r - 1, i - 1), at(r - 1, i), at(r, i), at(r, i - 1)});
            }
        }
    }
    // The base is the cone's second switch but carries part 2, as the cylinder's lower cap does.
    if (s_.faceOn[1]) cap(2, -hh_, false);
}

void PrimitiveMeshGenerator::torus() {
    // Integer division comes first: 8 segments give 52 steps around and 20 along the tube, 1
    // segment gives 8 and 4.
    const int around = 4 * ((3 * m_) / 2) + 4, tube = 4 * (m_ / 2) + 4;
    const int first = mesh_.vertexCount();
    auto at = [&](int i, int j) { return first + i * (tube + 1) + j; };
    for (int i = 0; i <= around; ++i) {
        double a = static_cast<double>(i) / around, theta = a * kTwoPi;
        Vector3 centre(-std::sin(theta) * s_.primVal1, 0, -std::cos(theta) * s_.primVal2);
        Matrix4 rotation, move, placement;
        rotation.makeEulerRotation(0, a * 360.0, 0, nullptr);
        move.makeTranslation(centre);
        Matrix4::multiply(placement, rotation, move);
        for (int j = 0; j <= tube; ++j) {
            double b = static_cast<double>(j) / tube, phi = b * kTwoPi;
            Vector3 section(0, -std::cos(phi) * s_.primVal3, -std::sin(phi) * s_.primVal3);
            Vector3 position, turned;
            Matrix4::transformPoint(position, placement, section);
            // The normal uses the rotation alone, because the translation to the tube's centre
            // would spoil a direction.
            Matrix4::transformPoint(turned, rotation, section);
            vertex(position, a, flip(b), unit(turned));
            if (i >= 1 && j >= 1) polygon(0, {at(i, j - 1), at(i, j), at(i - 1, j), at(i - 1, j - 1)});
        }
    }
}

namespace {

// A side normal of the pyramids divides by the height; a flat pyramid's sides face straight up.
Vector3 sideNormal(double height, const Vector3& normal) {
    return height == 0.0 ? Vector3(0, 1, 0) : normal;
}

} // namespace

void PrimitiveMeshGenerator::pyramidSide(int part, const Vector3& e0, const Vector3& e1, bool mirrored,
                                         const Vector3& normal) {
    const double h = s_.primVal2;
    gridFace(
        part, m_, m_, mirrored ? CornerOrder::Mirrored : CornerOrder::Forward, unit(sideNormal(h, normal)),
        [&](double t, double w) {
            // Only x and z of the edge points count; the height comes from t. Both shrink to zero
            // at t = 1, so the whole last row lies on the apex.
            Vector3 base = e0 + (e1 - e0) * w;
            return Vector3((1 - t) * base.x, t * h - hh_, (1 - t) * base.z);
        },
        [mirrored](double t, double w, double& u, double& v) { u = mirrored ? 1 - w : w, v = t; });
}

void PrimitiveMeshGenerator::pyramid3() {
    // The base corners lie at 0.866 of the half width. With hw_ and hd_ both 2 they are (0, 2),
    // (1.73, -1) and (-1.73, -1) in x and z, an equilateral triangle.
    const double q = std::sqrt(0.75 * hw_ * hw_);
    const Vector3 a(0, -hh_, hd_), b(q, -hh_, -hd_ / 2), c(-q, -hh_, -hd_ / 2);
    const double h = s_.primVal2;
    auto side = [&](int part, const Vector3& e0, const Vector3& e1, bool mirrored, const Vector3& normal) {
        pyramidSide(part, e0, e1, mirrored, normal);
    };
    if (s_.faceOn[0]) side(0, a, b, false, Vector3(hw_, h, hd_));
    if (s_.faceOn[1]) side(1, a, c, true, Vector3(-hw_, h, hd_));
    // A zero height makes this quotient infinite or not a number, but sideNormal() replaces the
    // vector before it is normalized.
    if (s_.faceOn[2]) side(2, b, c, false, Vector3(0, hd_ * hd_ / h, -s_.primVal3));
    if (s_.faceOn[3]) {
        gridFace(
            3, m_, m_, CornerOrder::Forward, Vector3(0, -1, 0),
            [&](double t, double w) { return (c + (b - c) * w) * (1 - t) + a * t; },
            [](double t, double w, double& u, double& v) { u = w, v = t; });
    }
}

void PrimitiveMeshGenerator::pyramid4() {
    const Vector3 fl(-hw_, -hh_, hd_), fr(hw_, -hh_, hd_), br(hw_, -hh_, -hd_), bl(-hw_, -hh_, -hd_);
    const double h = s_.primVal2;
    auto side = [&](int part, const Vector3& e0, const Vector3& e1, bool mirrored, const Vector3& normal) {
        pyramidSide(part, e0, e1, mirrored, normal);
    };
    if (s_.faceOn[0]) side(0, fl, fr, false, Vector3(0, hd_ * hd_ / h, s_.primVal3));
    if (s_.faceOn[1]) side(1, br, bl, false, Vector3(0, hd_ * hd_ / h, -s_.primVal3));
    // This edge runs from back to front, against the outward winding, so it is mirrored; that
    // reverses the corners and u together.
    if (s_.faceOn[2]) side(2, br, fr, true, Vector3(s_.primVal1, hw_ * hw_ / h, 0));
    if (s_.faceOn[3]) side(3, bl, fl, false, Vector3(-s_.primVal1, hw_ * hw_ / h, 0));
    if (s_.faceOn[4]) rectangleFace(4, bl, br, fl, Vector3(0, -1, 0));
}
