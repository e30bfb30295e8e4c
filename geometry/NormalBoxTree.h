#pragma once
// Normals in numbered slots under a tree of bounding boxes, so that questions about every filled slot against a
// crease limit (is any of them within the angle of a given normal, which is the first one beyond it) are
// answered by whole subtrees wherever a box lies surely inside or surely outside the angle, and by comparing
// single normals only near its edge.

#include "foundation/Vector3.h"

#include <vector>

class NormalBoxTree {
public:
    explicit NormalBoxTree(int slots);

    // Fills a slot with a normal and a time; questions may pass over slots of later times.
    void set(int slot, const Vector3& normal, int time);
    void clear(int slot);
    // Fills slots without their boxes, then makes every box at once: for filling many slots together.
    void fill(int slot, const Vector3& normal, int time);
    void rebuild();
    bool empty() const { return boxes_[1].empty; }

    // Whether some filled slot of a time before the given one has a normal m with n.dot(m) at or above the
    // limit.
    bool anyWithin(const Vector3& n, double limit, int before) const;

    // The least time, at or after from, of the filled slots whose normal m has n.dot(m) below the limit, else
    // -1.
    int earliestBeyond(const Vector3& n, double limit, int from) const;

private:
    struct Box {
        double lo[3], hi[3];
        bool empty = true;
        int earliest = 0, last = 0; // the least and the greatest time of the filled slots
    };
    void update(int slot);
    void combine(int node);
    bool anyWithin(int node, const Vector3& n, double limit, int before) const;
    void earliestBeyond(int node, const Vector3& n, double limit, int from, int& best) const;

    int leaves_ = 1;
    std::vector<Box> boxes_;
    std::vector<Vector3> normals_;
};
