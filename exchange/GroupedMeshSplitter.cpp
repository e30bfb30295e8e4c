// Splitting a parsed model into one mesh per group in linear time.
#include "exchange/GroupedMeshSplitter.h"

#include "geometry/PackedObjDB.h"

#include <algorithm>
#include <climits>

GroupedMeshSplitter::GroupedMeshSplitter(const GroupedMeshData& data, int groupCount)
    : data_(data), start_(static_cast<size_t>(groupCount) + 2, 0) {
    // A counting sort keeps each group's faces in file order.
    for (const MeshFace& face : data.faces)
        if (face.group >= 0 && face.group < groupCount) ++start_[face.group + 2];
    for (size_t g = 2; g < start_.size(); ++g) start_[g] += start_[g - 1];
    order_.resize(start_.back());
    for (int f = 0; f < static_cast<int>(data.faces.size()); ++f) {
        const int group = data.faces[f].group;
        if (group >= 0 && group < groupCount) order_[start_[group + 1]++] = f;
    }
    positionMap_.resize(data.positions.size());
    texCoordMap_.resize(data.texCoords.size());
    normalMap_.resize(data.normals.size());
}

namespace {

template <typename Add>
int32_t mapElement(std::vector<int32_t>& stamp, std::vector<int32_t>& index, int32_t element, int group, Add add) {
    if (stamp[element] != group) {
        stamp[element] = group;
        index[element] = add();
    }
    return index[element];
}

// Makes room for `extra` more elements at once, never shrinking the list.
template <typename List>
void makeRoom(List& list, size_t extra) {
    const size_t wanted = static_cast<size_t>(list.count()) + extra;
    if (wanted > static_cast<size_t>(list.capacity()) && wanted <= static_cast<size_t>(INT_MAX))
        list.reserve(static_cast<int>(wanted));
}

} // namespace

void GroupedMeshSplitter::reserveFor(int group, PackedObjDB& mesh) const {
    size_t positions = 0, texCoords = 0, normals = 0;
    for (int k = start_[group]; k < start_[group + 1]; ++k) {
        const MeshFace& face = data_.faces[order_[k]];
        positions += static_cast<size_t>(std::max(0, face.positionCount));
        texCoords += static_cast<size_t>(std::max(0, face.texCoordCount));
        normals += static_cast<size_t>(std::max(0, face.normalCount));
    }
    const size_t faces = static_cast<size_t>(faceCount(group));
    // A group uses no more elements than its corners name, nor more than the file holds.
    const size_t usedPositions = std::min(positions, data_.positions.size());
    makeRoom(mesh.polygons, faces);
    makeRoom(mesh.indices, positions);
    makeRoom(mesh.positions, usedPositions);
    makeRoom(mesh.heads, usedPositions);
    makeRoom(mesh.vertices, usedPositions);
    makeRoom(mesh.texCoords, std::min(texCoords, data_.texCoords.size()));
    makeRoom(mesh.normals, std::min(normals, data_.normals.size()));
}

void GroupedMeshSplitter::fill(int group, PackedObjDB& mesh, int material) {
    // Sized once for the group: grown step by step, each list was copied about once more.
    reserveFor(group, mesh);
    for (int k = start_[group]; k < start_[group + 1]; ++k) {
        const MeshFace& face = data_.faces[order_[k]];
        // Each list is sized for the face and written in place.
        positions_.resize(static_cast<size_t>(std::max(0, face.positionCount)));
        texCoords_.resize(static_cast<size_t>(std::max(0, face.texCoordCount)));
        normals_.resize(static_cast<size_t>(std::max(0, face.normalCount)));
        // A face without such corners may start past the end of an empty list: no pointer is formed there.
        const int32_t* positionRefs = face.positionCount > 0 ? data_.positionRefs.data() + face.firstPosition : nullptr;
        for (int i = 0; i < face.positionCount; ++i) {
            const int32_t element = positionRefs[i];
            positions_[i] = mapElement(positionMap_.stamp, positionMap_.index, element, group,
                                       [&] { return mesh.addPosition(data_.positions[element]); });
        }
        const int32_t* texCoordRefs = face.texCoordCount > 0 ? data_.texCoordRefs.data() + face.firstTexCoord : nullptr;
        for (int i = 0; i < face.texCoordCount; ++i) {
            const int32_t element = texCoordRefs[i];
            texCoords_[i] = mapElement(texCoordMap_.stamp, texCoordMap_.index, element, group,
                                       [&] { return mesh.addTexCoord(data_.texCoords[element]); });
        }
        const int32_t* normalRefs = face.normalCount > 0 ? data_.normalRefs.data() + face.firstNormal : nullptr;
        for (int i = 0; i < face.normalCount; ++i) {
            const int32_t element = normalRefs[i];
            normals_[i] = mapElement(normalMap_.stamp, normalMap_.index, element, group,
                                     [&] { return mesh.addNormal(data_.normals[element]); });
        }
        // A polygon none of whose corners named a position holds nothing to draw.
        if (positions_.empty()) continue;
        mesh.addPolygon(face.kind, material, static_cast<int>(positions_.size()), positions_.data(),
                        static_cast<int>(texCoords_.size()), texCoords_.data(), static_cast<int>(normals_.size()),
                        normals_.data(), -1);
    }
}
