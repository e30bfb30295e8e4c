#pragma once
// Writes the Cinema 4D release 5 chunks of the writer: one material, or one polygon object holding the faces of
// one section of a geometry with their corners welded into one point list.

#include "exchange/SectionCorners.h"
#include "foundation/Matrix4.h"

#include <cstdint>
#include <string>

class ExportBytes;
class GeometryInterface;
class MaterialX;
class Transform;

struct C4DSection {
    // The material part of the section's faces, -1 for those without one.
    int part = 0;
    std::string name;
    // The object's world matrix for its first section, the identity for the others.
    Matrix4 matrix;
    const Transform* transform = nullptr;
    // Degrees.
    float angle = 0;
    // The section material's position in the export's material list, 0 for none.
    uint32_t materialNumber = 0;
};

// Opens a chunk whose u32 length is patched later; answers where the length field is.
size_t beginC4DChunk(ExportBytes& file, uint32_t id);
// A u16 length and the bytes.
void writeC4DText(ExportBytes& file, const std::string& text);

// Answers the bytes written.
size_t writeC4DMaterial(ExportBytes& file, MaterialX& material);

class C4DObjectWriter {
public:
    explicit C4DObjectWriter(ExportBytes& file) : file_(file) {}

    // Answers the bytes written.
    size_t write(GeometryInterface& geometry, const C4DSection& section);

private:
    void writeHeader(const C4DSection& section);
    void writePolygons(int corners, bool wide);
    void writeTexCoords(GeometryInterface& geometry);
    void writePoints(GeometryInterface& geometry, const Vector3& pivot);
    void writeShading(const C4DSection& section);

    ExportBytes& file_;
    SectionCorners corners_;
};
