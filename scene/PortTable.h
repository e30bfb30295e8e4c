#pragma once

#include "foundation/DynArray.h"
#include "scene/PortName.h"

#include <cstdint>

// A member's ports by name, in the order they were entered. A member of many ports (an extruded object has some
// thirty) also keeps an open-addressed index of their hashes, so that entering a port and linking an input to one
// find it without walking the list. The index is kept up to date by every change, never built on a look-up:
// look-ups may come from several threads evaluating the scene at once.
class PortTable {
public:
    PortTable() = default;
    PortTable(const PortTable&) = delete;
    PortTable& operator=(const PortTable&) = delete;

    // Enters the port under its name; a port entered before under that name is replaced.
    void enter(OutputPort* port);
    // Takes the port out; nothing when it is not entered.
    void remove(OutputPort* port);
    OutputPort* find(const char* name, uint32_t hash) const;
    // Makes room for this many ports, index included, so that a member entering a block of ports at once does not
    // grow the table port by port.
    void reserve(int count);
    int count() const { return entries_.count(); }

private:
    // Below this many ports a walk of the list is as quick as the index, which then is not kept.
    static constexpr int kIndexedFrom = 9;

    int positionOf(const char* name, uint32_t hash) const;
    // Rebuilt with room for at least `room` ports.
    void rebuildIndex(int room = 0);
    void indexPosition(int position);
    void unindexLast();

    DynArray<PortEntry> entries_;
    // Per slot the position in entries_ plus one, 0 for a free slot; a power of two at least twice the count.
    DynArray<uint16_t> index_;
};
