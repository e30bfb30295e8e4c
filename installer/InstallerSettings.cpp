// InstallerSettings: the installer's settings and the choice of its root.
#include "installer/InstallerSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/sys/Registry.h"

namespace {

constexpr char kSettingsKey[] = "Software\\Orvalis\\Plantaro";
constexpr char kRootOption[] = "--root";

bool readText(HKEY key, const char* name, std::string& out) {
    char text[PATH_MAX] = {};
    DWORD type = 0, size = sizeof text - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ || text[0] == 0)
        return false;
    out = text;
    return true;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != 0) return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string absolute(const std::string& folder) {
    if (folder.empty() || folder.front() == '/') return folder;
    char current[PATH_MAX];
    if (getcwd(current, sizeof current) == nullptr) return "";
    return std::string(current) + "/" + folder;
}

} // namespace

InstallerSettings readInstallerSettings() {
    InstallerSettings settings;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return settings;
    readText(key, "InstallRoot", settings.installRoot);
    std::string runtime;
    // A run-time name is a file name in the system folder, never a path.
    if (readText(key, "RuntimeFile", runtime) && runtime.find('/') == std::string::npos && runtime != "." &&
        runtime != "..")
        settings.runtimeFile = runtime;
    DWORD wordSize = 0, type = 0, size = sizeof wordSize;
    if (RegQueryValueExA(key, "WordSize", nullptr, &type, reinterpret_cast<BYTE*>(&wordSize), &size) == ERROR_SUCCESS &&
        type == REG_DWORD)
        settings.thirtyTwoBitRoad = wordSize == 32;
    RegCloseKey(key);
    return settings;
}

std::string chooseInstallRootFolder(const char* commandLineRoot, const InstallerSettings& settings) {
    if (commandLineRoot != nullptr && *commandLineRoot != 0) return absolute(commandLineRoot);
    if (!settings.installRoot.empty()) return absolute(settings.installRoot);
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.local";
}

const char* commandLineRoot(int argc, char** argv) {
    const size_t optionLength = std::strlen(kRootOption);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kRootOption) == 0) return i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strncmp(argv[i], kRootOption, optionLength) == 0 && argv[i][optionLength] == '=')
            return argv[i] + optionLength + 1;
    }
    return nullptr;
}
