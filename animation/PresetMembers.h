#pragma once

class Group;
class Object;
class SceneX;

// The members that animation presets name and a scene may lack. A preset names its objects by list index,
// so a reader in preset mode makes a placeholder for a name no member bears; the preset's application maps
// the placeholders back onto the scene's objects. A name that another member already bears is never taken
// over: that member would lose its name.

// The scene's object of that name, else a new primitive object of that name when the name is free; else null.
Object* objectOrPlaceholder(SceneX* scene, const char* name);
// The scene's group of that name, else a new group of that name when the name is free; else null.
Group* groupOrNew(SceneX* scene, const char* name);
// Whether no member bears the name in the scene.
bool nameIsFree(SceneX* scene, const char* name);
