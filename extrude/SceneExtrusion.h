#pragma once

#include "foundation/DynArray.h"

class ObjectXStyle;
class SceneMember;
class SceneX;

// The extruded objects and profiles of one scene as a whole.
namespace sceneextrusion {

// The styles of the members, each once by name: an extruded object gives its own, a group those of its direct
// children that are extruded objects. The out list is emptied first.
void collectExtrusionStyles(const DynArray<SceneMember*>& members, DynArray<ObjectXStyle*>& out);

// Re-derives the input outline of every stored, library and character profile (sequences follow their
// members).
void refreshInputProfiles(SceneX* scene);

} // namespace sceneextrusion
