// PortTable: a member's ports by name.
#include "scene/PortTable.h"

#include "scene/OutputPort.h"

#include <cstring>

namespace {

bool sameName(const PortEntry& entry, const char* name, uint32_t hash) {
    return entry.hash == hash && (entry.name == name || std::strcmp(entry.name, name) == 0);
}

} // namespace

int PortTable::positionOf(const char* name, uint32_t hash) const {
    if (index_.isEmpty()) {
        for (int i = 0; i < entries_.count(); ++i)
            if (sameName(entries_[i], name, hash)) return i;
        return -1;
    }
    const uint32_t mask = static_cast<uint32_t>(index_.count() - 1);
    for (uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int held = index_[static_cast<int>(slot)];
        if (held == 0) return -1;
        if (sameName(entries_[held - 1], name, hash)) return held - 1;
    }
}

void PortTable::indexPosition(int position) {
    const uint32_t mask = static_cast<uint32_t>(index_.count() - 1);
    uint32_t slot = entries_[position].hash & mask;
    while (index_[static_cast<int>(slot)] != 0) slot = (slot + 1) & mask;
    index_[static_cast<int>(slot)] = static_cast<uint16_t>(position + 1);
}

void PortTable::rebuildIndex(int room) {
    const int count = entries_.count();
    const int wanted = room > count ? room : count;
    if (wanted < kIndexedFrom || wanted >= 0x7fff) {
        index_.freeStorage();
        return;
    }
    int size = 16;
    while (size < 2 * wanted) size *= 2;
    index_.setCount(size);
    for (uint16_t& slot : index_) slot = 0;
    for (int i = 0; i < count; ++i) indexPosition(i);
}

void PortTable::enter(OutputPort* port) {
    const int existing = positionOf(port->name(), port->nameHash());
    if (existing >= 0) {
        entries_[existing].name = port->name();
        entries_[existing].port = port;
        return;
    }
    entries_.append(PortEntry{port->nameHash(), port->name(), port});
    const int count = entries_.count();
    // A small member (a style, a profile) is walked, never indexed: nothing to build as its ports come.
    if (index_.isEmpty() && count < kIndexedFrom) return;
    if (index_.isEmpty() || 2 * count > index_.count())
        rebuildIndex();
    else
        indexPosition(count - 1);
}

void PortTable::reserve(int count) {
    if (count <= entries_.capacity()) return;
    entries_.reserve(count);
    if (count >= kIndexedFrom && 2 * count > index_.count()) rebuildIndex(count);
}

void PortTable::remove(OutputPort* port) {
    // Ports go mostly in the reverse order they came, so the search starts from the last one, and taking out the
    // last one leaves the positions of the others as they are.
    for (int i = entries_.count() - 1; i >= 0; --i) {
        if (entries_[i].port != port) continue;
        const bool last = i == entries_.count() - 1;
        if (last && !index_.isEmpty() && entries_.count() > kIndexedFrom) unindexLast();
        entries_.removeAt(i, 1, false);
        if (!last || entries_.count() < kIndexedFrom) rebuildIndex();
        return;
    }
}

// Frees the slot of the last entry and closes the gap behind it, so that every probe still meets its entry
// before a free slot.
void PortTable::unindexLast() {
    const int position = entries_.count() - 1;
    const uint32_t mask = static_cast<uint32_t>(index_.count() - 1);
    uint32_t gap = entries_[position].hash & mask;
    while (index_[static_cast<int>(gap)] != position + 1) gap = (gap + 1) & mask;
    for (uint32_t slot = (gap + 1) & mask; index_[static_cast<int>(slot)] != 0; slot = (slot + 1) & mask) {
        const uint32_t home = entries_[index_[static_cast<int>(slot)] - 1].hash & mask;
        // The entry may fill the gap when its home slot does not lie in the stretch after the gap up to it.
        const bool homeAfterGap = gap <= slot ? (gap < home && home <= slot) : (gap < home || home <= slot);
        if (homeAfterGap) continue;
        index_[static_cast<int>(gap)] = index_[static_cast<int>(slot)];
        gap = slot;
    }
    index_[static_cast<int>(gap)] = 0;
}

OutputPort* PortTable::find(const char* name, uint32_t hash) const {
    const int position = positionOf(name, hash);
    return position >= 0 ? entries_[position].port : nullptr;
}
