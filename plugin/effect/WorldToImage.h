#pragma once

#include <memory>

#include "platform/hostsdk/HostTypes.h"

class ImageBuffer;

// A host layer as a new float picture named `imageName`, its rows turned bottom-up, shifted by offsetX x width
// and -offsetY x height pixels with wrapping (a bilinear sample between pixels). Offsets that are not finite
// count as 0. A world without pixels, with rows shorter than its pixels or a side above the host's limit gives
// no picture. With premultiply the colours are multiplied by alpha at the end. A given float picture of the
// world's size is filled instead of a fresh one (every pixel written); any other is let go.
std::unique_ptr<ImageBuffer> copyWorldToImage(const hostsdk::HostWorld& world, hostsdk::PixelFormat format,
                                              const char* imageName, double offsetX, double offsetY, bool premultiply,
                                              std::unique_ptr<ImageBuffer> reuse = nullptr);
