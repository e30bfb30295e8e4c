// Asking the cache ahead for what drawing an object reads. A pass over thousands of objects reads a few dozen
// scattered lines of each (its own fields, its display-geometry port, its material stacks, the mesh it draws), and
// the driver's work on the object before streams far more than the cache holds, so each of them is a miss that the
// processor waits for in turn: every read depends on the one before. Asked for a few objects ahead, a stage of the
// chain at a time, they arrive while the driver draws. Only hints: nothing is evaluated, built or changed, and a
// line that is not there yet is merely read late.
#pragma once

#include <cstddef>
#include <vector>

class Object;

class ObjectDrawPrefetch {
public:
    // For a pass drawing all[order[0]], all[order[1]], ... in the draw variant (0 preview, 1 render, 2 2D editor).
    ObjectDrawPrefetch(const std::vector<Object*>& all, const std::vector<int>& order, int variant)
        : all_(all), order_(order), variant_(variant) {}

    // Before drawing entry k of the order: asks for the stages of the entries after it.
    void beforeDrawing(size_t k) const;

private:
    Object* at(size_t k) const { return k < order_.size() ? all_[order_[k]] : nullptr; }

    const std::vector<Object*>& all_;
    const std::vector<int>& order_;
    int variant_;
};
