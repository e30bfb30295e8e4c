#pragma once
// Writing scene objects as an ASCII DXF file of 3DFACE entities.

#include "foundation/DynArray.h"
#include "foundation/RGBAColor.h"

#include <string>

class ExchangeNotes;
class ExportTextFile;
class GeometryInterface;
class Matrix4;
class Object;

// Writes every object's geometry for the variant (1 render, 0 preview), cut into pieces of at most four
// corners, one layer per object and material part ("<name>-Sec <part + 1>", or "Vell Export" for geometry
// without parts) coloured by the part's material. Every line ends with lineEnd. The list is emptied. Answers 0;
// or -1 when the file cannot be created or an object has no polygon in a usable part, and then the file at
// `path` stays as it was.
int exportDXF(const char* path, DynArray<Object*>& objects, bool bakeTransforms, int variant, const char* lineEnd,
              ExchangeNotes* notes = nullptr);

// One layer: every polygon of the material part with 3 or 4 corners as a 3DFACE (a triangle repeats its third
// corner), corners carried through `worldMatrix` when it is given.
void writeDXFFaces(ExportTextFile& file, GeometryInterface& mesh, int material, const std::string& layerName,
                   const RGBAColor& color, const Matrix4* worldMatrix, const char* lineEnd);

// The layer name with blank, '!', '(', ')', ',', '.', '/' and '\' turned into '_'.
std::string sanitizeDXFLayerName(const std::string& name);
