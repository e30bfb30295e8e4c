#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Point2D.h"
#include "foundation/Vector3.h"
#include "geometry/GridCellTable.h"

// Decides which positions of a mesh merge when welding within a tolerance. Positions whose x intervals
// [x - tolerance, x + tolerance] overlap are paired in the order of a sweep over the intervals' low ends (ties
// in index order), and a pair merges when the positions its two members have merged into so far lie within
// the tolerance; the larger index then takes the smaller one's representative. Because a position is compared
// through its representative, the result depends on that order, and it is kept exactly. Only the pairs that
// can merge are visited: a grid over the representatives' positions finds them, so a wall of positions that
// share one x costs what its neighbourhoods cost, not the square of its size.
class PositionWelder {
public:
    // Each position's representative as the walk leaves it: a smaller index (or itself), which may in turn
    // have merged further.
    static std::vector<int32_t> representatives(const std::vector<Vector3>& positions, double tolerance);

private:
    PositionWelder(const std::vector<Vector3>& positions, double tolerance);

    std::vector<int32_t> run(const std::vector<Point2D>& intervals);
    bool canMerge(const Vector3& p) const;
    GridCell keyOf(const Vector3& p) const;
    int64_t cellOf(double v) const;
    void reachOf(double v, int64_t& first, int64_t& last) const;
    void insert(int32_t e);
    void remove(int32_t e);
    void gather(int32_t current, const Vector3& query, int32_t after);
    void sweepOne(int32_t current);

    // The walk's state: representatives, and a grid of cells over the representatives' positions holding the
    // positions already swept and still active, each cell a doubly linked list through the positions.
    const std::vector<Vector3>& positions_;
    const double limit_;
    double cellWidth_ = 1;
    bool singleCell_ = false;
    std::vector<int32_t> representative_;
    std::vector<int32_t> rank_, drop_;
    const std::vector<Point2D>* intervals_ = nullptr;
    GridCellTable cells_;
    std::vector<int32_t> heads_;
    std::vector<int32_t> cellOf_, previous_, next_;
    std::vector<int32_t> found_;
};
