#pragma once

#include "text/GlyphRecord.h"

#include <cstdint>

namespace orvalis {

class Font;
struct FontMatrix;

// Builds one glyph's contours from the relative path operations of a CFF or Type 1 charstring. Every
// segment becomes a cubic one of three points (a line gets control points on its ends), so the outline
// converter sees the same shape for both.
class CffPathState {
public:
    enum Kind { Moveto, Line, CurvePoint };

    // CFF contours close at the next moveto and at the end of the glyph; Type 1 contours only by closepath.
    CffPathState(Font& font, GlyphRecord* record, const FontMatrix& matrix, bool closeOnMoveto);

    void addPathPoint(int32_t dx, int32_t dy, Kind kind, bool onCurve);
    void line(int32_t dx, int32_t dy) { addPathPoint(dx, dy, Line, true); }
    void curve(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3, int32_t dy3);
    void closeContour();
    // The Type 1 closepath: a line back to the contour's first point, drawn without the font matrix.
    void closePath();
    void setCurrentPoint(int32_t x, int32_t y);

    // Past this many points a glyph is broken (a hostile charstring drawing without end).
    bool overflowed() const { return overflowed_; }
    int32_t currentX() const { return x_; }
    int32_t currentY() const { return y_; }

private:
    void append(int32_t x, int32_t y, bool onCurve);

    Font& font_;
    GlyphRecord* record_;
    const FontMatrix& matrix_;
    bool closeOnMoveto_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    bool closable_ = false;
    bool contourOpen_ = false;
    Kind previous_ = Moveto;
    bool anyOperation_ = false;
    size_t points_ = 0;
    bool overflowed_ = false;
};

} // namespace orvalis
