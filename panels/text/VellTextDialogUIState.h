#pragma once

#include <string>
#include <vector>

class FontFavoriteStore;
class VellTextManager;

// What the 3D Text window is given besides its block: the font list, the favourites, the values of the current
// row of text substitution, whether the block's objects hold tweaks, and the switches that outlive one window.
struct VellTextDialogServices {
    VellTextManager* fonts = nullptr;
    FontFavoriteStore* favorites = nullptr;
    std::vector<std::string> variables;
    bool hasTweaks = false;
    // The preferences' "Show Font Previews" setting, read and written by the window; none keeps it to itself.
    bool* showPreviews = nullptr;
    // Set once the small-size warning was given: it is given once a program run.
    bool* sizeWarningGiven = nullptr;
};

// Where the window stands and what it answers after its loop.
struct VellTextDialogUIState {
    int alignment = 1; // 0 left, 1 centre, 2 right, 3 justified with the last line left, 4 justified all lines
    bool textOnly = false;
    bool buildOption = false;
    bool accepted = false;
    bool resetTweaks = false;
    bool centreChanged = false;
    int horizontalScroll = 0;
    int verticalScroll = 0;
};
