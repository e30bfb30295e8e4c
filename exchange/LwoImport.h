#pragma once
// Reading LightWave object (.lwo) files into scene materials and objects.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;
class SceneMember;

// Reads the LWO2 or LWOB file at `path`: every surface becomes a material of the target's scene, and every layer
// (LWO2) or point list (LWOB) one imported-geometry object under `target` per tag its polygons use (appended to
// `objects`), smooth-shaded at the surface's angle or else at `defaultAngle` (degrees; the scene's default when
// null). Answers 0, or -1 when the file cannot be read or is no LightWave object file.
int importLWO(const char* path, SceneMember* target, DynArray<Object*>& objects, const float* defaultAngle = nullptr,
              ExchangeNotes* notes = nullptr);
