// VertexHash: the table that welds packed vertices by value.
#include "geometry/VertexHash.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t floatBits(float f) {
    f += 0.0f; // -0 becomes +0: the two compare equal, so they must hash alike
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

uint32_t VertexHash::hashOf(const PackedVertex& vertex) {
    const float* values = vertex.floats();
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 8; ++i) {
        h ^= floatBits(values[i]);
        h *= 0xFF51AFD7ED558CCDull;
        // Brings the high half down, so that it reaches the 32 bits returned and the next round.
        h ^= h >> 32;
    }
    return static_cast<uint32_t>(h);
}

int VertexHash::find(const PackedVertex* vertices, const PackedVertex& vertex, uint32_t hash) {
    if (slots_.empty()) return -1;
    Slot& recent = recentSlot(hash);
    // The index is tested first because an empty entry holds -1, which must not be used to read
    // vertices.
    if (recent.index >= 0 && recent.hash == hash && vertices[recent.index].equals(vertex)) return recent.index;
    const size_t mask = slots_.size() - 1;
    const uint8_t tag = tagOf(hash);
    // Probes slot after slot, wrapping at the end. insert keeps at least half the slots empty, so
    // the walk reaches an empty tag.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        if (tags_[i] == 0) return -1;
        if (tags_[i] != tag) continue;
        const Slot& slot = slots_[i];
        if (slot.hash == hash && vertices[slot.index].equals(vertex)) {
            recent = slot;
            return slot.index;
        }
    }
}

void VertexHash::insert(int index, uint32_t hash) {
    // With 4096 slots, entry 2049 makes 4098 and doubles the table; the first entry of all creates
    // it.
    if (2 * static_cast<size_t>(used_ + 1) > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (tags_[i] != 0) i = (i + 1) & mask;
    tags_[i] = tagOf(hash);
    slots_[i] = Slot{hash, index};
    recentSlot(hash) = Slot{hash, index};
    ++used_;
}

void VertexHash::clear() {
    if (used_ == 0) return;
    // Clearing the tags is enough for the main table, whose slots are read only where a tag
    // matches.
    std::fill(tags_.begin(), tags_.end(), 0);
    for (Slot& slot : recent_) slot.index = -1;
    used_ = 0;
}

void VertexHash::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    std::vector<uint8_t> oldTags;
    oldTags.swap(tags_);
    slots_.resize(old.empty() ? 4096 : old.size() * 2);
    tags_.assign(slots_.size(), 0);
    // Starts empty at its new size, as the size decides an entry's place: 4096 slots give 1024
    // entries, 65536 or more give 16384.
    recent_.assign(std::min(slots_.size() / 4, kMostRecent), Slot{0, -1});
    const size_t mask = slots_.size() - 1;
    for (size_t k = 0; k < old.size(); ++k) {
        if (oldTags[k] == 0) continue;
        // The stored hash gives the new place, so no vertex is read again; the tag depends on the
        // hash alone and is copied.
        size_t i = old[k].hash & mask;
        while (tags_[i] != 0) i = (i + 1) & mask;
        tags_[i] = oldTags[k];
        slots_[i] = old[k];
    }
}
