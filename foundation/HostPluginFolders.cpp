// HostPluginFolders: the plug-in folders of installed host applications.
#include "foundation/HostPluginFolders.h"

#include <dirent.h>

#include <cstring>
#include <string>

#include "foundation/InstallRoot.h"
#include "foundation/RootRegistry.h"
#include "platform/sys/Registry.h"

namespace {

struct HostGroup {
    const char* const* names;
    int count;
};

const char* const kNewerAfterEffects[] = {"Adobe After Effects CS7", "Adobe After Effects CS6.5",
                                          "Adobe After Effects CS6", "Adobe After Effects CS5.5",
                                          "Adobe After Effects CS5"};
const char* const kOlderAfterEffects[] = {"Adobe After Effects CS4", "Adobe After Effects CS3",
                                          "Adobe After Effects 7.0"};
const char* const kNewerAfterEffectsKeys[] = {
    "SOFTWARE\\Adobe\\After Effects\\12.0", "SOFTWARE\\Adobe\\After Effects\\11.5",
    "SOFTWARE\\Adobe\\After Effects\\11.0", "SOFTWARE\\Adobe\\After Effects\\10.5",
    "SOFTWARE\\Adobe\\After Effects\\10.0"};
const char* const kOlderAfterEffectsKeys[] = {"SOFTWARE\\Adobe\\After Effects\\9.0",
                                              "SOFTWARE\\Adobe\\After Effects\\8.0",
                                              "SOFTWARE\\Adobe\\After Effects\\7.0"};
const char* const kNewerPhotoshopKeys[] = {"SOFTWARE\\Adobe\\Photoshop\\13.1", "SOFTWARE\\Adobe\\Photoshop\\13.0",
                                           "SOFTWARE\\Adobe\\Photoshop\\12.5", "SOFTWARE\\Adobe\\Photoshop\\12.0"};
const char* const kOlderPhotoshopKeys[] = {"SOFTWARE\\Adobe\\Photoshop\\11.0", "SOFTWARE\\Adobe\\Photoshop\\10.0",
                                           "SOFTWARE\\Adobe\\Photoshop\\9.0",  "SOFTWARE\\Adobe\\Photoshop\\8.0",
                                           "SOFTWARE\\Adobe\\Photoshop\\7.0",  "SOFTWARE\\Adobe\\Photoshop\\6.0"};

template <int N>
constexpr HostGroup group(const char* const (&names)[N]) {
    return {names, N};
}

// The groups to search, newer first: both without restrict, else the one is64 names.
int searchedGroups(HostGroup newer, HostGroup older, bool is64, bool restrict, HostGroup out[2]) {
    if (!restrict) {
        out[0] = newer;
        out[1] = older;
        return 2;
    }
    out[0] = is64 ? newer : older;
    return 1;
}

// The value of the first key of the groups that opens, without a trailing '\' and in '/' form.
FilePath& readFirstRegistryValue(FilePath& out, const HostGroup* groups, int groupCount, const char* valueName) {
    out.assign("");
    for (int g = 0; g < groupCount; ++g) {
        for (int i = 0; i < groups[g].count; ++i) {
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, groups[g].names[i], 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
            char value[256] = {};
            DWORD size = 255;
            DWORD type = 0;
            const LONG result = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
            RegCloseKey(key);
            if (result != ERROR_SUCCESS || type != REG_SZ) return out;
            value[255] = '\0';
            const size_t length = std::strlen(value);
            if (length > 0 && value[length - 1] == '\\') value[length - 1] = '\0';
            out.setNormalized(value);
            return out;
        }
    }
    return out;
}

} // namespace

bool probeHostFolder(const char* base, const char* hostFolder, const char* pluginsSubPath, FilePath& out) {
    if (base == nullptr || hostFolder == nullptr) return false;
    const std::string folder = std::string(base) + "/" + hostFolder;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) return false;
    closedir(listing);
    FilePath found;
    found.setNormalized(folder.c_str());
    if (pluginsSubPath != nullptr) found.appendComponent(pluginsSubPath);
    out = found;
    return true;
}

FilePath& findAfterEffectsPluginFolder(FilePath& out, bool is64, bool restrict) {
    HostGroup folders[2];
    const int folderGroups =
        searchedGroups(group(kNewerAfterEffects), group(kOlderAfterEffects), is64, restrict, folders);
    for (const char* base : {"C:/Program Files", "C:/Program Files (x86)"}) {
        const std::string adobe = std::string(base) + "/Adobe";
        for (int g = 0; g < folderGroups; ++g) {
            for (int i = 0; i < folders[g].count; ++i) {
                if (probeHostFolder(adobe.c_str(), folders[g].names[i], "Support Files/Plug-ins", out)) return out;
            }
        }
    }
    HostGroup keys[2];
    const int keyGroups =
        searchedGroups(group(kNewerAfterEffectsKeys), group(kOlderAfterEffectsKeys), is64, restrict, keys);
    return readFirstRegistryValue(out, keys, keyGroups, "PluginInstallPath");
}

FilePath& findPhotoshopPluginFolder(FilePath& out, bool is64, bool restrict) {
    HostGroup keys[2];
    const int keyGroups = searchedGroups(group(kNewerPhotoshopKeys), group(kOlderPhotoshopKeys), is64, restrict, keys);
    return readFirstRegistryValue(out, keys, keyGroups, "PluginPath");
}

namespace {

// A stored host folder as a path under the root, or the empty path when it does not fit or leaves the root.
FilePath& rootPathFromValue(FilePath& out, std::string value, const InstallRoot& root) {
    out.assign("");
    if (!value.empty() && value.back() == '\\') value.pop_back();
    const std::string mapped = value.empty() ? std::string() : root.mapWindowsPath(value);
    if (mapped.size() <= static_cast<size_t>(kInstallerPathLimit)) out.setNormalized(mapped.c_str());
    return out;
}

} // namespace

FilePath& findAfterEffectsPluginFolder(FilePath& out, bool cs5AndLater, const InstallRoot& root) {
    const HostGroup folders = cs5AndLater ? group(kNewerAfterEffects) : group(kOlderAfterEffects);
    for (const bool x86 : {false, true}) {
        const std::string adobe = root.programFiles(x86) + "/Adobe";
        for (int i = 0; i < folders.count; ++i) {
            if (!probeHostFolder(adobe.c_str(), folders.names[i], "Support Files/Plug-ins", out)) continue;
            if (std::strlen(out.text()) > static_cast<size_t>(kInstallerPathLimit)) break;
            return out;
        }
    }
    const RootRegistry registry(root.registryFile());
    const HostGroup keys = cs5AndLater ? group(kNewerAfterEffectsKeys) : group(kOlderAfterEffectsKeys);
    for (int i = 0; i < keys.count; ++i) {
        std::string value;
        if (registry.stringValue(keys.names[i], "PluginInstallPath", value)) return rootPathFromValue(out, value, root);
    }
    out.assign("");
    return out;
}

FilePath& findPhotoshopPluginFolder(FilePath& out, bool is64, const InstallRoot& root) {
    const RootRegistry registry(root.registryFile());
    const HostGroup keys = is64 ? group(kNewerPhotoshopKeys) : group(kOlderPhotoshopKeys);
    out.assign("");
    for (int i = 0; i < keys.count; ++i) {
        if (!registry.hasKey(keys.names[i])) continue;
        std::string value;
        if (!registry.stringValue(keys.names[i], "PluginPath", value)) return out;
        return rootPathFromValue(out, value, root);
    }
    return out;
}
