#pragma once
// The steps every model reader takes to turn one mesh of a file into a scene object.

#include <string>

class DAGNode;
class ObjectP;
class PackedObjDB;
class SceneMember;
class SceneX;
struct Bounds3;

// A file's name as a member name: cut to 255 characters, control characters, quotes and backslashes as '_', a
// leading '|' or "__" reduced to one '_', "Imported" for an empty name.
std::string sanitizedMemberName(const std::string& name);

// The name a file's material or object takes in the scene: the name itself while the scene holds no member of
// that name; otherwise the scene's unique variant, with a '.' put between a last digit and the counter.
std::string uniqueSceneName(SceneX* scene, const std::string& name);

// A new imported-geometry object under `target`, in the target's scene, named `name` (cut to a member name's
// 255 characters, control characters, quotes and backslashes as '_', a leading '|' or "__" reduced to one '_',
// "Imported" for an empty name; made unique when the scene already holds it), with `path` as its source file.
ObjectP* createImportedObject(SceneMember* target, const char* name, const char* path);

// Moves the object's pivot to the centre of `box` without moving the object: the transform's matrix is kept.
void placePivotAtCenter(DAGNode* object, const Bounds3& box);

// Whether the object's stored-to-be mesh (its render geometry) holds polygons and positions.
bool hasUsableMesh(ObjectP* object);

// The mesh a reader fills for finishImportedObject: the new object's stored mesh itself, so that the finished
// mesh reaches the scene without a copy. Its material is assigned before it is filled.
PackedObjDB& meshToFinish(ObjectP* object);
// Whether the mesh a reader filled holds polygons and positions.
bool hasUsableMeshToFinish(ObjectP* object);

// A new object whose mesh a reader filled, and whether a material was assigned to it: an assignment shades the
// object's geometry at the object's own angle, which such a mesh keeps under the reader's angle.
struct FilledObject {
    ObjectP* object = nullptr;
    bool materialAssigned = false;
};

// Shades a filled object's mesh (meshToFinish) in place: normals smoothed within `angle` degrees, the working
// lists let go, everything derived from the mesh made anew and the pivot put at its centre. False, the object
// deleted, when it gives no mesh.
bool finishImportedObject(const FilledObject& filled, double angle);
