#pragma once

class GeometryInterface;
class Matrix4;

// Reads Wavefront OBJ geometry text into a mesh: "v", "vt" and "vn" lines add positions, texture coordinates
// and normals (positions through the matrix when one is given); "f", "l" and "p" lines add one polygon each
// (face, line, point set); "g", "usemtl" and "s" set the group, material and smoothing state of what follows.
// Only a regular file is read. Answers -1 when the path names no readable regular file, else 0; elements whose
// indices fall outside the lists read so far are skipped.
int readObjGeometryText(GeometryInterface* mesh, int options, const char* path, const Matrix4* matrix);
