#pragma once
// The convex decomposition asks, for every step of its walk, which vertex inside a triangle lies nearest a
// line. A uniform grid answers by listing every point of the cells under the triangle's box, which for the
// long thin triangles of a large fan is a large share of the shape. This tree of boxes visits only boxes that
// meet the triangle and could still hold a nearer point, nearest first, and so answers in about log n steps.
//
// The answer equals a walk over the points in a fixed order (their rank) that keeps the first point nearest
// the line: among points equally near, the lowest rank wins.

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/Line2D.h"

#include <cstdint>
#include <vector>

class NearestInTriangleTree {
public:
    // Files points[0..n) with their ranks (a permutation of 0..n-1).
    void build(const DynArray<Point2D>& points, const DynArray<int32_t>& ranks);

    // A triangle's side from a to b with the tolerance of the decomposition's inside test: a point is outside
    // when it lies right of the side by more than the tolerance.
    struct Side {
        Point2D from, direction;
        double limit; // tolerance^2 x |direction|^2
        bool outside(const Point2D& p) const {
            const double cross = direction.cross(p - from);
            return cross < 0.0 && cross * cross > limit;
        }
    };

    // The point k, inside the box, not outside any side, accepted by isCandidate(k), with the least
    // line.signedDistance(points[k]) and then the least rank; -1 when there is none. visited counts the
    // boxes and points a search taking boxes nearest first looks at, whichever way the answer is found: the
    // decomposition charges it to its work bound, which decides its pieces. Returns -2 when a distance is not a
    // number, for which the order of the walk decides and the caller walks itself.
    using CandidateTest = bool (*)(const void* context, int32_t k);
    int32_t nearest(const Side (&sides)[3], double minX, double maxX, double minY, double maxY, const Line2D& line,
                    CandidateTest isCandidate, const void* context, int64_t* visited) const;

private:
    struct Node {
        double minX, maxX, minY, maxY;
        int32_t begin, end; // the node's points in order_
        int32_t left = -1;  // children left and left + 1; -1 for a leaf
        int32_t minRank;
    };
    static constexpr int32_t kLeafSize = 8;
    // A node's place in the order of the search: the least distance any of its points could have, then its
    // least rank.
    struct Entry {
        double bound;
        int32_t minRank, node;
    };
    // A point of a leaf with what the leaf walk reads of it, in the leaves' order, so that a leaf is read from
    // one run of memory.
    struct LeafPoint {
        Point2D at;
        int32_t k, rank;
    };
    // The winner so far: the candidate with the least distance, then the least rank.
    struct Winner {
        int32_t k = -1, rank = 0;
        double distance = 0.0;
        // Whether a node with this key could still hold a point that beats the winner.
        bool admits(double bound, int32_t minRank) const {
            return k < 0 || !(bound > distance || (bound == distance && minRank > rank));
        }
    };

    double lowerBound(const Node& node, const Line2D& line) const;
    bool outsideASide(const Node& node, const Side (&sides)[3]) const;
    bool insideTheBox(const Node& node, double minX, double maxX, double minY, double maxY) const {
        return !(node.maxX < minX || node.minX > maxX || node.maxY < minY || node.minY > maxY);
    }
    // Walks a leaf that meets the box and every side, counting its points; false when a distance is not a
    // number.
    bool walkLeaf(const Node& node, const Side (&sides)[3], double minX, double maxX, double minY, double maxY,
                  const Line2D& line, CandidateTest isCandidate, const void* context, Winner* winner,
                  int64_t* visited) const;
    // Whether every bound and distance the line gives the points of the tree is finite, so that their order is
    // total and the search may take its nodes in any order.
    bool distancesStayFinite(const Line2D& line) const;
    int32_t nearestBestFirst(const Side (&sides)[3], double minX, double maxX, double minY, double maxY,
                             const Line2D& line, CandidateTest isCandidate, const void* context,
                             int64_t* visited) const;
    int32_t nearestDepthFirst(const Side (&sides)[3], double minX, double maxX, double minY, double maxY,
                              const Line2D& line, CandidateTest isCandidate, const void* context,
                              int64_t* visited) const;

    std::vector<Node> nodes_;
    std::vector<int32_t> order_;
    std::vector<LeafPoint> leafPoints_;
    // The largest coordinate of any point, or infinity when a coordinate is not finite.
    double largestCoordinate_ = 0.0;
    mutable std::vector<Entry> heap_;
    // The nodes the depth-first search took, with what each one adds to the count of visits.
    struct Taken {
        double bound;
        int32_t minRank, visits;
    };
    mutable std::vector<Taken> taken_;
};
