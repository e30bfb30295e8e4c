#pragma once
// Writing scene objects as a 3D Studio (.3ds) file.

#include "foundation/DynArray.h"

#include <string>

class ExchangeNotes;
class Object;

// The alert shown when a mesh is too large for the format's 16-bit counts.
extern const char* const kExport3DSTooLarge;

// Writes one named triangle mesh per object (per frame of a profile-sequence object, named "<name>.<frame>"),
// positions carried into world space with bakeTransforms, and one material entry per material the objects'
// parts use. Names are cut to 3D Studio's 8 characters (with the frame suffix to 10). A mesh whose triangles or
// points reach 65535 cannot be written: the alert says so, nothing is written and the answer is 0, as for an
// export the user stopped. The file is replaced only once complete. The list is emptied. Answers 0, or -1 when
// the file cannot be written.
int export3DS(const char* path, DynArray<Object*>& objects, bool bakeTransforms, int variant,
              ExchangeNotes* notes = nullptr);

// The mesh name of an object written in `passCount` passes, for pass `pass`.
std::string meshName3DS(const std::string& objectName, int pass, int passCount, bool sequence);
