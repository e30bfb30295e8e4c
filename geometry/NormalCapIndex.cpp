// NormalCapIndex: unit normals filed in a grid of cells, to find those within a crease angle of a given one.
#include "geometry/NormalCapIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAxisBits = 21;
constexpr int64_t kAxisBias = int64_t(1) << (kAxisBits - 1);

} // namespace

int64_t NormalCapIndex::keyOf(const Vector3& n) const {
    const auto axis = [this](double v) { return int64_t(std::floor(v / cell_)) + kAxisBias; };
    return (axis(n.x) << (2 * kAxisBits)) | (axis(n.y) << kAxisBits) | axis(n.z);
}

bool NormalCapIndex::build(const std::vector<Vector3>& normals, double limit) {
    cells_.clear();
    normals_ = &normals;
    limit_ = limit;
    // Normals within the limit of each other are at most this chord apart (with a margin far above the
    // rounding of the dot products); cells of that side put every such pair in neighbouring cells.
    if (!(limit < 1.0 - 1e-9)) return false;
    cell_ = std::sqrt(std::max(0.0, 2.0 - 2.0 * limit) + 1e-8);
    if (!(cell_ * double(kAxisBias) > 4.0)) return false;
    for (const Vector3& n : normals) {
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
        if (n.x == 0 && n.y == 0 && n.z == 0) return false;
        // The grid's reach assumes unit normals.
        if (std::fabs(n.lengthSquared() - 1.0) > 1e-9) return false;
    }
    taken_.assign(normals.size(), false);
    for (int i = 0; i < int(normals.size()); ++i) cells_[keyOf(normals[i])].push_back(i);
    return true;
}

void NormalCapIndex::takeCap(int seed, std::vector<int>& found) {
    const std::vector<Vector3>& normals = *normals_;
    const Vector3& n = normals[seed];
    taken_[seed] = true;
    const size_t firstFound = found.size();
    const int64_t centre = keyOf(n);
    const int64_t one = 1, rowStep = one << kAxisBits, planeStep = one << (2 * kAxisBits);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                const auto cell = cells_.find(centre + dx * planeStep + dy * rowStep + dz);
                if (cell == cells_.end()) continue;
                // Members taken out by earlier queries are dropped as the cell is read.
                std::vector<int>& members = cell->second;
                size_t kept = 0;
                for (const int j : members) {
                    if (taken_[j]) continue;
                    if (j > seed && n.dot(normals[j]) >= limit_) {
                        taken_[j] = true;
                        found.push_back(j);
                        continue;
                    }
                    members[kept++] = j;
                }
                members.resize(kept);
            }
    std::sort(found.begin() + firstFound, found.end());
}
