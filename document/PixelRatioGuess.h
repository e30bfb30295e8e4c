#pragma once

// A frame's pixel aspect when the host calls it square: hosts that know nothing of the footage report 1, so a
// frame size that only the standard video formats use gives that format's aspect. Any other aspect is kept.
double guessPixelAspect(int width, int height, double aspect);
