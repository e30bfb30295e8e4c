// The 3DS writer: material entries and named triangle meshes in one chunk tree, saved whole.
#include "exchange/Export3DS.h"

#include "exchange/Chunk3DS.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ExportBytes.h"
#include "exchange/ExportPasses.h"
#include "exchange/PartMaterials.h"
#include "foundation/BusyCursor.h"
#include "foundation/Matrix4.h"
#include "foundation/UserAlert.h"
#include "geometry/MeshConversions.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolygonView.h"
#include "scene/Object.h"
#include "shading/MaterialX.h"

#include <unordered_map>
#include <vector>

using namespace chunk3ds;

// Builds a whole 3DS file in memory as nested chunks and saves it at the end. export3DS first
// collects the materials of the objects that have polygons and writes their entries, then goes
// through the export passes, cleaning each geometry, cutting it into triangles and writing it as a
// named mesh. Both steps take material names from the same function, so the name in a face group
// matches its entry. Lengths are patched when the OpenChunk objects end, so the scopes decide the
// nesting. A mesh that reaches the count limit stops the export before anything is saved.
const char* const kExport3DSTooLarge =
    "\rWarning: This export contains more data per object than the file format supports. Use settings that create "
    "fewer polygons or export to a different file format.";

namespace {

constexpr int kPartCount = 6;
// 3D Studio keeps names of 8.3 files; material names hold 31 characters in its tables.
constexpr size_t kMeshNameLength = 10;
constexpr size_t kMaterialNameLength = 31;
constexpr uint16_t kFaceFlags = 0xFFFF;

// A chunk whose length is patched when it is complete.
class OpenChunk {
public:
    // The start is noted before the six header bytes go in, so the final length counts them: a
    // colour chunk of three bytes gets 9 and the chunk around it 15.
    OpenChunk(ExportBytes& file, uint16_t id) : file_(file), start_(file.size()) {
        file.u16le(id);
        file.u32le(0);
    }
    ~OpenChunk() { file_.patchU32le(start_ + 2, static_cast<uint32_t>(file_.size() - start_)); }
    // A copy would patch the same length field a second time, at its own end.
    OpenChunk(const OpenChunk&) = delete;
    OpenChunk& operator=(const OpenChunk&) = delete;

private:
    ExportBytes& file_;
    size_t start_;
};

// The materials the export names, each once under the name it is written with.
class MaterialTable {
public:
    void add(SceneMaterial* material) {
        if (material == nullptr) return;
        const std::string name = writtenName(material);
        // The key is the cut name, so two materials that share their first 31 characters give one
        // entry, and the one added first wins.
        if (index_.try_emplace(name, static_cast<int>(entries_.size())).second) entries_.push_back(material);
    }
    const std::vector<SceneMaterial*>& entries() const { return entries_; }
    static std::string writtenName(SceneMaterial* material) {
        return std::string(material->name()).substr(0, kMaterialNameLength);
    }

private:
    std::vector<SceneMaterial*> entries_;
    std::unordered_map<std::string, int> index_;
};

uint8_t channelByte(float value) {
    // Clamped, then cut rather than rounded: 0.5 gives 127.5 and is stored as 127.
    const float scaled = value * 255.0f;
    return static_cast<uint8_t>(scaled <= 0 ? 0 : (scaled >= 255 ? 255 : scaled));
}

uint16_t percentOf(double value) {
    // The upper limit is that of the 16-bit field, not 100, so 1.5 is written as 150. Fractions of
    // a percent are dropped.
    const double percent = value * 100.0;
    return static_cast<uint16_t>(percent <= 0 ? 0 : (percent >= 65535 ? 65535 : percent));
}

void writeColorChunk(ExportBytes& file, uint16_t id, uint8_t r, uint8_t g, uint8_t b) {
    OpenChunk chunk(file, id);
    // Locals end in reverse order, so this inner chunk is patched first and both lengths reach to
    // the last colour byte.
    OpenChunk color(file, kColorByte);
    file.u8(r), file.u8(g), file.u8(b);
}

void writePercentChunk(ExportBytes& file, uint16_t id, double value) {
    OpenChunk chunk(file, id);
    OpenChunk percent(file, kPercentInt);
    file.u16le(percentOf(value));
}

void writeMaterialEntry(ExportBytes& file, SceneMaterial* material) {
    auto* colored = dynamic_cast<MaterialX*>(material);
    // Returning before the chunk is opened leaves no empty entry behind for another kind of
    // material.
    if (colored == nullptr) return;
    OpenChunk entry(file, kMaterialEntry);
    {
        // The block closes the name chunk; without it the colours below would count as part of the
        // name.
        OpenChunk name(file, kMaterialName);
        file.cString(MaterialTable::writtenName(material));
    }
    const RGBAColor base = colored->baseColor();
    writeColorChunk(file, kDiffuse, channelByte(base.r), channelByte(base.g), channelByte(base.b));
    writeColorChunk(file, kSpecular, 255, 255, 255);
    double sharpness = 0, brightness = 0;
    colored->specular(sharpness, brightness);
    writePercentChunk(file, kShininess, brightness);
    writePercentChunk(file, kTransparency, colored->transparency());
}

void writePoints(ExportBytes& file, PackedObjDB& mesh, const Matrix4* world) {
    OpenChunk chunk(file, kPointList);
    file.u16le(static_cast<uint16_t>(mesh.positionCount()));
    for (int i = 0, n = mesh.positionCount(); i < n; ++i) {
        const Vector3 p = world ? world->transformPoint(mesh.position(i)) : mesh.position(i);
        // Maps (x, y, z) to (x, -z, y), so (1, 2, 3) becomes (1, -3, 2). This is a quarter turn
        // about x and not a mirror, so the corner order of the faces still holds.
        file.f32le(static_cast<float>(p.x));
        file.f32le(static_cast<float>(-p.z));
        file.f32le(static_cast<float>(p.y));
    }
}

void writeTexCoords(ExportBytes& file, PackedObjDB& mesh) {
    OpenChunk chunk(file, kTexCoords);
    file.u16le(static_cast<uint16_t>(mesh.texCoordCount()));
    for (int i = 0, n = mesh.texCoordCount(); i < n; ++i) {
        const Vector3 t = mesh.texCoord(i);
        file.f32le(static_cast<float>(t.x));
        file.f32le(static_cast<float>(t.y));
    }
}

void writeFaces(ExportBytes& file, PackedObjDB& mesh, Object* object) {
    OpenChunk chunk(file, kFaceList);
    const int count = mesh.polygonCount();
    file.u16le(static_cast<uint16_t>(count));
    std::vector<std::vector<uint16_t>> facesOfPart(kPartCount);
    for (int i = 0; i < count; ++i) {
        const PolygonView p = PolygonView::read(mesh, i);
        const bool triangle = p.kind == 0 && p.count == 3;
        // A polygon that is no triangle still takes a record, with corners 0, 0, 0, so that record
        // i stays polygon i for the count above and the groups and smoothing values below.
        for (int c = 0; c < 3; ++c) file.u16le(static_cast<uint16_t>(triangle ? p.positions[c] : 0));
        file.u16le(kFaceFlags);
        // Faces whose part lies outside 0 to 5 are written but join no material group.
        if (p.material >= 0 && p.material < kPartCount) facesOfPart[p.material].push_back(static_cast<uint16_t>(i));
    }
    for (int part = 0; part < kPartCount; ++part) {
        SceneMaterial* material = firstPartMaterial(object, part);
        if (material == nullptr || facesOfPart[part].empty()) continue;
        // The groups and the smoothing list are opened while the face list chunk is still open,
        // which makes them its children.
        OpenChunk group(file, kFaceMaterials);
        file.cString(MaterialTable::writtenName(material));
        file.u16le(static_cast<uint16_t>(facesOfPart[part].size()));
        for (uint16_t face : facesOfPart[part]) file.u16le(face);
    }
    OpenChunk smoothing(file, kSmoothingGroups);
    // One 32-bit mask per face, in face order; the same bit in all of them puts the whole mesh in
    // one smoothing group.
    for (int i = 0; i < count; ++i) file.u32le(1);
}

void writeIdentityAxes(ExportBytes& file) {
    OpenChunk chunk(file, kLocalAxes);
    // Three unit axes, then a zero origin.
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (float value : identity) file.f32le(value);
}

void writeMesh(ExportBytes& file, const std::string& name, PackedObjDB& triangles, Object* object,
               const Matrix4* world) {
    OpenChunk named(file, kNamedObject);
    file.cString(name);
    OpenChunk mesh(file, kTriangleMesh);
    writePoints(file, triangles, world);
    if (triangles.texCoordCount() > 0) writeTexCoords(file, triangles);
    writeFaces(file, triangles, object);
    writeIdentityAxes(file);
}

} // namespace

std::string meshName3DS(const std::string& objectName, int pass, int passCount, bool sequence) {
    // Room is kept for a dot and the digits of the pass count, even when no suffix follows. With
    // 12 passes that is 3, so "Cylinder12" is cut to "Cylinde" and pass 2 becomes "Cylinde.3".
    // With one pass a long name keeps 8 characters.
    const size_t suffixLength = std::to_string(passCount).size() + 1;
    std::string name = objectName;
    if (name.size() + suffixLength > kMeshNameLength) name.resize(kMeshNameLength - suffixLength);
    if (sequence) name += "." + std::to_string(pass + 1);
    return name;
}

int export3DS(const char* path, DynArray<Object*>& objects, bool bakeTransforms, int variant, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    ExportBytes file;
    int result = 0;
    bool nothingWritten = false;
    {
        // The block around these two chunks must end before the save, because their lengths are
        // patched as they go out of scope.
        OpenChunk main(file, kMain);
        OpenChunk editor(file, kEditor);
        MaterialTable materials;
        for (Object* object : objects) {
            // The same test as in forEachExportPass, so an object without polygons adds no
            // material.
            PackedObjDB* geometry = object ? object->evaluateGeometry(variant, nullptr) : nullptr;
            if (geometry == nullptr || geometry->polygonCount() == 0) continue;
            for (int part = 0; part < kPartCount; ++part) materials.add(firstPartMaterial(object, part));
        }
        for (SceneMaterial* material : materials.entries()) writeMaterialEntry(file, material);

        bool tooLarge = false;
        const bool written = forEachExportPass(
            objects, variant, [&](Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass) {
                // The face list holds triangles only: lines and points are not written, repeated corners are
                // dropped and no triangle without area is written.
                PackedObjDB faces, triangles;
                cleanFaceCorners(geometry, faces, KeptPolygons::kFacesOnly);
                quadrangulate(faces, triangles, 3);
                // The counts of the chunks are 16 bits wide: what is written must fit them, not what was asked.
                // The alert is the user's whole message: the export stops as if cancelled.
                if (triangles.polygonCount() >= kCountLimit || triangles.positionCount() >= kCountLimit) {
                    showUserAlert(kExport3DSTooLarge);
                    // Lets the code after the passes tell this stop, answered with 0, from a
                    // failure.
                    tooLarge = true;
                    return false;
                }
                const Matrix4 world = object->worldMatrix();
                writeMesh(file, meshName3DS(object->name(), pass, passes.count(), passes.isSequence()), triangles,
                          object, bakeTransforms ? &world : nullptr);
                cursor.step();
                return true;
            });
        if (!written) result = tooLarge ? 0 : -1;
        if (!written) nothingWritten = true;
    }
    // The list is emptied whether or not a file is saved.
    objects.clear();
    if (!nothingWritten) {
        result = file.save(path);
        if (result != 0 && notes) notes->add("Cannot open '%s'.", path ? path : "");
    }
    restoreArrowCursor();
    return result;
}
