#pragma once

#include "foundation/Point2D.h"
#include "text/GlyphRecord.h"

#include <cstdint>
#include <vector>

class CompositeCurve2;
class InputProfile2;

namespace orvalis {

// Turns glyph records (font units) into outlines of the curve model in em units: one closed shape per
// contour, a chain of Linear and Bezier pieces inside each. Type 1 runs of control points are cubic pieces;
// TrueType runs are quadratic B-splines, split at their implied on-curve points; OpenType (CFF) glyphs, whose
// every segment is cubic, keep their cubic pieces. Handles get their point types at the end: where every Bezier
// piece of a glyph is a quadratic or a cubic one (all that the sfnt and CFF readers make), the converter writes
// the curves straight in the form InputProfile2::normalizeHandles would give them, quadratics raised and handle
// roles set; any other glyph goes through normalizeHandles itself. One converter serves a whole font: its
// working lists keep their room from glyph to glyph.
class GlyphOutlineConverter {
public:
    void convert(const GlyphRecord& record, int32_t kind, float scale, InputProfile2& outline);

private:
    // A piece's points are the run first .. first + count - 1 of points_; the last piece's run ends the list,
    // and its count is set when it is closed.
    struct Piece {
        uint16_t flags;
        int16_t type;
        uint32_t first;
        uint32_t count;
    };

    void startContour(const GlyphContour& contour, float scale);
    // Point w of the contour in em units, scaled where it is read: most points are read once.
    Point2D scaledAt(size_t w) const {
        return Point2D(double(float(contour_[w].x) * scale_), double(float(contour_[w].y) * scale_));
    }
    bool onCurve(size_t w) const { return contour_[w].onCurve; }
    void startPieces();
    void addPoint(const Point2D& p);
    void addPiece(const Piece& piece) { pieces_[pieceCount_++] = piece; }
    Piece& lastPiece() { return pieces_[pieceCount_ - 1]; }
    const Piece& lastPiece() const { return pieces_[pieceCount_ - 1]; }
    // The points of the last piece so far: its run ends the list, its count is set once it is closed.
    uint32_t lastCount() const;
    void closeLastPiece();
    void startPiece(const Point2D& joint);
    void splitQuadraticRun(bool tailOnLast);
    void cubicPieces();
    void splinePieces(bool detectCubics);
    bool endsCubicRun(size_t w) const;
    // The contour's pieces as curves of the shape; in normal form also with what normalizeHandles does to them,
    // where every Bezier piece is quadratic or cubic. Answers whether the shape was written in normal form.
    bool fillShape(CompositeCurve2& shape, bool normalForm);
    // Sets the pieces' joint and closed flags as CompositeCurve2::detectClosedCurves sets the curves' in normal
    // form; answers the shape's closed value.
    int32_t joinPieces();
    // The inner points of each Bezier piece's cubic form and their point types, into handles_ and handleTypes_;
    // false where a Bezier piece has neither three nor four points, and then what was placed is of no use.
    bool placeHandles();

    // The contour being converted (font units) and its scale to em units.
    const GlyphPoint* contour_ = nullptr;
    size_t contourSize_ = 0;
    float scale_ = 1;
    // The pieces in use are the first pieceCount_.
    std::vector<Piece> pieces_;
    size_t pieceCount_ = 0;
    // The points in use are the first pointCount_.
    std::vector<Point2D> points_;
    size_t pointCount_ = 0;
    // Two per piece: the handles of its cubic form and their point types (normal form only).
    std::vector<Point2D> handles_;
    std::vector<int8_t> handleTypes_;
};

// One glyph through a converter of its own.
void convertGlyphOutline(const GlyphRecord& record, int32_t kind, float scale, InputProfile2& outline);

} // namespace orvalis
