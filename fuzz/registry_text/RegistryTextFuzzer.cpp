// Feeds arbitrary bytes to the registry stand-in's file reader; what it reads must survive writing and reading
// again unchanged, and so must a key and a value whose texts are the bytes themselves (line breaks and all).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/RegistryText.h"

namespace {

struct Entry {
    bool isKey;
    std::string key;
    RegistryValue value;
};

std::vector<Entry> read(const std::string& text) {
    std::vector<Entry> entries;
    parseRegistryText(
        text,
        [&entries](const std::string& path) {
            entries.push_back({true, path, {}});
        },
        [&entries](const RegistryValue& value) {
            entries.push_back({false, {}, value});
        });
    return entries;
}

bool same(const Entry& a, const Entry& b) {
    if (a.isKey != b.isKey) return false;
    if (a.isKey) return a.key == b.key;
    return a.value.name == b.value.name && a.value.type == b.value.type && a.value.text == b.value.text &&
           a.value.number == b.value.number;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<Entry> first = read(bytes);
    first.push_back({true, bytes, {}});
    first.push_back({false, {}, {bytes, REG_SZ, bytes, 0}});
    std::string written;
    for (const Entry& e : first) written += e.isKey ? registryKeyLine(e.key) : registryValueLine(e.value);
    const std::vector<Entry> second = read(written);
    if (second.size() != first.size()) __builtin_trap();
    for (size_t i = 0; i < first.size(); ++i) {
        if (!same(first[i], second[i])) __builtin_trap();
    }
    return 0;
}
