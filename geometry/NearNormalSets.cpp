// NearNormalSets: the sets of faces that smooth together at one position.
#include "geometry/NearNormalSets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// Far above the rounding of the dot products, far below any angle a user sets.
constexpr double kMargin = 1e-9;

bool isZero(const Vector3& n) {
    return n.x == 0 && n.y == 0 && n.z == 0;
}
bool isFinite(const Vector3& n) {
    return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z);
}

} // namespace

bool linkNearNormals(const std::vector<Vector3>& normals, double limit, const std::function<void(int, int)>& link,
                     const std::function<bool(int, int)>& sameSet) {
    const int count = int(normals.size());
    // Cells of side c hold normals closer than c * sqrt(3) to each other, whose dot product then exceeds
    // 1 - 3c^2/2; c is chosen so that this is the limit with a margin, so all normals of a cell are linked.
    if (!(limit < 1.0 - 1e-6)) return false;
    const double cell = std::sqrt((1.0 - limit - kMargin) * 2.0 / 3.0);
    // Normals further apart than this chord have a dot product below the limit.
    const double chord = std::sqrt(std::max(0.0, 2.0 - 2.0 * limit) + kMargin);

    // A zero normal's dot product with any normal is 0. Normals that are not finite are left to the pairwise
    // comparison.
    std::vector<int> unit, zero;
    for (int i = 0; i < count; ++i) {
        if (!isFinite(normals[i])) return false;
        (isZero(normals[i]) ? zero : unit).push_back(i);
    }
    if (!zero.empty() && 0.0 >= limit) {
        // Every normal meets a zero one within the limit: all of them form one set.
        for (int i : unit) link(zero[0], i);
        for (size_t k = 1; k < zero.size(); ++k) link(zero[0], zero[k]);
        return true;
    }

    // The unit normals by cell.
    auto cellKey = [](int64_t ix, int64_t iy, int64_t iz) {
        return ((ix + 4096) * 8192 + (iy + 4096)) * 8192 + iz + 4096;
    };
    struct Member {
        int64_t key;
        int normal;
    };
    std::vector<Member> members;
    members.reserve(unit.size());
    for (int i : unit) {
        const Vector3& n = normals[i];
        members.push_back(Member{
            cellKey(int64_t(std::floor(n.x / cell)), int64_t(std::floor(n.y / cell)), int64_t(std::floor(n.z / cell))),
            i});
    }
    std::sort(members.begin(), members.end(),
              [](const Member& a, const Member& b) { return a.key != b.key ? a.key < b.key : a.normal < b.normal; });
    struct Cell {
        int64_t key;
        size_t first, last;
    };
    std::vector<Cell> cells;
    std::unordered_map<int64_t, size_t> cellAt;
    for (size_t m = 0; m < members.size(); ++m) {
        if (cells.empty() || cells.back().key != members[m].key) {
            cellAt.emplace(members[m].key, cells.size());
            cells.push_back(Cell{members[m].key, m, m + 1});
        } else {
            cells.back().last = m + 1;
            link(members[cells.back().first].normal, members[m].normal);
        }
    }

    // Pairs of cells near enough to hold near normals, nearest offsets first, so that cells joined through
    // their neighbours are passed over.
    const int reach = 1 + int(std::ceil(chord / cell));
    struct Offset {
        int dx, dy, dz, gap;
    };
    std::vector<Offset> offsets;
    for (int dx = 0; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dz = -reach; dz <= reach; ++dz) {
                if (dx == 0 && (dy < 0 || (dy == 0 && dz <= 0))) continue;
                const int gx = std::max(0, dx - 1), gy = std::max(0, std::abs(dy) - 1);
                const int gz = std::max(0, std::abs(dz) - 1);
                // The nearest points of two such cells lie this far apart (in cells).
                if (std::sqrt(double(gx * gx + gy * gy + gz * gz)) * cell > chord) continue;
                offsets.push_back(Offset{dx, dy, dz, dx * dx + dy * dy + dz * dz});
            }
    std::stable_sort(offsets.begin(), offsets.end(), [](const Offset& a, const Offset& b) { return a.gap < b.gap; });
    for (const Offset& o : offsets) {
        const int64_t shift = (int64_t(o.dx) * 8192 + o.dy) * 8192 + o.dz;
        for (const Cell& a : cells) {
            const auto found = cellAt.find(a.key + shift);
            if (found == cellAt.end()) continue;
            const Cell& b = cells[found->second];
            if (sameSet(members[a.first].normal, members[b.first].normal)) continue;
            bool joined = false;
            for (size_t i = a.first; i < a.last && !joined; ++i)
                for (size_t j = b.first; j < b.last && !joined; ++j) {
                    const int p = members[i].normal, q = members[j].normal;
                    if (normals[p].dot(normals[q]) >= limit) {
                        link(p, q);
                        joined = true;
                    }
                }
        }
    }
    return true;
}
