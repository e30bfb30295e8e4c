#pragma once

// One vertex of a packed mesh: texture coordinate, normal and position in eight floats, the layout that the
// renderers draw from directly (Plane::fitIndexedPolygon reads the position at float 5).
struct PackedVertex {
    float u = 0, v = 0;
    float nx = 0, ny = 0, nz = 0;
    float x = 0, y = 0, z = 0;

    // 1 when all eight floats are exactly equal (so a NaN never matches), else 0.
    int equals(const PackedVertex& other) const {
        return u == other.u && v == other.v && nx == other.nx && ny == other.ny && nz == other.nz && x == other.x &&
               y == other.y && z == other.z;
    }
    const float* floats() const { return &u; }
};

static_assert(sizeof(PackedVertex) == 8 * sizeof(float), "packed vertices are eight floats");

// One polygon of a packed mesh: a run of vertexCount entries of the index list from firstIndex.
struct PackedPolygon {
    unsigned short kind = 0; // 0 face, 1 line, 2 point set
    unsigned short vertexCount = 0;
    int firstIndex = 0;
    short material = 0;
    short altMaterial = 0;
    int group = -1;
};

// One used (texture coordinate, normal) combination of a position and the packed vertex made for it.
struct CornerCombo {
    int texIndex = -1;
    int normalIndex = -1;
    int vertex = -1;
    int next = -1;
};

// Working elements of the interface build, kept in single precision like the vertices they end up in.
struct Float3 {
    float x = 0, y = 0, z = 0;
};
struct Float2 {
    float u = 0, v = 0;
};

// One texture coordinate of an alternative coordinate set.
struct CoordinateTriple {
    float u = 0, v = 0, w = 0;
};
