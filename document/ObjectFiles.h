#pragma once

#include "foundation/DynArray.h"

class CommandIO;
class Object;
class SceneMember;
class SceneX;
class VellSceneManager;

// Scene text read into a scene, and the object files (".ovo"): plain scene text of objects and what they use.

// Reads scene text from the stream into the scene (a new one when null) until the scene's block ends or the
// input does: the scene, its default material and style kept, or null on an error (a scene made here is then
// deleted, a given one left as far as it was read) with the message shown through the user alert.
SceneX* readSceneBlock(CommandIO* io, SceneX* scene);

// Merges the objects of an object file into the scene under free names, parents them to the parent member when
// given and appends them to `added`. 0, -1 when the file cannot be opened, or the read's error code; on every
// failure the scene is left untouched.
int importObjectFile(SceneX* scene, const char* path, SceneMember* parent, DynArray<Object*>* added);
// The same into the manager's current scene, the pictures the file's materials miss relinked first through the
// manager's locator (the user may be asked for them).
int importObjectFile(VellSceneManager& manager, const char* path, SceneMember* parent, DynArray<Object*>* added);

// Writes the objects (every glyph standing for its whole text block) with what they use as an object file. 0,
// -1 when the file cannot be written; the file a failed write would replace is kept.
int exportObjectFile(SceneX* scene, const char* path, const DynArray<Object*>& objects);
