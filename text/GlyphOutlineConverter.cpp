#include "text/GlyphOutlineConverter.h"

#include "geometry/InputProfile2.h"
#include "text/Font.h"
#include "text/GlyphRecord.h"

#include <algorithm>
#include <vector>

namespace orvalis {

namespace {

struct Piece {
    uint16_t flags = 0;
    int16_t type = Curve2::Linear;
    std::vector<Point2D> points;
};

struct ScaledPoint {
    Point2D at;
    bool onCurve;
};

std::vector<ScaledPoint> scaledContour(const GlyphContour& contour, float scale)
{
    std::vector<ScaledPoint> points;
    points.reserve(contour.size());
    for (const GlyphPoint& p : contour)
        points.push_back({Point2D(double(float(p.x) * scale), double(float(p.y) * scale)), p.onCurve});
    return points;
}

Point2D midpoint(const Point2D& a, const Point2D& b)
{
    return Point2D((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// A run P0 .. Pm-1 (on, controls, on) of a quadratic B-spline as m - 2 three-point pieces meeting at the
// implied on-curve points between consecutive controls. The first piece takes the run's place.
void splitQuadraticRun(std::vector<Piece>& pieces, bool tailOnLast)
{
    Piece& run = pieces.back();
    const std::vector<Point2D> p = run.points;
    const size_t m = p.size();
    if (m <= 3) {
        run.type = Curve2::Bezier;
        if (tailOnLast)
            run.flags |= Curve2::attachedTail;
        return;
    }
    std::vector<Point2D> q = {p[0], p[1]};
    for (size_t k = 2; k + 1 < m; ++k) {
        q.push_back(midpoint(p[k - 1], p[k]));
        q.push_back(p[k]);
    }
    q.push_back(p[m - 1]);
    const uint16_t firstFlags = run.flags;
    pieces.pop_back();
    for (size_t t = 0; t + 2 < m; ++t) {
        Piece piece;
        piece.flags = t == 0 ? firstFlags : uint16_t(Curve2::attachedHead);
        piece.type = Curve2::Bezier;
        if (t + 3 < m || tailOnLast)
            piece.flags |= Curve2::attachedTail;
        piece.points = {q[2 * t], q[2 * t + 1], q[2 * t + 2]};
        pieces.push_back(std::move(piece));
    }
}

void startPiece(std::vector<Piece>& pieces, const Point2D& joint)
{
    Piece next;
    next.flags = Curve2::attachedHead;
    next.points.push_back(joint);
    pieces.push_back(std::move(next));
}

// Type 1: every run of control points between two on-curve points is one Bezier piece with all its points.
std::vector<Piece> cubicPieces(const std::vector<ScaledPoint>& contour)
{
    std::vector<Piece> pieces(1);
    bool inRun = false;
    const size_t n = contour.size();
    for (size_t j = 0; j < n; ++j) {
        Piece& current = pieces.back();
        current.points.push_back(contour[j].at);
        if (!contour[j].onCurve) {
            inRun = true;
        } else if (j + 1 < n && (!contour[j + 1].onCurve || inRun) && current.points.size() > 1) {
            // A piece ends at an on-curve point where a run of controls begins or ends; a contour that starts
            // with a run has no piece of its first point alone.
            current.flags |= Curve2::attachedTail;
            current.type = inRun ? Curve2::Bezier : Curve2::Linear;
            startPiece(pieces, contour[j].at);
            inRun = false;
        }
    }
    Piece& last = pieces.back();
    if (last.points.size() == 1)
        last.points.push_back(contour[0].at);
    last.type = inRun ? Curve2::Bezier : Curve2::Linear;
    return pieces;
}

// Whether the on-curve point w ends a cubic segment: w a multiple of 3 from the contour's start, after an
// on-curve point and two controls.
bool endsCubicRun(const std::vector<ScaledPoint>& contour, size_t w)
{
    return w >= 3 && w % 3 == 0 && contour[w - 3].onCurve && !contour[w - 2].onCurve && !contour[w - 1].onCurve;
}

// TrueType and OpenType: runs of controls are quadratic B-splines, or cubic segments where they have the cubic
// shape and detection is on.
std::vector<Piece> splinePieces(const std::vector<ScaledPoint>& contour, bool detectCubics)
{
    std::vector<Piece> pieces(1);
    bool inRun = false;
    int controls = 0;
    bool startsOff = false;
    bool startMidpoint = false;
    const size_t n = contour.size();
    for (size_t w = 0; w < n; ++w) {
        pieces.back().points.push_back(contour[w].at);
        if (w == 0) {
            if (!contour[0].onCurve)
                controls = 1;
        } else if (contour[w].onCurve) {
            if (controls == 1 && w == 1) {
                pieces.back().points.erase(pieces.back().points.begin());
                startsOff = true;
            }
            controls = 0;
            if (w + 1 < n && (!contour[w + 1].onCurve || inRun)) {
                Piece& current = pieces.back();
                if (!(detectCubics && endsCubicRun(contour, w)) && inRun && current.points.size() > 3) {
                    splitQuadraticRun(pieces, true);
                } else {
                    current.flags |= Curve2::attachedTail;
                    current.type = inRun ? Curve2::Bezier : Curve2::Linear;
                }
                startPiece(pieces, contour[w].at);
                inRun = false;
            }
        } else {
            ++controls;
            inRun = true;
            if (w == 1 && controls > 1) {
                // Two controls open the contour: it starts at the implied point between them.
                std::vector<Point2D>& points = pieces.back().points;
                points.erase(points.begin());
                points.insert(points.begin(), midpoint(contour[0].at, contour[1].at));
                startMidpoint = true;
                controls = 0;
            }
        }
    }

    Piece& last = pieces.back();
    if (last.points.size() == 1) {
        last.points.push_back(contour[0].at);
        return pieces;
    }
    if (startsOff || startMidpoint) {
        last.points.push_back(pieces.front().points.front());
    } else if (!inRun || last.points.size() <= 3) {
        last.type = inRun ? Curve2::Bezier : Curve2::Linear;
        return pieces;
    }
    const size_t m = last.points.size();
    if (detectCubics && m % 4 == 0 && n >= 4 && contour[n - 4].onCurve && !contour[n - 3].onCurve &&
        !contour[n - 2].onCurve && contour[n - 1].onCurve) {
        last.type = Curve2::Bezier;
        return pieces;
    }
    splitQuadraticRun(pieces, false);
    return pieces;
}

void appendShape(InputProfile2& outline, const std::vector<Piece>& pieces)
{
    outline.shapes.append(CompositeCurve2());
    CompositeCurve2& shape = outline.shapes[outline.shapes.count() - 1];
    shape.closed = 1;
    shape.curves.reserve(int(pieces.size()));
    for (const Piece& piece : pieces) {
        shape.curves.append(Curve2());
        Curve2& curve = shape.curves[shape.curves.count() - 1];
        curve.flags = piece.flags;
        curve.type = piece.type;
        // A three-point piece becomes a four-point cubic one when the handles are normalised.
        curve.points.reserve(std::max(int(piece.points.size()), piece.type == Curve2::Bezier ? 4 : 0));
        for (const Point2D& p : piece.points)
            curve.appendPoint(p.x, p.y);
    }
    if (shape.curves.count() == 1)
        shape.curves[0].flags = Curve2::closedCurve;
}

} // namespace

void convertGlyphOutline(const GlyphRecord& record, int32_t kind, float scale, InputProfile2& outline)
{
    outline.shapes.reserve(outline.shapes.count() + int(record.contours.size()));
    for (const GlyphContour& contour : record.contours) {
        if (contour.empty())
            continue;
        std::vector<ScaledPoint> points = scaledContour(contour, scale);
        appendShape(outline, kind == Type1 ? cubicPieces(points) : splinePieces(points, kind == OpenType));
    }
    outline.normalizeHandles();
}

} // namespace orvalis
