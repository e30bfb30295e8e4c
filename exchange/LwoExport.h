#pragma once
// Writing scene objects as a LightWave object (LWO2) file.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;

// Writes one layer per material part with faces of every object (per frame of a profile-sequence object), points
// carried into world space with bakeTransforms, and one surface per material the parts use, smoothed at `angle`
// (degrees). The file is replaced only once complete. The list is emptied. Answers 0, or -1 when the file
// cannot be written.
int exportLWO(const char* path, DynArray<Object*>& objects, float angle, bool bakeTransforms, int variant,
              ExchangeNotes* notes = nullptr);
