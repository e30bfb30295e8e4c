#pragma once

#include "scene/ObjectPSettings.h"

#include <initializer_list>

class PackedObjDB;

// Builds the mesh of a primitive from its settings: positions, texture coordinates and normals per vertex,
// appended without welding, and polygons whose front and back material are the part of their face group.
class PrimitiveMeshGenerator {
public:
    static void build(const ObjectP::PrimitiveSettings& settings, PackedObjDB& mesh);

private:
    PrimitiveMeshGenerator(const ObjectP::PrimitiveSettings& settings, PackedObjDB& mesh);

    void sphere();
    void plane();
    void cube();
    void cylinder();
    void cone();
    void torus();
    void pyramid3();
    void pyramid4();

    enum class CornerOrder { Forward, Mirrored };
    // A grid face: (M+1) x (M+1) vertices from a position function, one polygon per cell.
    template <typename Position, typename TexCoord>
    void gridFace(int part, int rows, int columns, CornerOrder order, const Vector3& normal, Position position,
                  TexCoord texCoord);
    // A side of a pyramid: rows from the base edge e0 -> e1 (t = 0) up to the apex (t = 1).
    void pyramidSide(int part, const Vector3& e0, const Vector3& e1, bool mirrored, const Vector3& normal);
    void rectangleFace(int part, const Vector3& p00, const Vector3& p0m, const Vector3& pm0, const Vector3& normal);
    void cap(int part, double y, bool top);
    int vertex(const Vector3& position, double u, double v, const Vector3& normal);
    void polygon(int part, std::initializer_list<int> corners);
    double flip(double v) const { return s_.flipV ? 1.0 - v : v; }

    const ObjectP::PrimitiveSettings& s_;
    PackedObjDB& mesh_;
    int m_;
    double hw_, hh_, hd_;
};
