// Port names as the port tables keep them.
#include "scene/PortName.h"

#include <algorithm>
#include <cstring>

uint32_t copyPortName(char (&out)[PortEntry::kNameSize], const char* name) {
    const size_t length = std::min(std::strlen(name), sizeof out - 1);
    std::memcpy(out, name, length);
    out[length] = '\0';
    return portNameHash(out);
}
