#pragma once
// Unit normals filed in cells of a grid as they come, each under an id that grows with every addition, so that
// the latest or the first normal within a crease angle of a given one is found by looking at the few cells
// around it instead of at every normal.

#include "foundation/Vector3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class NormalCellGrid {
public:
    // Cells for the crease limit (a cosine): two unit normals whose dot product reaches the limit lie in
    // neighbouring cells.
    explicit NormalCellGrid(double limit);

    // Files normal n under id; ids must grow from one call to the next.
    void add(int id, const Vector3& n);

    // The largest filed id above after whose normal m has n.dot(m) at or above the limit, else -1.
    int latestNear(const Vector3& n, int after) const;

    // The smallest filed id whose normal m has n.dot(m) at or above the limit, else -1.
    int firstNear(const Vector3& n) const;

    // Whether the grid answers exactly for this limit and for unit normals (finite, length within rounding of 1).
    static bool suits(double limit);
    static bool suits(const Vector3& n);

private:
    struct Entry {
        int id;
        Vector3 normal;
    };
    int64_t keyOf(const Vector3& n) const;
    template <class Visit>
    void visitNeighbours(const Vector3& n, Visit visit) const;

    double limit_;
    double cell_;
    std::unordered_map<int64_t, std::vector<Entry>> cells_;
};
