#pragma once

#include <cstdint>
#include <vector>

// The order in which a TRY button goes through a category's presets: shuffled once, so that every preset comes
// once before any repeats, then extended or trimmed as presets are added or removed. The position is the entry
// the next press applies and always lies inside the order (0 while it is empty).
class PresetTryOrder {
public:
    // Brings the order to `count` presets. The first call shuffles from the seed; later calls append new indices
    // in turn or drop indices that no longer exist.
    void update(int count, uint32_t seed);
    bool empty() const { return order_.empty(); }
    int size() const { return static_cast<int>(order_.size()); }
    int position() const { return position_; }
    // The preset index the next press applies; -1 while empty.
    int current() const;
    // After a successful apply: on to the next entry, back to the first after the last.
    void advance();
    // Alt with TRY: back to the entry before the one applied last, wrapping to the end.
    void stepBack();
    const std::vector<int>& order() const { return order_; }

private:
    void keepPositionInside();

    std::vector<int> order_;
    int position_ = 0;
    bool shuffled_ = false;
};
