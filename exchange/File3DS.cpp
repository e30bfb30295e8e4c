// The 3D Studio chunk reader: meshes, face material groups and material entries into records.
#include "exchange/File3DS.h"

#include "exchange/Chunk3DS.h"
#include "exchange/ExchangeNotes.h"
#include "foundation/BusyCursor.h"

#include <cmath>

using namespace chunk3ds;

namespace {
// Walks the tree of nested chunks and gathers meshes and materials into parallel lists. nextChunk
// cuts one child out of its parent, and readChunk sends it to the reader for its kind, which walks
// its own children the same way. The mesh readers write to the last record and do nothing unless
// inMesh_ is set. Face groups find their material through materialIndex_, so a material entry must
// be read before the faces that name it. Losses are counted in damage_ along the way and turned
// into notes at the end.
constexpr double kTexCoordLimit = 1e10;
constexpr size_t kPointSize = 12, kFaceSize = 8, kTexCoordSize = 8, kFaceNumberSize = 2;
} // namespace

double wrapTexCoord3DS(double value) {
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!(std::fabs(value) <= kTexCoordLimit)) return 0;
    // Whole units off at once: the results of stepping by 1 until the value lies in range.
    if (value > 1) return value - std::ceil(value - 1);
    // Whole negative values land on 0, while whole values above 1 land on 1: -2 + ceil(2) = 0, but
    // 2 - ceil(1) = 1.
    if (value < 0) return value + std::ceil(-value);
    return value;
}

bool File3DS::read(const uint8_t* data, size_t size) {
    ByteCursor file(data, data + size);
    uint16_t id = 0;
    ByteCursor content;
    if (!nextChunk(file, id, content) || (id != kMain && id != kEditor && id != kOtherTopLevel)) return false;
    readChunk(id, content, 0);
    if (inMesh_) checkFaces(records.back());
    reportDamage();
    return true;
}

// Each successful call uses up at least a header, so the loops over children end even when a chunk
// is empty. The length in the file includes the header, which is why the header size is taken off
// to get the content.
bool File3DS::nextChunk(ByteCursor& parent, uint16_t& id, ByteCursor& content) {
    if (parent.left() < kHeaderSize) return false;
    uint32_t length = 0;
    parent.u16le(id);
    parent.u32le(length);
    if (length < kHeaderSize) {
        // A chunk that claims less than its own header cannot be stepped over: the rest of the parent is lost.
        ++damage_.clippedChunks;
        parent.skipToEnd();
        return false;
    }
    // The check above keeps this subtraction from wrapping below zero. A chunk that claims too
    // much gets all the bytes its parent has left, so its intact beginning is still read.
    if (length - kHeaderSize > parent.left()) {
        ++damage_.clippedChunks;
        length = static_cast<uint32_t>(parent.left() + kHeaderSize);
    }
    parent.take(length - kHeaderSize, content);
    if (++chunkCalls_ % kCursorChunks == 0 && cursor_) cursor_->step();
    return true;
}

// Depths 0 to 31 are read and 32 is refused. This bounds the recursion, since an editor chunk may
// hold another editor chunk. The caller has already stepped over the refused chunk, so its
// siblings are still read.
bool File3DS::tooDeep(int depth) {
    if (depth < kMaxDepth) return false;
    ++damage_.deepChunks;
    return true;
}

// The cursor is passed by value, so a reader that stops early or fails leaves the caller's place
// in the parent unchanged.
void File3DS::readChunk(uint16_t id, ByteCursor content, int depth) {
    if (tooDeep(depth)) return;
    switch (id) {
    case kMain:
    case kEditor: readEditor(content, depth); break;
    case kNamedObject: readNamedObject(content, depth); break;
    case kTriangleMesh: readTriangleMesh(content, depth); break;
    case kPointList: readPointList(content); break;
    case kFaceList: readFaceList(content, depth); break;
    case kFaceMaterials: readFaceMaterials(content); break;
    case kTexCoords: readTexCoords(content); break;
    case kLocalAxes: readLocalAxes(content); break;
    default: break;
    }
}

// Serves main and editor chunks alike, so materials and objects are found directly under either.
// Material entries and libraries bypass readChunk, which is why readMaterialEntry checks the depth
// itself.
void File3DS::readEditor(ByteCursor content, int depth) {
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child)) {
        if (id == kMaterialEntry || id == kLibraryMaterial)
            readMaterialEntry(child, depth + 1);
        else if (id == kMaterialLibrary)
            readMaterialLibrary(child, depth + 1);
        else if (id == kEditor || id == kNamedObject || id == kKeyframer)
            readChunk(id, child, depth + 1);
    }
}

void File3DS::readNamedObject(ByteCursor content, int depth) {
    objectName_.clear();
    content.cString(objectName_);
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child)) {
        if (id != kTriangleMesh) continue;
        if (inMesh_) checkFaces(records.back());
        // The record and its matrix are added together to keep the two lists parallel, and before
        // inMesh_ is set, because the mesh readers write to the last of each. Several meshes in
        // one object become separate records with the same name.
        records.emplace_back();
        records.back().name = objectName_;
        matrices.emplace_back();
        inMesh_ = true;
        readChunk(id, child, depth + 1);
        // Faces can be checked only after all the mesh's chunks are read, since points or texture
        // coordinates may follow the face list.
        checkFaces(records.back());
        inMesh_ = false;
    }
}

void File3DS::readTriangleMesh(ByteCursor content, int depth) {
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child))
        if (id == kPointList || id == kFaceList || id == kTexCoords || id == kLocalAxes)
            readChunk(id, child, depth + 1);
}

int File3DS::listCount(ByteCursor& content, size_t entrySize) {
    uint16_t count = 0;
    if (!content.u16le(count)) return 0;
    // With a count of 100 points and 50 bytes left, 50 / 12 gives 4 whole entries. The list
    // readers rely on this and don't test each read.
    if (static_cast<size_t>(count) * entrySize > content.left()) {
        ++damage_.shortLists;
        return static_cast<int>(content.left() / entrySize);
    }
    return count;
}

void File3DS::readPointList(ByteCursor content) {
    if (!inMesh_) return;
    GroupedMeshData& mesh = records.back().mesh;
    const int count = listCount(content, kPointSize);
    mesh.positions.reserve(mesh.positions.size() + count);
    for (int i = 0; i < count; ++i) {
        float x = 0, y = 0, z = 0;
        content.f32le(x), content.f32le(y), content.f32le(z);
        // The axes are turned so that the file's z becomes y and its y becomes -z: (1, 2, 3) gives
        // (1, 3, -2). A point that isn't finite is still added, as the origin, because leaving it
        // out would shift the numbers of all later points.
        mesh.positions.push_back(finitePoint(Vector3(x, z, -static_cast<double>(y))));
    }
}

Vector3 File3DS::finitePoint(const Vector3& p) {
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    if (finite) return p;
    // Counted once per vector, however many of its coordinates are bad.
    ++damage_.unreadableNumbers;
    return Vector3();
}

void File3DS::readFaceList(ByteCursor content, int depth) {
    if (!inMesh_) return;
    GroupedMeshData& mesh = records.back().mesh;
    const int count = listCount(content, kFaceSize);
    mesh.faces.reserve(mesh.faces.size() + count);
    for (int i = 0; i < count; ++i) {
        uint16_t corner[3] = {}, flags = 0;
        // The flags aren't used, but reading them moves the cursor to the next 8-byte entry.
        content.u16le(corner[0]), content.u16le(corner[1]), content.u16le(corner[2]), content.u16le(flags);
        MeshFace face;
        // Both runs start at the same place because checkFaces later copies the position
        // references as the texture references. The texture count of 3 is provisional and is
        // cleared there if the mesh has no texture coordinates.
        face.firstPosition = face.firstTexCoord = static_cast<int32_t>(mesh.positionRefs.size());
        face.positionCount = face.texCoordCount = 3;
        face.firstNormal = static_cast<int32_t>(mesh.normalRefs.size());
        for (uint16_t c : corner) mesh.positionRefs.push_back(c);
        mesh.faces.push_back(face);
    }
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child))
        if (id == kFaceMaterials) readChunk(id, child, depth + 1);
}

void File3DS::readFaceMaterials(ByteCursor content) {
    if (!inMesh_) return;
    std::string name;
    content.cString(name);
    const auto found = materialIndex_.find(name);
    // A name not read so far gives group 0, which is also the group of faces that no material list
    // mentions.
    const int material = found == materialIndex_.end() ? 0 : found->second;
    std::vector<MeshFace>& faces = records.back().mesh.faces;
    const int count = listCount(content, kFaceNumberSize);
    for (int i = 0; i < count; ++i) {
        uint16_t number = 0;
        content.u16le(number);
        // Numbers refer to the faces as the file lists them, which holds because checkFaces closes
        // gaps only after the mesh is complete. A face named twice keeps the later material.
        if (number < faces.size())
            faces[number].group = material;
        else
            ++damage_.strayFaceNumbers;
    }
}

void File3DS::readTexCoords(ByteCursor content) {
    if (!inMesh_) return;
    GroupedMeshData& mesh = records.back().mesh;
    // A second list in one mesh is passed over.
    if (!mesh.texCoords.empty()) return;
    const int count = listCount(content, kTexCoordSize);
    mesh.texCoords.reserve(count);
    for (int i = 0; i < count; ++i) {
        float u = 0, v = 0;
        content.f32le(u), content.f32le(v);
        mesh.texCoords.emplace_back(wrapTexCoord3DS(u), wrapTexCoord3DS(v), 0.0);
    }
}

void File3DS::readLocalAxes(ByteCursor content) {
    if (!inMesh_) return;
    Matrix4& matrix = matrices.back();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            float value = 0;
            // A value missing from a short chunk leaves its matrix element as it was, and the
            // fourth column isn't written.
            if (content.f32le(value)) matrix.m[row][column] = value;
        }
}

// GroupedMeshSplitter indexes the element arrays with these references without checking them, so
// each kept corner must lie inside both lists. With 8 points and 4 texture coordinates, a face
// naming corner 5 is dropped.
void File3DS::checkFaces(ImportObjectRecord& record) {
    GroupedMeshData& mesh = record.mesh;
    const size_t positions = mesh.positions.size(), texCoords = mesh.texCoords.size();
    size_t kept = 0;
    for (const MeshFace& face : mesh.faces) {
        bool inside = true;
        for (int c = 0; c < face.positionCount; ++c) {
            const size_t corner = static_cast<size_t>(mesh.positionRefs[face.firstPosition + c]);
            inside = inside && corner < positions && (texCoords == 0 || corner < texCoords);
        }
        if (!inside) {
            ++damage_.droppedFaces;
            continue;
        }
        // Kept faces move down in place; kept never passes the face being read, so nothing unread
        // is overwritten. The references of dropped faces stay in the array, so every
        // firstPosition remains valid.
        MeshFace& out = mesh.faces[kept++] = face;
        if (texCoords == 0) out.texCoordCount = 0;
    }
    mesh.faces.resize(kept);
    // The corners index both lists alike.
    if (texCoords != 0) mesh.texCoordRefs = mesh.positionRefs;
}

void File3DS::readMaterialLibrary(ByteCursor content, int depth) {
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child))
        if (id == kMaterialEntry) readMaterialEntry(child, depth + 1);
}

void File3DS::readMaterialEntry(ByteCursor content, int depth) {
    if (tooDeep(depth)) return;
    Material3DS material;
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child)) {
        switch (id) {
        case kMaterialName: child.cString(material.name); break;
        case kDiffuse: readColor(child, depth + 1, material.diffuse); break;
        case kShininess: readPercentage(child, depth + 1, material.shininess); break;
        case kTransparency: readPercentage(child, depth + 1, material.transparency); break;
        default: break;
        }
    }
    // The index is the list's size before the name is added. When two entries share a name,
    // try_emplace keeps the first, so faces use that one, though both are stored.
    materialIndex_.try_emplace(material.name, static_cast<int>(materialNames.size()));
    materialNames.push_back(material.name);
    materials.push_back(std::move(material));
}

void File3DS::readColor(ByteCursor content, int depth, RGBAColor& color) {
    if (tooDeep(depth)) return;
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child)) {
        if (id == kColorFloat || id == kColorFloatGamma) {
            float r = 0, g = 0, b = 0;
            // The colour changes only if all three components can be read, and alpha is left
            // alone. If several colour chunks are present, the last readable one wins.
            if (child.f32le(r) && child.f32le(g) && child.f32le(b)) {
                const Vector3 rgb = finitePoint(Vector3(r, g, b));
                color.r = float(rgb.x), color.g = float(rgb.y), color.b = float(rgb.z);
            }
        } else if (id == kColorByte) {
            uint8_t r = 0, g = 0, b = 0;
            if (child.u8(r) && child.u8(g) && child.u8(b))
                color.r = r / 255.0f, color.g = g / 255.0f, color.b = b / 255.0f;
        }
    }
}

void File3DS::readPercentage(ByteCursor content, int depth, float& value) {
    // Set before the depth check, so a chunk that is refused or holds no readable value gives 0.
    value = 0;
    if (tooDeep(depth)) return;
    uint16_t id = 0;
    ByteCursor child;
    while (nextChunk(content, id, child)) {
        if (id == kPercentInt) {
            uint16_t percent = 0;
            // Whole percentages are scaled, so 35 gives 0.35, while the float form is taken as a
            // fraction already.
            if (child.u16le(percent)) value = percent / 100.0f;
        } else if (id == kPercentFloat) {
            float fraction = 0;
            if (child.f32le(fraction)) value = float(finitePoint(Vector3(fraction, 0, 0)).x);
        }
    }
}

void File3DS::reportDamage() {
    if (!notes_) return;
    if (damage_.droppedFaces)
        notes_->add("3DS Import: faces left out for naming a point or texture coordinate their mesh does not hold: %ld",
                    damage_.droppedFaces);
    if (damage_.clippedChunks)
        notes_->add("3DS Import: chunks cut short where they ran past the chunk or file that holds them: %ld",
                    damage_.clippedChunks);
    if (damage_.shortLists)
        notes_->add("3DS Import: lists holding fewer entries than they count (the entries present were read): %ld",
                    damage_.shortLists);
    if (damage_.deepChunks)
        notes_->add("3DS Import: chunks passed over for nesting deeper than %d levels: %ld", kMaxDepth,
                    damage_.deepChunks);
    if (damage_.unreadableNumbers)
        notes_->add("3DS Import: numbers read as 0 for not being finite: %ld", damage_.unreadableNumbers);
    if (damage_.strayFaceNumbers)
        notes_->add("3DS Import: face material entries naming a face the mesh does not hold: %ld",
                    damage_.strayFaceNumbers);
}
