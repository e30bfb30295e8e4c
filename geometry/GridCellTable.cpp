// GridCellTable: numbers the cells of a sparse uniform 3D grid in the order they are made.
#include "geometry/GridCellTable.h"

#include <algorithm>

int32_t GridCellTable::find(const GridCell& cell) const {
    if (slots_.empty()) return -1;
    for (size_t i = hash(cell) & mask();; i = (i + 1) & mask()) {
        if (slots_[i].number < 0) return -1;
        if (slots_[i].cell == cell) return slots_[i].number;
    }
}

int32_t GridCellTable::findOrMake(const GridCell& cell, int32_t count) {
    if (2 * (static_cast<size_t>(count) + 1) > slots_.size()) grow();
    size_t i = hash(cell) & mask();
    for (; slots_[i].number >= 0; i = (i + 1) & mask())
        if (slots_[i].cell == cell) return slots_[i].number;
    slots_[i] = Slot{cell, count};
    return count;
}

size_t GridCellTable::hash(const GridCell& cell) {
    uint64_t h = static_cast<uint64_t>(cell.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(cell.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(cell.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h ^ (h >> 29));
}

// Keeps the table at most half full, so that probe runs stay short.
void GridCellTable::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& slot : old) {
        if (slot.number < 0) continue;
        size_t i = hash(slot.cell) & mask();
        while (slots_[i].number >= 0) i = (i + 1) & mask();
        slots_[i] = slot;
    }
}
