// Creating, naming and placing the objects the model readers make.
#include "exchange/ImportedObjects.h"

#include "foundation/Bounds3.h"
#include "foundation/NameTable.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kUnnamedObject = "Imported";
} // namespace

std::string uniqueSceneName(SceneX* scene, const std::string& name) {
    char unique[256];
    std::snprintf(unique, sizeof unique, "%s", name.c_str());
    if (!scene->nameTable().contains(unique, true, true)) return unique;
    // A name that ends in a digit gets its counter after a '.', not glued onto the digit.
    const size_t length = std::strlen(unique);
    if (length > 0 && length < sizeof unique - 1 && unique[length - 1] >= '0' && unique[length - 1] <= '9') {
        unique[length] = '.';
        unique[length + 1] = '\0';
    }
    scene->makeUniqueName(unique);
    return unique;
}

std::string sanitizedMemberName(const std::string& name) {
    // Member names hold 255 characters; the cut name is the one that must be free.
    char text[256];
    std::snprintf(text, sizeof text, "%s", name.c_str());
    // A file's name must not make a built-in member ('|') or one that project files leave out ("__"), nor
    // carry bytes that scene text cannot hold.
    SceneMember::sanitizeMemberName(text);
    if (text[0] == '|') text[0] = '_';
    while (text[0] == '_' && text[1] == '_') std::memmove(text, text + 1, std::strlen(text));
    if (text[0] == '\0') std::snprintf(text, sizeof text, "%s", kUnnamedObject);
    return text;
}

ObjectP* createImportedObject(SceneMember* target, const char* name, const char* path) {
    SceneX* scene = target->scene();
    char unique[256];
    std::snprintf(unique, sizeof unique, "%s", sanitizedMemberName(name).c_str());
    if (scene->nameTable().contains(unique, true, true)) scene->makeUniqueName(unique);
    auto* object = new ObjectP(scene, unique);
    object->setParentByName(target->name());
    object->setSourceFile(path);
    return object;
}

void placePivotAtCenter(DAGNode* object, const Bounds3& box) {
    const Matrix4 matrix = object->transform().matrix();
    object->transform().setPivot(box.center());
    object->transform().setMatrix(matrix);
}

bool hasUsableMesh(ObjectP* object) {
    PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
    return mesh && mesh->polygonCount() > 0 && mesh->positionCount() > 0;
}

PackedObjDB& meshToFinish(ObjectP* object) {
    // The object's geometry is brought up to date while the stored mesh is still empty, as when readers filled
    // the geometry's own copy: what the stored mesh's port sets on its mesh (the flags, the material coordinates)
    // it sets on the empty one, and the filled mesh keeps what the reader and the shading give it.
    object->evaluateGeometry(1, nullptr);
    return object->storedMesh();
}

bool hasUsableMeshToFinish(ObjectP* object) {
    const PackedObjDB& mesh = object->storedMesh();
    return mesh.polygons.count() > 0 && mesh.vertexCount() > 0;
}

bool finishImportedObject(const FilledObject& filled, double angle) {
    ObjectP* object = filled.object;
    if (!hasUsableMeshToFinish(object)) {
        object->scene()->destroyMember(object);
        return false;
    }
    PackedObjDB& mesh = object->storedMesh();
    if (filled.materialAssigned) mesh.smoothNormals(object->hardShadingAngle());
    mesh.smoothNormals(angle);
    mesh.clearVertexHash();
    object->touchStoredMesh();
    placePivotAtCenter(object, object->boundsInParent(1));
    return true;
}
