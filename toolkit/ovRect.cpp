// ovRect: an integer rectangle.
#include "toolkit/ovRect.h"

#include <algorithm>
#include <cmath>

namespace {

// Resizes the span [low, high] to size, keeping the low end, the high end or the centre.
void resizeSpan(int32_t& low, int32_t& high, int32_t size, int anchor) {
    switch (anchor) {
    case ovRect::kAnchorStart: high = low + size; break;
    case ovRect::kAnchorEnd: low = high - size; break;
    case ovRect::kAnchorCenter: {
        const int32_t center = (high - low) / 2 + low;
        low = center - size / 2;
        high = center + size / 2;
        // Halving drops the remainder of an odd size: [0, 10] resized to 5 has centre 5 and
        // becomes [3, 7], one short, so the high end grows to 8.
        if (high - low < size) high += 1;
        break;
    }
    default: break;
    }
}

} // namespace

void ovRect::setWidth(int32_t w, int anchor) {
    resizeSpan(left_, right_, w, anchor);
}

void ovRect::setHeight(int32_t h, int anchor) {
    resizeSpan(top_, bottom_, h, anchor);
}

// Moves without resizing. Bottom and right are settled first, so top and left win when the
// rectangle is larger: 20 to 140 in a container of 0 to 100 moves to -20 to 100, then to 0 to 120.
void ovRect::keepInside(const ovRect& container) {
    if (bottom_ > container.bottom_) offset(0, container.bottom_ - bottom_);
    if (top_ < container.top_) offset(0, container.top_ - top_);
    if (right_ > container.right_) offset(container.right_ - right_, 0);
    if (left_ < container.left_) offset(container.left_ - left_, 0);
}

void ovRect::snapToNearestEdge(const ovRect& container) {
    keepInside(container);
    const int32_t toLeft = left_ - container.left_;
    const int32_t toRight = container.right_ - right_;
    const int32_t toTop = top_ - container.top_;
    const int32_t toBottom = container.bottom_ - bottom_;
    // Already touching an edge. A rectangle larger than the container also ends here, since
    // keepInside() lined up its top or left.
    if (toLeft == 0 || toRight == 0 || toTop == 0 || toBottom == 0) return;
    const int32_t nearest = std::min({toLeft, toTop, toRight, toBottom});
    if (nearest == toLeft) {
        offset(-toLeft, 0);
    } else if (nearest == toTop) {
        offset(0, -toTop);
    } else if (nearest == toRight) {
        offset(toRight, 0);
    } else {
        offset(0, toBottom);
    }
}

void ovRect::unionWith(const ovRect& other) {
    left_ = std::min(left_, other.left_);
    top_ = std::min(top_, other.top_);
    right_ = std::max(right_, other.right_);
    bottom_ = std::max(bottom_, other.bottom_);
}

bool ovRect::intersectWith(const ovRect& other) {
    const int32_t l = std::max(left_, other.left_);
    const int32_t t = std::max(top_, other.top_);
    const int32_t r = std::min(right_, other.right_);
    const int32_t b = std::min(bottom_, other.bottom_);
    // Rectangles that only share an edge count as apart, and this one is then zeroed.
    if (l >= r || t >= b) {
        set(0, 0, 0, 0);
        return false;
    }
    set(l, t, r, b);
    return true;
}

// Clips the segment to the x range, then compares its y range there, with top_ as the larger y. In
// a rectangle from (0, 0) to (10, 10), the segment from (-5, 0) to (15, 20) is cut to y 5 to 15
// and hits.
bool ovRect::intersectsSegment(const Point2D& p1, const Point2D& p2) const {
    const double xLow = std::max(std::min(p1.x, p2.x), static_cast<double>(left_));
    const double xHigh = std::min(std::max(p1.x, p2.x), static_cast<double>(right_));
    if (xLow > xHigh) return false;
    double yAtLow = p1.y, yAtHigh = p2.y;
    // A nearly vertical segment keeps the y of its end points, which avoids dividing by almost
    // zero.
    if (std::fabs(p2.x - p1.x) > 1e-7) {
        const double slope = (p2.y - p1.y) / (p2.x - p1.x);
        yAtLow = p1.y + (xLow - p1.x) * slope;
        yAtHigh = p1.y + (xHigh - p1.x) * slope;
    }
    const double yLow = std::max(std::min(yAtLow, yAtHigh), static_cast<double>(bottom_));
    const double yHigh = std::min(std::max(yAtLow, yAtHigh), static_cast<double>(top_));
    return yLow <= yHigh;
}

// All four edges count as inside, and y may run either way; left_ must not exceed right_.
bool ovRect::containsPoint(const ovPoint& p) const {
    if (p.x() < left_ || p.x() > right_) return false;
    if (top_ <= bottom_) return p.y() >= top_ && p.y() <= bottom_;
    return p.y() >= bottom_ && p.y() <= top_;
}
