// What the tool shelf's buttons look like and which sub-tools a tool's row holds.
#pragma once

struct ToolButtonLook {
    int normal;
    int on;
    int disabled;
    const char* tooltip;
    const char* help;
};

// Null for ids that have no picture button.
const ToolButtonLook* toolButtonLook(int id);

// A zero-ended row of sub-tool ids; kSubToolRowGap stands for a gap. Null for tools without a row.
constexpr int kSubToolRowGap = -1;
const int* subToolRow(int tool);

// The Views menu's standard views: items 10512-10521; 10523 fits the camera to the selection.
constexpr int kViewsMenuFitSelected = 10523;
// The standard view an item places, -1 for the others.
int standardViewOfMenuItem(int item);
