#pragma once

class ovPicture;

// The three pictures of the colour and opacity picker, drawn into 24-bit pictures of their areas' size. A
// disabled part is drawn washed out, so that the user sees at once which part the selected stop edits.

// Hue across the width at full value; full saturation when enabled, a quarter when not.
void ovDrawHueStrip(ovPicture& picture, bool enabled);
// Saturation across, value down (1 at the top) at the hue (0 to 1); greyed at hue 0 when disabled.
void ovDrawSaturationValueSquare(ovPicture& picture, double hue, bool enabled);
// Opacity down from white at the top to a dark checkerboard at the bottom; plain greys when disabled.
void ovDrawOpacityBar(ovPicture& picture, bool enabled);
