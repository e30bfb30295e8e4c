#pragma once

#include "foundation/FastAngles.h"
#include "foundation/RGBAColor.h"

// Small numeric helpers shared by material shading, texture mapping and both renderers.

// How a material stack item treats texture coordinates outside the unit square; stored by name under
// "tilingStyle".
enum TilingStyle : int {
    kTilingNone = 1,     // footprint clamped into 0..1
    kTilingRepeat = 2,   // coordinates wrapped into 0..1
    kTilingMirror = 3,   // sampled like Repeat
    kTilingNoneClip = 4, // wholly outside is transparent, partly outside is clamped
};

// The stored name of a tiling style; "Repeat" for any other code.
const char* tilingStyleName(int code);
// Exact, case-sensitive match of a stored name; Repeat for anything else.
int parseTilingStyle(const char* name);

// The colour darkened for the shadow band of the cartoon style; alpha unchanged.
RGBAColor cartoonShadowColor(const RGBAColor& color);
// count RGB triples (count >= 2): shadow, own colour, then lit colour along the ramp of the cartoon lookup
// texture.
void cartoonRamp(const RGBAColor& color, int count, float* rgbTriples);

// Builds the arcsine table. Done on first use behind a thread-safe static, and called by renderers before
// they start their workers so that no worker pays for it.
void prepareShadingTables();
