#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The integer coordinates of a cell of a uniform 3D grid.
struct GridCell {
    int64_t x, y, z;
    bool operator==(const GridCell&) const = default;
};

// Numbers the cells of a sparse uniform 3D grid in the order they are made: open addressing with linear
// probing, and cells are never removed, so a number stays valid for the table's life.
class GridCellTable {
public:
    // The cell's number, or -1 when it has never been made.
    int32_t find(const GridCell& cell) const;

    // The cell's number, made as `count` (the number of cells made so far) when it is new.
    int32_t findOrMake(const GridCell& cell, int32_t count);

private:
    struct Slot {
        GridCell cell{0, 0, 0};
        int32_t number = -1;
    };

    size_t mask() const { return slots_.size() - 1; }
    static size_t hash(const GridCell& cell);
    void grow();

    std::vector<Slot> slots_;
};
