#pragma once

#include "foundation/RGBAColor.h"

class MaterialStackItem;
struct ShadeRequest;
struct ShadeSample;

// Shades one sample with the material of a stack item: the item's mapping makes the sample's texture footprint
// (or, with useSampleCoordinates, the sample's precomputed coordinates stand as the footprint), the item's
// tiling is applied once more, and the material shades. (0, 0, 0, 0) when the item names no material of the
// scene or a "NoneClip" mapping does not reach the sample. Runs on render workers, each with its own sample.
RGBAColor& shadeStackItem(const MaterialStackItem& item, RGBAColor& out, ShadeSample& sample,
                          const ShadeRequest& request, bool useSampleCoordinates);
