// Port names as the port tables keep them.
#include "scene/PortName.h"

#include <cstddef>

// One pass that copies and hashes: every port of every member is named through here as it is made.
uint32_t copyPortName(char (&out)[PortEntry::kNameSize], const char* name) {
    uint32_t hash = 2166136261u;
    size_t length = 0;
    for (; length < sizeof out - 1 && name[length] != '\0'; ++length) {
        out[length] = name[length];
        hash = (hash ^ static_cast<unsigned char>(name[length])) * 16777619u;
    }
    out[length] = '\0';
    return hash;
}
