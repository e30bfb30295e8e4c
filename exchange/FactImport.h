#pragma once
// Reading FACT files into scene objects.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;
class SceneMember;

// Reads the FACT file at `path` into one imported-geometry object per group, each a direct child of `target`
// placed by its group's matrix, with a "<name> Material" for a group with attributes; geometry outside every
// group goes to an object "FACT default". The objects are appended to `objects`. Answers 0, or -1 when the file
// cannot be read.
int importFACT(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes = nullptr);
