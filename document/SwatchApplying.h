#pragma once

class Object;
class SceneMember;
class SceneX;
class VellSceneManager;

// Applying swatches to objects, through the object manager's hooks when it has them, else on the scene itself
// (each change with its undo step). Each answers whether something changed.

bool applyMaterialToSelection(VellSceneManager& manager, Object* hit, int part, const char* material);
bool applyMaterialToObject(VellSceneManager& manager, Object* object, int part, const char* material);
// The style itself with share, else one copy made for these objects.
bool applyObjectStyleToSelection(VellSceneManager& manager, SceneX* scene, SceneMember* style, bool share);
// Whether the object takes object styles: a text object, or an extrusion that is neither a noodle nor a lathe.
bool takesObjectStyles(Object* object);
bool isLatheObject(Object* object);
