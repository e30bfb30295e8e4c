#pragma once

class Object;
class Profile;
class SceneX;

// The library scene the program carries in its own code: the built-in bevels of the profile and style pickers,
// the sphere and the light and direction icons the views draw with, the object the object-style swatches are
// shown on, and "defaultMtl". One scene for the process,
// read at start-up and deleted at exit; it is also the profile library that library profiles copy from.

// Reads the compiled-in texts into a new scene and installs it. 0 when it is loaded; -1 when a line fails, which
// leaves the store empty, and -1 for a call while a scene is installed, which changes nothing.
int loadBuiltInScene();
// The same from other lines, ended by an empty element (or null: no text); the store is filled only when every
// line reads.
int loadBuiltInSceneFrom(const char* const* lines);
void freeBuiltInScene();
// Deletes the installed scene and installs the given one, which the store then owns (null empties the store).
void replaceBuiltInScene(SceneX* scene);

// The compiled-in scene text, one line per element, ended by an empty element.
const char* const* builtInSceneText();

// The built-in bevels by index, 0 .. count - 1; a count of 0 and null answers without a scene.
int builtInProfileCount();
const char* builtInProfileName(int index);
Profile* builtInProfile(int index);
// The built-in object of that name, or null.
Object* findBuiltInObject(const char* name);
