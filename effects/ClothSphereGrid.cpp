// A uniform grid over a cloth's step-start positions for the "Fast" self-collision search.
#include "effects/ClothSphereGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Cell coordinates beyond this are left to the all-pairs test: they would not fit the key's 21 bits a side.
constexpr double kMaxCell = 1 << 20;

} // namespace

// Rounds down rather than toward zero, so cells are equally wide on both sides of the origin: with
// radius 2, x 5 falls in cell 2 and x -1 in cell -1.
bool ClothSphereGrid::cellOf(const Vector3& point, Cell& cell) const {
    const double x = std::floor(point.x / radius_), y = std::floor(point.y / radius_),
                 z = std::floor(point.z / radius_);
    // Written as a negated "less than" so that NaN coordinates fail too, before the conversion to
    // integers.
    if (!(std::fabs(x) < kMaxCell && std::fabs(y) < kMaxCell && std::fabs(z) < kMaxCell)) return false;
    cell = Cell{int64_t(x), int64_t(y), int64_t(z)};
    return true;
}

uint64_t ClothSphereGrid::keyOf(const Cell& cell) {
    // The bias of 2^20 makes negative cells non-negative: cell -1 becomes 1048575. A neighbour at
    // cell 2^20 wraps to field 0, which no filed particle has, because cellOf accepts only cells
    // above -2^20.
    const auto field = [](int64_t v) { return uint64_t(v + (int64_t(1) << 20)) & ((uint64_t(1) << 21) - 1); };
    return field(cell.x) << 42 | field(cell.y) << 21 | field(cell.z);
}

// One particle out of range makes the whole grid unusable, since leaving it out would hide it from
// the search. Fill again whenever the step-start positions or the radius change.
void ClothSphereGrid::fill(const DynArray<ovParticle>& particles, double radius) {
    radius_ = radius;
    usable_ = radius > 0 && std::isfinite(radius);
    keys_.clear();
    indexes_.clear();
    if (!usable_) return;
    std::vector<uint64_t> keyOfParticle(size_t(particles.count()));
    for (int32_t i = 0; i < particles.count(); ++i) {
        Cell cell;
        if (!cellOf(particles[i].stepStartPosition, cell)) {
            usable_ = false;
            return;
        }
        keyOfParticle[size_t(i)] = keyOf(cell);
    }
    indexes_.resize(keyOfParticle.size());
    std::iota(indexes_.begin(), indexes_.end(), 0);
    // Equal keys fall back to the index, so the order is fixed although std::sort is not stable.
    std::sort(indexes_.begin(), indexes_.end(), [&](int32_t a, int32_t b) {
        return keyOfParticle[size_t(a)] != keyOfParticle[size_t(b)]
                   ? keyOfParticle[size_t(a)] < keyOfParticle[size_t(b)]
                   : a < b;
    });
    keys_.resize(indexes_.size());
    for (size_t k = 0; k < indexes_.size(); ++k) keys_[k] = keyOfParticle[size_t(indexes_[k])];
}

bool ClothSphereGrid::candidatesNear(const Vector3& point, std::vector<int32_t>& candidates) const {
    candidates.clear();
    Cell centre;
    if (!usable_ || !cellOf(point, centre)) return false;
    // Cells are one radius wide, so nothing within the radius is more than one cell away on an
    // axis. With radius 2, x 3.9 is in cell 1 and its reach, 1.9 to 5.9, covers cells 0 to 2.
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const uint64_t key = keyOf(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
                const auto range = std::equal_range(keys_.begin(), keys_.end(), key);
                for (auto k = range.first; k != range.second; ++k)
                    candidates.push_back(indexes_[size_t(k - keys_.begin())]);
            }
    // The matches were gathered cell by cell; sorting restores particle order.
    std::sort(candidates.begin(), candidates.end());
    return true;
}
