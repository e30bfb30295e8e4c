#pragma once

class SceneX;

// The members every document keeps, whatever uses them: the default material and the default extrusion style.
constexpr const char* kDefaultMaterialName = "defaultMtl";
constexpr const char* kDefaultObjectStyleName = "defaultObjXStyle";

// Marks the scene's "defaultMtl" and "defaultObjXStyle" kept, so that no purge removes them; a scene without
// them is left as it is.
void keepDefaults(SceneX* scene);
