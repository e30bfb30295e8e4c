// Gathering and welding the corners of one section of a geometry.
#include "exchange/SectionCorners.h"

#include "exchange/CornerWeld.h"
#include "geometry/GeometryInterface.h"
#include "geometry/PolygonView.h"

// Gathers one section's corners as index keys in polygon order, with -1 for a missing texture
// coordinate or normal, then welds equal keys into shared vertices.
void SectionCorners::collect(GeometryInterface& geometry, int section) {
    corners.clear();
    faceStarts.clear();
    for (int i = 0, n = geometry.polygonCount(); i < n; ++i) {
        const PolygonView p = PolygonView::read(geometry, i);
        if (p.kind != 0 || p.material != section) continue;
        // Taken before the face's corners are added: two triangles start at 0 and 3.
        faceStarts.push_back(static_cast<int>(corners.size()));
        for (int c = 0; c < p.count; ++c)
            corners.emplace_back(p.positions[c], c < p.texCoordCount ? p.texCoords[c] : -1,
                                 c < p.normalCount ? p.normals[c] : -1);
    }
    weldCorners(corners, vertices, vertexOfCorner);
}
