#pragma once

#include <cstdint>

class OutputPort;

// The hash of a port name (32-bit FNV-1a) that the port table compares before the text: a member has some thirty
// ports, looked up by name every time its inputs are linked.
constexpr uint32_t portNameHash(const char* name) {
    uint32_t hash = 2166136261u;
    for (; *name != '\0'; ++name) hash = (hash ^ static_cast<unsigned char>(*name)) * 16777619u;
    return hash;
}

// A port name with its hash, worked out once where the name is a constant of the code.
struct PortKey {
    const char* name;
    uint32_t hash;
    constexpr PortKey(const char* text) : name(text), hash(portNameHash(text)) {}
};

// One entry of a member's port table: the port is owned by the member's subclass, the table only finds it by
// the hash of the port's name and then the name itself.
struct PortEntry {
    // Port names are kept in buffers of this size, cut when longer.
    static constexpr int kNameSize = 64;
    uint32_t hash;
    OutputPort* port;
};

// Copies a port name into a buffer of the ports' size, cut to it, and answers the hash of what was kept.
uint32_t copyPortName(char (&out)[PortEntry::kNameSize], const char* name);
