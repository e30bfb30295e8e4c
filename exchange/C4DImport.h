#pragma once
// Reading Cinema 4D release 5 (.c4d) documents into scene materials and objects.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;
class SceneMember;

// Reads the document at `path`: every material becomes a material of the target's scene, and every polygon
// object an imported-geometry object under `target` (appended to `objects`) placed as the document places it,
// smooth-shaded at the scene's default angle. Answers 0, or -1 when the file cannot be read or is no Cinema 4D
// release 5 document.
int importC4D(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes = nullptr);
