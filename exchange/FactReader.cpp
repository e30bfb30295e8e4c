// The FACT reader: chunks, groups, placement, materials and element records into objects.
#include "exchange/FactReader.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/FactNumbers.h"
#include "exchange/FactGroupWriter.h"
#include "exchange/ImportedObjects.h"
#include "foundation/BusyCursor.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns a stream of chunks into scene objects through a stack of groups whose newest entry
// receives what follows. The constructor puts the default object at the bottom; read() walks ids
// and lengths, enters the forms it knows and hands ordinary chunks to dispatch(), which fills the
// mesh, transform or material of the top object. Element records are resolved against the
// positions gathered so far, so a group's positions and normals must come before its elements.
// finish() completes the meshes and destroys empty objects, so one reader serves one read().
// countMade() repeats the walk without making anything.
constexpr const char* kDefaultName = "FACT default";
constexpr size_t kIdSize = 4;
// Byte offsets inside the GINF chunk. The name field starts with a length byte, the matrix takes
// 16 * 12 = 192 bytes from offset 78, and the child count is a 32-bit integer.
constexpr size_t kNameOffset = 40, kNameField = 32, kMatrixOffset = 78, kChildOffset = 846;
constexpr uint8_t kColorFlagMask = 7;
constexpr int kStructureValues = 12;

uint32_t u32At(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

Matrix4 matrixAt(const uint8_t* bytes) {
    Matrix4 m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.m[row][column] = decodeFactExtended(bytes + kFactExtendedSize * (row * 4 + column));
    return m;
}

// Coordinates beyond this are no placement a scene can hold.
constexpr double kLargestCoordinate = 1e30;

// NaN and infinity both arrive from decodeFactExtended as infinity, so this rejects them together
// with finite values that are too large.
bool isFinite(const Matrix4& m) {
    for (const auto& row : m.m)
        for (double value : row)
            if (!std::isfinite(value) || std::fabs(value) > kLargestCoordinate) return false;
    return true;
}

// The mesh that the object's chunks fill.
PackedObjDB* meshOf(ObjectP* object) {
    return object->evaluateGeometry(1, nullptr);
}

} // namespace

FactReader::FactReader(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes,
                       BusyCursor* cursor)
    : path_(path), target_(target), objects_(objects), notes_(notes), cursor_(cursor) {
    ObjectP* object = createImportedObject(target, kDefaultName, path);
    objects_.append(object);
    made_.push_back(object);
    // The very large child count makes the pop loop in newGroup() stop at this entry, so the stack
    // keeps a top object. finish() also relies on the default object being first in `made_`.
    stack_.push_back(GroupEntry{object, 0, 0, INT32_MAX});
}

void FactReader::read(const uint8_t* data, size_t size) {
    ByteCursor file(data, data + size);
    long chunks = 0;
    // Where the file was found cut short: the first place only, in one note.
    const char* cutInside = nullptr;
    size_t cutAt = 0;
    uint32_t declared = 0;
    while (!file.atEnd()) {
        char id[kIdSize + 1] = {};
        uint32_t length = 0;
        // The offset of the chunk's id, taken before the header is read, so that a note points to
        // where the damaged chunk starts.
        const size_t at = size - file.left();
        if (!file.bytes(id, kIdSize) || !file.u32be(length)) {
            cutInside = "chunk header", cutAt = at, declared = 0;
            break;
        }
        if (std::strcmp(id, "FORM") == 0) {
            if (!file.bytes(id, kIdSize)) {
                cutInside = "form header", cutAt = at, declared = length;
                break;
            }
            // A form longer than what the file holds after it: the file was cut, or its length is damaged.
            if (cutInside == nullptr && length > file.left() + kIdSize)
                cutInside = "form", cutAt = at, declared = length;
            // A form's length includes the four bytes of its type, already read here. A length of
            // 20 leaves 16 bytes of content; anything up to 4 leaves none, and a GRUP of that size
            // makes no group.
            length = length >= kIdSize ? length - static_cast<uint32_t>(kIdSize) : 0;
            // Forms of the file, the group and its header are entered: their chunks follow as ordinary chunks.
            if (std::strcmp(id, "GRUP") == 0) {
                if (length != 0) newGroup();
                continue;
            }
            if (std::strcmp(id, "3DFL") == 0 || std::strcmp(id, "GHDR") == 0) continue;
            // Other forms are stepped over whole. One that runs past the end has been noted by the
            // check above, so this break adds no note of its own.
            if (!file.skip(length)) break;
            continue;
        }
        if (++chunks % kCursorChunks == 0 && cursor_) cursor_->step();
        // A chunk of length zero is passed over before dispatch, even one of the kinds otherwise
        // read at a fixed size. When dispatch fails inside a form already found too long, the
        // form's earlier position stays in the note.
        if (length != 0 && !dispatch(id, length, file)) {
            if (cutInside == nullptr) cutInside = "chunk", cutAt = at, declared = length;
            break;
        }
    }
    if (cutInside != nullptr && notes_)
        notes_->add("FACT Import: the file is cut short or damaged: a %s at byte %zu declares %u bytes where the "
                    "file holds %zu; what was read before it is kept",
                    cutInside, cutAt, declared, size - cutAt);
    if (unreadableValues_ && notes_)
        notes_->add("FACT Import: numbers that could not be read (not finite or out of range), defaults kept: %ld",
                    unreadableValues_);
    if (lengthsPastTheFile_ && notes_)
        notes_->add("FACT Import: chunks whose length runs past the end of the file, read at their own size: %ld",
                    lengthsPastTheFile_);
    if (skippedRecords_ && notes_)
        notes_->add("FACT Import: element records skipped for running past their chunk or naming a vertex their group "
                    "does not hold: %ld",
                    skippedRecords_);
    // Runs after a cut file as well, so that the objects read up to that point are completed in
    // the same way.
    finish();
}

// Must advance exactly as read() and dispatch() do. If a chunk's size or a condition changes there
// but not here, the count that the import budget is checked against no longer matches what gets
// made.
FactReader::Made FactReader::countMade(const uint8_t* data, size_t size) {
    Made made;
    ByteCursor file(data, data + size);
    while (!file.atEnd()) {
        char id[kIdSize + 1] = {};
        uint32_t length = 0;
        if (!file.bytes(id, kIdSize) || !file.u32be(length)) break;
        if (std::strcmp(id, "FORM") == 0) {
            if (!file.bytes(id, kIdSize)) break;
            length = length >= kIdSize ? length - static_cast<uint32_t>(kIdSize) : 0;
            if (std::strcmp(id, "GRUP") == 0) {
                made.objects += length != 0;
                continue;
            }
            if (std::strcmp(id, "3DFL") == 0 || std::strcmp(id, "GHDR") == 0) continue;
            if (!file.skip(length)) break;
            continue;
        }
        if (length == 0) continue;
        // The chunks read at their fixed sizes are passed over as dispatch reads them.
        const std::string name(id, kIdSize);
        // A GINF that declares 900 bytes still takes 858. A GATR takes the larger of its length
        // and 58: a declared 40 takes 58, a declared 70 takes 70.
        size_t taken = length;
        if (name == "GINF")
            taken = kInfoSize;
        else if (name == "GLNK")
            taken = kLinkSize;
        else if (name == "GSTR")
            taken = kStructureSize;
        else if (name == "GATR")
            taken = std::max<size_t>(length, kAttributeSize);
        // read() may still use part of such a chunk, but it makes no further object or material
        // from it and then stops, so the count can end here.
        if (file.left() < taken) break;
        file.skip(taken);
        made.materials += name == "GATR";
    }
    return made;
}

bool FactReader::dispatch(const char* id, uint32_t length, ByteCursor& file) {
    const std::string name(id, kIdSize);
    // These are read at their fixed sizes, whatever their length says; a length that runs past the file is
    // damage all the same, and counted.
    if (length > file.left() && (name == "GINF" || name == "GLNK" || name == "GSTR" || name == "GATR"))
        ++lengthsPastTheFile_;
    if (name == "GINF") return readInfo(file);
    if (name == "GLNK") return file.skip(kLinkSize);
    if (name == "GSTR") return readStructure(file);
    if (name == "GATR") return readAttributes(length, file);
    // Handing the chunk readers a cursor of their own keeps them within the chunk, and moves
    // `file` past it even if they leave bytes unread. Ids that match nothing below are stepped
    // over by the same take.
    ByteCursor chunk;
    // A chunk cut short by the end of the file is read as far as it goes; nothing follows it.
    const bool whole = file.take(length, chunk);
    if (!whole) file.take(file.left(), chunk);
    if (name == "CORD")
        readPositions(chunk, false);
    else if (name == "DCOR")
        readPositions(chunk, true);
    else if (name == "NVRT")
        readNormals(chunk);
    else if (name == "ELEM")
        readElements(chunk);
    return whole;
}

std::string FactReader::sceneName(const std::string& name) const {
    return uniqueSceneName(target_->scene(), name);
}

// Finished groups are popped, the group below is charged one child, and the new one is pushed with
// no children until its GINF says otherwise. With A expecting two children, B lowers A to 1 and C
// pops B and lowers A to 0; the next group D pops C and A and is charged to the default entry.
void FactReader::newGroup() {
    // A provisional name, kept if the group's GINF is absent or holds an empty name.
    const std::string name = sceneName("FACT group" + std::to_string(groupCounter_++));
    ObjectP* object = createImportedObject(target_, name.c_str(), path_);
    object->setOrigName(object->name());
    objects_.append(object);
    made_.push_back(object);
    while (stack_.back().remainingChildren == 0) stack_.pop_back();
    --stack_.back().remainingChildren;
    stack_.push_back(GroupEntry{object, 0, 0, 0});
}

bool FactReader::readInfo(ByteCursor& file) {
    uint8_t info[kInfoSize];
    if (!file.bytes(info, kInfoSize)) return false;
    GroupEntry& entry = stack_.back();
    entry.vertexCount = static_cast<int32_t>(u32At(info));
    entry.elementCount = static_cast<int32_t>(u32At(info + 4));
    entry.remainingChildren = static_cast<int32_t>(u32At(info + kChildOffset));
    // The default object holds geometry outside any group and keeps its own name and count.
    if (stack_.size() == 1) entry.remainingChildren = INT32_MAX;
    // The length byte is clipped to 31, the room left in the field after it, so a damaged length
    // cannot pull in the bytes that follow.
    const size_t nameLength = std::min<size_t>(info[kNameOffset], kNameField - 1);
    std::string name(reinterpret_cast<const char*>(info + kNameOffset + 1), nameLength);
    // Ends the name at its first zero byte: a stored length of 7 over "ABC", a zero and three more
    // bytes gives "ABC".
    name.resize(std::strlen(name.c_str()));
    if (!name.empty()) {
        const std::string unique = sceneName(sanitizedMemberName(name));
        top()->rename(unique.c_str());
        top()->setOrigName(top()->name());
    }
    const Matrix4 placement = matrixAt(info + kMatrixOffset);
    if (!isFinite(placement)) {
        ++unreadableValues_;
        // The chunk was read whole, so this is no cut: the object keeps the transform it had and
        // reading goes on.
        return true;
    }
    Matrix4 parentInverse;
    Matrix4::inverse(parentInverse, top()->parent() ? top()->parent()->worldMatrix() : Matrix4());
    // The file's matrix is a world placement, so the parent's world matrix is divided out. Under
    // an unrotated parent at (10, 0, 0), a file translation of (12, 0, 5) converts to (12, 0, -5)
    // and is set as (2, 0, -5).
    top()->transform().setMatrix(convertFactMatrix(placement) * parentInverse);
    return true;
}

bool FactReader::readStructure(ByteCursor& file) {
    uint8_t bytes[kStructureSize];
    if (!file.bytes(bytes, kStructureSize)) return false;
    double values[kStructureValues];
    // All twelve values are checked before the transform is touched, so one bad number drops the
    // whole record rather than applying half of it. Only values 3 to 8 are used afterwards.
    for (int i = 0; i < kStructureValues; ++i) {
        values[i] = decodeFactExtended(bytes + kFactExtendedSize * i);
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > kLargestCoordinate) {
            ++unreadableValues_;
            return true;
        }
    }
    Transform& transform = top()->transform();
    // The matrix is saved and set again after the pivot and rotation, so that the placement from
    // GINF stands whatever those setters do to it.
    const Matrix4 kept = transform.matrix();
    transform.setPivot(Vector3(values[3], values[4], -values[5]));
    transform.setRotate(Vector3(values[6], values[7], -values[8]));
    transform.setMatrix(kept);
    return true;
}

bool FactReader::readAttributes(uint32_t length, ByteCursor& file) {
    uint8_t bytes[kAttributeSize];
    if (!file.bytes(bytes, kAttributeSize)) return false;
    // The first 58 bytes are read whatever the length says; only a longer chunk has a rest to step
    // over.
    if (length > kAttributeSize && !file.skip(length - kAttributeSize)) return false;
    const uint16_t flags = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    // The low three flag bits choose between two stored colours. Either is four bytes with the
    // alpha first, which is why color[0] goes into the last argument below.
    const uint8_t* color = (flags & kColorFlagMask) ? bytes + 2 : bytes + 46;
    // Built from the object's current name, so the material carries the group's own name only if
    // GINF came before GATR.
    const std::string name = sceneName(std::string(top()->name()) + " Material");
    auto* material = new MaterialX(top()->scene(), name.c_str());
    material->setBaseColor(color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f, color[0] / 255.0f);
    // The byte holds opacity: 255 gives transparency 0, 51 gives 0.8 and 0 gives 1.
    material->setTransparency(1.0 - bytes[18] / 255.0);
    top()->assignMaterial(0, material->name(), true);
    return true;
}

Vector3 FactReader::finitePoint(const Vector3& p) {
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                        std::fabs(p.x) <= kLargestCoordinate && std::fabs(p.y) <= kLargestCoordinate &&
                        std::fabs(p.z) <= kLargestCoordinate;
    if (finite) return p;
    // Counts once per point, however many of its coordinates are bad.
    ++unreadableValues_;
    return Vector3();
}

void FactReader::readPositions(ByteCursor chunk, bool doubles) {
    PackedObjDB* mesh = meshOf(top());
    if (!mesh) return;
    const size_t size = doubles ? 24 : 12;
    // Only whole triples are read: 40 bytes of single-precision data give three points, and the
    // last four bytes are ignored.
    for (size_t i = 0, n = chunk.left() / size; i < n; ++i) {
        double v[3] = {};
        for (double& value : v) {
            if (doubles) {
                chunk.f64be(value);
            } else {
                float single = 0;
                chunk.f32be(single);
                value = single;
            }
        }
        // An unreadable point is still added, as the origin, because dropping it would shift the
        // numbers of all later vertices. The z sign matches convertFactMatrix.
        mesh->addPosition(finitePoint(Vector3(v[0], v[1], -v[2])));
    }
}

void FactReader::readNormals(ByteCursor chunk) {
    PackedObjDB* mesh = meshOf(top());
    if (!mesh) return;
    for (size_t i = 0, n = chunk.left() / 12; i < n; ++i) {
        float x = 0, y = 0, z = 0;
        chunk.f32be(x), chunk.f32be(y), chunk.f32be(z);
        Vector3 normal = finitePoint(Vector3(x, y, -static_cast<double>(z)));
        const double length = std::sqrt(normal.dot(normal));
        // A zero normal, including one that replaces unreadable values, stays zero instead of
        // being divided by its length. It is added all the same, to keep normals in step with
        // positions.
        if (length > 0) normal = normal * (1.0 / length);
        mesh->addNormal(normal);
    }
}

void FactReader::readElements(ByteCursor chunk) {
    PackedObjDB* mesh = meshOf(top());
    if (!mesh) return;
    const int positions = mesh->workingPositionCount();
    // The width of a vertex number is not stored in the record but follows from the number of
    // positions, so a wrong count here would misread every polygon record of the chunk.
    const int width = FactGroupWriter::vertexNumberWidth(positions);
    const bool texCoords = mesh->workingTexCoordCount() == positions;
    // One set of corner numbers indexes all the lists, so normals and texture coordinates are used
    // only if there is one for each position.
    const bool normals = mesh->workingNormalCount() == positions;
    int corners[4];
    while (!chunk.atEnd()) {
        uint8_t zero = 0, kind = 0;
        if (!chunk.u8(zero) || !chunk.u8(kind)) {
            ++skippedRecords_;
            return;
        }
        // A nonzero kind carries its own length and is stepped over. Kind 0 has no length: after
        // its two leading bytes come 4 bytes and four vertex numbers, so with 2-byte numbers the
        // record takes 14 bytes in all.
        if (kind != 0) {
            uint32_t length = 0;
            // A length that does not fit the chunk (or reads as negative) leaves nothing to step over to.
            if (!chunk.u32be(length) || length > INT32_MAX || !chunk.skip(length)) {
                ++skippedRecords_;
                return;
            }
            continue;
        }
        ByteCursor record;
        if (!chunk.take(4 + 4 * static_cast<size_t>(width), record)) {
            ++skippedRecords_;
            return;
        }
        record.skip(4);
        int count = 0;
        bool inside = true;
        for (int k = 0; k < 4; ++k) {
            uint32_t number = 0;
            record.unsignedBE(number, width);
            // File numbers start at 1, and 0 marks an unused corner: 1, 2, 3, 0 becomes a triangle
            // with the corners 0, 1, 2.
            if (number == 0) continue;
            inside = inside && number <= static_cast<uint32_t>(positions);
            corners[count++] = static_cast<int>(number - 1);
        }
        if (!inside) {
            // The record was consumed whole, so the next one can still be found; the failures
            // above lose their place and end the chunk instead.
            ++skippedRecords_;
            continue;
        }
        if (count == 0) continue;
        mesh->addPolygon(0, 0, count, corners, texCoords ? count : 0, corners, normals ? count : 0, corners, -1);
    }
}

void FactReader::finish() {
    const double defaultAngle = Object::defaultHardShadingAngle();
    // All meshes are completed before any object is destroyed, so the emptiness test below sees
    // the finished counts.
    for (ObjectP* object : made_) {
        PackedObjDB* mesh = meshOf(object);
        if (!mesh) continue;
        // The file's normals are kept; without them the default angle computes them.
        object->setHardShadingAngle(mesh->workingNormalCount() > 0 ? -1 : defaultAngle,
                                    mesh->workingNormalCount() == 0 && mesh->polygonCount() > 0);
        mesh->clearVertexHash();
        object->copyDynToSource();
    }
    // A group without geometry that places no other group is nothing the user could see or use: it goes, the
    // latest first, so that a group whose only children were such groups goes after them.
    for (size_t k = made_.size(); k-- > 0;) {
        ObjectP* object = made_[k];
        PackedObjDB* mesh = meshOf(object);
        const bool empty = !mesh || mesh->polygonCount() == 0 || mesh->positionCount() == 0;
        // An empty group that still has children is kept, since they depend on its placement. The
        // default object, at index 0, goes when empty regardless of children.
        if (!empty || (k > 0 && object->childCount(false) > 0)) continue;
        // Searched from the end, where this reader appended its objects. The entry is removed
        // before the object is destroyed, so the caller's list keeps no dangling pointer to it.
        for (int i = objects_.count() - 1; i >= 0; --i)
            if (objects_[i] == object) {
                objects_.removeAt(i, 1);
                break;
            }
        object->scene()->destroyMember(object);
    }
}
