#pragma once
// Writing scene objects as one Wavefront OBJ file.

#include "foundation/DynArray.h"

class ExchangeNotes;
class ExportTextFile;
class GeometryInterface;
class Matrix4;
class Object;

// Every polygon of the geometry, whatever its part, goes into the group (writeObjGroup's part).
constexpr int kObjEveryPart = -1000;

// Writes the objects' geometry for the variant (0 preview, 1 render) into the OBJ file at `path`: a comment
// block and the elements of each object (once per sequence frame for profile-sequence objects), then one group
// per material part that has faces. With bakeTransforms the positions and normals are carried into world
// space. Every line ends with lineEnd. The file replaces the one at `path` only once complete. The list is
// emptied. Answers 0, or -1 when the file cannot be written (the file at `path` stays as it was).
int exportOBJ(const char* path, DynArray<Object*>& objects, int variant, bool bakeTransforms, const char* lineEnd,
              ExchangeNotes* notes = nullptr);

// The "v", "vt" and "vn" lines of one geometry.
void writeObjVertexLines(GeometryInterface& geometry, ExportTextFile& file, bool bakeTransforms,
                         const Matrix4& worldMatrix, const char* lineEnd);

// One group: its header lines, then every polygon of the part (kObjEveryPart: every polygon), with element
// numbers counted from the given first numbers. Polygons of any corner count are written whole.
void writeObjGroup(const char* groupName, ExportTextFile& file, GeometryInterface& geometry, int part,
                   int firstPosition, int firstTexCoord, int firstNormal, const char* lineEnd);
