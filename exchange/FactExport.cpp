// The FACT writer: the file form, its header and one group per section of every object.
#include "exchange/FactExport.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/ExportBytes.h"
#include "exchange/ExportPasses.h"
#include "exchange/ExportSections.h"
#include "exchange/FactGroupWriter.h"
#include "exchange/PartMaterials.h"
#include "foundation/BusyCursor.h"
#include "shading/MaterialX.h"

#include <string>
#include <vector>

namespace {

// Builds a FACT file in memory: an outer form, a small header form, then one group for each
// section of each object pass. writePass asks for the sections of a pass, fills a FactGroup for
// each and hands it to the one writer that all passes share. The outer length stays 0 until the
// last group is in, so it must be patched before the save. polygonsSeen runs on through all passes
// to pace the cursor.
constexpr uint8_t kRevision[4] = {0xB6, 0x63, 0xF2, 0x2F};

void writeHeader(ExportBytes& file) {
    file.text("FORM", 4);
    file.u32be(0);
    file.text("3DFL", 4);
    // The inner form starts at byte 12. Its length field is at 16 and gets 20, the bytes from
    // there to the end of the revision.
    const size_t header = file.size();
    file.text("FORM", 4);
    file.u32be(0);
    file.text("FHDR", 4);
    file.text("REVT", 4);
    file.u32be(8);
    file.u32be(0);
    file.text(reinterpret_cast<const char*>(kRevision), 4);
    patchChunkLength(file, header + 4);
}

// The colour and material the group of a part takes from an extruded object's material.
void takePartMaterial(Object* object, int part, FactGroup& group) {
    if (object->classCode() != 2) return;
    // With no material, or one of another kind, the group keeps its default colour.
    auto* material = dynamic_cast<MaterialX*>(firstPartMaterial(object, part));
    if (material == nullptr) return;
    group.material = material;
    group.color = material->baseColor();
}

bool writePass(Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass, FactGroupWriter& writer,
               long& polygonsSeen, BusyCursor& cursor, ExchangeNotes* notes) {
    const std::vector<ExportSection> sections = exportSections(object, geometry, passes, pass, polygonsSeen, cursor);
    // A pass without sections is noted and skipped; answering true lets the export go on with the
    // next one.
    if (sections.empty()) {
        if (notes) notes->add("write_fact: no geometry to export!");
        return true;
    }
    // The groups point at this local, so it must live until the last of them is written.
    const Transform transform = object->transform();
    const Matrix4 world = object->worldMatrix();
    for (size_t k = 0; k < sections.size(); ++k) {
        FactGroup group;
        group.section = sections[k].part;
        group.name = sections[k].name;
        group.world = world;
        group.transform = &transform;
        // The first group holds the others; its local matrix is the object's.
        if (k == 0) {
            group.local = transform.matrix();
            // Three sections give the first group two children. Section -1 comes alone, so it has
            // none to count.
            if (group.section >= 0) group.childCount = static_cast<int>(sections.size()) - 1;
        }
        if (group.section >= 0) takePartMaterial(object, group.section, group);
        writer.write(geometry, group);
    }
    return true;
}

} // namespace

int exportFACT(const char* path, DynArray<Object*>& objects, int variant, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    ExportBytes file;
    writeHeader(file);
    FactGroupWriter writer(file);
    long polygonsSeen = 0;
    forEachExportPass(objects, variant,
                      [&](Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass) {
                          return writePass(object, geometry, passes, pass, writer, polygonsSeen, cursor, notes);
                      });
    patchChunkLength(file, 4);
    objects.clear();
    const int result = file.save(path);
    if (result != 0 && notes) notes->add("Cannot open '%s'.", path ? path : "");
    restoreArrowCursor();
    return result;
}
