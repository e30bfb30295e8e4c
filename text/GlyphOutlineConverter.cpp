// GlyphOutlineConverter: turns glyph records (font units) into outlines of the curve model in em units.
#include "text/GlyphOutlineConverter.h"

#include "geometry/CurveMath.h"
#include "geometry/InputProfile2.h"
#include "geometry/SharedCurvePoints.h"
#include "text/Font.h"

#include <algorithm>
#include <cmath>
#include <new>
#include "geometry/CurveMathPacked.h"

namespace orvalis {

namespace {

Point2D midpoint(const Point2D& a, const Point2D& b) {
    return Point2D((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// The handle of a quadratic's end point toward its control point, as normalizeHandles raises the quadratic:
// anchor + unit(control - anchor) * (2/3 |control - anchor|), with the length taken once.
[[maybe_unused]] Point2D handleToward(const Point2D& anchor, const Point2D& control) {
    const Point2D along = curvemath::sub(control, anchor);
    const double length = curvemath::length(along);
    const Point2D direction = length > 0 ? Point2D(along.x / length, along.y / length) : along;
    return curvemath::add(anchor, curvemath::mul(direction, (2.0 / 3.0) * length));
}

// Both inner points of the cubic form of the quadratic start, control, end: handleToward from each end, the
// two side by side where the processor has packed doubles (each lane rounded as the single operations round).
void raisedHandles(const Point2D& start, const Point2D& control, const Point2D& end, Point2D* out) {
#ifdef __SSE2__
    const __m128d anchorX = _mm_set_pd(end.x, start.x), anchorY = _mm_set_pd(end.y, start.y);
    const __m128d alongX = _mm_sub_pd(_mm_set1_pd(control.x), anchorX);
    const __m128d alongY = _mm_sub_pd(_mm_set1_pd(control.y), anchorY);
    __m128d directionX, directionY;
    const __m128d length = curvemath::unitLanes(alongX, alongY, directionX, directionY);
    const __m128d reach = _mm_mul_pd(_mm_set1_pd(2.0 / 3.0), length);
    const __m128d handleX = _mm_add_pd(anchorX, _mm_mul_pd(directionX, reach));
    const __m128d handleY = _mm_add_pd(anchorY, _mm_mul_pd(directionY, reach));
    double x[2], y[2];
    _mm_storeu_pd(x, handleX);
    _mm_storeu_pd(y, handleY);
    out[0] = Point2D(x[0], y[0]);
    out[1] = Point2D(x[1], y[1]);
#else
    out[0] = handleToward(start, control);
    out[1] = handleToward(end, control);
#endif
}

// The squared distances d for which sqrt(d) < kAlignedHandles: those below the least d whose rounded square root
// reaches it. The square root rounds correctly and never falls as d grows, so comparing d with this bound
// answers as the square root would.
constexpr double kAlignedHandles = 0.01;

double alignedHandlesBound() {
    double bound = kAlignedHandles * kAlignedHandles;
    while (std::sqrt(bound) >= kAlignedHandles) bound = std::nextafter(bound, 0.0);
    while (std::sqrt(bound) < kAlignedHandles) bound = std::nextafter(bound, 1.0);
    return bound;
}

// For unit vectors a and b, |a - b|^2 = 2 - 2 cos(angle); so two directions v and w are less than sqrt(bound)
// apart as unit vectors exactly when (v.w)^2 > (1 - bound / 2)^2 |v|^2 |w|^2 with v.w > 0, a test without roots
// or quotients. The rounded unit vectors and this product form differ by far less than kUndecided (relative to
// |v|^2 |w|^2, about 1e-15 for lengths in range); only a pair within it of the bound needs the exact test.
constexpr double kUndecided = 1e-9;
// Squared lengths inside this range keep the products normal.
constexpr double kLeastSquared = 1e-140, kGreatestSquared = 1e140;

struct AngleTest {
    double aligned;
    double broken;
};

AngleTest alignedAngleTest(double bound) {
    const double cosine = 1 - bound / 2;
    return {cosine * cosine + kUndecided, cosine * cosine - kUndecided};
}

// 1 when v and w are surely less than sqrt(bound) apart as unit vectors, 0 when they surely are not, -1 when
// only the exact test can tell.
inline int alignmentByAngle(const Point2D& v, const Point2D& w, const AngleTest& test) {
    const double vv = v.x * v.x + v.y * v.y, ww = w.x * w.x + w.y * w.y;
    if (!(vv >= kLeastSquared && vv <= kGreatestSquared && ww >= kLeastSquared && ww <= kGreatestSquared)) return -1;
    const double dot = v.x * w.x + v.y * w.y;
    const double lengths = vv * ww;
    if (dot > 0 && dot * dot > test.aligned * lengths) return 1;
    if (dot <= 0 || dot * dot < test.broken * lengths) return 0;
    return -1;
}

// Worked out once, so that the test per joint reads two constants.
const double kAlignedBound = alignedHandlesBound();
const AngleTest kAlignedAngleTest = alignedAngleTest(kAlignedBound);

// The exact test of handlesAreAligned, for the few pairs their angle leaves undecided: their two unit vectors
// made side by side where the processor has packed doubles, each lane rounded as the single operations would
// round it. Out of line, so that the test by angle stays small where it is inlined.
[[gnu::noinline]] bool unitHandlesAreAligned(const Point2D& handle, const Point2D& anchor, const Point2D& opposite) {
    const double bound = kAlignedBound;
#ifdef __SSE2__
    const __m128d vx = _mm_sub_pd(_mm_set_pd(anchor.x, handle.x), _mm_set_pd(opposite.x, anchor.x));
    const __m128d vy = _mm_sub_pd(_mm_set_pd(anchor.y, handle.y), _mm_set_pd(opposite.y, anchor.y));
    __m128d ux, uy;
    curvemath::unitLanes(vx, vy, ux, uy);
    double x[2], y[2];
    _mm_storeu_pd(x, ux);
    _mm_storeu_pd(y, uy);
    return curvemath::distanceSquared(Point2D(x[0], y[0]), Point2D(x[1], y[1])) < bound;
#else
    using namespace curvemath;
    return distanceSquared(unit(sub(handle, anchor)), unit(sub(anchor, opposite))) < bound;
#endif
}

// Whether the handles on both sides of an anchor run on one line through it, as normalizeHandles tests them:
// unit(handle - anchor) and unit(anchor - opposite) less than 0.01 apart. Nearly every pair is told apart by
// their angle alone.
inline bool handlesAreAligned(const Point2D& handle, const Point2D& anchor, const Point2D& opposite) {
    const int byAngle =
        alignmentByAngle(curvemath::sub(handle, anchor), curvemath::sub(anchor, opposite), kAlignedAngleTest);
    if (byAngle >= 0) return byAngle == 1;
    return unitHandlesAreAligned(handle, anchor, opposite);
}

} // namespace

void GlyphOutlineConverter::startContour(const GlyphContour& contour, float scale) {
    contour_ = contour.data();
    contourSize_ = contour.size();
    scale_ = scale;
}

void GlyphOutlineConverter::startPieces() {
    // Every point of the contour and a joint copy per piece (2n + 2 at most), which quadratic runs, when split,
    // spread over three places for each point but two: the list is sized once for 6n + 6, so that points are
    // written without checks. It only grows, as the scaled contour does.
    const size_t most = 6 * contourSize_ + 8;
    if (points_.size() < most) points_.resize(most);
    // Every piece has a point of its own, so the pieces fit in as many places as the points.
    if (pieces_.size() < most) pieces_.resize(most);
    pointCount_ = 0;
    pieceCount_ = 0;
    addPiece({0, Curve2::Linear, 0, 0});
}

inline void GlyphOutlineConverter::addPoint(const Point2D& p) {
    points_[pointCount_++] = p;
}

inline uint32_t GlyphOutlineConverter::lastCount() const {
    return uint32_t(pointCount_ - lastPiece().first);
}

inline void GlyphOutlineConverter::closeLastPiece() {
    lastPiece().count = lastCount();
}

void GlyphOutlineConverter::startPiece(const Point2D& joint) {
    closeLastPiece();
    addPiece({Curve2::attachedHead, Curve2::Linear, uint32_t(pointCount_), 0});
    addPoint(joint);
}

// A run P0 .. Pm-1 (on, controls, on) of a quadratic B-spline as m - 2 three-point pieces meeting at the
// implied on-curve points between consecutive controls. The first piece takes the run's place. Piece t is
// (Q t, P t+1, Q t+1), with Q 0 = P0, Q m-2 = Pm-1 and the midpoints between; the pieces and their points are
// written over the run from the last one back, since piece t takes places from 3t on and reads no point past
// t + 2.
void GlyphOutlineConverter::splitQuadraticRun(bool tailOnLast) {
    Piece& run = lastPiece();
    const size_t m = lastCount();
    if (m <= 3) {
        run.type = Curve2::Bezier;
        if (tailOnLast) run.flags |= Curve2::attachedTail;
        closeLastPiece();
        return;
    }
    const uint32_t first = run.first;
    const uint16_t firstFlags = run.flags;
    const size_t pieces = m - 2;
    pointCount_ = first + 3 * pieces;
    Piece* out = &run;
    pieceCount_ += pieces - 1;
    Point2D* p = points_.data() + first;
    uint16_t tail = tailOnLast ? uint16_t(Curve2::attachedTail) : uint16_t(0);
    for (size_t t = pieces; t-- > 0;) {
        const Point2D control = p[t + 1];
        p[3 * t + 2] = t + 1 == pieces ? p[m - 1] : midpoint(control, p[t + 2]);
        p[3 * t + 1] = control;
        p[3 * t] = t == 0 ? p[0] : midpoint(p[t], control);
        const uint16_t head = t == 0 ? firstFlags : uint16_t(Curve2::attachedHead);
        out[t] = {uint16_t(head | tail), Curve2::Bezier, uint32_t(first + 3 * t), 3};
        tail = Curve2::attachedTail;
    }
}

// Type 1: every run of control points between two on-curve points is one Bezier piece with all its points.
void GlyphOutlineConverter::cubicPieces() {
    startPieces();
    bool inRun = false;
    const size_t n = contourSize_;
    for (size_t j = 0; j < n; ++j) {
        const Point2D at = scaledAt(j);
        addPoint(at);
        Piece& current = lastPiece();
        if (!onCurve(j)) {
            inRun = true;
        } else if (j + 1 < n && (!onCurve(j + 1) || inRun) && lastCount() > 1) {
            // A piece ends at an on-curve point where a run of controls begins or ends; a contour that starts
            // with a run has no piece of its first point alone.
            current.flags |= Curve2::attachedTail;
            current.type = inRun ? Curve2::Bezier : Curve2::Linear;
            startPiece(at);
            inRun = false;
        }
    }
    if (lastCount() == 1) addPoint(scaledAt(0));
    lastPiece().type = inRun ? Curve2::Bezier : Curve2::Linear;
    closeLastPiece();
}

// Whether the on-curve point w ends a cubic segment: w a multiple of 3 from the contour's start, after an
// on-curve point and two controls.
bool GlyphOutlineConverter::endsCubicRun(size_t w) const {
    return w >= 3 && w % 3 == 0 && onCurve(w - 3) && !onCurve(w - 2) && !onCurve(w - 1);
}

// TrueType and OpenType: runs of controls are quadratic B-splines, or cubic segments where they have the cubic
// shape and detection is on.
void GlyphOutlineConverter::splinePieces(bool detectCubics) {
    startPieces();
    bool inRun = false;
    int controls = 0;
    bool startsOff = false;
    bool startMidpoint = false;
    const size_t n = contourSize_;
    for (size_t w = 0; w < n; ++w) {
        const Point2D at = scaledAt(w);
        addPoint(at);
        if (w == 0) {
            if (!onCurve(0)) controls = 1;
        } else if (onCurve(w)) {
            if (controls == 1 && w == 1) {
                // Still the only piece, so its points are the whole list.
                std::copy(points_.begin() + 1, points_.begin() + pointCount_, points_.begin());
                --pointCount_;
                startsOff = true;
            }
            controls = 0;
            if (w + 1 < n && (!onCurve(w + 1) || inRun)) {
                Piece& current = lastPiece();
                if (!(detectCubics && endsCubicRun(w)) && inRun && lastCount() > 3) {
                    splitQuadraticRun(true);
                } else {
                    current.flags |= Curve2::attachedTail;
                    current.type = inRun ? Curve2::Bezier : Curve2::Linear;
                }
                startPiece(at);
                inRun = false;
            }
        } else {
            ++controls;
            inRun = true;
            if (w == 1 && controls > 1) {
                // Two controls open the contour: it starts at the implied point between them.
                points_.front() = midpoint(scaledAt(0), at);
                startMidpoint = true;
                controls = 0;
            }
        }
    }

    Piece& last = lastPiece();
    if (lastCount() == 1) {
        addPoint(scaledAt(0));
        closeLastPiece();
        return;
    }
    if (startsOff || startMidpoint) {
        const Point2D start = points_[pieces_[0].first];
        addPoint(start);
    } else if (!inRun || lastCount() <= 3) {
        last.type = inRun ? Curve2::Bezier : Curve2::Linear;
        closeLastPiece();
        return;
    }
    const size_t m = lastCount();
    if (detectCubics && m % 4 == 0 && n >= 4 && onCurve(n - 4) && !onCurve(n - 3) && !onCurve(n - 2) &&
        onCurve(n - 1)) {
        lastPiece().type = Curve2::Bezier;
        closeLastPiece();
        return;
    }
    splitQuadraticRun(false);
}

bool GlyphOutlineConverter::placeHandles() {
    // Two handles per piece, of its cubic form: a three-point piece is raised as normalizeHandles raises it.
    const size_t count = pieceCount_;
    // The lists only grow, so that a glyph of more pieces than the last does not clear room it then overwrites.
    if (handles_.size() < 2 * count) {
        handles_.resize(2 * count);
        handleTypes_.resize(2 * count);
    }
    for (size_t i = 0; i < count; ++i) {
        const Piece& piece = pieces_[i];
        if (piece.type != Curve2::Bezier) continue;
        const Point2D* source = points_.data() + piece.first;
        if (piece.count == 3) {
            raisedHandles(source[0], source[1], source[2], &handles_[2 * i]);
        } else if (piece.count == 4) {
            handles_[2 * i] = source[1];
            handles_[2 * i + 1] = source[2];
        } else {
            return false;
        }
    }
    // The handles on both sides of a joint between two Bezier pieces are fixed when they run on one line through
    // the joint, else broken. normalizeHandles meets each such pair from both pieces and keeps the answer of the
    // later one: the piece after the joint, but for the joint before the first piece, where it is the last
    // piece's. Handles at no such joint stay broken.
    std::fill_n(handleTypes_.begin(), 2 * count, int8_t(CurvePoint::HANDLE_BROKEN));
    for (size_t i = 0; i < count; ++i) {
        const size_t previous = i == 0 ? count - 1 : i - 1;
        const Piece& after = pieces_[i];
        const Piece& before = pieces_[previous];
        if (after.type != Curve2::Bezier || before.type != Curve2::Bezier) continue;
        const bool fromBefore = i == 0;
        const Point2D& beforeHandle = handles_[2 * previous + 1];
        const Point2D& afterHandle = handles_[2 * i];
        const Point2D anchor = fromBefore ? points_[before.first + before.count - 1] : points_[after.first];
        const bool aligned = fromBefore ? handlesAreAligned(beforeHandle, anchor, afterHandle)
                                        : handlesAreAligned(afterHandle, anchor, beforeHandle);
        handleTypes_[2 * previous + 1] = handleTypes_[2 * i] =
            aligned ? CurvePoint::HANDLE_FIXED : CurvePoint::HANDLE_BROKEN;
    }
    return true;
}

int32_t GlyphOutlineConverter::joinPieces() {
    // What CompositeCurve2::detectClosedCurves makes of the written curves, from the pieces' end points (the
    // first and last points of every curve are anchors, and a Bezier piece is written with four points).
    const size_t count = pieceCount_;
    auto written = [](const Piece& piece) { return piece.type == Curve2::Bezier ? 4u : piece.count; };
    if (count == 0) return 1;
    if (written(pieces_[0]) == 0) {
        if (count == 1) pieces_[0].flags = Curve2::closedCurve;
        return 1;
    }
    auto endOf = [this](const Piece& piece) { return points_[piece.first + piece.count - 1]; };
    if (count == 1) {
        Piece& only = pieces_[0];
        only.flags = 0;
        if (written(only) < 3 || !CompositeCurve2::endsJoin(points_[only.first], endOf(only))) return 0;
        only.flags = Curve2::closedCurve;
        return 1;
    }
    // A piece starts with a copy of the point the piece before it ends with (a split quadratic run's pieces meet
    // at one midpoint, worked out once), so consecutive pieces with points always join: only the join from the
    // last piece back to the first is measured. Each piece's flags are its joins with both neighbours.
    const Piece& last = pieces_[count - 1];
    const Piece& front = pieces_[0];
    const bool closingJoins =
        last.count > 0 && front.count > 0 && CompositeCurve2::endsJoin(endOf(last), points_[front.first]);
    bool allJoined = closingJoins;
    bool headJoins = closingJoins;
    for (size_t i = 0; i < count; ++i) {
        Piece& piece = pieces_[i];
        const bool tailJoins = i + 1 == count ? closingJoins : piece.count > 0 && pieces_[i + 1].count > 0;
        piece.flags = uint16_t((headJoins ? Curve2::attachedHead : 0) | (tailJoins ? Curve2::attachedTail : 0));
        allJoined = allJoined && tailJoins;
        headJoins = tailJoins;
    }
    return allJoined ? 1 : 0;
}

bool GlyphOutlineConverter::fillShape(CompositeCurve2& shape, bool normalForm) {
    shape.closed = 1;
    // In normal form the handles and the joints are all worked out first, in runs over the pieces, and then
    // written.
    normalForm = normalForm && placeHandles();
    if (normalForm) {
        shape.closed = joinPieces();
    } else if (pieceCount_ == 1) {
        pieces_[0].flags = Curve2::closedCurve;
    }
    const int count = int(pieceCount_);
    shape.curves.reserve(count);
    shape.curves.setCount(count);
    // Each curve's points are a span of one block for the whole shape, as roomy as a curve of its own would be:
    // a Bezier curve has room for four points.
    auto roomOf = [normalForm](const Piece& piece) {
        const bool bezier = piece.type == Curve2::Bezier;
        return normalForm && bezier ? 4 : std::max(int(piece.count), bezier ? 4 : 0);
    };
    int room = 0;
    uint32_t spans = 0;
    for (int i = 0; i < count; ++i) {
        const int pieceRoom = roomOf(pieces_[size_t(i)]);
        room += pieceRoom;
        spans += pieceRoom > 0 ? 1 : 0;
    }
    SharedElementBlock* block = spans > 0 ? makeSharedCurvePoints(room, spans) : nullptr;
    int at = 0;
    for (int i = 0; i < count; ++i) {
        const Piece& piece = pieces_[size_t(i)];
        Curve2& curve = shape.curves[i];
        curve.flags = piece.flags;
        curve.type = piece.type;
        // A three-point piece becomes a four-point cubic one when the handles are normalised.
        const bool cubicForm = normalForm && piece.type == Curve2::Bezier;
        const int pointCount = cubicForm ? 4 : int(piece.count);
        const int pieceRoom = roomOf(piece);
        if (pieceRoom == 0) {
            curve.points.setCount(0);
            continue;
        }
        // Every point of the span is made here, once, with its final position and type.
        CurvePoint* out = block->elements<CurvePoint>() + at;
        const Point2D* source = points_.data() + piece.first;
        if (cubicForm) {
            new (out) CurvePoint(source[0]);
            new (out + 1) CurvePoint(handles_[2 * size_t(i)]);
            new (out + 2) CurvePoint(handles_[2 * size_t(i) + 1]);
            new (out + 3) CurvePoint(source[piece.count - 1]);
            out[1].pType = handleTypes_[2 * size_t(i)];
            out[2].pType = handleTypes_[2 * size_t(i) + 1];
        } else {
            for (int k = 0; k < pointCount; ++k) new (out + k) CurvePoint(source[k]);
            for (int k = pointCount; k < pieceRoom; ++k) new (out + k) CurvePoint();
        }
        curve.points.lendSpan(block, at, pointCount, pieceRoom);
        at += pieceRoom;
    }
    return normalForm;
}

void GlyphOutlineConverter::convert(const GlyphRecord& record, int32_t kind, float scale, InputProfile2& outline) {
    // Shapes the outline held before did not come through here, so they go through normalizeHandles.
    bool normal = outline.shapes.count() == 0;
    // The shapes are made in place in room taken once, one per contour with points.
    int first = outline.shapes.count();
    int added = 0;
    for (const GlyphContour& contour : record.contours) added += contour.empty() ? 0 : 1;
    outline.shapes.reserve(first + added);
    outline.shapes.setCount(first + added);
    for (const GlyphContour& contour : record.contours) {
        if (contour.empty()) continue;
        startContour(contour, scale);
        if (kind == Type1)
            cubicPieces();
        else
            splinePieces(kind == OpenType);
        CompositeCurve2& shape = outline.shapes[first++];
        // normalizeHandles, once a shape needs it, leaves the shapes already written in its form as they are.
        normal = fillShape(shape, normal);
    }
    if (!normal) outline.normalizeHandles();
}

void convertGlyphOutline(const GlyphRecord& record, int32_t kind, float scale, InputProfile2& outline) {
    GlyphOutlineConverter().convert(record, kind, scale, outline);
}

} // namespace orvalis
