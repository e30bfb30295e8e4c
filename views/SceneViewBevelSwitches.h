// How a scene view shows the two bevel cross-sections of an extrusion style: the bevel canvas sets these, the
// multi-view sets the side-by-side switch of every view it places.
#pragma once

struct SceneViewBevelSwitches {
    // The view works on bevel profiles: its edited profiles are the perimeter (0) and the hole (1) bevel.
    bool bevelMode = false;
    bool perimeterShown = false;
    bool holeShown = false;
    // Off while the style's hole bevel follows its perimeter bevel.
    bool holeEditable = false;
    // Perimeter and hole bevel stand side by side instead of one above the other.
    bool splitBevelDisplay = false;
};
