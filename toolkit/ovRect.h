#pragma once

#include <cstdint>

#include "foundation/Point2D.h"
#include "toolkit/ovPoint.h"

// An integer rectangle. Width = right - left, height = bottom - top. Window hit tests treat right and bottom as
// exclusive, containsPoint includes them. Some editors keep rectangles with y growing upwards (top >= bottom):
// containsPoint accepts both orientations, intersectsSegment assumes the upward one.
class ovRect {
public:
    // Anchors of setWidth and setHeight: keep the left (top) side, keep the right (bottom) side, keep the centre.
    enum Anchor { kAnchorStart = 0, kAnchorEnd = 1, kAnchorCenter = 2 };

    ovRect() = default;
    ovRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}

    ovRect assign(const ovRect& other) {
        *this = other;
        return *this;
    }
    bool equals(const ovRect& other) const {
        return left_ == other.left_ && top_ == other.top_ && right_ == other.right_ && bottom_ == other.bottom_;
    }
    bool notEquals(const ovRect& other) const { return !equals(other); }
    bool operator==(const ovRect& other) const { return equals(other); }

    int32_t left() const { return left_; }
    int32_t top() const { return top_; }
    int32_t right() const { return right_; }
    int32_t bottom() const { return bottom_; }
    int32_t width() const { return right_ - left_; }
    int32_t height() const { return bottom_ - top_; }
    int32_t centerX() const { return (right_ - left_) / 2 + left_; }
    int32_t centerY() const { return (bottom_ - top_) / 2 + top_; }
    int32_t area() const { return width() * height(); }

    void setLeft(int32_t v) { left_ = v; }
    void setTop(int32_t v) { top_ = v; }
    void setRight(int32_t v) { right_ = v; }
    void setBottom(int32_t v) { bottom_ = v; }
    void set(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        left_ = left;
        top_ = top;
        right_ = right;
        bottom_ = bottom;
    }
    void setOriginSize(int32_t x, int32_t y, int32_t w, int32_t h) { set(x, y, x + w, y + h); }

    void setWidth(int32_t w, int anchor);
    void setHeight(int32_t h, int anchor);
    void growWidth(int32_t dw, int anchor) { setWidth(width() + dw, anchor); }
    void growHeight(int32_t dh, int anchor) { setHeight(height() + dh, anchor); }

    void offset(int32_t dx, int32_t dy) {
        left_ += dx;
        right_ += dx;
        top_ += dy;
        bottom_ += dy;
    }
    void moveLeftTo(int32_t x) { offset(x - left_, 0); }
    void moveTopTo(int32_t y) { offset(0, y - top_); }
    void moveTopLeftTo(int32_t x, int32_t y) { offset(x - left_, y - top_); }
    void moveToOrigin() { moveTopLeftTo(0, 0); }
    void setCenterX(int32_t x) { offset(x - centerX(), 0); }
    void setCenterY(int32_t y) { offset(0, y - centerY()); }
    void centerOn(int32_t x, int32_t y) {
        setCenterX(x);
        setCenterY(y);
    }
    void inset(int32_t dx, int32_t dy) {
        left_ += dx;
        right_ -= dx;
        top_ += dy;
        bottom_ -= dy;
    }
    void offsetAndResize(int32_t dx, int32_t dy, int32_t w, int32_t h) {
        offset(dx, dy);
        setWidth(w, kAnchorStart);
        setHeight(h, kAnchorStart);
    }

    // Moves this rectangle inside the container; where it does not fit, the top and left edges win.
    void keepInside(const ovRect& container);
    // keepInside, then, unless already touching an edge, moves to touch the nearest container edge.
    void snapToNearestEdge(const ovRect& container);

    void unionWith(const ovRect& other);
    // Becomes the overlap, or all zero when the rectangles do not overlap (shared edges do not count);
    // answers whether they overlap.
    bool intersectWith(const ovRect& other);
    // Whether segment p1-p2 passes through this rectangle, for the upward orientation (top >= bottom).
    bool intersectsSegment(const Point2D& p1, const Point2D& p2) const;
    bool containsPoint(const ovPoint& p) const;

    // Into the platform's rectangle record (any type with left, top, right, bottom).
    template <typename RectRecord>
    void getCorners(RectRecord* out) const {
        if (out == nullptr) return;
        out->left = left_;
        out->top = top_;
        out->right = right_;
        out->bottom = bottom_;
    }

private:
    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 0;
    int32_t bottom_ = 0;
};
