#pragma once

class ImageBuffer;
class MaterialStackItem;

// A byte picture of a stack item's material over the unit square, pixel (x, y) shaded at (x / (width - 1),
// y / (height - 1)) with the Absolute style: which 4 bakes the reflectivity texture, anything else the colour
// texture of the OpenGL preview. Colours are made straight; a pixel below full alpha marks the picture as
// transparent. The caller owns the picture; null for a size below 1.
ImageBuffer* renderSwatch(const MaterialStackItem& item, int width, int height, int which);
