// CffPathState: builds one glyph's contours from the relative path operations of a CFF or Type 1 charstring.
#include "text/CffPathState.h"

#include "text/Font.h"
#include "text/FontBytes.h"
#include "text/FontMatrix.h"

namespace orvalis {

// Relative deltas are turned into absolute points here and appended to the last contour of the
// glyph record. addPathPoint moves the pen x_, y_ and opens a contour when none is open; curve
// feeds it point by point. closeContour and closePath end the contour, so the next operation
// begins a new one. With a null record nothing is drawn.
CffPathState::CffPathState(Font& font, GlyphRecord* record, const FontMatrix& matrix, bool closeOnMoveto)
    : font_(font), record_(record), matrix_(matrix), closeOnMoveto_(closeOnMoveto) {}

// Needs a contour in the record already. The first point past kMaxGlyphPoints is dropped and sets
// overflowed_, which makes later addPathPoint calls return at once.
void CffPathState::append(int32_t x, int32_t y, bool onCurve) {
    if (++points_ > kMaxGlyphPoints) {
        overflowed_ = true;
        return;
    }
    record_->contours.back().push_back(GlyphPoint{x, y, onCurve});
}

void CffPathState::addPathPoint(int32_t dx, int32_t dy, Kind kind, bool onCurve) {
    if (!record_ || overflowed_) return;
    if (kind == Moveto && closeOnMoveto_) closeContour();
    if (!contourOpen_) {
        // Room for a typical contour, so that it seldom grows point by point.
        record_->contours.emplace_back().reserve(32);
        contourOpen_ = true;
        if (kind == Moveto) {
            closable_ = false;
        } else {
            startX_ = 0;
            startY_ = 0;
            closable_ = true;
        }
    }
    // The delta is transformed in place before it is added, so the pen and the start point hold
    // transformed coordinates.
    matrix_.apply(dx, dy);
    GlyphContour& contour = record_->contours.back();
    switch (kind) {
    case Moveto:
        x_ = wrapAdd(x_, dx);
        y_ = wrapAdd(y_, dy);
        // Consecutive movetos share one point: with an identity matrix, movetos by (10, 0) and (5,
        // 5) leave a single point at (15, 5).
        if (anyOperation_ && previous_ == Moveto && !contour.empty())
            contour.back() = GlyphPoint{x_, y_, true};
        else
            append(x_, y_, true);
        startX_ = x_;
        startY_ = y_;
        closable_ = true;
        break;
    case Line:
        if (contour.empty()) append(x_, y_, true);
        // A line from (0, 0) by (10, 0) adds control points (0, 0) and (10, 0), then the on-curve
        // end (10, 0).
        append(x_, y_, false);
        x_ = wrapAdd(x_, dx);
        y_ = wrapAdd(y_, dy);
        append(x_, y_, false);
        append(x_, y_, true);
        break;
    case CurvePoint:
        x_ = wrapAdd(x_, dx);
        y_ = wrapAdd(y_, dy);
        if (contour.empty()) append(x_, y_, true);
        append(x_, y_, onCurve);
        break;
    }
    previous_ = kind;
    anyOperation_ = true;
    // Control points are included too, so the box can be larger than the drawn shape.
    font_.includeInBox(x_, y_);
}

void CffPathState::curve(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3, int32_t dy3) {
    addPathPoint(dx1, dy1, CurvePoint, false);
    addPathPoint(dx2, dy2, CurvePoint, false);
    addPathPoint(dx3, dy3, CurvePoint, true);
}

void CffPathState::closeContour() {
    if (!record_ || !contourOpen_) return;
    // A contour that holds only its moveto stays open, so that a second moveto moves that point.
    if (previous_ == Moveto) return;
    // The closing line does not move the pen: the next moveto counts from the end of the last
    // drawn segment.
    if (closable_ && (x_ != startX_ || y_ != startY_) && !overflowed_) {
        append(x_, y_, false);
        append(startX_, startY_, false);
        append(startX_, startY_, true);
    }
    contourOpen_ = false;
    closable_ = false;
}

void CffPathState::closePath() {
    if (!record_ || record_->contours.empty() || overflowed_) return;
    const GlyphContour& contour = record_->contours.back();
    if (!contour.empty() && contourOpen_) {
        GlyphPoint first = contour.front();
        GlyphPoint last = contour.back();
        if (first.x != last.x || first.y != last.y) {
            // The pen is put back after the closing line, because the next relative operation
            // counts from where it stood before.
            int32_t savedX = x_;
            int32_t savedY = y_;
            x_ = last.x;
            y_ = last.y;
            append(x_, y_, false);
            x_ = first.x;
            y_ = first.y;
            append(x_, y_, false);
            append(x_, y_, true);
            font_.includeInBox(x_, y_);
            x_ = savedX;
            y_ = savedY;
        }
    }
    contourOpen_ = false;
    closable_ = false;
    previous_ = Line;
}

// Takes an absolute position, unlike the drawing operations, and adds no point and opens no
// contour.
void CffPathState::setCurrentPoint(int32_t x, int32_t y) {
    matrix_.apply(x, y);
    x_ = x;
    y_ = y;
}

} // namespace orvalis
