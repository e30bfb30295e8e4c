// The LightWave writer: the tag list, one layer per section of every object, and the surfaces.
#include "exchange/LwoExport.h"
#include "geometry/MeshConversions.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/ExportBytes.h"
#include "exchange/ExportPasses.h"
#include "exchange/ExportSections.h"
#include "exchange/LwoElements.h"
#include "exchange/LwoLayerWriter.h"
#include "exchange/PartMaterials.h"
#include "foundation/BusyCursor.h"
#include "geometry/PolygonView.h"
#include "scene/Object.h"
#include "shading/MaterialX.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The name of the material a part has when nobody chose one; its surface is written only when faces use it.
constexpr const char* kDefaultMaterialName = "defaultMtl";
constexpr double kGlossDivisor = 200;
constexpr double kRadiansPerDegree = 0.0174532924;
// LightWave's smoothing angle is written four times over, as the tool has always written it.
constexpr double kSmoothingFactor = 4;

// The surface names of the export in order; a surface's tag is its position.
class LwoTagList {
public:
    // Materials are told apart by name alone: the first one of a name takes the next position,
    // counted from 0, and later ones of that name change nothing.
    void add(SceneMaterial* material) {
        if (index_.try_emplace(material->name(), static_cast<int>(materials_.size())).second)
            materials_.push_back(material);
    }
    bool contains(const char* name) const { return index_.count(name) > 0; }
    // A null material or one that was never added answers 0, which is also the position of the
    // first surface.
    int tagOf(SceneMaterial* material) const {
        const auto found = material ? index_.find(material->name()) : index_.end();
        return found == index_.end() ? 0 : found->second;
    }
    const std::vector<SceneMaterial*>& materials() const { return materials_; }

private:
    std::vector<SceneMaterial*> materials_;
    std::unordered_map<std::string, int> index_;
};

// Walks the objects in order and each one's parts in ascending order, so the first use of a
// material name fixes its tag. Null objects and those without polygons add nothing.
LwoTagList collectTags(DynArray<Object*>& objects, int variant) {
    LwoTagList tags;
    for (Object* object : objects) {
        PackedObjDB* geometry = object ? object->evaluateGeometry(variant, nullptr) : nullptr;
        if (geometry == nullptr || geometry->polygonCount() == 0) continue;
        bool hasFaces[kExportPartCount] = {};
        for (int i = 0, n = geometry->polygonCount(); i < n; ++i) {
            const PolygonView p = PolygonView::read(*geometry, i);
            // Only polygons of kind 0 count as faces here; the range test also keeps the part
            // number inside the array.
            if (p.kind == 0 && p.material >= 0 && p.material < kExportPartCount) hasFaces[p.material] = true;
        }
        for (int part = 0; part < kExportPartCount; ++part) {
            SceneMaterial* material = firstPartMaterial(object, part);
            if (material == nullptr || tags.contains(material->name())) continue;
            // A default material passed over here is not remembered, so a later object whose faces
            // use it can still add it.
            if (std::string(material->name()) != kDefaultMaterialName || hasFaces[part]) tags.add(material);
        }
    }
    return tags;
}

// Writes the names in the order of the list, because the tags in the layers are positions in this
// chunk.
void writeTags(ExportBytes& file, const LwoTagList& tags) {
    const size_t length = beginLwoChunk(file, "TAGS");
    for (SceneMaterial* material : tags.materials()) writeLwoString(file, material->name());
    patchChunkLength(file, length);
}

// The length is 16 bits wide, leaves out this six-byte header and is not patched later, so the
// caller must write exactly that many bytes after it.
void subChunk(ExportBytes& file, const char* id, uint16_t length) {
    file.text(id, 4);
    file.u16be(length);
}

// The six bytes are a four-byte float and a two-byte zero.
void writeFraction(ExportBytes& file, const char* id, double value) {
    subChunk(file, id, 6);
    file.f32be(static_cast<float>(value));
    file.u16be(0);
}

// The surface is tied to its tag by name, so the name written here must be the same string that
// writeTags wrote. The empty second string still takes two bytes, its NUL and a pad.
void writeSurface(ExportBytes& file, MaterialX& material, double angle) {
    const size_t length = beginLwoChunk(file, "SURF");
    writeLwoString(file, material.name());
    writeLwoString(file, "");
    const RGBAColor base = material.baseColor();
    // Three floats and a two-byte zero make the 14 bytes; the colour's alpha is not written.
    subChunk(file, "COLR", 14);
    file.f32be(base.r), file.f32be(base.g), file.f32be(base.b);
    file.u16be(0);
    double sharpness = 0, brightness = 0;
    material.specular(sharpness, brightness);
    writeFraction(file, "DIFF", 1);
    writeFraction(file, "TRAN", material.transparency());
    writeFraction(file, "REFL", material.reflectivity());
    writeFraction(file, "SPEC", brightness);
    // A sharpness of 50 is written as 0.25.
    writeFraction(file, "GLOS", sharpness / kGlossDivisor);
    subChunk(file, "SMAN", 4);
    // An angle of 30 degrees is about 0.5236 radians and is written as about 2.094.
    file.f32be(static_cast<float>(angle * kRadiansPerDegree * kSmoothingFactor));
    patchChunkLength(file, length);
}

// One context serves the whole export, so layer numbers run on from one object or pass to the next
// instead of starting again at 0.
struct LayerContext {
    LwoLayerWriter& writer;
    const LwoTagList& tags;
    bool bakeTransforms;
    uint16_t nextLayer = 0;
    long polygonsSeen = 0;
};

// Turns each section of one pass into a layer of its own. The geometry must be the one the
// sections are made from, since the writer picks its polygons from it by part number.
void writePass(Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass, LayerContext& context,
               BusyCursor& cursor, ExchangeNotes* notes) {
    const std::vector<ExportSection> sections =
        exportSections(object, geometry, passes, pass, context.polygonsSeen, cursor);
    if (sections.empty() && notes) notes->add("write_fact: no geometry to export!");
    // The layers point at this local copy, which outlives every write in the loop.
    const Transform transform = object->transform();
    for (const ExportSection& section : sections) {
        LwoLayer layer;
        layer.part = section.part;
        layer.number = context.nextLayer++;
        layer.name = section.name;
        // The matrix is set whether or not points are baked, because the layer's pivot is always
        // carried through it.
        layer.world = object->worldMatrix();
        layer.transform = &transform;
        layer.bakeTransforms = context.bakeTransforms;
        // Only an extruded object's parts carry their surface into the file.
        if (section.part >= 0 && object->classCode() == 2)
            layer.tag = static_cast<uint16_t>(context.tags.tagOf(firstPartMaterial(object, section.part)));
        context.writer.write(geometry, layer);
    }
}

} // namespace

// The whole file is built in memory and saved at the end. The tags are collected before any layer
// is written, as the layers refer to surfaces by their positions in that list.
int exportLWO(const char* path, DynArray<Object*>& objects, float angle, bool bakeTransforms, int variant,
              ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    ExportBytes file;
    file.text("FORM", 4);
    // Holds the place of the form's length at offset 4, right after the four bytes of "FORM"; it
    // is patched once everything else has been written.
    file.u32be(0);
    file.text("LWO2", 4);
    const LwoTagList tags = collectTags(objects, variant);
    writeTags(file, tags);
    LwoLayerWriter writer(file);
    LayerContext context{writer, tags, bakeTransforms};
    forEachExportPass(objects, variant,
                      [&](Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass) {
                          // The layers hold faces only, each without repeated corners.
                          PackedObjDB faces;
                          // The cleaned copy lives for one pass only, and the caller's geometry
                          // stays the source for the next.
                          cleanFaceCorners(geometry, faces, KeptPolygons::kFacesOnly);
                          writePass(object, faces, passes, pass, context, cursor, notes);
                          return true;
                      });
    // A material that is not a MaterialX keeps its entry in the tag list, and so its position, but
    // gets no surface chunk.
    for (SceneMaterial* material : tags.materials())
        if (auto* colored = dynamic_cast<MaterialX*>(material)) writeSurface(file, *colored, angle);
    patchChunkLength(file, 4);
    // The list is emptied before the save, so the caller finds it empty even when saving fails.
    objects.clear();
    const int result = file.save(path);
    if (result != 0 && notes) notes->add("Cannot open '%s'.", path ? path : "");
    restoreArrowCursor();
    return result;
}
