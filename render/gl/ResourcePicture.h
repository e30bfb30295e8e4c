// Pictures compiled into the program (24-bit bitmap resources) as float images, for the texture
// cache's built-in textures and the layer-map shader's stand-in picture.
#pragma once

#include <memory>

class ImageBuffer;

// A new float image of the resource's size named `name`, top row first, opaque: 0, or -1 (out
// unchanged) for a missing or empty resource or one that is not 24 bits per pixel.
int loadResourcePicture(int resourceId, const char* name, std::unique_ptr<ImageBuffer>& out);
// The layer-map shader's stand-in picture (resource 339, "ProxyLayerMap").
int loadProxyLayerMapPicture(std::unique_ptr<ImageBuffer>& out);
