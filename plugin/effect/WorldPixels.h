#pragma once

#include <cstdint>

#include "foundation/RGBAColor.h"
#include "platform/hostsdk/HostTypes.h"

// One pixel of a host world as floats and back. Worlds store alpha, red, green, blue; pixel (x, y) lies at
// y x rowBytes + x x bytes a pixel. The caller keeps x and y inside the world.
RGBAColor readWorldPixel(const void* data, int64_t rowBytes, hostsdk::PixelFormat format, int x, int y);
// Integer formats clamp each channel to 0..1 first, so a bright float never wraps into a dark byte, then cut
// towards zero (0.5 stores 127 in 8 bits, 1.0 stores 32768 in 16); floats are stored as they are.
void writeWorldPixel(void* data, int64_t rowBytes, hostsdk::PixelFormat format, int x, int y, const RGBAColor& pixel);

// A run of `count` pixels of one row, from its first pixel: the same conversions, a row at a time.
void readWorldRow(const void* rowStart, hostsdk::PixelFormat format, RGBAColor* out, int count);
void writeWorldRow(void* rowStart, hostsdk::PixelFormat format, const RGBAColor* pixels, int count);
