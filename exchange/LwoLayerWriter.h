#pragma once
// Writes one LightWave layer: the polygons of one section of a geometry with their corners welded into one
// point list, as the LAYR, PNTS, BBOX, POLS, PTAG and VMAP chunks.

#include "exchange/SectionCorners.h"
#include "foundation/Matrix4.h"

#include <cstdint>
#include <string>

class ExportBytes;
class GeometryInterface;
class Transform;

struct LwoLayer {
    // The material part of the layer's polygons, -1 for those without one.
    int part = 0;
    uint16_t number = 0;
    std::string name;
    Matrix4 world;
    const Transform* transform = nullptr;
    // Carries the points into world space.
    bool bakeTransforms = false;
    // The layer's surface: its position in the tag list (0 without one).
    uint16_t tag = 0;
};

class LwoLayerWriter {
public:
    explicit LwoLayerWriter(ExportBytes& file) : file_(file) {}

    void write(GeometryInterface& geometry, const LwoLayer& layer);

private:
    void writeLayerHeader(const LwoLayer& layer);
    void writePoints(GeometryInterface& geometry, const LwoLayer& layer);
    void writePolygons();
    void writePolygonTags(uint16_t tag);
    void writeTextureMap(GeometryInterface& geometry, const LwoLayer& layer);

    ExportBytes& file_;
    SectionCorners section_;
};

// Opens an LWO chunk whose u32 length is patched later; answers where the length field is.
size_t beginLwoChunk(ExportBytes& file, const char* id);
