// A material baked over the unit square of its texture space: the picture the OpenGL preview
// shows as an applied material's texture.
#pragma once

#include <memory>

class ImageBuffer;
class MaterialStackItem;

// A new byte picture of width x height: pixel (x, y) is the item's material shaded without
// lights at texture point (x / (width - 1), y / (height - 1)) at the scene time, its colour and
// transparency (which 4: its reflectivity), straight. Null when the item's material does not
// resolve or a side is below 1. Rows are shaded in parallel: the scene's image maps are bound
// at the time first and the texture cache is held read-only meanwhile, so the result is the
// same as a serial bake.
std::unique_ptr<ImageBuffer> renderSwatch(const MaterialStackItem& item, int width, int height, int which, double time);
