// One FACT group: welded vertices, the GRUP header chunks and the fanned element records.
#include "exchange/FactGroupWriter.h"

#include "exchange/ExportBytes.h"
#include "exchange/FactNumbers.h"
#include "foundation/Transform.h"
#include "geometry/GeometryInterface.h"
#include "shading/MaterialX.h"

#include <algorithm>

namespace {

// Writes one group of a FACT file from the polygons of one section. write first lets section_
// collect the corners and welded vertices and then measures the box, because the chunks that
// follow read both. The header chunks come next, then the vertex arrays and the element records
// that number into them. Points, normals, box and pivot have z negated on the way, and the
// matrices go through convertFactMatrix. Chunks of unknown length start with 0 and are patched
// once complete; the vertex arrays know their length beforehand.
constexpr size_t kNameField = 32;
// One byte of the field holds the length, which leaves 31 for the text.
constexpr size_t kNameLength = kNameField - 1;
constexpr uint32_t kInfoMark = 0x24600007;
constexpr uint32_t kLinkMark = 0xC0000001;
constexpr uint16_t kLinkedSection = 9;
constexpr uint16_t kAttributeFlags = 10;

void beginChunk(ExportBytes& file, const char* id) {
    file.text(id, 4);
    // A placeholder. Callers work out the position of this field before the call and give it to
    // patchChunkLength later.
    file.u32be(0);
}

size_t beginForm(ExportBytes& file, const char* type) {
    // In a file of 100 bytes the id takes 100 to 103, so the length field is at 104. The type
    // written after it counts as content of the form.
    const size_t start = file.size() + 4;
    beginChunk(file, "FORM");
    file.text(type, 4);
    return start;
}

void colorBytes(ExportBytes& file, uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    file.u8(a), file.u8(r), file.u8(g), file.u8(b);
}

// Normals need the transposed inverse to stay perpendicular to a surface that is scaled unevenly:
// a scale of 2 along x becomes 0.5.
Matrix4 normalMatrixOf(const Matrix4& converted) {
    Matrix4 inverse, transposed;
    Matrix4::inverse(inverse, converted);
    Matrix4::transposed(transposed, inverse);
    return convertFactMatrix(transposed);
}

} // namespace

// Picks the bytes per vertex number in the element records. Numbers start at 1, with 0 for no
// vertex, so the highest one equals the count: 255 vertices fit in one byte and 256 need two.
int FactGroupWriter::vertexNumberWidth(long vertexCount) {
    if (vertexCount <= 0xFF) return 1;
    if (vertexCount <= 0xFFFF) return 2;
    if (vertexCount <= 0xFFFFFF) return 3;
    return 4;
}

void FactGroupWriter::extended(double value) {
    uint8_t bytes[kFactExtendedSize];
    encodeFactExtended(value, bytes);
    file_.text(reinterpret_cast<const char*>(bytes), kFactExtendedSize);
}

// Sixteen extended numbers, row by row.
void FactGroupWriter::matrix(const Matrix4& m) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) extended(m.m[row][column]);
}

// Measures the points this section uses, not the whole mesh, and passes over corners whose index
// is out of range. The box is reset first because one writer serves many groups.
void FactGroupWriter::measureBox(GeometryInterface& geometry) {
    box_.reset();
    const int positionCount = geometry.positionCount();
    for (const UnifiedVertex& corner : section_.corners)
        if (corner.position >= 0 && corner.position < positionCount)
            box_.extendByPoint(geometry.position(corner.position));
}

void FactGroupWriter::write(GeometryInterface& geometry, const FactGroup& group) {
    section_.collect(geometry, group.section);
    measureBox(geometry);
    const size_t groupForm = beginForm(file_, "GRUP");
    const size_t headerForm = beginForm(file_, "GHDR");
    writeInfo(group);
    writeLink(group);
    writeStructure(group);
    if (group.material) writeAttributes(group);
    // The header form ends here; the vertex and element chunks belong to the group form around it.
    patchChunkLength(file_, headerForm);
    writeVertexChunks(geometry);
    writeElements(group);
    patchChunkLength(file_, groupForm);
}

void FactGroupWriter::writeInfo(const FactGroup& group) {
    const size_t start = file_.size() + 4;
    beginChunk(file_, "GINF");
    file_.u32be(static_cast<uint32_t>(section_.vertices.size()));
    // Counts the faces of the section, not the quads and triangles writeElements splits them into.
    file_.u32be(static_cast<uint32_t>(section_.faceStarts.size()));
    file_.u32be(0);
    // Negating z swaps its ends: a range from 2 to 5 becomes -5 to -2, so zmax gives the new
    // minimum.
    const float box[6] = {float(box_.xmin), float(box_.ymin), float(-box_.zmax),
                          float(box_.xmax), float(box_.ymax), float(-box_.zmin)};
    for (float value : box) file_.f32be(value);
    file_.u32be(kInfoMark);
    // A longer name is cut to 31 bytes and a shorter one padded: "Box" becomes the length 3, three
    // letters and 28 zeros. The field keeps its size, so what follows stays in place.
    const size_t length = std::min(group.name.size(), kNameLength);
    file_.u8(static_cast<uint8_t>(length));
    file_.text(group.name.data(), length);
    file_.zeros(kNameLength - length);
    file_.u32be(0);
    file_.u16be(0);
    const Matrix4 world = convertFactMatrix(group.world), local = convertFactMatrix(group.local);
    matrix(world);
    matrix(normalMatrixOf(world));
    matrix(local);
    matrix(normalMatrixOf(local));
    file_.u32be(static_cast<uint32_t>(group.childCount));
    file_.u32be(static_cast<uint32_t>(group.childCount));
    file_.u32be(0);
    patchChunkLength(file_, start);
}

void FactGroupWriter::writeLink(const FactGroup& group) {
    const size_t start = file_.size() + 4;
    beginChunk(file_, "GLNK");
    const bool first = group.section == 0;
    // A group without a transform gets a default pivot and a scale of 1.
    const Vector3 pivot = group.transform ? group.transform->pivot() : Vector3();
    const Vector3 scale = group.transform ? group.transform->scale() : Vector3(1, 1, 1);
    file_.u16be(first ? 0 : kLinkedSection);
    for (int i = 0; i < 12; ++i) extended(0);
    extended(pivot.x), extended(pivot.y), extended(-pivot.z);
    if (first)
        extended(-pivot.x), extended(-pivot.y), extended(pivot.z);
    else
        extended(0), extended(0), extended(0);
    for (int i = 0; i < 6; ++i) extended(0);
    matrix(Matrix4());
    file_.u32be(kLinkMark);
    if (first)
        extended(1), extended(1), extended(1);
    else
        extended(scale.x), extended(scale.y), extended(scale.z);
    patchChunkLength(file_, start);
}

void FactGroupWriter::writeStructure(const FactGroup& group) {
    const size_t start = file_.size() + 4;
    beginChunk(file_, "GSTR");
    if (group.section == 0 && group.transform) {
        const Transform& transform = *group.transform;
        const Vector3 position = transform.pivot() + transform.translate();
        // The matrix is taken apart again with the rotation order yxz, because angles found for
        // one order describe another turn when applied in a different one.
        const Transform turned = Transform::fromMatrix(transform.matrix(), transform.pivot(), "trs", "yxz");
        const Vector3 rotation = turned.rotate(), scale = transform.scale();
        extended(position.x), extended(position.y), extended(-position.z);
        extended(0), extended(0), extended(0);
        // Mirroring z reverses turns about x and y but not those about z, hence the two minus
        // signs.
        extended(-rotation.x), extended(-rotation.y), extended(rotation.z);
        extended(scale.x), extended(scale.y), extended(scale.z);
    } else {
        // No move, no turn and a scale of 1. That is twelve numbers, as in the other branch, so
        // the chunk has one size.
        for (int i = 0; i < 9; ++i) extended(0);
        extended(1), extended(1), extended(1);
    }
    patchChunkLength(file_, start);
}

void FactGroupWriter::writeAttributes(const FactGroup& group) {
    const size_t start = file_.size() + 4;
    beginChunk(file_, "GATR");
    MaterialX& material = *group.material;
    const RGBAColor base = material.baseColor();
    double sharpness = 0, brightness = 0;
    material.specular(sharpness, brightness);
    // Brightness and transparency are single values, written below as greys with the same byte in
    // red, green and blue.
    const uint8_t b = factColorByte(brightness), t = factColorByte(material.transparency());
    // The fields are told apart only by their place: 2 bytes, then eight colours and six floats,
    // 58 bytes in all. The constant ones must stay to keep the others in position.
    file_.u16be(kAttributeFlags);
    colorBytes(file_, 0xFF, factColorByte(base.r), factColorByte(base.g), factColorByte(base.b));
    colorBytes(file_, 0xFF, 0xFF, 0xFF, 0xFF);
    colorBytes(file_, 0xFF, b, b, b);
    file_.f32be(static_cast<float>(sharpness));
    colorBytes(file_, 0xFF, t, t, t);
    file_.f32be(0);
    colorBytes(file_, 0xFF, b, b, b);
    colorBytes(file_, 0, 0, 0, 0);
    file_.f32be(0);
    file_.f32be(0);
    colorBytes(file_, 0xFF, t, t, t);
    colorBytes(file_, 0xFF, 0xFF, 0xFF, 0xFF);
    file_.f32be(1.0f);
    file_.f32be(1.0f);
    patchChunkLength(file_, start);
}

void FactGroupWriter::writeVertexChunks(GeometryInterface& geometry) {
    const int positions = geometry.positionCount(), texCoords = geometry.texCoordCount(),
              normals = geometry.normalCount();
    auto element = [](GeometryInterface& mesh, Vector3 (GeometryInterface::*read)(int), int index, int count) {
        // An index out of range gives a default vector instead of skipping the vertex, which would
        // shift the later entries of that array.
        return index >= 0 && index < count ? (mesh.*read)(index) : Vector3();
    };
    // Three floats of four bytes each, so 100 vertices make 1200 bytes. The three arrays all run
    // over section_.vertices in the same order, so one number finds a vertex's point, normal and
    // texture coordinate.
    const uint32_t length = static_cast<uint32_t>(12 * section_.vertices.size());
    file_.text("CORD", 4);
    file_.u32be(length);
    for (const UnifiedVertex& v : section_.vertices) {
        const Vector3 p = element(geometry, &GeometryInterface::position, v.position, positions);
        file_.f32be(float(p.x)), file_.f32be(float(p.y)), file_.f32be(float(-p.z));
    }
    file_.text("NVRT", 4);
    file_.u32be(length);
    for (const UnifiedVertex& v : section_.vertices) {
        const Vector3 n = element(geometry, &GeometryInterface::normal, v.normal, normals);
        file_.f32be(float(n.x)), file_.f32be(float(n.y)), file_.f32be(float(-n.z));
    }
    file_.text("TVRT", 4);
    file_.u32be(length);
    for (const UnifiedVertex& v : section_.vertices) {
        const Vector3 t = element(geometry, &GeometryInterface::texCoord, v.texCoord, texCoords);
        file_.f32be(float(t.x)), file_.f32be(float(t.y)), file_.f32be(float(t.z));
    }
}

void FactGroupWriter::writeElements(const FactGroup& group) {
    const size_t start = file_.size() + 4;
    beginChunk(file_, "ELEM");
    const int width = vertexNumberWidth(static_cast<long>(section_.vertices.size()));
    const uint8_t r = factColorByte(group.color.r), g = factColorByte(group.color.g), b = factColorByte(group.color.b);
    // A record is two zero bytes, a colour and four vertex numbers: 10 bytes at width 1. A fourth
    // corner of -1 is written as 0, which cannot be mistaken for a vertex because numbers start at
    // 1.
    auto record = [&](int c0, int c1, int c2, int c3) {
        file_.u8(0), file_.u8(0);
        colorBytes(file_, 0xFF, r, g, b);
        for (int corner : {c0, c1, c2})
            file_.unsignedBE(static_cast<uint32_t>(section_.vertexOfCorner[corner] + 1), width);
        file_.unsignedBE(c3 < 0 ? 0 : static_cast<uint32_t>(section_.vertexOfCorner[c3] + 1), width);
    };
    for (int k = 0; k < section_.faceCount(); ++k) {
        const int first = section_.faceStarts[k];
        const int n = section_.cornerCount(k);
        // Fewer than three corners enclose no area and give no record.
        if (n < 3) continue;
        // A fan of quads from the first corner, each sharing its last corner with the next; a triangle ends an
        // odd count.
        int i = 1;
        // Five corners give the quad 0 1 2 3 and leave the triangle 0 3 4; six give 0 1 2 3 and 0
        // 3 4 5.
        for (; n - i >= 3; i += 2) record(first, first + i, first + i + 1, first + i + 2);
        // A plain triangle never enters the loop and is written here as 0 1 2.
        if (n % 2 == 1) record(first, first + n - 2, first + n - 1, -1);
    }
    patchChunkLength(file_, start);
}
