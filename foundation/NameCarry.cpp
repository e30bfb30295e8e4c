// NameCarry: names taken from one table into another, each looked up once.
#include "foundation/NameCarry.h"

#include <cstdint>

namespace {

constexpr size_t kSmallestTable = 16;

size_t tableSizeFor(int names) {
    size_t size = kSmallestTable;
    while (size < 2 * static_cast<size_t>(names > 0 ? names : 0)) size *= 2;
    return size;
}

size_t spread(const NameEntry* entry, size_t mask) {
    // Entries are blocks of the heap: the low bits are alignment, the bits above them vary.
    const auto bits = reinterpret_cast<std::uintptr_t>(entry);
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

} // namespace

NameCarry::NameCarry(NameTable* target, int expectedNames) : target_(target), slots_(tableSizeFor(expectedNames)) {}

NameCarry::Slot& NameCarry::slotFor(const NameEntry* source) {
    const size_t mask = slots_.size() - 1;
    size_t at = spread(source, mask);
    while (slots_[at].source != nullptr && slots_[at].source != source) at = (at + 1) & mask;
    return slots_[at];
}

void NameCarry::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.source != nullptr) {
            Slot& moved = slotFor(slot.source);
            moved.source = slot.source;
            moved.taken = slot.taken;
        }
}

NameRef NameCarry::take(const NameRef& source) {
    // One named result, so that it is built in place: a copy would count through the lock that taking a name
    // from parallel workers needs, and the target belongs to the copy's thread while it is made.
    NameRef taken;
    const NameEntry* entry = source.entry();
    if (entry == nullptr || target_ == nullptr) return taken;
    Slot* slot = &slotFor(entry);
    if (slot->source == nullptr) {
        if (2 * (used_ + 1) > static_cast<int>(slots_.size())) {
            grow();
            slot = &slotFor(entry);
        }
        slot->taken = NameRef(target_, entry->key);
        slot->source = entry;
        ++used_;
    }
    taken = slot->taken;
    return taken;
}
