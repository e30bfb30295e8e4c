// MultiViewPanes: the pane rectangles of the multi-view's layouts.
#include "views/MultiViewPanes.h"

#include <algorithm>

// Layout one answers 0 and an unknown layout -1, so the two can be told apart.
int viewsNeededBy(int layout) {
    switch (layout) {
    case kLayoutOne: return 0;
    case kLayoutStacked:
    case kLayoutSideBySide: return 2;
    case kLayoutFour: return 4;
    case kLayoutInset: return 1;
    default: return -1;
    }
}

// The inset layout shows two panes though it needs one view; unknown layouts count as a single
// pane, as paneRect lays them out.
int panesShownBy(int layout) {
    switch (layout) {
    case kLayoutStacked:
    case kLayoutSideBySide:
    case kLayoutInset: return 2;
    case kLayoutFour: return 4;
    default: return 1;
    }
}

int firstPaneExtent(int length, double fraction) {
    // With length 800 and fraction 0.5 the first pane ends at 397 and the second starts at 404. At
    // fraction 1 the cap gives 793, so the second starts at 800 with no width; at fraction 0 the
    // negative extent becomes 0.
    const double extent = std::min(length * fraction - kDividerHalfWidth, double(length - kPaneGap));
    return static_cast<int>(std::max(0.0, extent));
}

ovRect paneRect(const MultiViewGeometry& g, int pane) {
    const int w = g.width, h = g.height;
    const int ex = firstPaneExtent(w, g.horizontalSplit);
    const int ey = firstPaneExtent(h, g.verticalSplit);
    switch (g.layout) {
    case kLayoutStacked: return pane == 0 ? ovRect(0, 0, w, ey) : ovRect(0, ey + kPaneGap, w, h);
    case kLayoutSideBySide: return pane == 0 ? ovRect(0, 0, ex, h) : ovRect(ex + kPaneGap, 0, w, h);
    case kLayoutFour: {
        // Panes run row by row: 0 and 1 above, 2 and 3 below.
        const bool right = pane == 1 || pane == 3, lower = pane >= 2;
        return ovRect(right ? ex + kPaneGap : 0, lower ? ey + kPaneGap : 0, right ? w : ex, lower ? h : ey);
    }
    case kLayoutInset:
        if (pane == 0) return ovRect(0, 0, w, h);
        return ovRect(static_cast<int>(g.insetLeft * w), static_cast<int>(g.insetTop * h),
                      static_cast<int>(g.insetRight * w), static_cast<int>(g.insetBottom * h));
    default: return ovRect(0, 0, w, h);
    }
}
