// The Cinema 4D release 5 chunk reader: materials and polygon objects into records.
#include "exchange/C4DReader.h"

#include "exchange/ExchangeNotes.h"
#include "foundation/BusyCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Walks the nested chunks of a document held in memory and fills the material and object records.
// nextChunk hands out a cursor limited to one chunk's content, and the handlers take it by value,
// so one that stops early does not disturb the position in the parent. The chunks of an object may
// come in any order, so its texture coordinates, corners and material number are settled only
// after the last of them. Damage inside the document is counted and noted at the end; only a wrong
// file head makes the read fail.
constexpr uint32_t kMinimumVersion = 5000;
constexpr uint32_t kIdMask = 0x00FFFFFF;
constexpr uint32_t kMaterial = 5703, kMaterialHeader = 5704, kColorChannel = 5900, kTransparencyChannel = 5902,
                   kSpecularChannel = 5908;
constexpr uint32_t kObject = 5020, kObjectHeader = 5021, kPoints = 5600, kTriangles = 5601, kQuads = 5602,
                   kWideTriangles = 5653, kWideQuads = 5654, kTexCoords = 5618, kTextureTag = 5616;
// Bytes of a channel before and after its text: colour and float; float, u32, three floats and seven u32.
constexpr size_t kChannelHead = 12 + 4, kChannelTail = 4 + 4 + 12 + 28;

} // namespace

bool readC4DText(ByteCursor& in, std::string& text) {
    uint16_t length = 0;
    if (!in.u16be(length)) return false;
    // A text cut short still counts as read: a length of 10 with 4 bytes left gives 4 characters.
    // Only a missing length answers false.
    const size_t n = std::min<size_t>(length, in.left());
    text.assign(reinterpret_cast<const char*>(in.position()), n);
    in.skip(n);
    return true;
}

// Infinities and NaN become 0 and are counted, which keeps them out of the mesh and the transform.
float C4DReader::finite(float value) {
    if (std::isfinite(value)) return value;
    ++damage_.unreadableNumbers;
    return 0;
}

// The factors carry the change of handedness: a stored (1, 2, 3) with factors 1, 1, -1 becomes (1,
// 2, -3).
Vector3 C4DReader::vector(ByteCursor& content, double sx, double sy, double sz) {
    float x = 0, y = 0, z = 0;
    content.f32be(x), content.f32be(y), content.f32be(z);
    return Vector3(finite(x) * sx, finite(y) * sy, finite(z) * sz);
}

bool C4DReader::nextChunk(ByteCursor& parent, uint32_t& id, ByteCursor& content) {
    uint32_t word = 0, length = 0;
    if (!parent.u32be(word) || !parent.u32be(length)) return false;
    // Only the low 24 bits identify the chunk; the word 0x01001648 is read as 0x1648, which is
    // 5704.
    id = word & kIdMask;
    if (id == 0) return false;
    // A chunk that claims 500 bytes where 120 are left gets those 120. That uses up the parent, so
    // the next call finds no header and the walk ends.
    if (!parent.take(length, content)) {
        ++damage_.shortCounts;
        parent.take(parent.left(), content);
    }
    return true;
}

bool C4DReader::read(const uint8_t* data, size_t size) {
    ByteCursor file(data, data + size);
    char magic[4], kind[4];
    uint32_t unused = 0, version = 0;
    // The conditions run from left to right, each read moving the cursor on, so their order is the
    // layout of the file head.
    if (!file.bytes(magic, 4) || std::memcmp(magic, "MC50", 4) != 0 || !file.u32be(unused) || !file.bytes(kind, 4) ||
        std::memcmp(kind, "DOK5", 4) != 0 || !file.u32be(version) || version < kMinimumVersion)
        return false;
    uint32_t id = 0;
    ByteCursor content;
    long count = 0;
    while (nextChunk(file, id, content)) {
        // Counts every top-level chunk, known or not, and moves the busy cursor at the 20th, the
        // 40th and so on.
        if (++count % kCursorChunks == 0 && cursor_) cursor_->step();
        if (id == kObject)
            readObject(content);
        else if (id == kMaterial)
            readMaterial(content);
    }
    reportDamage();
    return true;
}

void C4DReader::readMaterial(ByteCursor content) {
    C4DMaterialRecord material;
    uint32_t id = 0;
    ByteCursor sub;
    while (nextChunk(content, id, sub)) {
        float values[3] = {0, 0, 0};
        if (id == kMaterialHeader) {
            readC4DText(sub, material.name);
        } else if (id == kColorChannel) {
            // All three parts are read before any is stored, so a channel cut short leaves the
            // colour at its default instead of half set.
            if (sub.f32be(values[0]) && sub.f32be(values[1]) && sub.f32be(values[2]))
                material.r = finite(values[0]), material.g = finite(values[1]), material.b = finite(values[2]);
        } else if (id == kTransparencyChannel) {
            // The channel's own colour, 12 bytes, is passed over; the float behind it is the
            // transparency.
            if (sub.skip(12) && sub.f32be(values[0])) material.transparency = finite(values[0]);
        } else if (id == kSpecularChannel) {
            std::string text;
            // The text in the middle has no fixed length, so it must be read to find what follows:
            // 16 bytes, the text, 48 bytes, then the two values. If the channel ends sooner, both
            // keep their defaults.
            if (sub.skip(kChannelHead) && readC4DText(sub, text) && sub.skip(kChannelTail) && sub.f32be(values[0]) &&
                sub.f32be(values[1]))
                material.f = finite(values[0]), material.brightness = finite(values[1]);
        }
    }
    // Added even when parts of it were missing, because objects refer to materials by their
    // position in the file.
    materials.push_back(std::move(material));
}

void C4DReader::readObject(ByteCursor content) {
    C4DObjectRecord object;
    uint32_t id = 0;
    ByteCursor sub;
    while (nextChunk(content, id, sub)) {
        switch (id) {
        case kObjectHeader: readHeader(sub, object); break;
        case kPoints: readPoints(sub, object); break;
        case kTexCoords: readTexCoords(sub, object); break;
        case kTriangles: readPolygons(sub, object, 3, 2); break;
        case kQuads: readPolygons(sub, object, 4, 2); break;
        case kWideTriangles: readPolygons(sub, object, 3, 4); break;
        case kWideQuads: readPolygons(sub, object, 4, 4); break;
        case kTextureTag:
            if (sub.left() >= 4) {
                // The number is taken from the end of the chunk, whatever its length. With several
                // texture tags the last one counts.
                sub.skip(sub.left() - 4);
                sub.u32be(object.materialNumber);
            }
            break;
        default: break;
        }
    }
    GroupedMeshData& mesh = object.mesh;
    // Texture coordinates apply to every polygon of the object, before or after them, when there is one per point.
    if (!mesh.texCoords.empty() && mesh.texCoords.size() == mesh.positions.size()) {
        // With one coordinate per point, a point's index is its coordinate's index too, so the
        // corner references can be copied as they are.
        mesh.texCoordRefs = mesh.positionRefs;
        for (MeshFace& face : mesh.faces)
            face.firstTexCoord = face.firstPosition, face.texCoordCount = face.positionCount;
    } else {
        // With any other count the coordinates cannot be matched to points, and the object goes on
        // without them.
        mesh.texCoords.clear();
    }
    // Corners are checked once all points are read: the writer puts the points after the polygons.
    size_t kept = 0;
    // Moves the good polygons to the front in place; kept never runs ahead of the face being
    // checked. The corner references of dropped polygons stay in the list, so the first positions
    // of the others remain valid.
    for (const MeshFace& face : mesh.faces) {
        bool inRange = true;
        for (int c = 0; c < face.positionCount && inRange; ++c)
            inRange = static_cast<size_t>(mesh.positionRefs[face.firstPosition + c]) < mesh.positions.size();
        if (inRange)
            mesh.faces[kept++] = face;
        else
            ++damage_.droppedPolygons;
    }
    mesh.faces.resize(kept);
    // Numbers count from 1, so a number equal to the count is still valid. With two materials read
    // so far, 3 is stray and becomes 0, which lets the importer index its names without a check.
    if (object.materialNumber > materials.size()) {
        ++damage_.strayMaterials;
        object.materialNumber = 0;
    }
    objects.push_back(std::move(object));
}

void C4DReader::readHeader(ByteCursor content, C4DObjectRecord& object) {
    // Passes over the two u32 in front of the vectors. The vectors must then be read in the order
    // in which writeHeader puts them.
    if (!content.skip(8)) return;
    object.origin = vector(content, 1, 1, -1);
    object.xAxis = vector(content, 1, 1, -1);
    object.yAxis = vector(content, 1, 1, -1);
    // Opposite signs to the other axes, matching the writer, so the mirrored z of the points and
    // this axis fit together again.
    object.zAxis = vector(content, -1, -1, 1);
    object.translate = vector(content, 1, 1, -1);
    object.scale = vector(content, 1, 1, 1);
    object.rotate = vector(content, 1, 1, -1);
    // Set only when the name's length could be read, which is the sign that the content reached
    // past all the vectors.
    object.hasHeader = readC4DText(content, object.name);
}

uint32_t C4DReader::listCount(ByteCursor& content, size_t skip, size_t entrySize) {
    uint32_t count = 0;
    // A list starts with its count and one more u32, then any bytes particular to the list.
    if (!content.u32be(count) || !content.skip(4 + skip)) return 0;
    // Limits the count before anyone reserves memory by it: with 30 bytes left and entries of 12,
    // a declared count of 5 becomes 2.
    const size_t there = content.left() / entrySize;
    if (count > there) {
        ++damage_.shortCounts;
        count = static_cast<uint32_t>(there);
    }
    return count;
}

void C4DReader::readPoints(ByteCursor content, C4DObjectRecord& object) {
    const uint32_t count = listCount(content, 0, 12);
    std::vector<Vector3>& positions = object.mesh.positions;
    positions.reserve(positions.size() + count);
    for (uint32_t i = 0; i < count; ++i) positions.push_back(vector(content, 1, 1, -1));
}

void C4DReader::readTexCoords(ByteCursor content, C4DObjectRecord& object) {
    // Here two extra bytes stand before the entries, and each entry is two floats, 8 bytes.
    const uint32_t count = listCount(content, 2, 8);
    std::vector<Vector3>& texCoords = object.mesh.texCoords;
    texCoords.reserve(texCoords.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
        float u = 0, v = 0;
        content.f32be(u), content.f32be(v);
        texCoords.emplace_back(finite(u), finite(v), 0);
    }
}

void C4DReader::readPolygons(ByteCursor content, C4DObjectRecord& object, int corners, int width) {
    // An entry is one index per corner: 8 bytes for a quad with u16 indices, 12 for a triangle
    // with u32 ones.
    const uint32_t count = listCount(content, 0, static_cast<size_t>(corners * width));
    GroupedMeshData& mesh = object.mesh;
    mesh.faces.reserve(mesh.faces.size() + count);
    mesh.positionRefs.reserve(mesh.positionRefs.size() + static_cast<size_t>(count) * corners);
    for (uint32_t i = 0; i < count; ++i) {
        MeshFace face;
        // Taken before the corners are added, so it points at the first of them. Quads and
        // triangles share one reference list, and each face finds its corners by this start and
        // its count.
        face.firstPosition = static_cast<int32_t>(mesh.positionRefs.size());
        face.positionCount = corners;
        for (int c = 0; c < corners; ++c) {
            uint32_t index = 0;
            content.unsignedBE(index, width);
            // An index beyond 2^31 is out of range as any other: kept so that the check drops its polygon.
            mesh.positionRefs.push_back(static_cast<int32_t>(std::min<uint32_t>(index, INT32_MAX)));
        }
        mesh.faces.push_back(face);
    }
}

void C4DReader::reportDamage() {
    if (notes_ == nullptr) return;
    if (damage_.droppedPolygons)
        notes_->add("C4D Import: %ld polygons name a point the object does not hold; they were left out.",
                    damage_.droppedPolygons);
    if (damage_.shortCounts)
        notes_->add("C4D Import: %ld chunks declare more than the file holds; what they hold was read.",
                    damage_.shortCounts);
    if (damage_.strayMaterials)
        notes_->add("C4D Import: %ld objects name a material the file does not hold; they have none.",
                    damage_.strayMaterials);
    if (damage_.unreadableNumbers)
        notes_->add("C4D Import: %ld numbers are not finite; 0 was taken.", damage_.unreadableNumbers);
}
