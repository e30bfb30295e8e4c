#pragma once
// Reading 3D Studio (.3ds) files into scene materials and objects.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;
class SceneMember;

// Reads the 3DS file at `path`: every material entry becomes a material of the target's scene, and every named
// triangle mesh one imported-geometry object under `target` per material its faces use (appended to
// `objects`), smooth-shaded at `defaultAngle` (degrees; the scene's default when null). A file that does not
// begin with a 3D Studio chunk gives nothing. Answers 0, or -1 when the file cannot be read.
int import3DS(const char* path, SceneMember* target, DynArray<Object*>& objects, const float* defaultAngle = nullptr,
              ExchangeNotes* notes = nullptr);
