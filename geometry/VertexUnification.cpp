// VertexUnification: bringing a mesh into the forms that model writers need.
#include "geometry/VertexUnification.h"

#include "foundation/DynArray.h"
#include "geometry/GeometryInterface.h"
#include "geometry/PolygonView.h"
#include "geometry/PolygonBuilder.h"
#include "geometry/PositionWelder.h"
#include "geometry/UnifiedVertex.h"
#include "geometry/UniqueSet.h"

#include <algorithm>
#include <vector>

namespace {

// An element of the source, or zeros for an index it does not hold.
Vector3 elementOr0(Vector3 (GeometryInterface::*read)(int), int (GeometryInterface::*count)(), GeometryInterface& mesh,
                   int index) {
    return index >= 0 && index < (mesh.*count)() ? (mesh.*read)(index) : Vector3();
}

} // namespace

int unifyVertices(GeometryInterface& source, GeometryInterface& target) {
    std::vector<UnifiedVertex> corners;
    struct Face {
        int first, count, material;
    };
    std::vector<Face> faces;
    const int polygonTotal = source.polygonCount();
    for (int i = 0; i < polygonTotal; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        if (p.kind != 0 || p.count < 3) continue;
        faces.push_back(Face{static_cast<int>(corners.size()), p.count, p.material});
        const bool hasTexCoords = p.texCoordCount == p.count;
        const bool hasNormals = p.normalCount == p.count;
        for (int j = 0; j < p.count; ++j)
            corners.emplace_back(p.positions[j], hasTexCoords ? p.texCoords[j] : -1, hasNormals ? p.normals[j] : -1);
    }

    DynArray<const Comparable*> keys;
    keys.setCount(static_cast<int>(corners.size()));
    for (size_t k = 0; k < corners.size(); ++k) keys[static_cast<int>(k)] = &corners[k];
    const UniqueSet set(keys);

    for (const Comparable* key : set.uniques()) {
        const UnifiedVertex& vertex = *static_cast<const UnifiedVertex*>(key);
        target.addPosition(
            elementOr0(&GeometryInterface::position, &GeometryInterface::positionCount, source, vertex.position));
        target.addTexCoord(
            elementOr0(&GeometryInterface::texCoord, &GeometryInterface::texCoordCount, source, vertex.texCoord));
        target.addNormal(
            elementOr0(&GeometryInterface::normal, &GeometryInterface::normalCount, source, vertex.normal));
    }
    std::vector<int> indices;
    for (const Face& face : faces) {
        indices.assign(set.indexMap().data() + face.first, set.indexMap().data() + face.first + face.count);
        target.addPolygon(0, face.material, face.count, indices.data(), face.count, indices.data(), face.count,
                          indices.data(), -1);
    }
    return 0;
}

int weldPositions(GeometryInterface& source, GeometryInterface& target, double tolerance) {
    const int positionTotal = source.positionCount();
    std::vector<Vector3> positions(positionTotal);
    for (int i = 0; i < positionTotal; ++i) positions[i] = source.position(i);
    const std::vector<int32_t> representative = PositionWelder::representatives(positions, tolerance);

    std::vector<int> newPosition(positionTotal);
    for (int i = 0; i < positionTotal; ++i)
        newPosition[i] = representative[i] == i ? target.addPosition(positions[i]) : newPosition[representative[i]];
    const int texCoordTotal = source.texCoordCount(), normalTotal = source.normalCount();
    std::vector<int> newTexCoord(texCoordTotal), newNormal(normalTotal);
    for (int i = 0; i < texCoordTotal; ++i) newTexCoord[i] = target.addTexCoord(source.texCoord(i));
    for (int i = 0; i < normalTotal; ++i) newNormal[i] = target.addNormal(source.normal(i));

    auto mapped = [](const std::vector<int>& map, int index) {
        return index >= 0 && index < static_cast<int>(map.size()) ? map[index] : -1;
    };
    PolygonBuilder builder(&target, 0);
    const int polygonTotal = source.polygonCount();
    for (int i = 0; i < polygonTotal; ++i) {
        const PolygonView p = PolygonView::read(source, i);
        builder.reset();
        builder.setMaterialIndex(p.material);
        // A corner that lands on the same merged position as the corner before it (the last corner before the
        // first) adds nothing but a zero-length edge, and is left out.
        int previous = p.count > 0 ? mapped(newPosition, p.positions[p.count - 1]) : -1;
        for (int j = 0; j < p.count; ++j) {
            const int position = mapped(newPosition, p.positions[j]);
            if (position == previous && p.count > 1) continue;
            previous = position;
            builder.addPositionIndex(position);
            if (p.texCoordCount == p.count) builder.addTexCoordIndex(mapped(newTexCoord, p.texCoords[j]));
            if (p.normalCount == p.count) builder.addNormalIndex(mapped(newNormal, p.normals[j]));
        }
        builder.submit();
    }
    return 0;
}
