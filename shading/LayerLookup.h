#pragma once

// How the layers of a channel answer over one footprint.
struct LayerLookup {
    // One value per layer (the luminance) for the channels that hold one.
    bool greyscale = false;
    // A layer without an alpha map takes its alpha from its colour's luminance.
    bool lumForAlpha = false;
    // Maps repeat past their edges instead of ending there.
    bool noClip = false;
    // The footprint is one point: nothing is filtered.
    bool pointSample = false;
};
