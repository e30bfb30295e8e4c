#pragma once

#include <cstdint>
#include <string>

// Where the font pane stands: what was last chosen, where the keyboard and pointer are, how the two columns are
// laid out and what the user has typed ahead. A row is a favourite, the separator or a font family; a face is a
// style of the row's family (-1 for none).
struct VellFontPaneUIState {
    static constexpr int kNoRow = -1;
    static constexpr int kStartStyleColumnWidth = 150;
    static constexpr int kTypeAheadLength = 19;

    int selectedRow = kNoRow;
    int selectedFace = kNoRow;
    int anchorRow = kNoRow;
    int anchorFace = kNoRow;
    int favoriteCount = 0;
    bool previews = true;
    bool controlHeld = false;
    bool unfocused = true;
    bool listColumnFocused = true;
    int styleColumnWidth = kStartStyleColumnWidth;
    int maximumWidth = 0;
    bool draggingColumn = false;
    bool draggingEdge = false;
    int dragOffset = 0;
    std::string typedAhead;
    // The tick count at which the typed-ahead text is emptied.
    uint32_t typeAheadDeadline = 0;
};
