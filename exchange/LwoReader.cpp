// The LightWave object chunk reader: layers, points, polygons, tags, texture maps and surfaces into records.
#include "exchange/LwoReader.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/LwoElements.h"
#include "foundation/BusyCursor.h"

#include <cmath>
#include <cstring>

namespace {

// Turns a LightWave FORM held in memory into records, names and surfaces. The chunks are read in
// file order and the geometry readers work on the latest record, so points must come before the
// polygons that use them, and polygons before the tags that name them. Polygon numbers are looked
// up in faceOfPolygon_, since a dropped polygon has a number but no face. Damage does not stop the
// reading: it is counted on the way and reported at the end, after the texture coordinates are
// linked to the faces.
constexpr size_t kIdSize = 4, kPointSize = 12;
// LWO2 keeps flags in the top six bits of a polygon's corner count.
constexpr uint16_t kLwo2CornerMask = 0x03FF;
constexpr float kDegreesPerRadian = 57.295776f;
// A gloss of 0 to 1 becomes a sharpness of 2 to 200.
constexpr float kGlossScale = 198, kGlossBase = 2;
constexpr float kLwobFraction = 256, kLwobColorScale = 255;

// Both sides are compared as four raw bytes, because an id read from the file has no terminating
// zero.
bool isId(const char* id, const char* name) {
    return std::memcmp(id, name, kIdSize) == 0;
}

} // namespace

// Keeps NaN and infinity out of the records: the value becomes 0 and is counted for the notes.
float LwoReader::finite(float value) {
    if (std::isfinite(value)) return value;
    ++damage_.unreadableNumbers;
    return 0;
}

// Nothing is cleared here, neither records, names, surfaces nor damage counts, so a second call on
// the same reader would add to the first. Once the FORM type is known the answer is true, however
// damaged the chunks are.
bool LwoReader::read(const uint8_t* data, size_t size) {
    ByteCursor file(data, data + size);
    char id[kIdSize], type[kIdSize];
    uint32_t length = 0;
    if (!file.bytes(id, kIdSize) || !isId(id, "FORM") || !file.u32be(length) || !file.bytes(type, kIdSize))
        return false;
    // Kept before the type is judged, so that formType() can still name a type that is refused
    // below.
    formType_.assign(type, kIdSize);
    if (isId(type, "LWO2"))
        version_ = Version::LWO2;
    else if (isId(type, "LWOB"))
        version_ = Version::LWOB;
    else
        return false;
    ByteCursor form;
    // The FORM length includes the four type bytes already read: 100 leaves 96 for the chunks. A
    // length below 4 gives 0, since the unsigned subtraction would wrap to a huge number.
    const size_t declared = length < kIdSize ? 0 : length - kIdSize;
    if (!file.take(declared, form)) {
        ++damage_.clippedChunks;
        file.take(file.left(), form);
    }
    // A chunk header is a four-byte id and a four-byte length; with 8 bytes left neither read
    // below can fall short.
    while (form.left() >= kIdSize + 4) {
        uint32_t chunkLength = 0;
        form.bytes(id, kIdSize);
        form.u32be(chunkLength);
        ByteCursor content;
        if (!form.take(chunkLength, content)) {
            ++damage_.clippedChunks;
            form.take(form.left(), content);
        }
        // Chunks of odd length are followed by a pad byte.
        if (chunkLength % 2 == 1) form.skip(1);
        if (++chunkCount_ % kCursorChunks == 0 && cursor_) cursor_->step();
        if (!content.atEnd()) readChunk(id, content);
    }
    // This waits until all chunks are read, because a texture map may stand before or after the
    // polygons of its layer.
    shareTexCoords();
    reportDamage();
    return true;
}

void LwoReader::readChunk(const char* id, ByteCursor content) {
    if (isId(id, "PNTS"))
        readPoints(content);
    else if (isId(id, "LAYR") && version_ == Version::LWO2)
        readLayer(content);
    else if (isId(id, "POLS"))
        readPolygons(content);
    else if (isId(id, "PTAG") && version_ == Version::LWO2)
        readPolygonTags(content);
    else if (isId(id, "VMAP") && version_ == Version::LWO2)
        readTextureMap(content);
    else if (isId(id, "TAGS") || isId(id, "SRFS"))
        readTags(content);
    else if (isId(id, "SURF"))
        readSurface(content);
}

// LWOB has no layer chunks, so each of its point lists opens a record of its own, with polygon
// numbers starting again from 0. In LWO2 the points go to the layer opened last.
void LwoReader::readPoints(ByteCursor content) {
    if (version_ == Version::LWOB) {
        records.emplace_back();
        records.back().name.clear();
        faceOfPolygon_.clear();
    }
    // A point list before any layer belongs to nothing.
    if (records.empty()) return;
    std::vector<Vector3>& positions = records.back().mesh.positions;
    // The count comes from the bytes present, which bounds the reservation. A remainder too short
    // for a point is ignored: 30 bytes give 2 points.
    const size_t count = content.left() / kPointSize;
    positions.reserve(positions.size() + count);
    for (size_t i = 0; i < count; ++i) {
        float x = 0, y = 0, z = 0;
        content.f32be(x), content.f32be(y), content.f32be(z);
        // The z axis is turned round, here and for the layer pivot alike; the two must stay in
        // step.
        positions.emplace_back(finite(x), finite(y), -finite(z));
    }
}

void LwoReader::readLayer(ByteCursor content) {
    uint16_t number = 0, flags = 0;
    float x = 0, y = 0, z = 0;
    // The number and flags are read just to reach the pivot behind them.
    content.u16be(number), content.u16be(flags);
    content.f32be(x), content.f32be(y), content.f32be(z);
    ImportObjectRecord record;
    record.name.clear();
    readLwoString(content, record.name);
    record.pivot = Vector3(finite(x), finite(y), -finite(z));
    record.layer = true;
    records.push_back(std::move(record));
    // Polygon numbers count from 0 within each layer, so the entries of the previous layer must
    // not be found by this one's tags.
    faceOfPolygon_.clear();
}

// The cursor is taken by reference so that the caller goes on behind the corners. LWO2 indices are
// read by readLwoIndex, LWOB ones are plain 16-bit numbers.
bool LwoReader::readCorners(ByteCursor& content, int count, std::vector<int32_t>& corners) {
    corners.clear();
    for (int c = 0; c < count; ++c) {
        uint32_t index = 0;
        if (version_ == Version::LWO2) {
            if (!readLwoIndex(content, index)) return false;
        } else {
            uint16_t narrow = 0;
            if (!content.u16be(narrow)) return false;
            index = narrow;
        }
        corners.push_back(static_cast<int32_t>(index));
    }
    return true;
}

// Adds one entry to faceOfPolygon_ whether the polygon is kept or not, so that later polygon
// numbers stay aligned. When the second of three polygons is dropped the entries are 0, -1, 1. A
// group of -1 is the caller's sign for a surface that does not exist.
void LwoReader::addPolygon(const std::vector<int32_t>& corners, int group) {
    GroupedMeshData& mesh = records.back().mesh;
    const size_t points = mesh.positions.size();
    bool inRange = group >= 0;
    // A negative corner turns into a huge size_t and fails the same comparison.
    for (int32_t corner : corners) inRange = inRange && static_cast<size_t>(corner) < points;
    if (!inRange) {
        ++damage_.droppedPolygons;
        faceOfPolygon_.push_back(-1);
        return;
    }
    faceOfPolygon_.push_back(static_cast<int32_t>(mesh.faces.size()));
    MeshFace face;
    face.group = group;
    face.firstPosition = static_cast<int32_t>(mesh.positionRefs.size());
    face.positionCount = static_cast<int32_t>(corners.size());
    // The texture coordinate start is a placeholder until shareTexCoords sets it.
    face.firstTexCoord = face.firstNormal = 0;
    mesh.positionRefs.insert(mesh.positionRefs.end(), corners.begin(), corners.end());
    mesh.faces.push_back(face);
}

void LwoReader::readPolygons(ByteCursor content) {
    if (records.empty()) return;
    if (version_ == Version::LWO2) {
        uint32_t type = 0;
        if (!content.u32be(type)) return;
    }
    // For LWOB the surface names must have been read by now: with none, the check below finds no
    // group and the polygons are dropped.
    const int tagCount = static_cast<int>(tags.size());
    while (!content.atEnd()) {
        uint16_t count = 0;
        if (!content.u16be(count)) break;
        // A stored count of 0x0403 means 3 corners with one flag set.
        if (version_ == Version::LWO2) count &= kLwo2CornerMask;
        // Polygons have no length of their own, so after a cut-off one there is no telling where
        // the next begins and the chunk is given up.
        if (!readCorners(content, count, corners_)) {
            ++damage_.droppedPolygons;
            break;
        }
        // LWO2 polygons start in group 0 and get their real one from a later PTAG chunk.
        int group = 0;
        if (version_ == Version::LWOB) {
            uint16_t surface = 0;
            if (!content.u16be(surface)) {
                ++damage_.droppedPolygons;
                break;
            }
            // A negative surface number announces detail polygons, which follow as polygons of their own.
            int number = static_cast<int16_t>(surface);
            if (number < 0) {
                // A surface of -2 means surface 2, followed by a count of detail polygons. The
                // count is read to step over it.
                number = -number;
                uint16_t details = 0;
                content.u16be(details);
            }
            // Surface numbers start at 1 and groups at 0: with 5 names, surface 3 gives group 2,
            // while 0 and 6 both give -1.
            group = number - 1 < tagCount ? number - 1 : -1;
        }
        addPolygon(corners_, group);
    }
}

// Other kinds of polygon tag are ignored; SURF alone assigns the group.
void LwoReader::readPolygonTags(ByteCursor content) {
    char type[kIdSize];
    if (records.empty() || !content.bytes(type, kIdSize) || !isId(type, "SURF")) return;
    std::vector<MeshFace>& faces = records.back().mesh.faces;
    while (!content.atEnd()) {
        uint32_t polygon = 0;
        uint16_t tag = 0;
        if (!readLwoIndex(content, polygon) || !content.u16be(tag)) break;
        if (polygon >= faceOfPolygon_.size()) {
            ++damage_.strayPolygonNumbers;
            continue;
        }
        // This polygon was dropped and counted when it was read, so its tag is no further damage.
        if (faceOfPolygon_[polygon] < 0) continue;
        // A file without tags gives its polygons tag 0, the tag of no surface.
        if (tag >= tags.size() && !(tag == 0 && tags.empty()))
            ++damage_.strayTags;
        else if (tag >= tags.size())
            faces[faceOfPolygon_[polygon]].group = 0;
        else
            faces[faceOfPolygon_[polygon]].group = tag;
    }
}

// Makes one coordinate per point of the layer, indexed like the points, which is what
// shareTexCoords relies on. The points must therefore be read first.
void LwoReader::readTextureMap(ByteCursor content) {
    if (records.empty()) return;
    GroupedMeshData& mesh = records.back().mesh;
    char type[kIdSize];
    uint16_t dimension = 0;
    std::string name;
    // Only the first texture map of a layer is kept.
    if (!mesh.texCoords.empty() || !content.bytes(type, kIdSize) || !isId(type, "TXUV")) return;
    if (!content.u16be(dimension) || !readLwoString(content, name)) return;
    // A point the map leaves out keeps (0, 0); the map never holds more coordinates than the layer has points.
    mesh.texCoords.assign(mesh.positions.size(), Vector3());
    while (!content.atEnd()) {
        uint32_t point = 0;
        float values[2] = {0, 0};
        if (!readLwoIndex(content, point)) break;
        bool whole = true;
        // Every value of an entry is read, though two are kept, to arrive at the next entry. With
        // a dimension of 3 the third is discarded; with 1 the second coordinate stays 0.
        for (int k = 0; k < dimension && whole; ++k) {
            float value = 0;
            whole = content.f32be(value);
            if (k < 2) values[k] = finite(value);
        }
        if (!whole) break;
        if (point >= mesh.texCoords.size())
            ++damage_.strayMapPoints;
        else
            mesh.texCoords[point] = Vector3(values[0], values[1], 0);
    }
}

// Names are appended across chunks and never sorted or merged, because polygons refer to them by
// position.
void LwoReader::readTags(ByteCursor content) {
    std::string name;
    while (readLwoString(content, name)) tags.push_back(name);
}

void LwoReader::readSurface(ByteCursor content) {
    LwoSurface surface;
    if (!readLwoString(content, surface.name)) return;
    if (version_ == Version::LWO2) {
        // LWO2 puts a second string after the name; it is read and discarded to reach the values.
        std::string source;
        readLwoString(content, source);
    }
    // The chunks inside a surface have 16-bit lengths, so their header takes 6 bytes instead of 8.
    while (content.left() >= kIdSize + 2) {
        char id[kIdSize];
        uint16_t length = 0;
        content.bytes(id, kIdSize);
        content.u16be(length);
        ByteCursor value;
        if (!content.take(length, value)) {
            ++damage_.clippedChunks;
            content.take(content.left(), value);
        }
        if (length % 2 == 1) content.skip(1);
        readSurfaceValue(id, value, surface);
    }
    surfaces.push_back(std::move(surface));
}

// An id not listed here is passed over, leaving the surface's starting values.
void LwoReader::readSurfaceValue(const char* id, ByteCursor value, LwoSurface& surface) {
    const bool lwo2 = version_ == Version::LWO2;
    // LWO2 gives floats; LWOB bytes of a colour and u16 fractions of 256.
    auto fraction = [&](float& out) {
        if (lwo2) {
            float f = 0;
            if (value.f32be(f)) out = finite(f);
        } else {
            uint16_t v = 0;
            // 64 gives 0.25 and 256 gives 1. When the value is too short, out keeps what it had.
            if (value.u16be(v)) out = v / kLwobFraction;
        }
    };
    if (isId(id, "COLR")) {
        if (lwo2) {
            float rgb[3];
            // All three parts are read before the surface is touched, so a short colour leaves it
            // unchanged and hasColor false.
            if (!value.f32be(rgb[0]) || !value.f32be(rgb[1]) || !value.f32be(rgb[2])) return;
            surface.r = finite(rgb[0]), surface.g = finite(rgb[1]), surface.b = finite(rgb[2]);
        } else {
            uint8_t rgb[3];
            if (!value.bytes(rgb, 3)) return;
            surface.r = rgb[0] / kLwobColorScale, surface.g = rgb[1] / kLwobColorScale,
            surface.b = rgb[2] / kLwobColorScale;
        }
        surface.hasColor = true;
    } else if (isId(id, "DIFF")) {
        fraction(surface.diffuse);
    } else if (isId(id, "GLOS")) {
        // An LWOB fraction cannot be negative, so -1 left standing means nothing was read and the
        // sharpness stays at 50. A gloss of 0.25 gives 0.25 * 198 + 2 = 51.5.
        float gloss = -1;
        fraction(gloss);
        if (gloss >= 0 || lwo2) surface.sharpness = gloss * kGlossScale + kGlossBase;
    } else if (isId(id, "REFL")) {
        fraction(surface.reflectivity);
    } else if (isId(id, "SPEC")) {
        fraction(surface.specular);
    } else if (isId(id, "TRAN")) {
        fraction(surface.transparency);
    } else if (isId(id, "SMAN")) {
        float radians = 0;
        // The smoothing angle belongs to the record and not the surface: it goes to the latest
        // record, and a later surface's angle replaces it.
        if (value.f32be(radians) && !records.empty())
            records.back().hardShadingAngle = finite(radians) * kDegreesPerRadian;
    }
}

// With one coordinate per point, a corner's point index is also its texture index, so the
// reference list is copied and each face uses the same range in both.
void LwoReader::shareTexCoords() {
    for (ImportObjectRecord& record : records) {
        GroupedMeshData& mesh = record.mesh;
        // The sizes differ when more points were added after the map was read; such a record gets
        // no texture references.
        if (mesh.texCoords.empty() || mesh.texCoords.size() != mesh.positions.size()) continue;
        mesh.texCoordRefs = mesh.positionRefs;
        for (MeshFace& face : mesh.faces) {
            face.firstTexCoord = face.firstPosition;
            face.texCoordCount = face.positionCount;
        }
    }
}

void LwoReader::reportDamage() {
    if (notes_ == nullptr) return;
    if (damage_.droppedPolygons)
        notes_->add("LWO Import: %ld polygons name a point or surface the file does not hold; they were left out.",
                    damage_.droppedPolygons);
    if (damage_.strayPolygonNumbers)
        notes_->add("LWO Import: %ld polygon tags name a polygon the layer does not hold.",
                    damage_.strayPolygonNumbers);
    if (damage_.strayTags)
        notes_->add("LWO Import: %ld polygon tags name a tag the file does not hold.", damage_.strayTags);
    if (damage_.strayMapPoints)
        notes_->add("LWO Import: %ld texture map entries name a point the layer does not hold.",
                    damage_.strayMapPoints);
    if (damage_.clippedChunks)
        notes_->add("LWO Import: %ld chunks end beyond the file; what they hold was read.", damage_.clippedChunks);
    if (damage_.unreadableNumbers)
        notes_->add("LWO Import: %ld numbers are not finite; 0 was taken.", damage_.unreadableNumbers);
}
