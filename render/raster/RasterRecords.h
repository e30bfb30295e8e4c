#pragma once

#include <cstdint>

#include "foundation/RecordPool.h"

// The records the software renderer's scene files into a raster bucket, one of each per triangle.

// Screen positions of the three corners, in samples.
struct TriangleVertices {
    float x0, y0, x1, y1, x2, y2;
};

// Flags of TriangleInfo.
constexpr uint8_t kTriangleOpaque = 0x01;
constexpr uint8_t kTriangleFacing = 0x02;
constexpr uint8_t kTriangleFaded = 0x04;

// Where a triangle came from and its depth plane: 1/depth (perspective) or depth (orthographic) is
// a x + b y + c at sample position (x, y). The object index is 32 bits wide so that scenes of more than 65,535
// glyphs and fragments still name the right object, and the fan index 16 bits wide so that every triangle of a
// polygon of up to 65,535 corners (long glyph caps) is told apart; both fit the record's 24 bytes.
struct TriangleInfo {
    int32_t polygon;
    uint16_t fan;
    uint8_t flags;
    uint32_t objectIndex;
    float a, b, c;
};

// Barycentric planes: u (the weight of corner 0) and v (of corner 1) as planes over the screen, divided by the
// depth plane for a perspective camera.
struct BarycentricPlanes {
    float ua, ub, uc, va, vb, vc;
};

// The number of no fragment: the end of a sample's list.
constexpr uint32_t kNoFragment = UINT32_MAX;

// One fragment of a sample's list, nearest first. A dense strip holds about one per sample, so the record is
// kept to 16 bytes: the fragment behind is named by its 32-bit number in the worker's workspace rather than by
// a pointer, and the two flags share a word with the object index (30 bits still name far more objects than
// any scene that fits in memory holds).
struct RasterFragment {
    int32_t id; // triangle index; -1 a hidden-line fill; -(n + 2) the hidden-line fill of triangle n
    float depth;
    uint32_t objectIndex : 30;
    uint32_t opaque : 1;
    uint32_t faded : 1; // of an object faded as a whole: only its nearest fragment per sample survives
    uint32_t next;      // the fragment behind, or kNoFragment
};
static_assert(sizeof(RasterFragment) == 16, "a fragment record is 16 bytes");
