#pragma once

// One setting of the Material Splits views for every selected extruded style: which setting, where, whether to
// record an undo step, and the material number it takes.
struct StyleSettingEdit {
    enum Kind { kFrontMaterialIndex = 1, kBackMaterialIndex = 2, kPerimeterInterval = 4, kHoleInterval = 8 };
    // The perimeter or hole element (shape) of the profile view, for the interval kinds.
    int index = 0;
    int kind = kFrontMaterialIndex;
    bool recordUndo = true;
    // The material number an interval takes, and the position of that interval within its element.
    int material = 0;
    int interval = 0;
};
