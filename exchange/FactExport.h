#pragma once
// Writing scene objects as a FACT file.

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;

// Writes every object's geometry for the variant as FACT groups: one per material part with faces (the first
// named "<name>-Section <part + 1>" and parent of the others), or one group "Vell Export" for geometry without
// parts; a profile-sequence object once per frame with "-Frm<frame>" in its names. The file is replaced only
// once complete. The list is emptied. Answers 0, or -1 when the file cannot be written.
int exportFACT(const char* path, DynArray<Object*>& objects, int variant, ExchangeNotes* notes = nullptr);
