#pragma once
// Writing scene objects as a Cinema 4D release 5 (.c4d) document.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;

// Writes one polygon object per material part with faces of every object (per frame of a profile-sequence
// object), with the material of each part of the extruded objects, smoothed at `angle` (degrees). The file is
// replaced only once complete. The list is emptied. Answers 0; -1 with no file written when an object has
// polygons but no face, or when the file cannot be written.
int exportC4D(const char* path, DynArray<Object*>& objects, float angle, int variant, ExchangeNotes* notes = nullptr);
