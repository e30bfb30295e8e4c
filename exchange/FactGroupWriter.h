#pragma once
// Writes one FACT group: the polygons of one material part ("section") of a geometry with their corners welded
// into one vertex list, as the GRUP form with its header, vertex chunks and element records.

#include "exchange/SectionCorners.h"
#include "foundation/Bounds3.h"
#include "foundation/Matrix4.h"
#include "foundation/RGBAColor.h"

#include <string>
#include <vector>

class ExportBytes;
class GeometryInterface;
class MaterialX;
class Transform;

struct FactGroup {
    // The section whose polygons the group holds, as their material part (-1: polygons without one).
    int section = 0;
    std::string name;
    int childCount = 0;
    Matrix4 world, local;
    const Transform* transform = nullptr;
    RGBAColor color{0.5f, 0.5f, 0.5f, 1.0f};
    // Written as the group's attributes when given.
    MaterialX* material = nullptr;
};

class FactGroupWriter {
public:
    explicit FactGroupWriter(ExportBytes& file) : file_(file) {}

    void write(GeometryInterface& geometry, const FactGroup& group);

    // The width in bytes of the vertex numbers of a group of `vertexCount` vertices (1 to 4).
    static int vertexNumberWidth(long vertexCount);

private:
    void measureBox(GeometryInterface& geometry);
    void writeInfo(const FactGroup& group);
    void writeLink(const FactGroup& group);
    void writeStructure(const FactGroup& group);
    void writeAttributes(const FactGroup& group);
    void writeVertexChunks(GeometryInterface& geometry);
    void writeElements(const FactGroup& group);
    void extended(double value);
    void matrix(const Matrix4& m);

    ExportBytes& file_;
    SectionCorners section_;
    Bounds3 box_;
};
