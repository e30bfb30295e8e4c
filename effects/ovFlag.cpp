// Building the flag cloth: particles, springs in the solver's order, collision triangles, normals and pins.
#include "effects/ovFlag.h"

#include <initializer_list>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "effects/FlagUnit.h"
#include "foundation/NameTable.h"

namespace {

// Particles less than this many grid steps apart in both directions never collide in "Fast" mode.
constexpr int32_t kCollisionNeighbourhood = 4;

void fillFlagKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

Vector3 unitCross(const Vector3& a, const Vector3& b) {
    // Swapping the operands flips the result, so the operand order at each call decides which side
    // of the cloth the normal faces.
    return Vector3::normalized(a.cross(b));
}

} // namespace

ovFlag::ovFlag(FlagUnit& unit) : settings(&unit) {
    // Inside the constructor this virtual call resolves to this class's own version, so the
    // keyword table exists before the cloth is built.
    keywordTable();
    build();
}

NameTable* ovFlag::keywordTable() {
    // The function-local static is constructed on the first call and then shared by every flag.
    static KeywordTable keywords(fillFlagKeywords);
    return keywords.table();
}

// Copies the settings into solver state, then builds in dependency order: springs and triangles
// index the particles, and the fold test and normals read their positions. The grid needs at least
// two columns and two rows, because the spacing divides by columns - 1 and rows - 1. Wind and
// gravity start at the defaults until applyFrame() replaces them.
void ovFlag::build() {
    const FlagUnit& s = *settings;
    timeStep = s.timeStep;
    iterations = s.simulatedAccuracySteps();
    meshType = s.MeshType;
    columns = s.simulatedColumns();
    rows = s.simulatedRows();
    const double width = s.clothWidth();
    const double height = s.clothHeight();
    // The casts drop the fraction, so a width of 7.9 is kept as 7.
    widthWhole = int32_t(width);
    heightWhole = int32_t(height);
    gravity = s.defaultGravity;
    windDirection = Vector3::normalized(s.defaultWindDirection);
    windSpeed = s.defaultWindSpeed;
    const double dx = width / (columns - 1), dy = height / (rows - 1);
    damping = s.AirFriction * 0.01;
    selfCollisionMode = s.SelfCollision;
    // The larger of the two grid spacings is used.
    setCollisionRadius(dx > dy ? dx : dy);
    buildParticles(width, height);
    buildSprings(dx, dy);
    buildCollisionTriangles();
    updateNormals();
}

void ovFlag::buildParticles(double width, double height) {
    const FlagUnit& s = *settings;
    const double dx = width / (columns - 1), dy = height / (rows - 1);
    // EdgeMassPercent is a percentage of Mass: with Mass 2 and 50 percent, border particles get 1.
    // At 0 percent they are massless, and computeForces() skips them.
    const double edgeMass = s.Mass * s.EdgeMassPercent * 0.01;
    particles.construct(rows * columns, 10);
    double y = height / 2;
    // Particles are appended row by row from the top left, y falling and x rising. This must match
    // index(), since everything else finds particles by that formula.
    for (int32_t r = 0; r < rows; ++r, y -= dy) {
        double x = -width / 2;
        for (int32_t c = 0; c < columns; ++c, x += dx) {
            const bool edge = r == 0 || r == rows - 1 || c == 0 || c == columns - 1;
            particles.append(ovParticle(Vector3(x, y, 0), edge ? edgeMass : s.Mass));
        }
    }
}

void ovFlag::buildSprings(double dx, double dy) {
    const FlagUnit& s = *settings;
    // Each tolerance is a percentage of the distance its spring spans. Bend springs skip one
    // particle, hence the factor 2: with dx 2 and Bend 10 the tolerance is 0.4, a tenth of the
    // span of 4.
    const double stretchX = dx * s.Stretch * 0.01, bendX = dx * s.Bend * 0.01 * 2;
    const double stretchY = dy * s.Stretch * 0.01, bendY = dy * s.Bend * 0.01 * 2;
    const double shear = std::sqrt(dx * dx + dy * dy) * s.Shear * 0.01;
    // The terms count the vertical and horizontal neighbours, the horizontal and vertical bends,
    // and two shears per cell. A 3 by 3 grid gives 6 + 6 + 3 + 3 + 8 = 26, which is what the loops
    // below append; a new kind of spring needs its own term.
    const int32_t count = columns * (rows - 1) + rows * (columns - 1) + rows * (columns - 2) + columns * (rows - 2) +
                          2 * (columns - 1) * (rows - 1);
    springs.construct(count, 10);
    auto join = [&](int32_t r1, int32_t c1, int32_t r2, int32_t c2, double tolerance) {
        springs.append(ovSpring(particles, index(c1, r1), index(c2, r2), tolerance, 0.0));
    };
    // The solver satisfies springs in array order, so this order is part of the cloth's motion.
    for (int32_t r = rows - 1; r >= 0; --r)
        for (int32_t c = 1; c < columns; ++c) join(r, c - 1, r, c, stretchX);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 2; c < columns; ++c) join(r, c - 2, r, c, bendX);
    for (int32_t r = 1; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) join(r - 1, c, r, c, stretchY);
    for (int32_t r = 2; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) join(r - 2, c, r, c, bendY);
    for (int32_t r = 1; r < rows; ++r)
        for (int32_t c = 1; c < columns; ++c) {
            // Both diagonals are joined in either case; the split only decides which of the two
            // the solver meets first.
            if (cellSplitsMainDiagonal(r - 1, c - 1)) {
                join(r - 1, c - 1, r, c, shear);
                join(r - 1, c, r, c - 1, shear);
            } else {
                join(r - 1, c, r, c - 1, shear);
                join(r - 1, c - 1, r, c, shear);
            }
        }
}

void ovFlag::buildCollisionTriangles() {
    const int32_t cellRows = rows - 1, cellColumns = columns - 1;
    triangles.construct(2 * cellRows * cellColumns, 10);
    // The count is set before the collision mode is checked, so the array has two entries per cell
    // even when collisions are off and no vertex indices are filled in.
    triangles.setCount(2 * cellRows * cellColumns);
    if (settings->SelfCollision == FlagUnit::kCollisionNone) return;
    using T = CollisionTriangle;
    int32_t next = 0;
    for (int32_t j = 0; j < cellRows; ++j)
        for (int32_t k = 0; k < cellColumns; ++k) {
            // In these names the first digit is the row step and the second the column step, so
            // p01 is the top right corner and p10 the bottom left.
            const int32_t p00 = index(k, j), p01 = index(k + 1, j), p10 = index(k, j + 1), p11 = index(k + 1, j + 1);
            const bool top = j == 0, bottom = j == cellRows - 1, left = k == 0, right = k == cellColumns - 1;
            // A triangle's three edge or corner flags, in its own order, as bits 1, 2 and 4.
            auto bits = [](std::array<bool, 3> flags) {
                return (flags[0] ? 1 : 0) | (flags[1] ? 2 : 0) | (flags[2] ? 4 : 0);
            };
            T& first = triangles[next++];
            T& second = triangles[next++];
            // Uses the same test as the shear springs, so both agree on each cell's diagonal. The
            // edge flags follow i0-i1, i1-i2 and i2-i0; the last is the shared diagonal, never a
            // border, so it is false. In a grid of one cell the first triangle gets edge flags 1 +
            // 2 = 3 and corner flags 7.
            if (cellSplitsMainDiagonal(j, k)) {
                first.i0 = p00, first.i1 = p01, first.i2 = p11;
                first.edgeFlags = bits({top, right, false});
                first.cornerFlags = bits({top && left, top && right, bottom && right});
                second.i0 = p11, second.i1 = p10, second.i2 = p00;
                second.edgeFlags = bits({bottom, left, false});
                second.cornerFlags = bits({bottom && right, bottom && left, top && left});
            } else {
                first.i0 = p01, first.i1 = p00, first.i2 = p10;
                first.edgeFlags = bits({top, left, false});
                first.cornerFlags = bits({top && right, top && left, bottom && left});
                second.i0 = p10, second.i1 = p11, second.i2 = p01;
                second.edgeFlags = bits({bottom, right, false});
                second.cornerFlags = bits({bottom && left, bottom && right, top && right});
            }
        }
}

bool ovFlag::splitsAlongMainDiagonal(const Vector3& n1, const Vector3& n2, const Vector3& n3, const Vector3& n4) {
    // For unit normals a smaller dot product means a larger angle: 0.5 against 0.9 is 60 degrees
    // against about 26, so the main diagonal wins.
    return n1.dot(n2) <= n3.dot(n4);
}

bool ovFlag::cellSplitsMainDiagonal(int32_t row, int32_t column) const {
    switch (meshType) {
    case FlagUnit::kMeshMainDiagonal:
    case FlagUnit::kMeshMainDiagonalToo: return true;
    case FlagUnit::kMeshFoldTest: {
        const Vector3& p00 = particles[index(column, row)].position;
        const Vector3& p01 = particles[index(column + 1, row)].position;
        const Vector3& p10 = particles[index(column, row + 1)].position;
        const Vector3& p11 = particles[index(column + 1, row + 1)].position;
        // The first pair are the normals of the two triangles made by the main diagonal, the
        // second pair those made by the other one. While build() runs the cloth is still flat, so
        // the dot products tie and the main diagonal is chosen.
        return splitsAlongMainDiagonal(unitCross(p00 - p01, p11 - p01), unitCross(p11 - p10, p00 - p10),
                                       unitCross(p10 - p00, p01 - p00), unitCross(p01 - p11, p10 - p11));
    }
    case FlagUnit::kMeshCheckerboard: return (row + column) % 2 == 0;
    default: return false;
    }
}

void ovFlag::updateNormals() {
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            // Clamping the neighbours makes border particles use a one-sided difference, from the
            // particle itself to its single neighbour. At rest left - right points along -x and up
            // - down along +y, which gives the normal (0, 0, -1).
            const Vector3& up = particles[index(c, std::max(r - 1, 0))].position;
            const Vector3& down = particles[index(c, std::min(r + 1, rows - 1))].position;
            const Vector3& left = particles[index(std::max(c - 1, 0), r)].position;
            const Vector3& right = particles[index(std::min(c + 1, columns - 1), r)].position;
            particles[index(c, r)].normal = unitCross(left - right, up - down);
        }
}

bool ovFlag::mayCollide(int32_t a, int32_t b) const {
    if (a == b) return false;
    const int32_t m = columns;
    // Division by the column count recovers the row and the remainder the column. With 10 columns,
    // particles 0 and 33 are 3 rows and 3 columns apart and are rejected, while 0 and 40 are 4
    // rows apart and may collide.
    return std::abs(a / m - b / m) >= kCollisionNeighbourhood || std::abs(a % m - b % m) >= kCollisionNeighbourhood;
}

void ovFlag::lockPoint(int32_t column, int32_t row) {
    // Without the column test an index past the right edge would land on the next row's first
    // particle. Callers can therefore pass computed positions unchecked.
    if (column < 0 || row < 0 || column >= columns || row >= rows) return;
    particles[index(column, row)].locked = true;
}

Vector3 ovFlag::interpolatedPosition(int32_t column, int32_t row, double fraction) const {
    const ovParticle& p = particles[index(column, row)];
    // A fraction of 0.25 takes a quarter of the current position and three quarters of the
    // previous one. The column and row are not range-checked here.
    if (fraction < 1.0) return p.position * fraction + p.previousPosition * (1.0 - fraction);
    return p.position;
}

Vector3 ovFlag::directionFromAngles(double angle, double elevation) {
    Matrix4 upward, round;
    upward.makeEulerRotation(elevation, 0, 0);
    round.makeEulerRotation(0, -angle, 0);
    // The tilt comes first, because the turn about the vertical axis then leaves the height
    // unchanged: an elevation of 30 gives a y of 0.5 at any angle.
    return round.transformPoint(upward.transformPoint(Vector3(0, 0, -1)));
}
