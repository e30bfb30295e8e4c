// One LightWave layer: welded points, their bounding box, reversed faces, surface tags and the texture map.
#include "exchange/LwoLayerWriter.h"

#include "exchange/ExportBytes.h"
#include "exchange/LwoElements.h"
#include "foundation/Bounds3.h"
#include "foundation/Transform.h"
#include "geometry/GeometryInterface.h"

namespace {

constexpr uint16_t kNoParent = 0xFFFF;
constexpr uint16_t kTextureDimension = 2;
// Two bytes each for the layer number, the zero field and the parent, and twelve for the pivot;
// the name's size is added to this.
constexpr size_t kLayerFixedSize = 18;

// Negating z mirrors the point, which is why writePolygons turns the corner order round and
// writePoints swaps the box's z limits.
void vector(ExportBytes& file, const Vector3& v) {
    file.f32be(static_cast<float>(v.x)), file.f32be(static_cast<float>(v.y)), file.f32be(static_cast<float>(-v.z));
}

} // namespace

// The answer is the offset of the length field, not of the chunk, and must be handed to
// patchChunkLength once the content is written.
size_t beginLwoChunk(ExportBytes& file, const char* id) {
    file.text(id, 4);
    const size_t at = file.size();
    file.u32be(0);
    return at;
}

// The section is collected first because all the later steps read it. Its vertex order becomes the
// point numbering that the polygons and the texture map refer to.
void LwoLayerWriter::write(GeometryInterface& geometry, const LwoLayer& layer) {
    section_.collect(geometry, layer.part);
    writeLayerHeader(layer);
    writePoints(geometry, layer);
    writePolygons();
    writePolygonTags(layer.tag);
    writeTextureMap(geometry, layer);
}

void LwoLayerWriter::writeLayerHeader(const LwoLayer& layer) {
    file_.text("LAYR", 4);
    // This length is worked out beforehand, not patched: a two-letter name takes 4 bytes, which
    // gives 22.
    file_.u32be(static_cast<uint32_t>(lwoStringSize(layer.name) + kLayerFixedSize));
    file_.u16be(layer.number);
    file_.u16be(0);
    const Vector3 pivot = layer.transform ? layer.transform->pivot() : Vector3();
    // The pivot goes into world space even when the points are not baked; without a transform it
    // is the origin carried through the matrix.
    vector(file_, layer.world.transformPoint(pivot));
    writeLwoString(file_, layer.name);
    file_.u16be(kNoParent);
}

void LwoLayerWriter::writePoints(GeometryInterface& geometry, const LwoLayer& layer) {
    const int positions = geometry.positionCount();
    Bounds3 box;
    box.reset();
    file_.text("PNTS", 4);
    file_.u32be(static_cast<uint32_t>(12 * section_.vertices.size()));
    for (const UnifiedVertex& v : section_.vertices) {
        // A vertex with a position out of range is written as the origin, not dropped, so the
        // count above and the indices of later points still hold.
        Vector3 p = v.position >= 0 && v.position < positions ? geometry.position(v.position) : Vector3();
        if (layer.bakeTransforms) p = layer.world.transformPoint(p);
        box.extendByPoint(p);
        vector(file_, p);
    }
    // Without vertices the box would keep the state reset() left it in, so it is closed around the
    // origin.
    if (section_.vertices.empty()) box.extendByPoint(Vector3());
    file_.text("BBOX", 4);
    file_.u32be(24);
    // Negation swaps the z limits: a box from z 1 to 3 is written as -3 to -1.
    const float values[6] = {float(box.xmin), float(box.ymin), float(-box.zmax),
                             float(box.xmax), float(box.ymax), float(-box.zmin)};
    for (float value : values) file_.f32be(value);
}

void LwoLayerWriter::writePolygons() {
    const size_t length = beginLwoChunk(file_, "POLS");
    file_.text("FACE", 4);
    for (int face = 0; face < section_.faceCount(); ++face) {
        const int first = section_.faceStarts[face], count = section_.cornerCount(face);
        file_.u16be(static_cast<uint16_t>(count));
        // LightWave's faces turn the other way once z is negated.
        for (int c = count - 1; c >= 0; --c)
            writeLwoIndex(file_, static_cast<uint32_t>(section_.vertexOfCorner[first + c]));
    }
    patchChunkLength(file_, length);
}

// Faces are numbered in the order writePolygons wrote them, and all of them take the layer's
// single tag.
void LwoLayerWriter::writePolygonTags(uint16_t tag) {
    const size_t length = beginLwoChunk(file_, "PTAG");
    file_.text("SURF", 4);
    for (int face = 0; face < section_.faceCount(); ++face) {
        writeLwoIndex(file_, static_cast<uint32_t>(face));
        file_.u16be(tag);
    }
    patchChunkLength(file_, length);
}

// Only vertices with a valid texture coordinate get an entry, so each entry names its point by
// index. The chunk is written even when it has no entries.
void LwoLayerWriter::writeTextureMap(GeometryInterface& geometry, const LwoLayer& layer) {
    const int texCoords = geometry.texCoordCount();
    const size_t length = beginLwoChunk(file_, "VMAP");
    file_.text("TXUV", 4);
    file_.u16be(kTextureDimension);
    writeLwoString(file_, layer.name + ".UVs");
    for (size_t i = 0; i < section_.vertices.size(); ++i) {
        const int t = section_.vertices[i].texCoord;
        if (t < 0 || t >= texCoords) continue;
        const Vector3 uv = geometry.texCoord(t);
        writeLwoIndex(file_, static_cast<uint32_t>(i));
        file_.f32be(static_cast<float>(uv.x));
        file_.f32be(static_cast<float>(uv.y));
    }
    patchChunkLength(file_, length);
}
