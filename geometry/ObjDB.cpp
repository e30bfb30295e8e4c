// ObjDB: the indexed mesh: separate arrays of positions, normals and texture coordinates.
#include "geometry/ObjDB.h"

#include <cmath>

namespace {

// Set on the pool by the copy constructor and by clear(), so assignment, which clears first, ends
// up with it too.
constexpr int kCopiedBlockSize = 1024;

// Whether every index of a list names an element of an array of the given size.
bool allIndicesBelow(const int* list, int n, int size) {
    // An empty list passes, so callers that need a filled one test the length themselves. With
    // size 4, index 3 passes while 4 and -1 fail.
    for (int i = 0; i < n; ++i)
        if (list[i] < 0 || list[i] >= size) return false;
    return true;
}

} // namespace

ObjDB::ObjDB() = default;

// The pooled lists are copied one polygon at a time, since copying the records alone would leave
// both meshes pointing into one pool. Smoothing groups are not carried over: each copied polygon
// starts at -1, unlike in assignment.
ObjDB::ObjDB(const ObjDB& other)
    : positions(other.positions), normals(other.normals), texCoords(other.texCoords), pool_(kCopiedBlockSize) {
    polygons.reserve(other.polygons.count() > 0 ? other.polygons.count() : 20);
    for (const PolygonRecord& record : other.polygons) addCopyOf(record, -1);
}

ObjDB& ObjDB::operator=(const ObjDB& other) {
    // Without this test clear() would empty the very mesh about to be copied.
    if (&other == this) return *this;
    clear();
    positions = other.positions;
    normals = other.normals;
    texCoords = other.texCoords;
    if (other.polygons.count() > 0) polygons.reserve(other.polygons.count());
    // Assignment keeps each polygon's smoothing group.
    for (const PolygonRecord& record : other.polygons) addCopyOf(record, record.group);
    return *this;
}

ObjDB::~ObjDB() = default;

// Puts the lists into this mesh's own pool. Absent lists stay null, and the sort key is left at -1
// because it is not copied.
void ObjDB::addCopyOf(const PolygonRecord& record, int group) {
    PolygonRecord copy;
    copy.kind = record.kind;
    copy.material = record.material;
    copy.group = group;
    copy.count = record.count;
    copy.positions = pool_.allocate(record.positions, record.count);
    if (record.texCoords) copy.texCoords = pool_.allocate(record.texCoords, record.count);
    if (record.normals) copy.normals = pool_.allocate(record.normals, record.count);
    polygons.append(copy);
}

// The returned index is what addPolygon expects in its corner lists, so a position has to be added
// before the polygons that name it.
int ObjDB::addPosition(const Vector3& p) {
    return positions.append(p);
}
int ObjDB::addNormal(const Vector3& n) {
    return normals.append(n);
}
int ObjDB::addTexCoord(const Vector3& t) {
    return texCoords.append(t);
}

int ObjDB::addPolygon(int kind, int material, int n, const int* positionIndices, int nt, const int* texCoordIndices,
                      int nn, const int* normalIndices, int group) {
    // A negative count becomes an empty polygon, which is still stored and given an index.
    if (n < 0) n = 0;
    // Corners must name positions this mesh holds; a texture-coordinate or normal list naming elements it
    // lacks is stored as absent, like a list of the wrong length.
    if (!allIndicesBelow(positionIndices, n, positions.count())) return -1;
    // The lengths are compared first, so a list of the wrong length is never read. With n = 4 and
    // nt = 3 the polygon is added without texture coordinates.
    const bool keepTexCoords = nt == n && n > 0 && allIndicesBelow(texCoordIndices, n, texCoords.count());
    const bool keepNormals = nn == n && n > 0 && allIndicesBelow(normalIndices, n, normals.count());

    PolygonRecord record;
    record.kind = kind;
    record.material = material;
    record.group = group;
    record.count = n;
    record.positions = pool_.allocate(positionIndices, n);
    if (keepTexCoords) record.texCoords = pool_.allocate(texCoordIndices, n);
    if (keepNormals) record.normals = pool_.allocate(normalIndices, n);
    return polygons.append(record);
}

void ObjDB::polygon(int i, int* kind, int* material, int* positionTotal, int* positionIndices, int* texCoordTotal,
                    int* texCoordIndices, int* normalTotal, int* normalIndices, int* group) {
    const PolygonRecord& record = polygons[i];
    *kind = record.kind;
    *material = record.material;
    if (group) *group = record.group;
    // Callers pass arrays of fixed capacity, so a longer polygon reports zero totals and leaves
    // the arrays untouched; kind, material and group are already written. polygonRef has no such
    // limit.
    if (record.count > kMaxCopiedIndices) {
        *positionTotal = *texCoordTotal = *normalTotal = 0;
        return;
    }
    const int n = record.count;
    *positionTotal = n;
    *texCoordTotal = record.texCoords ? n : 0;
    *normalTotal = record.normals ? n : 0;
    for (int j = 0; j < n; ++j) positionIndices[j] = record.positions[j];
    if (record.texCoords)
        for (int j = 0; j < n; ++j) texCoordIndices[j] = record.texCoords[j];
    if (record.normals)
        for (int j = 0; j < n; ++j) normalIndices[j] = record.normals[j];
}

// Hands out the pooled lists themselves, null where absent. They belong to the mesh and must not
// be used after clear() or an assignment to it.
void ObjDB::polygonRef(int i, int* kind, int* material, int* positionTotal, const int** positionIndices,
                       int* texCoordTotal, const int** texCoordIndices, int* normalTotal, const int** normalIndices,
                       int* group) {
    const PolygonRecord& record = polygons[i];
    *kind = record.kind;
    *material = record.material;
    if (group) *group = record.group;
    *positionTotal = record.count;
    *texCoordTotal = record.texCoords ? record.count : 0;
    *normalTotal = record.normals ? record.count : 0;
    *positionIndices = record.positions;
    *texCoordIndices = record.texCoords;
    *normalIndices = record.normals;
}

void ObjDB::clear() {
    positions.setCount(0);
    normals.setCount(0);
    texCoords.setCount(0);
    // The records go together with the pool, as their pointers would dangle once it is released.
    polygons.setCount(0);
    pool_.release();
    pool_.setBlockSize(kCopiedBlockSize);
}

// Moves the corner of every polygon that shares this position; stored normals and sort keys are
// not updated.
int ObjDB::setPosition(int i, const Vector3& v) {
    positions[i] = v;
    return 0;
}

int ObjDB::setTexCoord(int i, const Vector3& v) {
    texCoords[i] = v;
    return 0;
}

// The record must belong to this mesh, because its new list lives in this mesh's pool and its
// indices are checked against this mesh's texture coordinates.
int ObjDB::setPolygonTexCoords(PolygonRecord& record, int n, const int* list) {
    // As in addPolygon, a list naming texture coordinates this mesh lacks is stored as absent.
    const bool keep = n == record.count && n > 0 && allIndicesBelow(list, n, texCoords.count());
    record.texCoords = keep ? pool_.allocate(list, n) : nullptr;
    return 0;
}

Bounds3 ObjDB::polygonBounds(int i) const {
    Bounds3 bounds;
    const PolygonRecord& record = polygons[i];
    for (int c = 0; c < record.count; ++c) bounds.extendByPoint(positions[record.positions[c]]);
    return bounds;
}

Plane ObjDB::polygonPlane(int i) const {
    Plane plane;
    const PolygonRecord& record = polygons[i];
    // Fewer than three corners span no plane, so the default plane is returned, and polygonNormal
    // takes its normal from that.
    if (record.count < 3) return plane;
    std::vector<Vector3> corners(record.count);
    for (int c = 0; c < record.count; ++c) corners[c] = positions[record.positions[c]];
    plane.fitPolygon(corners.data(), record.count);
    return plane;
}

Vector3 ObjDB::polygonNormal(int i) const {
    return polygonPlane(i).normal();
}

// One corner whose squared cross product exceeds the tolerance is enough to return 0. That value
// grows with the fourth power of size: a right-angled corner with sides of 1 gives 1, with sides
// of 2 it gives 16. Polygons of fewer than three corners count as degenerate for any tolerance of
// zero or more.
int ObjDB::isPolygonDegenerate(int i, double tolerance) const {
    const PolygonRecord& record = polygons[i];
    const int n = record.count;
    for (int c = 0; c < n; ++c) {
        const Vector3& v = positions[record.positions[c]];
        // Adding n keeps the remainder from going negative: for n = 4, corner 0 gets predecessor
        // 3.
        const Vector3& predecessor = positions[record.positions[(c + n - 1) % n]];
        const Vector3& successor = positions[record.positions[(c + 1) % n]];
        if ((v - successor).cross(v - predecessor).lengthSquared() > tolerance) return 0;
    }
    return 1;
}
