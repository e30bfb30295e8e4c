#pragma once

#include "geometry/PackedObjDB.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

// A grid of side x side unit quads, all named 0, in shuffled order and each starting at a shuffled corner. The
// first `repeated` quads (in grid order, every seventh) are listed a second time, so that some edges are met by
// more than two polygons.
inline PackedObjDB shuffledQuadGrid(int side, unsigned seed, int repeated) {
    PackedObjDB mesh;
    mesh.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) mesh.appendVertex(x, y, 0, 0, 0, 0, 0, 1);
    std::vector<std::array<int, 4>> quads;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int v = y * (side + 1) + x;
            quads.push_back({v, v + 1, v + side + 2, v + side + 1});
        }
    for (int i = 0; i < repeated; ++i) quads.push_back(quads[static_cast<size_t>(i) * 7 % quads.size()]);
    std::mt19937 random(seed);
    std::shuffle(quads.begin(), quads.end(), random);
    for (auto& quad : quads) {
        std::rotate(quad.begin(), quad.begin() + random() % 4, quad.end());
        mesh.addFaceOfVertices(4, quad.data(), 0, 0, 0);
    }
    return mesh;
}
