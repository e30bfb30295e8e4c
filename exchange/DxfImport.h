#pragma once
// Reading ASCII DXF files of 3DFACE entities into scene objects.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;
class SceneMember;

// Reads the DXF file at `path` into one imported-geometry object per layer (in order of first appearance),
// placed under `target` and appended to `objects`, each with the colour material its faces named on part 0.
// Answers 0, or -1 when the file cannot be read or is damaged (materials already made stay in the scene).
int importDXF(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes = nullptr);
