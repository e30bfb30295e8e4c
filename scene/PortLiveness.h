#pragma once

#include "foundation/NameTable.h"

#include <cstdint>

// Whether a port reached through a member's name is still that member's port under that name, as last looked up,
// kept for as long as the names' binding generation stands: the freshness tests ask it for every input of the
// graph on each evaluation, and names and port tables rarely change between two of them.
class PortLiveness {
public:
    // The kept answer, or lookUp's (a callable answering the question afresh) once names or port tables changed.
    template <typename LookUp>
    bool isAlive(LookUp&& lookUp) {
        if (generation_ != NameTable::bindingGeneration()) note(lookUp());
        return alive_;
    }
    // What a look-up just answered.
    void note(bool alive) {
        generation_ = NameTable::bindingGeneration();
        alive_ = alive;
    }
    // The port asked about changed: the next question is looked up.
    void forget() { generation_ = 0; }

private:
    uint64_t generation_ = 0; // 0: never looked up
    bool alive_ = false;
};
