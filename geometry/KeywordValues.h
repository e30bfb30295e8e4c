#pragma once

// Value readers shared by the keyword handlers of the curve blocks.

#include "foundation/CommandIO.h"

#include <cstdint>

namespace keywordvalues {

// One number into the field; the field is left as it was when none can be read.
inline int readNumber(CommandIO* io, double& field) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    field = value;
    return 0;
}

// A switch value ("on", "off" or an integer) as a 0-or-1 flag.
inline int readFlag(CommandIO* io, uint8_t& field) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    field = value != 0 ? 1 : 0;
    return 0;
}

} // namespace keywordvalues
