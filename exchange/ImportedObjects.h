#pragma once
// The steps every model reader takes to turn one mesh of a file into a scene object.

#include <string>

class DAGNode;
class ObjectP;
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

// Shades and stores a filled object's mesh: normals smoothed within `angle` degrees, the working lists let go,
// the mesh stored and the pivot put at its centre. False, the object deleted, when it gives no mesh.
bool finishImportedObject(ObjectP* object, double angle);
