// The OBJ converter: parsed file data into one imported-geometry object per group.
#include "exchange/ObjImport.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/GroupedMeshSplitter.h"
#include "exchange/ImportBudget.h"
#include "exchange/ImportedObjects.h"
#include "exchange/ModelFileBytes.h"
#include "exchange/ObjFileData.h"
#include "exchange/ObjFileParser.h"
#include "foundation/BusyCursor.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <string>

namespace {

// Builds the group's object; null when the group's polygons give no mesh.
ObjectP* objectForGroup(const ObjFileData& data, GroupedMeshSplitter& splitter, int group, SceneMember* target,
                        const char* path) {
    ObjectP* object = createImportedObject(target, data.groupNames[group].cString(), path);
    // OBJ objects keep no name inside their file, unlike those of the other readers.
    object->setOrigName("");
    // Smooth shading with the file's own normals.
    if (data.hadNormals) object->setHardShadingAngle(-1, true);
    PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
    if (mesh) {
        splitter.fill(group, *mesh, 0);
        mesh->buildPackedVertices();
        if (!data.hadNormals) mesh->smoothNormals(Object::defaultHardShadingAngle());
    }
    if (!hasUsableMesh(object)) {
        object->scene()->destroyMember(object);
        return nullptr;
    }
    mesh->clearVertexHash();
    object->copyDynToSource();
    placePivotAtCenter(object, object->worldLocalBounds(1));
    return object;
}

} // namespace

int importOBJ(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    std::string bytes;
    if (target == nullptr || readModelFileBytes(path, bytes) != 0) {
        restoreArrowCursor();
        return -1;
    }
    ObjFileData data;
    ObjFileParser(data, notes, &cursor).parse(bytes.data(), bytes.size());
    const size_t fileSize = bytes.size();
    releaseModelFileBytes(bytes);
    if (data.groupNames.count() == 0) data.groupNamed("OBJ default", 11);

    GroupedMeshSplitter splitter(data.mesh, data.groupNames.count());
    long objectCount = 0;
    for (int group = 0; group < data.groupNames.count(); ++group) objectCount += splitter.faceCount(group) > 0;
    if (!ImportBudget(fileSize).allows(objectCount, 0, "OBJ", path, notes)) {
        restoreArrowCursor();
        return -1;
    }
    for (int group = 0; group < data.groupNames.count(); ++group) {
        // A group without polygons would only make an object to delete again.
        if (splitter.faceCount(group) == 0) continue;
        if (ObjectP* object = objectForGroup(data, splitter, group, target, path)) objects.append(object);
    }
    if (notes) notes->add("OBJ import done.");
    restoreArrowCursor();
    return 0;
}
