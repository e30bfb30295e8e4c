// The arithmetic of a swatch bin's grid and scroll range.
#include "panels/materials/SwatchBinLayout.h"

#include <algorithm>

SwatchBinLayout SwatchBinLayout::compute(const Input& input) {
    SwatchBinLayout out;
    const int size = std::max(1, input.swatchWidth);
    const int height = std::max(1, input.rowHeight);
    const int n = std::max(0, input.count);
    out.paneWidth = input.right - input.left - kScrollBarWidth;
    out.visibleHeight = std::max(0, input.bottom - kPaneTop);
    out.columns = input.oneColumn ? 1 : std::max(1, out.paneWidth / size);
    out.rows = std::max(1, (n + out.columns - 1) / out.columns);
    const int overflow = out.rows * height - out.visibleHeight;
    out.maxScroll = overflow > 0 ? (overflow + height - 1) / height : 0;
    out.scroll = std::clamp(input.scroll, 0, out.maxScroll);
    out.pageStep = out.rows - out.maxScroll;
    out.cells.reserve(static_cast<size_t>(n));
    int row = 0, column = 0;
    for (int i = 0; i < n; ++i) {
        out.cells.push_back(Cell{row, column, column * size, (row - out.scroll) * height});
        // The next swatch goes on while a whole one more fits beside this one.
        if (input.oneColumn || out.paneWidth < (column + 2) * size) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
    }
    return out;
}
