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
    constexpr PortKey(const char* text, uint32_t textHash) : name(text), hash(textHash) {}
};

// One entry of a member's port table: the port is owned by the member's subclass, the table only finds it by
// the hash of the port's name and then the name itself, kept beside it so that a search reads no port.
struct PortEntry {
    // Port names are kept to this size less one, cut when longer.
    static constexpr int kNameSize = 64;
    uint32_t hash;
    const char* name;
    OutputPort* port;
};

// The one lasting copy of a port name (cut at PortEntry::kNameSize - 1 characters) with its hash. Every port of
// every member is named through here as it is made: the few dozen names the members use are kept once for the
// whole run instead of once per port, so that ports and the inputs linked to them hold a pointer, valid for as
// long as anything may ask for it. Safe from several threads.
PortKey internPortName(const char* name);
