// The TRY buttons' shuffled preset order.
#include "panels/animation/PresetTryOrder.h"

#include "foundation/SeededRandom.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// How many swaps per preset a first shuffle makes.
constexpr int kSwapsPerPreset = 10;

} // namespace

void PresetTryOrder::update(int count, uint32_t seed) {
    count = std::max(count, 0);
    if (!shuffled_) {
        shuffled_ = true;
        order_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) order_[static_cast<std::size_t>(i)] = i;
        if (count > 1) {
            // A seed of 0 would continue the thread's chain instead of starting a fresh one.
            SeededRandomChain chain;
            seededRandom(static_cast<int32_t>(seed == 0 ? 1 : seed & 0x7fffffff), chain);
            for (int k = 0; k < kSwapsPerPreset * count; ++k) {
                const int j = static_cast<int>(seededRandom(0, chain) * static_cast<float>(count + 1));
                if (j < count)
                    std::swap(order_[static_cast<std::size_t>(k % count)], order_[static_cast<std::size_t>(j)]);
            }
        }
        position_ = 0;
        return;
    }
    const int old = size();
    if (count > old) {
        for (int i = old; i < count; ++i) order_.push_back(i);
    } else if (count < old) {
        // Entries at or after the position that are removed pull the position back with them, so the press
        // after a deletion still applies the preset that was next.
        for (int k = size() - 1; k >= 0; --k) {
            if (order_[static_cast<std::size_t>(k)] < count) continue;
            order_.erase(order_.begin() + k);
            if (k < position_) --position_;
        }
    }
    keepPositionInside();
}

int PresetTryOrder::current() const {
    return order_.empty() ? -1 : order_[static_cast<std::size_t>(position_)];
}

void PresetTryOrder::advance() {
    if (order_.empty()) return;
    position_ = position_ + 1 >= size() ? 0 : position_ + 1;
}

void PresetTryOrder::stepBack() {
    const int n = size();
    int p = position_ - 2;
    if (p < -1)
        p = std::max(0, n - 2);
    else if (p == -1)
        p = std::max(0, n - 1);
    position_ = p;
    keepPositionInside();
}

void PresetTryOrder::keepPositionInside() {
    if (order_.empty()) {
        position_ = 0;
        return;
    }
    position_ = std::clamp(position_, 0, size() - 1);
}
