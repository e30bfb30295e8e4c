// Where the multi-view puts its panes: one, two side by side or stacked, four, or one with an inset over it, with
// the dividers between them at fractions of the area.
#pragma once

#include "toolkit/ovRect.h"

// The gap between two panes is two divider half-widths and the divider's own pixel.
constexpr int kDividerHalfWidth = 3;
constexpr int kPaneGap = 2 * kDividerHalfWidth + 1;

enum MultiViewLayout : int {
    kLayoutOne = 1,
    kLayoutStacked = 2,
    kLayoutSideBySide = 3,
    kLayoutFour = 4,
    kLayoutInset = 5,
};

// How many views a layout needs, 0 for unknown layouts.
int viewsNeededBy(int layout);
// How many panes a layout shows.
int panesShownBy(int layout);

// The first pane's extent along an axis of the length divided at the fraction; the second starts kPaneGap later.
int firstPaneExtent(int length, double fraction);

struct MultiViewGeometry {
    int layout = kLayoutOne;
    int width = 0, height = 0;
    double horizontalSplit = 0.5, verticalSplit = 0.5;
    // The second view's inset in layout 5, as fractions of the area.
    double insetLeft = 0.65, insetTop = 0.65, insetRight = 1.0, insetBottom = 1.0;
};

// The whole rectangle of pane i (strip included) in the multi-view's coordinates.
ovRect paneRect(const MultiViewGeometry& geometry, int pane);
