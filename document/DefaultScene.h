#pragma once

#include "document/BuiltInSceneStore.h"

class Profile;
class SceneX;

// The scenes the program makes by itself: a new project's default scene with its cameras, lights, material and
// extrusion style, and the default light set the scene set-up also resets the current scene's lights to.

constexpr const char* kMainCameraName = "dflt_cam";
constexpr const char* kDefaultMaterialName = "defaultMtl";
constexpr const char* kDefaultStyleName = "defaultObjXStyle";
constexpr const char* kDefaultBevelName = "Bevel, Medium";
constexpr int kDefaultLightCount = 7;
constexpr int kReducedLightCount = 3;

// A new scene (owned by the caller) of that name: "dflt_cam", the profile and lighting cameras, the eight view
// cameras, "defaultMtl", "defaultObjXStyle" (with the medium bevel on its perimeter and holes when withBevel and
// the profile library has it) and the seven default lights.
SceneX* createDefaultScene(const char* name, bool withBevel);
// Creates "Ambient" and "Light 1" to "Light 6" (only up to "Light 2" with threeOnly) and gives them the default
// values.
void createDefaultLights(SceneX* scene, bool threeOnly);
// Gives the scene's first seven lights (three with threeOnly) the default values, by their place in the light
// list; lights the scene lacks are skipped.
void applyDefaultLightSettings(SceneX* scene, bool threeOnly);
// Marks "defaultMtl" and "defaultObjXStyle" keep (never purged) when the scene has them.
void keepDefaults(SceneX* scene);

// The profiles of the profile library by index and name are the built-in bevels.
// The index of the first profile of that name, else that of "Bevel, Medium", else -1.
int builtInProfileIndex(const char* name);
// The scene's profile named like the library profile, or a new library profile holding its outline; null for a
// null scene or an index out of range.
Profile* ensureLibraryProfile(SceneX* scene, int index);
