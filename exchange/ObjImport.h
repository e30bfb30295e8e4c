#pragma once
// Reading Wavefront OBJ files into scene objects.

#include "foundation/DynArray.h"

class ExchangeNotes;
class GeometryInterface;
class Object;
class SceneMember;

// Reads the OBJ file at `path` into one imported-geometry object per group (in order of first appearance; a
// file without groups gives one object named "OBJ default"), placed under `target` and appended to `objects`.
// Groups whose polygons hold no positions give no object. The reader's messages go to `notes` when given.
// Answers 0, or -1 when the file cannot be read (nothing is created).
int importOBJ(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes = nullptr);
