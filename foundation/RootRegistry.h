#pragma once

#include <map>
#include <string>

// The read-only registry of an install root: the keys and string values of one file in the registry stand-in's
// keyword text (platform/sys/RegistryText.h), as the installer reads HKEY_LOCAL_MACHINE. Key paths and value
// names compare without case; a key is named with or without its "HKEY_LOCAL_MACHINE\" prefix. A missing or
// unreadable file is an empty registry.
class RootRegistry {
public:
    explicit RootRegistry(const std::string& path);

    bool hasKey(const std::string& key) const;
    // The string value of the key; false when the key, the value or its text kind is missing.
    bool stringValue(const std::string& key, const std::string& name, std::string& out) const;

private:
    static std::string keyName(const std::string& key);

    // lower-case key -> lower-case value name -> text
    std::map<std::string, std::map<std::string, std::string>> keys_;
};
