#pragma once
// A Wavefront OBJ file as its parser leaves it: every element and polygon of the file, the polygons tagged with
// the index of their group, and the group names in order of first appearance.

#include "exchange/GroupedMeshData.h"
#include "foundation/AString.h"
#include "foundation/DynArray.h"

#include <string>
#include <unordered_map>

struct ObjFileData {
    GroupedMeshData mesh;
    DynArray<AString> groupNames;
    // The same names to their index, so that files with many groups read in linear time.
    std::unordered_map<std::string, int> groupIndex;
    // Whether the file held "vn" lines.
    bool hadNormals = false;
    int lineCount = 0;

    // The index of a group name, appended when new.
    int groupNamed(const char* name, size_t length);
};
