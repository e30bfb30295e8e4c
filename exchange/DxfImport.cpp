// The DXF converter: parsed faces into one imported-geometry object per layer, with colour materials.
#include "exchange/DxfImport.h"

#include "exchange/DxfFileParser.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/GroupedMeshSplitter.h"
#include "exchange/ImportBudget.h"
#include "exchange/ImportedObjects.h"
#include "exchange/ModelFileBytes.h"
#include "foundation/BusyCursor.h"
#include "foundation/NameTable.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <cstdio>
#include <string>

namespace {

// Makes the colour materials in the target's scene, unique by the scene's rule. A colour's text names its
// material, so a file can ask for a new one with every face: past the file's budget no more are made, and the
// import is refused once the file is read.
class SceneColorMaterials : public DxfMaterialMaker {
public:
    SceneColorMaterials(SceneX* scene, const ImportBudget& budget) : scene_(scene), budget_(budget) {}

    std::string makeMaterial(const std::string& name, const RGBAColor& color) override {
        if (ImportBudget::cost(0, made_ + 1) > budget_.limit()) {
            ++refused_;
            return {};
        }
        const std::string unique = uniqueSceneName(scene_, name);
        auto* material = new MaterialX(scene_, unique.c_str());
        material->setBaseColor(color.r, color.g, color.b, 1.0f);
        ++made_;
        return material->name();
    }
    // The materials the file asked for, made or refused.
    long asked() const { return made_ + refused_; }

private:
    SceneX* scene_;
    const ImportBudget& budget_;
    long made_ = 0, refused_ = 0;
};

ObjectP* objectForLayer(const DxfFileData& data, GroupedMeshSplitter& splitter, int layer, SceneMember* target,
                        const char* path) {
    const std::string& name = data.layerNames[layer];
    ObjectP* object = createImportedObject(target, name.c_str(), path);
    object->setOrigName(name.c_str());
    PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
    // Corners that name the same position share one vertex of the object's mesh.
    if (mesh) splitter.fill(layer, *mesh, 0);
    if (!data.layerMaterials[layer].empty()) object->assignMaterial(0, data.layerMaterials[layer].c_str(), true);
    if (!hasUsableMesh(object)) {
        object->scene()->destroyMember(object);
        return nullptr;
    }
    mesh->smoothNormals(Object::defaultHardShadingAngle());
    mesh->clearVertexHash();
    object->copyDynToSource();
    placePivotAtCenter(object, object->boundsInParent(1));
    return object;
}

// The user learns what the file held beyond the 3DFACE entities, and why an import may bring in nothing.
void reportLeftOut(const DxfFileData& data, int made, const char* path, ExchangeNotes& notes) {
    if (!data.skippedEntities.empty())
        notes.add("DXF Import: %s left out of '%s': only 3DFACE entities are read.", data.skippedEntityList().c_str(),
                  path);
    if (made == 0) notes.add("DXF Import: '%s' holds no 3DFACE entity with an area: nothing was imported.", path);
}

} // namespace

int importDXF(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    std::string bytes;
    if (target == nullptr || readModelFileBytes(path, bytes) != 0) {
        restoreArrowCursor();
        return -1;
    }
    DxfFileData data;
    const ImportBudget budget(bytes.size());
    SceneColorMaterials materials(target->scene(), budget);
    const int parsed = DxfFileParser(data, materials, &cursor).parse(bytes.data(), bytes.size());
    releaseModelFileBytes(bytes);
    if (parsed != 0) {
        if (notes) notes->add("DXF Import: '%s' is damaged: a 3DFACE lacks coordinates or the file ends early.", path);
        restoreArrowCursor();
        return -1;
    }
    GroupedMeshSplitter splitter(data.mesh, static_cast<int>(data.layerNames.size()));
    long objectCount = 0;
    for (int layer = 0; layer < static_cast<int>(data.layerNames.size()); ++layer)
        objectCount += splitter.faceCount(layer) > 0;
    if (!budget.allows(objectCount, materials.asked(), "DXF", path, notes)) {
        restoreArrowCursor();
        return -1;
    }
    int made = 0;
    for (int layer = 0; layer < static_cast<int>(data.layerNames.size()); ++layer) {
        if (splitter.faceCount(layer) == 0) continue;
        if (ObjectP* object = objectForLayer(data, splitter, layer, target, path)) {
            objects.append(object);
            ++made;
        }
    }
    if (notes) reportLeftOut(data, made, path, *notes);
    restoreArrowCursor();
    return 0;
}
