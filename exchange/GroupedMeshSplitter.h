#pragma once
// Copies the faces of each group, with the elements they use renumbered in order of first use, into a mesh of
// its own. All groups together cost one pass over the faces and one over the corners, whatever their number:
// the faces are bucketed by group once, and the renumbering marks are stamped per group instead of cleared.

#include "exchange/GroupedMeshData.h"

#include <cstddef>
#include <vector>

class PackedObjDB;

class GroupedMeshSplitter {
public:
    GroupedMeshSplitter(const GroupedMeshData& data, int groupCount);

    // Number of faces of the group that would give the mesh at least one polygon.
    int faceCount(int group) const { return start_[group + 1] - start_[group]; }
    // Adds the group's faces to `mesh` (which should start empty), each with material part `material`.
    void fill(int group, PackedObjDB& mesh, int material);

private:
    // Makes room in `mesh` for the group's faces and the elements they may use.
    void reserveFor(int group, PackedObjDB& mesh) const;

    // Per element of one array: the group that last used it and its index in that group's mesh.
    struct ElementMap {
        std::vector<int32_t> stamp, index;
        void resize(size_t n) { stamp.assign(n, -1), index.assign(n, -1); }
    };

    const GroupedMeshData& data_;
    std::vector<int> start_; // group g's faces are order_[start_[g] .. start_[g + 1])
    std::vector<int> order_;
    ElementMap positionMap_, texCoordMap_, normalMap_;
    std::vector<int32_t> positions_, texCoords_, normals_;
};
