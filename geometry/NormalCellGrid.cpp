// NormalCellGrid: unit normals filed in cells of a grid as they come.
#include "geometry/NormalCellGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAxisBits = 21;
constexpr int64_t kAxisBias = int64_t(1) << (kAxisBits - 1);

} // namespace

NormalCellGrid::NormalCellGrid(double limit) : limit_(limit) {
    // Two normals of length within 1e-9 of 1 whose computed dot product reaches the limit are closer than this
    // chord (the margin lies far above the rounding of the dot product), so they sit in neighbouring cells.
    cell_ = std::sqrt(std::max(0.0, 2.0 - 2.0 * limit) + 1e-8);
}

bool NormalCellGrid::suits(double limit) {
    return std::isfinite(limit) && limit > -1e6;
}

bool NormalCellGrid::suits(const Vector3& n) {
    return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && std::fabs(n.lengthSquared() - 1.0) <= 1e-9;
}

int64_t NormalCellGrid::keyOf(const Vector3& n) const {
    const auto axis = [this](double v) { return int64_t(std::floor(v / cell_)) + kAxisBias; };
    return (axis(n.x) << (2 * kAxisBits)) | (axis(n.y) << kAxisBits) | axis(n.z);
}

template <class Visit>
void NormalCellGrid::visitNeighbours(const Vector3& n, Visit visit) const {
    const int64_t centre[3] = {int64_t(std::floor(n.x / cell_)), int64_t(std::floor(n.y / cell_)),
                               int64_t(std::floor(n.z / cell_))};
    const double c[3] = {n.x, n.y, n.z};
    // The cell of n first: its latest entries are most often the answer, and bound the search of the others.
    for (int k = 0; k < 27; ++k) {
        const int cellNumber = k == 0 ? 13 : k <= 13 ? k - 1 : k; // 13 is the centre
        const int d[3] = {cellNumber % 3 - 1, cellNumber / 3 % 3 - 1, cellNumber / 9 - 1};
        // Cells whose every point lies surely beyond the angle are passed over.
        double most = 0;
        for (int a = 0; a < 3; ++a) {
            const double lo = double(centre[a] + d[a]) * cell_, hi = lo + cell_;
            most += std::max(c[a] * lo, c[a] * hi);
        }
        if (most < limit_ - 1e-9) continue;
        const int64_t key = ((centre[0] + d[0] + kAxisBias) << (2 * kAxisBits)) |
                            ((centre[1] + d[1] + kAxisBias) << kAxisBits) | (centre[2] + d[2] + kAxisBias);
        const auto cell = cells_.find(key);
        if (cell != cells_.end()) visit(cell->second);
    }
}

void NormalCellGrid::add(int id, const Vector3& n) {
    cells_[keyOf(n)].push_back(Entry{id, n});
}

int NormalCellGrid::latestNear(const Vector3& n, int after) const {
    int best = after;
    // Each cell lists its ids in ascending order: read from the end, down to the best id found so far.
    visitNeighbours(n, [&](const std::vector<Entry>& entries) {
        for (size_t k = entries.size(); k-- > 0 && entries[k].id > best;)
            if (n.dot(entries[k].normal) >= limit_) {
                best = entries[k].id;
                break;
            }
    });
    return best > after ? best : -1;
}

int NormalCellGrid::firstNear(const Vector3& n) const {
    int best = -1;
    visitNeighbours(n, [&](const std::vector<Entry>& entries) {
        for (size_t k = 0; k < entries.size() && (best < 0 || entries[k].id < best); ++k)
            if (n.dot(entries[k].normal) >= limit_) {
                best = entries[k].id;
                break;
            }
    });
    return best;
}
