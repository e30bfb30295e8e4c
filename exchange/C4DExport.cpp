// The Cinema 4D writer: the header, the materials, one polygon object per section and the fixed settings.
#include "exchange/C4DExport.h"

#include "exchange/C4DObjectWriter.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ExportBytes.h"
#include "exchange/ExportPasses.h"
#include "exchange/ExportSections.h"
#include "exchange/PartMaterials.h"
#include "foundation/BusyCursor.h"
#include "geometry/MeshConversions.h"
#include "geometry/PackedObjDB.h"
#include "scene/Object.h"
#include "shading/MaterialX.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Builds the whole document in memory and saves it only at the end. exportC4D writes the header,
// then the materials, then the geometry pass by pass through writePass, and last the two settings
// blocks. The materials come before the geometry because C4DMaterialList numbers them as they are
// written, and the sections look those numbers up. A failed export leaves a note, when notes are
// wanted, and a nonzero result.
constexpr uint32_t kDocumentVersion = 5190;
// The bytes before the document's content: two four-letter tags, the length and the version, four
// bytes each.
constexpr size_t kHeaderSize = 16;
constexpr uint32_t kViewSettings = 2000, kDocumentSettings = 4000;
// Entry 0 of the material list: the name of no chosen material, never written.
constexpr const char* kDefaultMaterialName = "defaultMtl";

class C4DMaterialList {
public:
    // The default name takes number 0, so the first material written gets number 1.
    C4DMaterialList() { index_.emplace(kDefaultMaterialName, 0), ++count_; }
    // Whether the name was new.
    bool add(const std::string& name) {
        // An existing name keeps its number and count_ does not move, so numbers follow the order
        // of writing without gaps.
        if (!index_.try_emplace(name, count_).second) return false;
        ++count_;
        return true;
    }
    uint32_t numberOf(SceneMaterial* material) const {
        // Null and names not in the list both give 0, the default. The lookup is by name, so
        // materials of the same name share one number.
        const auto found = material ? index_.find(material->name()) : index_.end();
        return found == index_.end() ? 0 : static_cast<uint32_t>(found->second);
    }

private:
    std::unordered_map<std::string, int> index_;
    int count_ = 0;
};

void writeMaterials(ExportBytes& file, DynArray<Object*>& objects, C4DMaterialList& list) {
    for (Object* object : objects) {
        if (object == nullptr || object->classCode() != 2) continue;
        for (int part = 0; part < kExportPartCount; ++part) {
            // Other kinds of material turn into null here and are not written.
            auto* material = dynamic_cast<MaterialX*>(firstPartMaterial(object, part));
            if (material && list.add(material->name())) writeC4DMaterial(file, *material);
        }
    }
}

void writeViewSettings(ExportBytes& file) {
    file.u32be(kViewSettings);
    // The number of bytes that follow in this block; a value added or removed below must change
    // it.
    file.u32be(132);
    for (float value : {600.0f, 400.0f, -600.0f, 1.0f, 1.0f, 1.0f, 0.7853982f, -0.4363323f, 0.0f, 50.0f})
        file.f32be(value);
    for (uint32_t value : {0u, 0u, 3u}) file.u32be(value);
    for (float value : {1.0f, 0.0f, 0.0f, 0.0f}) file.f32be(value);
    file.u32be(5);
    for (uint8_t value : {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1}) file.u8(value);
    file.u32be(25);
    file.f32be(0), file.f32be(1);
    for (uint32_t value : {0u, 0u, 0u, 5u}) file.u32be(value);
    for (int k = 0; k < 5; ++k) file.u8(1), file.u8(1), file.u8(1), file.u8(0);
}

void writeDocumentSettings(ExportBytes& file) {
    file.u32be(kDocumentSettings);
    // Again the byte count of the rest of the block: 60 + 4 + 28 + 2 + 4 + 4 + 9 + 40 + 12 = 163.
    file.u32be(163);
    for (uint32_t value : {3u, 320u, 240u, 3u, 1u, 6u, 2u, 2u, 2u, 0u, 6u, 6u, 0u, 0u, 25u}) file.u32be(value);
    file.u16be(0), file.u16be(0);
    for (uint32_t value : {0u, 3u, 0u, 0u, 0u, 0u, 0u}) file.u32be(value);
    file.u8(0), file.u8(1);
    file.u32be(4);
    file.f32be(1);
    for (uint8_t value : {1, 1, 1, 1, 1, 0, 0, 0, 0}) file.u8(value);
    for (float value : {4.0f, 3.0f, 1.0f, 1.0f, 1.0f, 0.15f, 0.0f, 1.0f, 0.0f, 1.0f}) file.f32be(value);
    for (uint32_t value : {0u, 36u, 3u}) file.u32be(value);
}

// One instance serves the whole export, so polygonsSeen is not reset between passes.
struct SectionContext {
    C4DObjectWriter& writer;
    const C4DMaterialList& materials;
    float angle;
    long polygonsSeen = 0;
};

// False when the pass has polygons but no face.
bool writePass(Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass, SectionContext& context,
               BusyCursor& cursor, ExchangeNotes* notes) {
    PackedObjDB quads;
    // The sections are made from this copy and written from it, so both refer to the same
    // polygons.
    quadrangulate(geometry, quads, 4);
    const std::vector<ExportSection> sections =
        exportSections(object, quads, passes, pass, context.polygonsSeen, cursor);
    if (sections.empty()) {
        if (notes) notes->add("write_c4d: no geometry to export!");
        return false;
    }
    const Transform transform = object->transform();
    for (size_t k = 0; k < sections.size(); ++k) {
        C4DSection section;
        section.part = sections[k].part;
        section.name = sections[k].name;
        // Only the first section of a pass is given the object's world matrix; the others keep the
        // default of C4DSection.
        if (k == 0) section.matrix = object->worldMatrix();
        // Points to the local above, which outlives each write of the loop.
        section.transform = &transform;
        section.angle = context.angle;
        if (section.part >= 0 && object->classCode() == 2)
            section.materialNumber = context.materials.numberOf(firstPartMaterial(object, section.part));
        context.writer.write(quads, section);
    }
    return true;
}

} // namespace

int exportC4D(const char* path, DynArray<Object*>& objects, float angle, int variant, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    ExportBytes file;
    file.text("MC50", 4);
    file.u32be(0);
    file.text("DOK5", 4);
    file.u32be(kDocumentVersion);
    C4DMaterialList materials;
    writeMaterials(file, objects, materials);
    C4DObjectWriter writer(file);
    SectionContext context{writer, materials, angle};
    const bool written = forEachExportPass(
        objects, variant, [&](Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass) {
            return writePass(object, geometry, passes, pass, context, cursor, notes);
        });
    writeViewSettings(file);
    writeDocumentSettings(file);
    file.u32be(0);
    file.u32be(0);
    // Offset 4 is the zero written after the first tag. The length leaves out the header: a buffer
    // of 1000 bytes stores 984.
    file.patchU32be(4, static_cast<uint32_t>(file.size() - kHeaderSize));
    // Empties the caller's own list, whether or not the export succeeded.
    objects.clear();
    // Without a successful geometry run nothing is saved, and the result is -1.
    int result = written ? file.save(path) : -1;
    // Only a failed save is noted here; writePass has already noted missing geometry.
    if (written && result != 0 && notes) notes->add("Cannot open '%s'.", path ? path : "");
    restoreArrowCursor();
    return result;
}
