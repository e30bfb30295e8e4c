#pragma once

#include <vector>

// Where a swatch bin puts its swatches: the pane left of the scroll bar, a grid (or one column) of swatches of
// one size, scrolled by whole rows. Pure arithmetic, shared by the four bins.
struct SwatchBinLayout {
    static constexpr int kPaneTop = 25;
    static constexpr int kScrollBarWidth = 16;

    struct Input {
        int swatchWidth = 60;
        int rowHeight = 60;
        // One swatch to a row whatever the width (lighting styles; object styles with their names shown).
        bool oneColumn = false;
        int count = 0;
        // The panel's client rectangle.
        int left = 0;
        int right = 0;
        int bottom = 0;
        // The scroll bar's value before the layout.
        int scroll = 0;
    };
    struct Cell {
        int row = 0;
        int column = 0;
        // The swatch's place in the pane.
        int x = 0;
        int y = 0;
    };

    int paneWidth = 0;
    int visibleHeight = 0;
    int columns = 1;
    int rows = 1;
    int maxScroll = 0;
    int scroll = 0;
    int pageStep = 1;
    std::vector<Cell> cells;

    static SwatchBinLayout compute(const Input& input);
};
