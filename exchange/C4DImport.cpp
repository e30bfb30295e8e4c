// The Cinema 4D converter: material records into scene materials, object records into placed objects.
#include "exchange/C4DImport.h"

#include "exchange/C4DReader.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/GroupedMeshSplitter.h"
#include "exchange/ImportBudget.h"
#include "exchange/ImportedObjects.h"
#include "exchange/ModelFileBytes.h"
#include "foundation/BusyCursor.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Loads the file into memory, has C4DReader turn it into material and object records, and builds
// scene members from those records. Materials are created before objects, because createObject
// looks up a scene name by the 1-based material number in its record. The name list therefore
// keeps one entry per material record, used or not. The budget check runs before any scene member
// is made, so a refused file adds nothing to the scene.
constexpr double kSharpnessScale = 200;

bool hasFaces(const C4DObjectRecord& record) {
    return !record.mesh.faces.empty();
}

// Which material records the objects with faces name.
std::vector<bool> usedMaterials(const C4DReader& file) {
    // Material numbers count from 1 and 0 means none, so an object with number 3 marks used[2].
    std::vector<bool> used(file.materials.size(), false);
    for (const C4DObjectRecord& record : file.objects)
        if (hasFaces(record) && record.materialNumber > 0 && record.materialNumber <= file.materials.size())
            used[static_cast<size_t>(record.materialNumber - 1)] = true;
    return used;
}

// The scene names of the materials, in file order; only the records that objects use become materials (the
// others keep an empty name), so a file of many material records and few objects costs what it shows.
std::vector<std::string> createMaterials(const C4DReader& file, const std::vector<bool>& used, SceneX* scene) {
    std::vector<std::string> names;
    for (size_t i = 0; i < file.materials.size(); ++i) {
        const C4DMaterialRecord& read = file.materials[i];
        if (!used[i]) {
            // The empty entry keeps the later names at the index of their record; without it every
            // following material number would pick the wrong name.
            names.emplace_back();
            continue;
        }
        const std::string name = uniqueSceneName(scene, sanitizedMemberName(read.name));
        auto* material = new MaterialX(scene, name.c_str());
        material->setBaseColor(read.r, read.g, read.b, 1);
        material->setTransparency(read.transparency);
        // Turns the stored value back into a sharpness, the reverse of what the writer does: f =
        // 0.75 gives (1 - 0.75) * 200 = 50.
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
    // Only a header read through to its name supplies the axes; otherwise the record still holds
    // its defaults or a partly read set, and no matrix is set from them.
    if (record.hasHeader) {
        Matrix4 matrix;
        matrix.makeFromAxes(record.origin, record.xAxis, record.yAxis, record.zAxis);
        transform.setMatrix(matrix);
    }
    // The index stays in range because the reader has already set any number beyond the materials
    // it read to 0.
    if (record.materialNumber > 0) object->assignMaterial(0, materials[record.materialNumber - 1].c_str(), true);
    // An object left without a usable mesh is taken out of the scene again, and the null tells the
    // caller not to list it.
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
    // Taken before the bytes are released, since the budget below is measured by the file's size.
    const size_t fileSize = bytes.size();
    releaseModelFileBytes(bytes);
    if (!read) {
        if (notes) notes->add("C4D Import: '%s' is no Cinema 4D release 5 document.", path);
        restoreArrowCursor();
        return -1;
    }
    const std::vector<bool> used = usedMaterials(file);
    // The budget counts only what will be created: objects with faces and the materials they name.
    const long objectCount = std::count_if(file.objects.begin(), file.objects.end(), hasFaces);
    if (!ImportBudget(fileSize).allows(objectCount, std::count(used.begin(), used.end(), true), "C4D", path, notes)) {
        restoreArrowCursor();
        return -1;
    }
    const std::vector<std::string> materials = createMaterials(file, used, target->scene());
    // A record without faces would only make an object to delete again.
    for (const C4DObjectRecord& record : file.objects)
        if (hasFaces(record))
            if (ObjectP* object = createObject(record, materials, target, path)) objects.append(object);
    restoreArrowCursor();
    return 0;
}
