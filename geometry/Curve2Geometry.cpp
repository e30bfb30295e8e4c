// Evaluating, measuring, flattening, looking up and splitting one curve.

#include "geometry/Curve2.h"

#include "geometry/CurveMath.h"

#include <algorithm>
#include <cmath>

#include "geometry/CurveMathPacked.h"

using namespace curvemath;

namespace {

// Bounds that keep hostile or careless settings from refining forever or exhausting memory.
constexpr int kMaxArcLengthSamples = 17 + 32 * 31;
constexpr double kMinAdaptiveTolerance = 1e-9;
constexpr int kMaxAdaptivePasses = 30;
// Tested before a pass, not during it. A pass adds at most one sample per gap, so a list of 65535
// samples can still grow to 131069.
constexpr int kMaxAdaptiveSamples = 1 << 16;
constexpr unsigned kMaxUniformSteps = 1u << 16;
constexpr int kMaxSubdivisionPieces = 1 << 16;

// A closed curve whose ends are no farther apart than this gets no closing point, which avoids a
// tiny extra segment.
constexpr double kClosingDistance = 0.01;

// Distance of q from the straight line through a and b.
// Compares the distance of q from the straight line through a and b with a tolerance without taking a root:
// the sign of (distance - tolerance), squared on both sides. A line too short to have a direction is measured
// across x.
inline int compareDistanceFromLine(const Point2D& q, const Point2D& a, const Point2D& b, double tolerance) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double distance2, limit2;
    if (len2 <= 0.00001) {
        const double d = q.x - a.x;
        distance2 = d * d;
        limit2 = tolerance * tolerance;
    } else {
        // The cross product is the distance times the line's length, so the limit is scaled by
        // len2 to match. For a = (0,0), b = (4,0), q = (1,3) and tolerance 2, 144 is compared with
        // 64 and the result is 1.
        const double cross = dx * (q.y - a.y) - dy * (q.x - a.x);
        distance2 = cross * cross;
        // Squaring drops the sign of the tolerance, so it must not be negative; flattenAdaptive
        // raises it to a small positive value first.
        limit2 = tolerance * tolerance * len2;
    }
    return distance2 > limit2 ? 1 : (distance2 < limit2 ? -1 : 0);
}

// Working lists of the adaptive flattening, kept per thread so that flattening a glyph allocates nothing.
struct AdaptiveScratch {
    DynArray<double> params{64, 10};
    DynArray<unsigned char> marks{64, 10};
    PointList2 otherPts{64, 10};
    PointList2 otherNormals{64, 10};
    DynArray<double> otherParams{64, 10};
    DynArray<unsigned char> dirty{64, 10};
    DynArray<unsigned char> otherDirty{64, 10};
};

// Calls on one thread share these lists and find the previous call's contents in them. A user must
// set the counts before reading, and must be finished before another user on the same thread
// starts.
AdaptiveScratch& adaptiveScratch() {
    thread_local AdaptiveScratch scratch;
    return scratch;
}

// The common cubic, with the same arithmetic as the general de Casteljau loop of evaluateBezier; inline, so that
// the flattening keeps its samples in registers.
inline Point2D cubicAt(const CurvePoint* c, double t, Point2D* tangent) {
    const double s = 1 - t;
    const double a0x = s * c[0].x + t * c[1].x, a0y = s * c[0].y + t * c[1].y;
    const double a1x = s * c[1].x + t * c[2].x, a1y = s * c[1].y + t * c[2].y;
    const double a2x = s * c[2].x + t * c[3].x, a2y = s * c[2].y + t * c[3].y;
    // The last two points of the construction are kept apart because their difference gives the
    // tangent. It is a third of the true derivative, which is enough for a direction.
    const double b0x = s * a0x + t * a1x, b0y = s * a0y + t * a1y;
    const double b1x = s * a1x + t * a2x, b1y = s * a1y + t * a2y;
    if (tangent) {
        *tangent = Point2D{b1x - b0x, b1y - b0y};
        // The derivative vanishes where a handle lies on its end point, for instance at t = 0 when
        // c[1] equals c[0]. The chord then stands in, so that a normal can still be formed.
        if (lengthSquared(*tangent) < 0.00001) *tangent = Point2D{c[3].x - c[0].x, c[3].y - c[0].y};
    }
    return Point2D{s * b0x + t * b1x, s * b0y + t * b1y};
}

void clearLists(PointList2& pts, PointList2& normals) {
    pts.setCount(0);
    normals.setCount(0);
}

} // namespace

Point2D Curve2::evaluate(double t, Point2D* normal) const {
    int n = points.count();
    if (type == Linear) {
        // For a polyline t is a fraction of the stored length, not of the point count, so
        // computeLength must have run since the points last changed.
        double s = length * t;
        double walked = 0;
        for (int i = 1; i < n; ++i) {
            Point2D a = points[i - 1].position(), b = points[i].position();
            double g = distance(a, b);
            // A zero-length segment has no direction and would make the division below fail, so
            // repeated points are stepped over.
            if (g == 0) continue;
            // With points (0,0), (3,0), (3,4), length 7 and t = 5/7, s is 5. The second segment
            // starts at 3 and is 4 long, so the result lies halfway along it, at (3,2).
            if (s <= walked + g) {
                if (normal) *normal = unitLeftNormal(sub(b, a));
                return lerp(a, b, (s - walked) / g);
            }
            walked += g;
        }
        // Reached when s lies beyond the last segment or no segment has any length. The normal is
        // left as the caller passed it.
        return Point2D{0, 0};
    }
    if (type != Bezier || n == 0) return Point2D{0, 0};
    if (n == 1) {
        if (normal) *normal = Point2D{0, 0};
        return points[0].position();
    }
    if (!normal) return evaluateBezier(t, nullptr);
    Point2D tangent;
    const Point2D p = evaluateBezier(t, &tangent);
    *normal = unitLeftNormal(tangent);
    return p;
}

// Needs at least two points, since the last step reads two entries; evaluate deals with none and
// one before calling here.
Point2D Curve2::evaluateBezier(double t, Point2D* tangent) const {
    const int n = points.count();
    if (n == 4) return cubicAt(points.data(), t, tangent);
    // De Casteljau over all control points, on the stack for every curve of up to 16 points.
    double localX[16], localY[16];
    DynArray<double> heapX, heapY;
    double* qx = localX;
    double* qy = localY;
    if (n > 16) {
        heapX.setCount(n);
        heapY.setCount(n);
        qx = heapX.data();
        qy = heapY.data();
    }
    const CurvePoint* src = points.data();
    for (int k = 0; k < n; ++k) {
        qx[k] = src[k].x;
        qy[k] = src[k].y;
    }
    const double s = 1 - t;
    // The reduction stops at two points instead of one: they give both the final blend and the
    // tangent.
    for (int m = n - 1; m >= 2; --m)
        for (int k = 0; k < m; ++k) {
            qx[k] = s * qx[k] + t * qx[k + 1];
            qy[k] = s * qy[k] + t * qy[k + 1];
        }
    Point2D p{s * qx[0] + t * qx[1], s * qy[0] + t * qy[1]};
    if (tangent) {
        *tangent = Point2D{qx[1] - qx[0], qy[1] - qy[0]};
        if (lengthSquared(*tangent) < 0.00001) *tangent = sub(src[n - 1].position(), src[0].position());
    }
    return p;
}

// For a Bezier curve this also rebuilds the arc-length table, whose last entry is the total. For
// the other types the table is left alone.
void Curve2::computeLength() {
    if (type == Linear) {
        length = polylineLength();
    } else if (type == Bezier) {
        buildArcLengthTable(0.1);
        int n = arcLengthTable.count();
        length = n > 0 ? arcLengthTable[n - 1] : 0;
    } else {
        length = 0;
    }
}

// The table takes the first grid of 17 + 32k samples whose every run of three (past the first) bends less than
// the tolerance. A grid that fails nearly always fails where the one before failed, so that place is asked
// first: a cusp, which never passes, then costs a few samples per grid instead of a scan up to it.
void Curve2::buildArcLengthTable(double tolerance) {
    DynArray<Point2D> samples;
    // The grids have 17, 49, 81 samples and so on, up to 1009, which is 16, 48, 80 and up to 1008
    // equal steps of the parameter.
    int total = 17;
    double failedAt = -1; // parameter of the last bend found too sharp
    for (;;) {
        auto sample = [&](int i) { return evaluate(static_cast<double>(i) / (total - 1)); };
        auto bendsTooMuch = [&](const Point2D& a, const Point2D& b, const Point2D& c) {
            // The measure is how much longer the way through b is than the chord from a to c,
            // relative to the chord. A right angle with equal legs gives about 0.41. Three
            // coinciding samples give 0 / 0, which compares as false and so counts as flat.
            return (distance(a, b) + distance(b, c) - distance(a, c)) / distance(a, c) > tolerance;
        };
        bool flat = true;
        if (failedAt >= 0) {
            // The failed parameter is mapped to the nearest sample of the new grid. A failure at
            // 9/16 becomes sample 27 of 49, and the runs ending at samples 26 to 29 are tried. The
            // lower bound of 3 keeps the first run exempt, as in the full scan.
            const int centre = static_cast<int>(std::lround(failedAt * (total - 1)));
            for (int i = std::max(3, centre - 1); flat && i <= std::min(total - 1, centre + 2); ++i) {
                flat = !bendsTooMuch(sample(i - 2), sample(i - 1), sample(i));
                if (!flat) failedAt = static_cast<double>(i - 1) / (total - 1);
            }
        }
        // Passing the quick test proves only that one place, so the whole grid is still scanned
        // before it is accepted.
        if (flat) {
            samples.setCount(0);
            samples.ensureRoom(total);
            for (int i = 0; i < total; ++i) {
                samples.append(sample(i));
                if (i < 3 || !bendsTooMuch(samples[i - 2], samples[i - 1], samples[i])) continue;
                flat = false;
                failedAt = static_cast<double>(i - 1) / (total - 1);
                break;
            }
        }
        // At a cusp the ratio never falls, however close the samples: stop growing at the bound.
        if (flat || total + 32 > kMaxArcLengthSamples) {
            // The samples are incomplete here: the scan broke off at the bend, or the quick test
            // failed before it began. The table needs the full grid, so it is sampled afresh.
            if (!flat) {
                samples.setCount(0);
                samples.ensureRoom(total);
                for (int i = 0; i < total; ++i) samples.append(sample(i));
            }
            break;
        }
        total += 32;
    }
    // There is one entry per gap, so entry k is the chord length from the start to sample k + 1.
    // lengthAtParameter and parameterAtLength rely on this layout and on equal parameter steps.
    arcLengthTable.setCount(total - 1);
    double sum = 0;
    for (int k = 0; k < total - 1; ++k) {
        sum += distance(samples[k], samples[k + 1]);
        arcLengthTable[k] = sum;
    }
}

// An inner vertex is written twice, once with the normal of the segment before it and once with
// that of the segment after, so corners keep two distinct normals. Three points give four samples.
int Curve2::flattenPolyline(PointList2& pts, PointList2& normals) const {
    clearLists(pts, normals);
    int n = points.count();
    if (isDegenerate()) return 0;
    // The ends and doubled inner points take 2n - 2 places and a closing point one more, so 2n is
    // enough.
    pts.reserve(2 * n);
    normals.reserve(2 * n);
    pts.append(points[0].position());
    normals.append(leftNormal(sub(points[1].position(), points[0].position())));
    for (int i = 1; i < n - 1; ++i) {
        Point2D p = points[i].position();
        pts.append(p);
        normals.append(leftNormal(sub(p, points[i - 1].position())));
        pts.append(p);
        normals.append(leftNormal(sub(points[i + 1].position(), p)));
    }
    pts.append(points[n - 1].position());
    normals.append(leftNormal(sub(points[n - 1].position(), points[n - 2].position())));
    if (hasFlag(closedCurve) && distance(points[0].position(), points[n - 1].position()) > kClosingDistance) {
        pts.append(points[0].position());
        normals.append(leftNormal(sub(points[0].position(), points[n - 1].position())));
    }
    return 0;
}

// Each segment writes its start, its inner division points and its end, so a shared vertex appears
// twice with different normals. Three points with two pieces per segment give six samples.
int Curve2::flattenPolylineSubdivided(int pieces, PointList2& pts, PointList2& normals, bool subdivide) const {
    if (!subdivide) return flattenPolyline(pts, normals);
    clearLists(pts, normals);
    int n = points.count();
    if (n < 2) return 0;
    // Zero or a negative count becomes one piece, which also keeps the divisions by pieces valid.
    pieces = std::clamp(pieces, 1, kMaxSubdivisionPieces);
    pts.reserve((n - 1) * (pieces + 1) + 1);
    normals.reserve((n - 1) * (pieces + 1) + 1);
    for (int j = 0; j + 1 < n; ++j) {
        Point2D a = points[j].position(), b = points[j + 1].position();
        // The normal is taken from one piece's vector, not the whole segment's, and serves the
        // whole segment because the pieces are parallel.
        Point2D pieceNormal = leftNormal(mul(sub(b, a), 1.0 / pieces));
        for (int k = 0; k < pieces; ++k) {
            pts.append(lerp(a, b, static_cast<double>(k) / pieces));
            normals.append(pieceNormal);
        }
        pts.append(b);
        normals.append(pieceNormal);
    }
    if (hasFlag(closedCurve) && distance(points[0].position(), points[n - 1].position()) > kClosingDistance) {
        pts.append(points[0].position());
        normals.append(leftNormal(sub(points[0].position(), points[n - 1].position())));
    }
    return 0;
}

namespace {

// Closing rule of the sampled flatteners: they compare the flattened ends, and repeat the first sample.
// unitLeftNormal of every vector, two at a time where the processor has packed doubles.
void turnToUnitLeftNormals(Point2D* v, int count) {
    int i = 0;
#ifdef __SSE2__
    // Negative zero has just the sign bit set, so an exclusive or with it negates both lanes.
    const __m128d signBit = _mm_set1_pd(-0.0);
    // Each load reads two doubles starting at x, so Point2D must hold x and y next to each other.
    // The unpacking regroups two vectors into a lane of x values and a lane of y values, and the
    // stores undo that.
    for (; i + 1 < count; i += 2) {
        const __m128d a = _mm_loadu_pd(&v[i].x), b = _mm_loadu_pd(&v[i + 1].x);
        const __m128d x = _mm_xor_pd(_mm_unpackhi_pd(a, b), signBit); // -y of both
        const __m128d y = _mm_unpacklo_pd(a, b);                      // x of both
        __m128d nx, ny;
        unitLanes(x, y, nx, ny);
        _mm_storeu_pd(&v[i].x, _mm_unpacklo_pd(nx, ny));
        _mm_storeu_pd(&v[i + 1].x, _mm_unpackhi_pd(nx, ny));
    }
#endif
    // Finishes what the pairs leave over: one vector of five with packed doubles, or the whole
    // list without them.
    for (; i < count; ++i) v[i] = unitLeftNormal(v[i]);
}

void closeSampled(const Curve2& curve, PointList2& pts, PointList2& normals) {
    int m = pts.count();
    if (m == 0 || !curve.hasFlag(Curve2::closedCurve)) return;
    // The first sample is copied out because append may move the list's storage while it grows.
    Point2D first = pts[0], firstNormal = normals[0];
    if (distance(first, pts[m - 1]) > kClosingDistance) {
        pts.append(first);
        normals.append(firstNormal);
    }
}

} // namespace

int Curve2::flattenUniform(unsigned steps, PointList2& pts, PointList2& normals) const {
    clearLists(pts, normals);
    if (isDegenerate()) return 0;
    // n steps need n + 1 samples to include both ends. A negative count that flattenBySteps casts
    // to unsigned is huge, so it falls outside the range and, like 0, gives just the two ends.
    unsigned samples = (steps >= 1 && steps <= 2147483646u) ? std::min(steps, kMaxUniformSteps) + 1 : 2;
    pts.reserve(static_cast<int>(samples) + 1);
    normals.reserve(static_cast<int>(samples) + 1);
    for (unsigned i = 0; i < samples; ++i) {
        Point2D normal{0, 0};
        pts.append(evaluate(static_cast<double>(i) / (samples - 1), &normal));
        normals.append(normal);
    }
    closeSampled(*this, pts, normals);
    return 0;
}

int Curve2::flattenAdaptive(double tolerance, PointList2& pts, PointList2& normals) const {
    clearLists(pts, normals);
    if (isDegenerate()) return 0;
    // A tolerance of zero or less would never stop refining.
    if (!(tolerance >= kMinAdaptiveTolerance)) tolerance = kMinAdaptiveTolerance;

    int n = points.count();
    // A Bezier curve is sampled with the directions its normals are turned from; they become unit normals
    // once, for the samples that are kept, in one pass the compiler can run two at a time.
    const bool directions = type == Bezier && n >= 2;
    const bool cubic = directions && n == 4;
    auto sample = [this, directions, cubic](double t, Point2D* direction) {
        if (cubic) return cubicAt(points.data(), t, direction);
        return directions ? evaluateBezier(t, direction) : evaluate(t, direction);
    };
    AdaptiveScratch& scratch = adaptiveScratch();
    DynArray<double>& params = scratch.params;
    params.setCount(0);
    // The start is one sample per control point at even parameters: 0, 1/3, 2/3 and 1 for a cubic.
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / (n - 1);
        Point2D normal{0, 0};
        pts.append(sample(t, &normal));
        normals.append(normal);
        params.append(t);
        int m = pts.count();
        // When the middle one of the last three samples lies nearer to their chord than the
        // tolerance, the newest replaces it. A straight cubic with evenly spaced points is thus
        // reduced to its two ends.
        if (m >= 3 && compareDistanceFromLine(pts[m - 2], pts[m - 3], pts[m - 1], tolerance) < 0) {
            pts[m - 2] = pts[m - 1];
            normals[m - 2] = normals[m - 1];
            params[m - 2] = params[m - 1];
            pts.setCount(m - 1);
            normals.setCount(m - 1);
            params.setCount(m - 1);
        }
    }

    // Each pass rebuilds the samples into the other pair of lists.
    // A sample is tested again only when it is new or a neighbour changed: an unchanged neighbourhood keeps
    // its earlier verdict, and a sample that was marked always gains new neighbours.
    DynArray<unsigned char>& marks = scratch.marks;
    DynArray<unsigned char>* curDirty = &scratch.dirty;
    DynArray<unsigned char>* nextDirty = &scratch.otherDirty;
    DynArray<unsigned char>& dirty = *curDirty;
    dirty.setCount(pts.count());
    // No sample has a verdict yet, so the first pass must test them all.
    for (int i = 0; i < pts.count(); ++i) dirty[i] = 1;
    PointList2& otherPts = scratch.otherPts;
    PointList2& otherNormals = scratch.otherNormals;
    DynArray<double>& otherParams = scratch.otherParams;
    PointList2* curPts = &pts;
    PointList2* curNormals = &normals;
    DynArray<double>* curParams = &params;
    PointList2* nextPtsList = &otherPts;
    PointList2* nextNormalsList = &otherNormals;
    DynArray<double>* nextParamsList = &otherParams;
    // Refining ends when a pass inserts nothing, after the last allowed pass, or once the list is
    // long enough. In the latter two cases the result may still miss the tolerance in places.
    for (int pass = 0; pass < kMaxAdaptivePasses && curPts->count() < kMaxAdaptiveSamples; ++pass) {
        const Point2D* P = curPts->data();
        const Point2D* N = curNormals->data();
        const double* T = curParams->data();
        const int m = curPts->count();
        marks.setCount(m);
        unsigned char* mark = marks.data();
        int inserts = 0;
        // The ends have no neighbour on one side, so they cannot be measured against a chord and
        // are never marked.
        mark[0] = mark[m - 1] = 0;
        const unsigned char* isDirty = curDirty->data();
        for (int i = 1; i < m - 1; ++i)
            mark[i] = isDirty[i] && compareDistanceFromLine(P[i], P[i - 1], P[i + 1], tolerance) > 0;
        // A gap is split when either of its ends is marked, and two marked neighbours share one
        // midpoint. Of four samples with only the second marked, two gaps are split, giving six.
        for (int j = 1; j < m; ++j) inserts += (mark[j - 1] || mark[j]) ? 1 : 0;
        if (inserts == 0) break;

        // Rebuild into the other lists: every old sample, with a midpoint before each one that touches a mark.
        const int total = m + inserts;
        nextPtsList->setCount(total);
        nextNormalsList->setCount(total);
        nextParamsList->setCount(total);
        nextDirty->setCount(total);
        Point2D* outP = nextPtsList->data();
        Point2D* outN = nextNormalsList->data();
        double* outT = nextParamsList->data();
        unsigned char* outDirty = nextDirty->data();
        int k = 0;
        outP[0] = P[0];
        outN[0] = N[0];
        outT[0] = T[0];
        outDirty[0] = 0;
        for (int j = 1; j < m; ++j) {
            ++k;
            if (mark[j - 1] || mark[j]) {
                // The midpoint is taken in the parameter, not along the chord, so the new sample
                // lies on the curve itself.
                const double t = (T[j - 1] + T[j]) / 2;
                Point2D normal{0, 0};
                outP[k] = sample(t, &normal);
                outN[k] = normal;
                outT[k] = t;
                // The sample before the gap was already written, perhaps as clean. It now has a
                // new neighbour, so its flag is raised afterwards.
                outDirty[k - 1] = 1;
                outDirty[k] = 1;
                ++k;
                outDirty[k] = 1;
            } else {
                outDirty[k] = 0;
            }
            outP[k] = P[j];
            outN[k] = N[j];
            outT[k] = T[j];
        }
        // Swapping pointers makes the new lists current without copying; the old ones are
        // overwritten by the next pass.
        std::swap(curDirty, nextDirty);
        std::swap(curPts, nextPtsList);
        std::swap(curNormals, nextNormalsList);
        std::swap(curParams, nextParamsList);
    }
    // After an odd number of passes the result sits in the scratch lists and must be copied back
    // to the caller's.
    if (curPts != &pts) {
        pts = *curPts;
        normals = *curNormals;
    }
    // Samples of a polyline already received unit normals in evaluate, so only the raw Bezier
    // directions need turning.
    if (directions) turnToUnitLeftNormals(normals.data(), normals.count());
    closeSampled(*this, pts, normals);
    return 0;
}

// The tolerance matters only to Bezier curves; a polyline is already exact. An empty curve reports
// success without clearing the caller's lists, and an unknown type gives -1.
int Curve2::flattenByTolerance(double tolerance, PointList2& pts, PointList2& normals) const {
    switch (type) {
    case Linear: return flattenPolyline(pts, normals);
    case Bezier: return flattenAdaptive(tolerance, pts, normals);
    case Empty: return 0;
    default: return -1;
    }
}

int Curve2::flattenBySteps(int steps, PointList2& pts, PointList2& normals) const {
    switch (type) {
    // For a polyline the steps count per segment, whereas a Bezier curve gets them over its whole
    // length.
    case Linear: return flattenPolylineSubdivided(steps, pts, normals, true);
    case Bezier: return flattenUniform(static_cast<unsigned>(steps), pts, normals);
    case Empty: return 0;
    default: return -1;
    }
}

namespace {

// Bisection on the parameter for the point whose coordinate (x or y, growing with t) reaches the target;
// the search starts at the unclamped value.
Point2D bisectCoordinate(const Curve2& curve, double value, double Point2D::*axis, Point2D* normal) {
    const double target = std::clamp(value, 0.0, 1.0);
    // The value itself is the first guess for t, which is at once right for a curve whose
    // coordinate equals its parameter.
    double lo = 0, hi = 1, t = value;
    // The interval halves every step; the bound only matters for a value that is not a number.
    for (int step = 0;; ++step) {
        Point2D p = curve.evaluate(t, normal);
        // Either a close enough coordinate or a narrow enough interval ends the search. The normal
        // belongs to the returned point, because both come from the same evaluation.
        if (std::fabs(p.*axis - target) <= 0.0001 || hi - lo <= 0.0001 || step == 64) return p;
        if (p.*axis > target) {
            hi = t;
            t = (lo + t) / 2;
        } else {
            lo = t;
            t = (t + hi) / 2;
        }
    }
}

// Whether p lies farther than r (whose square is r2) from the corner. The plain squares are compared while both
// are in range, as every outline has been made with them; a radius or distance whose square overflows or
// underflows is compared by length instead, so a very large or very small outline still finds its point.
bool fartherThan(const Point2D& p, const Point2D& corner, double r, double r2) {
    const double dx = p.x - corner.x, dy = p.y - corner.y;
    const double squared = dx * dx + dy * dy;
    if (!squaresOutOfRange(squared, dx, dy) && !squaresOutOfRange(r2, r, 0)) return squared > r2;
    return hypotenuse(dx, dy) > r;
}

} // namespace

Point2D Curve2::pointAtX(double x, Point2D* normal) const {
    return bisectCoordinate(*this, x, &Point2D::x, normal);
}

double Curve2::xAtY(double y) const {
    return bisectCoordinate(*this, y, &Point2D::y, nullptr).x;
}

Point2D Curve2::pointAtDistanceFromEnd(const Point2D& corner, double r, bool fromStart) const {
    int n = points.count();
    if (n == 0) return corner;
    Point2D far = fromStart ? points[n - 1].position() : points[0].position();
    // If even the far end lies within the radius, that end is the answer and no flattening is
    // needed.
    if (distance(far, corner) <= r) return far;
    PointList2 pts, normals;
    if (type == Linear)
        flattenPolylineSubdivided(25, pts, normals, true);
    else if (type == Bezier)
        flattenUniform(25, pts, normals);
    else if (type != Empty)
        return corner;
    int m = pts.count();
    double r2 = r * r;
    for (int k = 0; k < m; ++k) {
        int i = fromStart ? k : m - 1 - k;
        const Point2D& p = pts[i];
        if (fartherThan(p, corner, r, r2)) {
            // The walk starts at the chosen end. If its very first sample is already outside the
            // circle, there is no earlier sample to interpolate from.
            if (k == 0) return p;
            const Point2D& q = pts[fromStart ? i - 1 : i + 1];
            double f = distance(p, corner), e = distance(q, corner);
            // q lies within the radius and p beyond it, and the distance is treated as changing
            // evenly between them. With r = 5, q at 4 and p at 8, the result is a quarter of the
            // way from q to p.
            if (f - e > 0) return add(q, mul(sub(p, q), (r - e) / (f - e)));
            return p;
        }
    }
    return corner;
}

void Curve2::appendAnchorParameters(double offset, double total, DynArray<double>& list) const {
    // Only a curve at offset 0 adds its start. The others add just what follows it, so a joint
    // between two curves is not listed twice. With offset 10, length 5 and total 20, a Bezier
    // curve adds 0.75.
    if (offset == 0) list.append(0);
    if (type == Linear) {
        double run = 0;
        for (int i = 1; i < points.count(); ++i) {
            run += distance(points[i - 1].position(), points[i].position());
            list.append((offset + run) / total);
        }
    } else if (type == Bezier) {
        list.append((offset + length) / total);
    }
}

// On failure neither output is touched. Both must be objects other than this curve, because their
// points are cleared before this curve's points are read.
bool Curve2::splitAt(double t, bool exactHandles, Curve2& first, Curve2& second, bool brokenHandles) const {
    const int16_t middleHandle = brokenHandles ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED;
    int n = points.count();
    // The outer ends inherit this curve's attachment, while the two ends meeting at the cut are
    // always marked attached. Other flag bits of the outputs stay as they were.
    auto setJointFlags = [this](Curve2& a, Curve2& b) {
        a.setFlag(attachedHead, hasFlag(attachedHead) ? 1 : 0);
        a.setFlag(attachedTail, 1);
        b.setFlag(attachedHead, 1);
        b.setFlag(attachedTail, hasFlag(attachedTail) ? 1 : 0);
    };

    if (type == Bezier) {
        // Written as a negated range so that a t that is not a number is refused too.
        if (!(t >= 0 && t <= 1) || (n != 3 && n != 4)) return false;
        double s = 1 - t;
        auto mix = [s, t](const Point2D& a, const Point2D& b) { return Point2D{s * a.x + t * b.x, s * a.y + t * b.y}; };
        first.points.setCount(0);
        second.points.setCount(0);
        first.type = second.type = Bezier;
        setJointFlags(first, second);
        Point2D p0 = points[0].position(), p1 = points[1].position(), p2 = points[2].position();
        if (n == 4) {
            Point2D p3 = points[3].position();
            Point2D a = mix(p0, p1), b = mix(p1, p2), c = mix(p2, p3);
            Point2D d = mix(a, b), e = mix(b, c), m = mix(d, e);
            // A handle is shortened to its exact subdivided place only on request and when it is
            // longer than 0.1. Otherwise the piece keeps the original control point.
            bool keepFirstHandle = exactHandles && distanceSquared(p0, p1) > 0.01;
            bool keepLastHandle = exactHandles && distanceSquared(p2, p3) > 0.01;
            first.points.append(CurvePoint(p0));
            first.points.append(CurvePoint(keepFirstHandle ? a : p1));
            first.points.append(CurvePoint(d));
            first.points.append(CurvePoint(m));
            if (!keepFirstHandle) first.points[0].pPointTightness = 0;
            first.points[1].pType = points[1].pType;
            first.points[2].pType = middleHandle;
            second.points.append(CurvePoint(m));
            second.points.append(CurvePoint(e));
            second.points.append(CurvePoint(keepLastHandle ? c : p2));
            second.points.append(CurvePoint(p3));
            if (!keepLastHandle) second.points[3].pPointTightness = 0;
            second.points[1].pType = middleHandle;
            second.points[2].pType = points[2].pType;
        } else {
            // With three points the single handle of each piece is always the exact one, so
            // exactHandles has no effect here.
            Point2D a = mix(p0, p1), b = mix(p1, p2), m = mix(a, b);
            first.points.append(CurvePoint(p0));
            first.points.append(CurvePoint(a));
            first.points.append(CurvePoint(m));
            first.points[1].pType = middleHandle;
            second.points.append(CurvePoint(m));
            second.points.append(CurvePoint(b));
            second.points.append(CurvePoint(p2));
            second.points[1].pType = middleHandle;
        }
        return true;
    }

    if (type == Linear) {
        if (t < 0) return false;
        double total = polylineLength();
        double e = 0;
        for (int i = 1; i < n; ++i) {
            Point2D a = points[i - 1].position(), b = points[i].position();
            double h = e + distance(a, b) / total;
            // e and h are the segment's bounds as fractions of the whole length. With segments of
            // 3 and 4 and t = 5/7, the second matches with e = 3/7 and h = 1, and the cut falls
            // halfway. A segment without length has h equal to e and is skipped, which avoids
            // dividing by zero.
            if (e <= t && t <= h && h != e) {
                Point2D m = lerp(a, b, (t - e) / (h - e));
                first.points.setCount(0);
                second.points.setCount(0);
                first.type = second.type = Linear;
                setJointFlags(first, second);
                // Existing points are copied as whole records, while the cut is a new record made
                // from its position alone.
                for (int k = 0; k < i; ++k) first.points.append(points[k]);
                first.points.append(CurvePoint(m));
                second.points.append(CurvePoint(m));
                for (int k = i; k < n; ++k) second.points.append(points[k]);
                return true;
            }
            e = h;
        }
        return false;
    }
    return false;
}

bool Curve2::splitAtIndex(int index, Curve2& first, Curve2& second) const {
    int n = points.count();
    // The end points are refused because one piece would be left with a single point. The point at
    // index goes into both pieces.
    if (type != Linear || index <= 0 || index >= n - 1) return false;
    first.points.setCount(0);
    second.points.setCount(0);
    first.type = second.type = Linear;
    for (int k = 0; k <= index; ++k) first.points.append(points[k]);
    for (int k = index; k < n; ++k) second.points.append(points[k]);
    first.setFlag(attachedHead, hasFlag(attachedHead) ? 1 : 0);
    first.setFlag(attachedTail, 1);
    second.setFlag(attachedHead, 1);
    second.setFlag(attachedTail, hasFlag(attachedTail) ? 1 : 0);
    return true;
}

Point2D Curve2::evaluateAtLength(double d, Point2D* normal) const {
    return evaluate(parameterAtLength(d), normal);
}

Point2D Curve2::evaluateAtLengthFraction(double f, Point2D* normal) const {
    // A polyline's parameter already is a fraction of its length. A Bezier parameter does not
    // advance evenly with length, so it is looked up in the arc-length table.
    if (type == Linear) return evaluate(f, normal);
    if (type == Bezier) return evaluate(parameterAtLength(f * length), normal);
    return Point2D{0, 0};
}

bool Curve2::appendCurve(const Curve2& other) {
    int n = points.count(), m = other.points.count();
    if (n == 0 || m == 0 || type != other.type || (type != Linear && type != Bezier)) return false;
    if (!coincide(points[n - 1].position(), other.points[0].position(), 0.000001)) return false;
    if (type == Linear) {
        // Starts at 1 because the first point coincides with the current last one and would be
        // doubled. Only coordinates are taken over.
        for (int i = 1; i < m; ++i) points.append(CurvePoint(other.points[i].x, other.points[i].y));
    } else {
        points.setCount(0);
        for (int i = 0; i < m && i < 4; ++i) points.append(CurvePoint(other.points[i].x, other.points[i].y));
    }
    // The joined curve now ends where the other one ended, so its tail attachment comes from
    // there.
    setFlag(attachedTail, other.hasFlag(attachedTail) ? 1 : 0);
    return true;
}

bool Curve2::splitNearPoint(const Point2D& p, double lo, double hi, int flagA, Curve2& first, Curve2& second,
                            int flagB) const {
    double tolerance = (hi - lo) / 2;
    PointList2 pts, normals;
    if (type == Bezier)
        flattenUniform(25, pts, normals);
    else
        flattenPolylineSubdivided(25, pts, normals, true);
    int samples = pts.count();
    if (samples < 2) return false;
    int m = samples - 1;
    double total = 0;
    for (int i = 0; i < m; ++i) total += distance(pts[i], pts[i + 1]);

    bool found = false;
    double best = 0, bestParameter = 0, bestWalked = 0, walked = 0;
    for (int i = 0; i < m; ++i) {
        Point2D foot;
        double d = p.distanceToSegment(pts[i], pts[i + 1], foot);
        double seg = distance(pts[i], pts[i + 1]);
        // The strict comparison keeps the earliest segment when two are equally near.
        if (d <= tolerance && (!found || d < best)) {
            found = true;
            best = d;
            double along = distance(foot, pts[i]);
            // The samples are evenly spaced in the parameter, so segment i covers i/m to (i +
            // 1)/m. With m = 25, halfway along segment 10 gives 0.42.
            bestParameter = (seg > 0 ? along / seg : 0) / m + static_cast<double>(i) / m;
            bestWalked = walked + along;
        }
        walked += seg;
    }
    if (!found) return false;
    // splitAt reads t as the curve parameter for a Bezier curve but as a fraction of the length
    // for a polyline, so both values are tracked in the search and the fitting one is chosen here.
    double t = type == Bezier ? bestParameter : (total > 0 ? bestWalked / total : 0);
    return splitAt(t, flagA != 0, first, second, flagB != 0);
}
