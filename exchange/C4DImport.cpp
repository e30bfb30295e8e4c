// The Cinema 4D converter: material records into scene materials, object records into placed objects.
#include "exchange/C4DImport.h"

#include "exchange/C4DReader.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/GroupedMeshSplitter.h"
#include "exchange/ImportedObjects.h"
#include "exchange/ModelFileBytes.h"
#include "foundation/BusyCursor.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <string>
#include <vector>

namespace {

constexpr double kSharpnessScale = 200;

// The scene names of the materials, in file order.
std::vector<std::string> createMaterials(const C4DReader& file, SceneX* scene) {
    std::vector<std::string> names;
    for (const C4DMaterialRecord& read : file.materials) {
        const std::string name = uniqueSceneName(scene, sanitizedMemberName(read.name));
        auto* material = new MaterialX(scene, name.c_str());
        material->setBaseColor(read.r, read.g, read.b, 1);
        material->setTransparency(read.transparency);
        material->setSpecular((1 - read.f) * kSharpnessScale, read.brightness);
        names.push_back(name);
    }
    return names;
}

ObjectP* createObject(const C4DObjectRecord& record, const std::vector<std::string>& materials, SceneMember* target,
                      const char* path) {
    ObjectP* object = createImportedObject(target, record.name.c_str(), path);
    object->setOrigName(record.name.c_str());
    PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
    if (mesh) {
        GroupedMeshSplitter splitter(record.mesh, 1);
        splitter.fill(0, *mesh, 0);
    }
    Transform& transform = object->transform();
    transform.setTranslate(record.translate);
    transform.setRotate(record.rotate);
    transform.setScale(record.scale);
    if (record.hasHeader) {
        Matrix4 matrix;
        matrix.makeFromAxes(record.origin, record.xAxis, record.yAxis, record.zAxis);
        transform.setMatrix(matrix);
    }
    if (record.materialNumber > 0) object->assignMaterial(0, materials[record.materialNumber - 1].c_str(), true);
    if (!hasUsableMesh(object)) {
        object->scene()->destroyMember(object);
        return nullptr;
    }
    mesh->smoothNormals(Object::defaultHardShadingAngle());
    mesh->clearVertexHash();
    object->copyDynToSource();
    return object;
}

} // namespace

int importC4D(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    std::string bytes;
    if (target == nullptr || readModelFileBytes(path, bytes) != 0) {
        restoreArrowCursor();
        return -1;
    }
    C4DReader file(notes, &cursor);
    const bool read = file.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    bytes = std::string();
    if (!read) {
        if (notes) notes->add("C4D Import: '%s' is no Cinema 4D release 5 document.", path);
        restoreArrowCursor();
        return -1;
    }
    const std::vector<std::string> materials = createMaterials(file, target->scene());
    for (const C4DObjectRecord& record : file.objects)
        if (ObjectP* object = createObject(record, materials, target, path)) objects.append(object);
    restoreArrowCursor();
    return 0;
}
