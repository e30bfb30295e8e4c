/*
 * Computes the Object List's geometry from plain numbers and keeps no state. A wanted height goes
 * through clampPreviewHeight first, and the result feeds both layoutParts and onSplitter, which
 * must get the same height to agree on where the strip lies.
 */
#include "panels/objectlist/ObjectListLayout.h"

#include <algorithm>

namespace object_list_layout {

namespace {

constexpr int kCaptionFromRight = 218;
// Eight buttons of 20 take 160 of these 165, leaving 5 at the right; the caption, 53 wide from
// 218, ends where they begin.
constexpr int kButtonsFromRight = 165;
// Counted from the preview's height, not its bottom edge: 51 less 41 and the strip's 6 leaves a
// gap of 4.
constexpr int kButtonsBelowPreview = 51;
constexpr int kLineBelowPreview = 75;

} // namespace

// For a client height of 300, 10 becomes 20 and 500 becomes 179; for 130 the result is 9.
int clampPreviewHeight(int height, int clientHeight) {
    // A panel too short for even the lowest preview shows none rather than a preview of negative height.
    return std::max(0, std::min(std::max(height, kLowestPreview), clientHeight - kRoomBesidePreview));
}

Parts layoutParts(int w, int clientHeight, int h) {
    Parts parts;
    const int below = kPreviewTop + h;
    parts.shelf = ovRect(kShelfLeft, kShelfTop, std::max(kShelfLeft, w - kShelfLeft), kShelfTop + kShelfHeight);
    parts.preview = ovRect(0, kPreviewTop, w, below);
    parts.splitter = ovRect(0, below, w, below + kSplitterHeight);
    const int row = h + kButtonsBelowPreview;
    const int captionLeft = w - kCaptionFromRight;
    parts.caption = ovRect(captionLeft, row, captionLeft + kCaptionWidth, row + kButtonSize);
    for (int i = 0; i < kViewSetCount; ++i) {
        const int left = w - kButtonsFromRight + kButtonSize * i;
        parts.buttons[i] = ovRect(left, row, left + kButtonSize, row + kButtonSize);
    }
    const int line = h + kLineBelowPreview;
    parts.line = ovRect(0, line, w, line + 1);
    // The bottom never rises above the top, so a short panel gives an empty list.
    parts.list = ovRect(0, line + 1, w, std::max(line + 1, clientHeight));
    return parts;
}

bool onSplitter(int y, int previewHeight) {
    const int top = kPreviewTop + previewHeight;
    return y >= top && y <= top + kSplitterHeight;
}

} // namespace object_list_layout
