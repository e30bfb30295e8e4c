// PackedObjDB: the packed mesh: every vertex one record of eight floats (texture coordinate, normal, position).
#include "geometry/PackedObjDB.h"

namespace {

// Builds a mesh in which one index selects position, normal and texture coordinate together.
// Positions, normals and texture coordinates are first collected in separate lists, and adding a
// polygon turns each corner's three indices into one packed vertex, reusing the vertex when the
// same combination comes again. Polygons are records that point at a run in one shared index list.
// A second way in skips those lists: packed vertices are added directly, with or without welding,
// and faces then name them by index.
Float3 toFloat3(const Vector3& v) {
    return Float3{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

} // namespace

PackedObjDB::PackedObjDB() = default;
// Copies every member, the construction lists and the welding table included, whereas assign takes
// over the finished mesh only.
PackedObjDB::PackedObjDB(const PackedObjDB& other) = default;
PackedObjDB::~PackedObjDB() = default;

int PackedObjDB::addPosition(const Vector3& p) {
    // Every position needs a head at its own index, where its corner combinations start.
    if (positions.count() >= heads.count()) heads.append(CornerCombo());
    return positions.append(toFloat3(p));
}

int PackedObjDB::addNormal(const Vector3& n) {
    return normals.append(toFloat3(n));
}

// Only the first two coordinates are kept; texCoord answers 0 for the third.
int PackedObjDB::addTexCoord(const Vector3& t) {
    return texCoords.append(Float2{static_cast<float>(t.x), static_cast<float>(t.y)});
}

int PackedObjDB::addPolygon(int kind, int material, int n, const int* positionIndices, int nt,
                            const int* texCoordIndices, int nn, const int* normalIndices, int group) {
    // A polygon record counts its corners in 16 bits, and every corner needs a position this mesh holds:
    // anything else is refused whole rather than stored wrong.
    if (n < 0 || n > 0xFFFF) return -1;
    // All corners are checked before anything is stored, so a refused polygon leaves no vertices
    // or indices behind.
    const int positionTotal = positions.count();
    for (int i = 0; i < n; ++i)
        if (positionIndices[i] < 0 || positionIndices[i] >= positionTotal) return -1;

    // The polygon's run of the index list is made at once and filled in place (packing a corner never touches
    // the index list).
    const int first = indices.count();
    indices.setCount(first + n);
    // Taken after the resize, which may move the list's storage.
    int* run = indices.data() + first;
    // A list whose length differs from the corner count is ignored as a whole, and its corners are
    // packed with -1, meaning none.
    const bool withTexCoords = nt == n, withNormals = nn == n;
    for (int i = 0; i < n; ++i)
        run[i] = packCorner(positionIndices[i], withTexCoords ? texCoordIndices[i] : -1,
                            withNormals ? normalIndices[i] : -1);
    PackedPolygon record;
    record.kind = static_cast<unsigned short>(kind);
    record.vertexCount = static_cast<unsigned short>(n);
    record.firstIndex = first;
    record.material = static_cast<short>(material);
    record.altMaterial = static_cast<short>(material);
    record.group = group;
    return polygons.append(record);
}

// Counts packed vertices, not the positions added. A cube with 8 positions and one normal per side
// packs into 24 vertices, since each position meets three normals, and this then answers 24.
int PackedObjDB::positionCount() {
    return vertices.count();
}
// Texture coordinates share the vertex index, so there are either as many as vertices or none.
int PackedObjDB::texCoordCount() {
    return (flags & kHasTexCoords) ? vertices.count() : 0;
}
int PackedObjDB::normalCount() {
    return (flags & kHasNormals) ? vertices.count() : 0;
}
int PackedObjDB::polygonCount() {
    return polygons.count();
}

Vector3 PackedObjDB::position(int i) {
    const PackedVertex& p = vertices[i];
    return Vector3(p.x, p.y, p.z);
}

Vector3 PackedObjDB::texCoord(int i) {
    const PackedVertex& p = vertices[i];
    return Vector3(p.u, p.v, 0.0);
}

Vector3 PackedObjDB::normal(int i) {
    const PackedVertex& p = vertices[i];
    return Vector3(p.nx, p.ny, p.nz);
}

// Copies the indices into the caller's buffers. A polygon with more than kMaxReadCorners corners
// reports zero for all three totals and copies nothing, though its kind, material and group are
// still filled in.
void PackedObjDB::polygon(int i, int* kind, int* material, int* positionTotal, int* positionIndices, int* texCoordTotal,
                          int* texCoordIndices, int* normalTotal, int* normalIndices, int* group) {
    // One pointer serves all three outputs, because polygonRef gives the same run for each.
    const int* run = nullptr;
    polygonRef(i, kind, material, positionTotal, &run, texCoordTotal, &run, normalTotal, &run, group);
    // The caller's buffers hold kMaxReadCorners indices each.
    if (*positionTotal > kMaxReadCorners) *positionTotal = *texCoordTotal = *normalTotal = 0;
    const int n = *positionTotal;
    const int* source = indices.data() + polygons[i].firstIndex;
    for (int j = 0; j < n; ++j) positionIndices[j] = source[j];
    for (int j = 0; j < *texCoordTotal; ++j) texCoordIndices[j] = source[j];
    for (int j = 0; j < *normalTotal; ++j) normalIndices[j] = source[j];
}

// Hands out pointers into the index list instead of copies, so they must not be kept while
// polygons are added or the mesh is cleared. There is no corner limit here, unlike in polygon, and
// group may be null.
void PackedObjDB::polygonRef(int i, int* kind, int* material, int* positionTotal, const int** positionIndices,
                             int* texCoordTotal, const int** texCoordIndices, int* normalTotal,
                             const int** normalIndices, int* group) {
    const PackedPolygon& record = polygons[i];
    *kind = record.kind;
    *material = record.material;
    if (group) *group = record.group;
    const int n = record.vertexCount;
    *positionTotal = n;
    *texCoordTotal = (flags & kHasTexCoords) ? n : 0;
    *normalTotal = (flags & kHasNormals) ? n : 0;
    const int* run = indices.data() + record.firstIndex;
    *positionIndices = *texCoordIndices = *normalIndices = run;
}

// Takes the finished mesh and its settings. The separate position, normal and texture coordinate
// lists and the heads are not part of it, and the welding table is left to the caller.
void PackedObjDB::copyMeshFrom(const PackedObjDB& other) {
    vertices = other.vertices;
    indices = other.indices;
    polygons = other.polygons;
    bounds = other.bounds;
    flags = other.flags;
    hardShadingAngle = other.hardShadingAngle;
    coordinateSets = other.coordinateSets;
    worldVertices = other.worldVertices;
    worldMarks = other.worldMarks;
    shadingGroups = other.shadingGroups;
}

PackedObjDB& PackedObjDB::assign(const PackedObjDB& other) {
    // Without this, assigning a mesh to itself would empty its welding table.
    if (&other == this) return *this;
    copyMeshFrom(other);
    // The welding table names vertices of the mesh it was built for; the copied vertices are another set.
    vertexHash_.clear();
    return *this;
}

void PackedObjDB::clear() {
    vertices.setCount(0);
    indices.setCount(0);
    polygons.setCount(0);
    worldVertices.setCount(0);
    worldMarks.setCount(0);
    shadingGroups.setCount(0);
    bounds = Bounds3();
    // The heads, combinations and welding table name vertices by index, so they must go when the
    // vertices go.
    clearVertexHash();
}

// Drops the construction lists along with the table, while packed vertices and polygons stay.
// Positions added afterwards are numbered from 0 again, and welding no longer finds earlier
// vertices.
void PackedObjDB::clearVertexHash() {
    vertexHash_.clear();
    positions.setCount(0);
    normals.setCount(0);
    texCoords.setCount(0);
    heads.setCount(0);
    combos.setCount(0);
}

// Puts together one record from the three lists; a part given as -1 is left at its default.
PackedVertex PackedObjDB::gatherVertex(int p, int t, int n) const {
    PackedVertex vertex;
    if (p >= 0 && p < positions.count()) {
        const Float3& position = positions[p];
        vertex.x = position.x;
        vertex.y = position.y;
        vertex.z = position.z;
    }
    // Indices beyond the lists give zeros instead of reading past them.
    if (n >= 0 && n < normals.count()) {
        const Float3& normal = normals[n];
        vertex.nx = normal.x;
        vertex.ny = normal.y;
        vertex.nz = normal.z;
    }
    if (t >= 0 && t < texCoords.count()) {
        vertex.u = texCoords[t].u;
        vertex.v = texCoords[t].v;
    }
    return vertex;
}

// Gives a mesh without packed vertices one per position, pairing the lists by equal index. With 4
// positions and 2 texture coordinates, positions 2 and 3 are packed without one.
void PackedObjDB::buildPackedVertices() {
    if (vertices.count() > 0) return;
    for (int p = 0; p < positions.count(); ++p)
        packCorner(p, p < texCoords.count() ? p : -1, p < normals.count() ? p : -1);
}

// Finds or makes the vertex for one combination of indices. A position's first combination sits in
// its head, and further ones form a chain through combos, linked by index so that the links
// survive growth of the list. For position 5, the pairs (0,0), (1,0), (0,0) make a vertex in the
// head, a second one in the chain, and then return the first.
int PackedObjDB::packNewCorner(int p, int t, int n) {
    if (p < 0 || p >= positions.count()) return -1;
    while (heads.count() <= p) heads.append(CornerCombo());
    // One corner with a texture coordinate sets the flag for the whole mesh; vertices without one
    // then report zeros.
    if (t != -1) flags |= kHasTexCoords;
    if (n != -1) flags |= kHasNormals;

    CornerCombo& head = heads[p];
    if (head.vertex == -1) {
        head.texIndex = t;
        head.normalIndex = n;
        head.vertex = vertices.append(gatherVertex(p, t, n));
        head.next = -1;
        return head.vertex;
    }
    if (head.texIndex == t && head.normalIndex == n) return head.vertex;

    // Remembers the end of the chain, so that a new combination can be linked there.
    int last = -1;
    for (int c = head.next; c != -1; c = combos[c].next) {
        if (combos[c].texIndex == t && combos[c].normalIndex == n) return combos[c].vertex;
        last = c;
    }
    CornerCombo combo;
    combo.texIndex = t;
    combo.normalIndex = n;
    combo.vertex = vertices.append(gatherVertex(p, t, n));
    const int added = combos.append(combo);
    if (last == -1)
        heads[p].next = added;
    else
        combos[last].next = added;
    return combo.vertex;
}

// Welds on the stored float values: inputs that differ only beyond float precision become one
// vertex. All eight values count, so equal positions with different normals stay apart.
int PackedObjDB::addWeldedVertex(const double position[3], const double normal[3], const double texCoord[3]) {
    PackedVertex vertex;
    vertex.u = static_cast<float>(texCoord[0]);
    vertex.v = static_cast<float>(texCoord[1]);
    vertex.nx = static_cast<float>(normal[0]);
    vertex.ny = static_cast<float>(normal[1]);
    vertex.nz = static_cast<float>(normal[2]);
    vertex.x = static_cast<float>(position[0]);
    vertex.y = static_cast<float>(position[1]);
    vertex.z = static_cast<float>(position[2]);

    const uint32_t hash = VertexHash::hashOf(vertex);
    const int existing = vertexHash_.find(vertices.data(), vertex, hash);
    if (existing >= 0) return existing;

    const int index = vertices.append(vertex);
    // Needed for new vertices only, since a repeated one has the same position as one already
    // included.
    bounds.extendByPoint(Vector3(vertex.x, vertex.y, vertex.z));
    vertexHash_.insert(index, hash);
    return index;
}

// Appends without looking for an equal vertex and without entering it in the welding table, so
// duplicates stay separate.
int PackedObjDB::appendVertex(float x, float y, float z, float u, float v, float nx, float ny, float nz) {
    PackedVertex vertex;
    vertex.u = u;
    vertex.v = v;
    vertex.nx = nx;
    vertex.ny = ny;
    vertex.nz = nz;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    return vertices.append(vertex);
}

void PackedObjDB::addFaceOfVertices(int n, const int* vertexIndices, int material, int altMaterial, int group) {
    // A face the record cannot count, or one naming a vertex the mesh lacks, is left out.
    if (n < 0 || n > 0xFFFF) return;
    const int vertexTotal = vertices.count();
    for (int i = 0; i < n; ++i)
        if (vertexIndices[i] < 0 || vertexIndices[i] >= vertexTotal) return;
    PackedPolygon record;
    record.kind = 0;
    record.vertexCount = static_cast<unsigned short>(n);
    // Read before the indices are appended, so it names the start of this face's run.
    record.firstIndex = indices.count();
    record.material = static_cast<short>(material);
    record.altMaterial = static_cast<short>(altMaterial);
    record.group = group;
    for (int i = 0; i < n; ++i) indices.append(vertexIndices[i]);
    polygons.append(record);
}

// Makes one vertex per head, in position order, using the combination stored in the head. It does
// nothing once vertices exist, so a packed mesh is never extended by it.
void PackedObjDB::expandPositionHeads() {
    if (vertices.count() > 0 || positions.count() == 0) return;
    for (int k = 0; k < heads.count(); ++k) {
        const CornerCombo& head = heads[k];
        // Here index 0 stands for "none", unlike in packCorner.
        const int t = head.texIndex > 0 ? head.texIndex : -1;
        const int n = head.normalIndex > 0 ? head.normalIndex : -1;
        vertices.append(gatherVertex(k, t, n));
    }
}

// The index must name an existing vertex. Every corner sharing that vertex moves, but other
// vertices packed from the same original position do not.
int PackedObjDB::setPosition(int i, const Vector3& p) {
    PackedVertex& vertex = vertices[i];
    vertex.x = static_cast<float>(p.x);
    vertex.y = static_cast<float>(p.y);
    vertex.z = static_cast<float>(p.z);
    return 0;
}

int PackedObjDB::setVertexTexCoord(int i, const float uv[2]) {
    if (i >= 0 && i < vertices.count()) {
        vertices[i].u = uv[0];
        vertices[i].v = uv[1];
    }
    return 0;
}

// Writes to the separate world list, which must already hold an entry i; the mesh's own vertex is
// unchanged.
int PackedObjDB::setWorldPosition(int i, const Vector3& p) {
    PackedVertex& vertex = worldVertices[i];
    vertex.x = static_cast<float>(p.x);
    vertex.y = static_cast<float>(p.y);
    vertex.z = static_cast<float>(p.z);
    return 0;
}

int PackedObjDB::setWorldNormal(int i, const Vector3& n) {
    PackedVertex& vertex = worldVertices[i];
    vertex.nx = static_cast<float>(n.x);
    vertex.ny = static_cast<float>(n.y);
    vertex.nz = static_cast<float>(n.z);
    return 0;
}

// Overwrites the vertices' texture coordinates with those of one stored set. A set of 3 entries on
// a mesh of 5 vertices changes vertices 0 to 2 and leaves 3 and 4 as they were; an unknown set
// changes nothing.
void PackedObjDB::selectCoordinateSet(int s) {
    if (s < 0 || s >= coordinateSets.count()) return;
    const DynArray<CoordinateTriple>& set = coordinateSets[s];
    const int n = set.count() < vertices.count() ? set.count() : vertices.count();
    for (int k = 0; k < n; ++k) {
        vertices[k].u = set[k].u;
        vertices[k].v = set[k].v;
    }
}

// The pointer leads into the polygon list, so it must not be kept while polygons are added.
PackedPolygon* PackedObjDB::polygonRecord(int i) {
    if (i < 0 || i >= polygons.count()) return nullptr;
    return &polygons[i];
}

// Appends to the list without emptying it, so several polygons can be gathered in one. A polygon
// beyond kMaxReadCorners adds no indices, though its kind, material and group are still given.
void PackedObjDB::polygonPositionIndices(int i, int* kind, int* material, DynArray<int>& list, int* group) {
    const PackedPolygon& record = polygons[i];
    *kind = record.kind;
    *material = record.material;
    if (group) *group = record.group;
    if (record.vertexCount > kMaxReadCorners) return;
    for (int j = 0; j < record.vertexCount; ++j) list.append(indices[record.firstIndex + j]);
}

Plane PackedObjDB::polygonPlane(int i) const {
    Plane plane;
    const PackedPolygon& record = polygons[i];
    // Fewer than three corners span no plane, so the default one is returned. The cast reads the
    // vertices as a plain float array, which ties this call to the layout of PackedVertex.
    if (record.vertexCount >= 3)
        plane.fitIndexedPolygon(reinterpret_cast<const float*>(vertices.data()), indices.data() + record.firstIndex,
                                record.vertexCount);
    return plane;
}
