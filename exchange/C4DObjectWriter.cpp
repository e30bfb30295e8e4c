// The Cinema 4D material chunk and polygon object chunk: header, quads, triangles, texture coordinates, points
// and the shading tags.
#include "exchange/C4DObjectWriter.h"

#include "exchange/C4DPreview.h"
#include "exchange/ExportBytes.h"
#include "foundation/Transform.h"
#include "geometry/GeometryInterface.h"
#include "shading/MaterialX.h"

#include <algorithm>

namespace {

// Appends one material, or one section of a geometry, to the output as nested big-endian chunks. A
// chunk begins with its id and a zero length, and OpenChunk fills in the length when its scope
// ends, so the braces in the code decide which chunk lies inside which. For an object the corners
// are collected first, and the polygon, texture coordinate and point lists are then all written
// from that one collection, so an index means the same vertex in each. Positions and axes have
// their z mirrored on the way out, which the reader undoes.
constexpr uint32_t kMaterial = 5703, kMaterialHeader = 5704, kColorChannel = 5900, kSpecularChannel = 5908;
constexpr uint32_t kObject = 5020, kObjectStart = 5100, kObjectHeader = 5021, kTriangles = 5601, kQuads = 5602;
constexpr uint32_t kWideTriangles = 5653, kWideQuads = 5654, kTexCoords = 5618, kPoints = 5600;
constexpr uint32_t kPartTag = 5629, kPhongTag = 5612, kTextureTag = 5616;
// Points beyond this take u32 corner indices.
constexpr size_t kNarrowLimit = 65536;
constexpr double kRadiansInDegree = 0.0174532924;
// The smoothing angle is written five times over, as the tool has always written it.
constexpr double kPhongFactor = 5;
constexpr double kSharpnessScale = 200;

// A zero id with a zero length is where the reader stops looking for further chunks. It has to be
// written while the parent chunk is still open, so that the parent's length covers it.
void endMarker(ExportBytes& file) {
    file.u32be(0);
    file.u32be(0);
}

// The u16 zero is the length of an empty text. The 48 bytes after it are one float, a u32, three
// floats and seven u32, which is the stretch the reader skips as kChannelTail to reach the
// specular values, so the two must change together.
void channelTail(ExportBytes& file) {
    file.f32be(1);
    file.u16be(0);
    file.f32be(0);
    file.u32be(2);
    for (int k = 0; k < 3; ++k) file.f32be(0.5f);
    file.u32be(0xFFFFFFFF);
    for (int k = 0; k < 4; ++k) file.u32be(0);
    file.u32be(1);
    file.u32be(0);
}

void vector(ExportBytes& file, const Vector3& v, double sx, double sy, double sz) {
    file.f32be(float(v.x * sx)), file.f32be(float(v.y * sy)), file.f32be(float(v.z * sz));
}

// Patches the chunk's length when it goes out of scope.
class OpenChunk {
public:
    OpenChunk(ExportBytes& file, uint32_t id) : file_(file), at_(beginC4DChunk(file, id)) {}
    ~OpenChunk() { patchChunkLength(file_, at_); }
    // A copy would patch the same length field again at the end of its own scope, when more bytes
    // may have been added.
    OpenChunk(const OpenChunk&) = delete;
    OpenChunk& operator=(const OpenChunk&) = delete;

private:
    ExportBytes& file_;
    size_t at_;
};

} // namespace

size_t beginC4DChunk(ExportBytes& file, uint32_t id) {
    file.u32be(id);
    // The position lies 4 bytes past the start of the chunk, just behind the id; the zero written
    // there holds the place until the length is known.
    const size_t at = file.size();
    file.u32be(0);
    return at;
}

void writeC4DText(ExportBytes& file, const std::string& text) {
    // The text is cut to what a u16 can count, so the length written always matches the bytes that
    // follow.
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    file.u16be(static_cast<uint16_t>(length));
    file.text(text.data(), length);
}

size_t writeC4DMaterial(ExportBytes& file, MaterialX& material) {
    const size_t start = file.size();
    OpenChunk chunk(file, kMaterial);
    {
        OpenChunk header(file, kMaterialHeader);
        writeC4DText(file, material.name());
        for (int k = 0; k < 12; ++k) file.u8(k == 0 || k == 8 ? 1 : 0);
        file.u8(1);
        file.u32be(static_cast<uint32_t>(c4dPreviewJpegSize()));
        file.text(reinterpret_cast<const char*>(c4dPreviewJpeg()), c4dPreviewJpegSize());
    }
    {
        OpenChunk color(file, kColorChannel);
        const RGBAColor base = material.baseColor();
        file.f32be(base.r), file.f32be(base.g), file.f32be(base.b);
        channelTail(file);
    }
    {
        OpenChunk specular(file, kSpecularChannel);
        for (int k = 0; k < 3; ++k) file.f32be(1);
        channelTail(file);
        double sharpness = 0, brightness = 0;
        material.specular(sharpness, brightness);
        // Stored inverted: a sharpness of 50 becomes 1 - 50 / 200 = 0.75. Both floats must
        // directly follow the channel tail, where the reader looks for them.
        file.f32be(static_cast<float>(1 - sharpness / kSharpnessScale));
        file.f32be(static_cast<float>(brightness));
        file.u32be(0);
    }
    endMarker(file);
    return file.size() - start;
}

size_t C4DObjectWriter::write(GeometryInterface& geometry, const C4DSection& section) {
    const size_t start = file_.size();
    // Has to come before the writes below, which take faces, vertices and counts from corners_.
    corners_.collect(geometry, section.part);
    const Vector3 pivot = section.transform ? section.transform->pivot() : Vector3();
    {
        OpenChunk object(file_, kObject);
        // An id with length zero: a chunk without content.
        file_.u32be(kObjectStart);
        file_.u32be(0);
        writeHeader(section);
        // Up to 65535 vertices the highest index is 65534 and u16 is enough; from 65536 on, quads
        // and triangles both go into their u32 chunks.
        const bool wide = corners_.vertices.size() >= kNarrowLimit;
        writePolygons(4, wide);
        writePolygons(3, wide);
        writeTexCoords(geometry);
        writePoints(geometry, pivot);
        if (section.part > 0) {
            // Written by hand because its length is fixed: two u32, 8 bytes. Part 0 and the faces
            // without a part (-1) go without it.
            file_.u32be(kPartTag);
            file_.u32be(8);
            file_.u32be(0);
            file_.u32be(0);
        }
        writeShading(section);
        endMarker(file_);
    }
    return file_.size() - start;
}

void C4DObjectWriter::writeHeader(const C4DSection& section) {
    OpenChunk header(file_, kObjectHeader);
    file_.u32be(section.part != 0 ? 1 : 0);
    file_.u32be(4);
    const Matrix4& m = section.matrix;
    const Vector3 pivot = section.transform ? section.transform->pivot() : Vector3();
    // The origin is the transformed pivot because the points are written relative to the pivot.
    // With a plain move by (10, 0, 0) and a pivot of (1, 0, 0), the origin is (11, 0, 0); a point
    // at (3, 0, 0) is written as (2, 0, 0) and still ends up at 13.
    vector(file_, m.transformPoint(pivot), 1, 1, -1);
    vector(file_, m.row(0), 1, 1, -1);
    vector(file_, m.row(1), 1, 1, -1);
    // The third axis takes the opposite signs, since the z of the points is mirrored too: a point
    // with z = 5 is written as -5, and -5 times the axis (0, 0, 1) gives the mirrored place (0, 0,
    // -5).
    vector(file_, m.row(2), -1, -1, 1);
    const Vector3 scale = section.transform ? section.transform->scale() : Vector3(1, 1, 1);
    const Vector3 rotation = section.transform ? section.transform->rotate() : Vector3();
    vector(file_, pivot, 1, 1, -1);
    vector(file_, scale, 1, 1, 1);
    vector(file_, rotation, 1, 1, -1);
    writeC4DText(file_, section.name);
}

void C4DObjectWriter::writePolygons(int corners, bool wide) {
    uint32_t count = 0;
    // Counted in a pass of its own, because the count stands before the polygons; when no face has
    // this many corners, no chunk is written at all.
    for (int face = 0; face < corners_.faceCount(); ++face) count += corners_.cornerCount(face) == corners;
    if (count == 0) return;
    const bool quads = corners == 4;
    OpenChunk chunk(file_, quads ? (wide ? kWideQuads : kQuads) : (wide ? kWideTriangles : kTriangles));
    file_.u32be(count);
    file_.u32be(0);
    for (int face = 0; face < corners_.faceCount(); ++face) {
        if (corners_.cornerCount(face) != corners) continue;
        for (int c = 0; c < corners; ++c) {
            // The corner's entry in the welded vertex list, which serves as index for both its
            // point and its texture coordinate.
            const uint32_t vertex = static_cast<uint32_t>(corners_.vertexOfCorner[corners_.faceStarts[face] + c]);
            if (wide)
                file_.u32be(vertex);
            else
                file_.u16be(static_cast<uint16_t>(vertex));
        }
    }
}

void C4DObjectWriter::writeTexCoords(GeometryInterface& geometry) {
    const int texCoords = geometry.texCoordCount();
    OpenChunk chunk(file_, kTexCoords);
    // One entry per welded vertex, the same number as in the point list; the reader drops the
    // coordinates when the two counts differ. A vertex without a valid coordinate therefore gets
    // (0, 0) instead of being left out.
    file_.u32be(static_cast<uint32_t>(corners_.vertices.size()));
    file_.u32be(0);
    // These two bytes stand between the list's head and its entries; the reader skips them for
    // this list alone.
    file_.u8(0), file_.u8(0);
    for (const UnifiedVertex& v : corners_.vertices) {
        const Vector3 uv = v.texCoord >= 0 && v.texCoord < texCoords ? geometry.texCoord(v.texCoord) : Vector3();
        file_.f32be(static_cast<float>(uv.x));
        file_.f32be(static_cast<float>(uv.y));
    }
}

void C4DObjectWriter::writePoints(GeometryInterface& geometry, const Vector3& pivot) {
    const int positions = geometry.positionCount();
    OpenChunk chunk(file_, kPoints);
    file_.u32be(static_cast<uint32_t>(corners_.vertices.size()));
    file_.u32be(0);
    for (const UnifiedVertex& v : corners_.vertices) {
        const Vector3 p = v.position >= 0 && v.position < positions ? geometry.position(v.position) : Vector3();
        vector(file_, p - pivot, 1, 1, -1);
    }
}

void C4DObjectWriter::writeShading(const C4DSection& section) {
    {
        OpenChunk phong(file_, kPhongTag);
        file_.u32be(0);
        file_.u32be(0);
        // An angle of 30 degrees is written as 30 * 0.0174532924 * 5, about 2.618.
        file_.f32be(static_cast<float>(section.angle * kRadiansInDegree * kPhongFactor));
    }
    OpenChunk texture(file_, kTextureTag);
    file_.u32be(0);
    file_.u32be(0);
    const float values[13] = {0, 0, 0, 100, 100, 100, 0, 0, 0, 0, 0, 1, 1};
    for (float value : values) file_.f32be(value);
    file_.u8(1), file_.u8(0), file_.u8(0);
    file_.u32be(2);
    // Must stay the last field of the chunk, because the reader takes the material number from the
    // final four bytes.
    file_.u32be(section.materialNumber);
}
