#pragma once

#include <functional>
#include <string>

#include "platform/sys/Registry.h"

// The keyword text of the registry stand-in's file: "Key" lines open a key, "Value" lines give its values.
//
//   Key "HKEY_LOCAL_MACHINE\\SOFTWARE\\Adobe\\After Effects\\12.0"
//   Value "PluginInstallPath" String "C:\\Program Files\\Adobe\\Plug-ins\\"
//   Value "Build" Number 7
//
// Texts are quoted, with \" and \\ inside, and \n for a line break.
struct RegistryValue {
    std::string name; // as first written
    DWORD type = REG_SZ;
    std::string text;
    DWORD number = 0;
};

// Calls onKey for every key line and onValue for every value line that follows a key, in file order. A damaged
// line (no closing quote, an unknown kind, a number out of range) is skipped, and so are values before any key.
void parseRegistryText(const std::string& text, const std::function<void(const std::string&)>& onKey,
                       const std::function<void(const RegistryValue&)>& onValue);
std::string registryKeyLine(const std::string& path);
std::string registryValueLine(const RegistryValue& value);
