// RootRegistry: the keys and string values of an install root's registry file.
#include "foundation/RootRegistry.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/sys/RegistryText.h"

namespace {

constexpr char kMachinePrefix[] = "hkey_local_machine\\";
// The installer's registry files are a few keys; a larger file is not one.
constexpr std::streamoff kMaxFileBytes = 1 << 20;

std::string lowered(std::string text) {
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::string RootRegistry::keyName(const std::string& key) {
    std::string name = lowered(key);
    // Matched after lowering, so the prefix may come in any case; sizeof counts the terminating
    // null, hence the minus one: "HKEY_LOCAL_MACHINE\Software" becomes "software".
    if (name.rfind(kMachinePrefix, 0) == 0) name.erase(0, sizeof kMachinePrefix - 1);
    return name;
}

RootRegistry::RootRegistry(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure; a file of exactly 1048576 bytes is still read.
    if (size < 0 || size > kMaxFileBytes) return;
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string>* current = nullptr;
    // A key that appears twice reuses its map entry, so its values merge.
    parseRegistryText(
        text.str(), [&](const std::string& key) { current = &keys_[keyName(key)]; },
        [&](const RegistryValue& value) {
            // emplace keeps the first of two values whose names differ only in case; values before
            // any key are dropped.
            if (current != nullptr && value.type == REG_SZ) current->emplace(lowered(value.name), value.text);
        });
}

bool RootRegistry::hasKey(const std::string& key) const {
    return keys_.count(keyName(key)) != 0;
}

bool RootRegistry::stringValue(const std::string& key, const std::string& name, std::string& out) const {
    const auto found = keys_.find(keyName(key));
    if (found == keys_.end()) return false;
    const auto value = found->second.find(lowered(name));
    if (value == found->second.end()) return false;
    // Written only on success, so a failed lookup leaves the caller's string unchanged.
    out = value->second;
    return true;
}
