// A view's pixel rectangle as the manipulators measure it: left, right, bottom and top, with the bottom row below
// the top one on the screen, so top - bottom is minus the height and upward movement counts positive.
#pragma once

#include <cstdint>

#include "toolkit/ovRect.h"

struct ViewportRect {
    int32_t left = 0, right = 0, bottom = 0, top = 0;

    ViewportRect() = default;
    ViewportRect(int32_t l, int32_t r, int32_t b, int32_t t) : left(l), right(r), bottom(b), top(t) {}
    // A view's client rectangle: its first and last columns and rows.
    static ViewportRect ofClient(const ovRect& client) {
        return {client.left(), client.right() - 1, client.bottom() - 1, client.top()};
    }
    ovRect toRect() const { return ovRect(left, top, right + 1, bottom + 1); }

    int32_t horizontalSpan() const { return right - left; }
    int32_t verticalSpan() const { return top - bottom; }
    // A pane collapsed to one row or column has no span to divide a drag by.
    bool hasSpans() const { return horizontalSpan() != 0 && verticalSpan() != 0; }
};
