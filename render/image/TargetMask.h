#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Bounds2.h"
#include "foundation/RGBAColor.h"

class ImageBuffer;

// The target part of a glint or gradient effect unit: where on the source picture the effect applies.
struct TargetSettings {
    uint32_t targetType = 2; // names in EffectOptionNames.h
    uint32_t targetProcessing = 1;
    double sizeH = 0.0;
    double sizeV = 0.0;
    double shear = 0.0;
    double positionX = 0.0;
    double positionY = 0.0;
    double thickness = 0.0;
    double feather = 0.0;
    double brightCutoff = 1.0;
    double darkCutoff = 0.0;
    bool showTarget = false;
};

// Asked before each row with (row, rows, result slot); answering true stops the pass with the slot's value.
using TargetProgress = std::function<bool(int row, int rows, int& result)>;

// Builds the effect's mask in the mask picture's alpha: source row k (each row width pixels and `extraPerRow`
// more) becomes mask row height - 1 - k. The mask follows the target type (everywhere, alpha, brightness
// window, ellipse, rectangle), may be inverted, turned into a glow or an edge band, and is softened by the
// feather (soft blurs, or single box passes with `fast`). The bounds grow over the masked and the visible
// pixels. A colour picture, when given, receives the given colour (kind 1) or the source's (kind 2) under the
// mask. Answers 0, or the value the progress callback stopped with.
int buildTargetMask(ImageBuffer& mask, const TargetSettings& settings, const RGBAColor* source, int extraPerRow,
                    int width, int height, double horizontalScale, bool fast, Bounds2& maskBounds, Bounds2& alphaBounds,
                    const TargetProgress& progress, ImageBuffer* colorImage, int colorKind, const RGBAColor& color);
