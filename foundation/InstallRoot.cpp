// InstallRoot: the Windows folders the installer knows, as folders of one prefix.
#include "foundation/InstallRoot.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

struct FolderMapping {
    const char* windows; // lower case, '/' separators, without the drive
    const char* underRoot;
};

// Longer prefixes first, so that "Program Files (x86)" is not taken for "Program Files".
const FolderMapping kMappings[] = {
    {"program files (x86)", "Program Files (x86)"},
    {"program files", "Program Files"},
    {"windows/system32", "lib"},
    {"windows/syswow64", "lib32"},
    {"programdata", "ProgramData"},
};

// A stored value that climbs out of the folder it names could lead a copy out of the root.
bool climbsUp(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

bool isDrivePath(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Whether the path (after the drive) begins with the folder, ignoring case, at a component boundary.
bool beginsWithFolder(const std::string& rest, const char* folder) {
    const size_t length = std::strlen(folder);
    if (rest.size() < length) return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(rest[i])) != folder[i]) return false;
    return rest.size() == length || rest[length] == '/';
}

} // namespace

InstallRoot::InstallRoot(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string InstallRoot::under(const char* name) const {
    return folder_ == "/" ? std::string("/") + name : folder_ + "/" + name;
}

std::string InstallRoot::programFiles(bool x86) const {
    return under(x86 ? "Program Files (x86)" : "Program Files");
}
std::string InstallRoot::systemFolder() const {
    return under("lib");
}
std::string InstallRoot::system32BitFolder() const {
    return under("lib32");
}
std::string InstallRoot::commonAppData() const {
    return under("ProgramData");
}
std::string InstallRoot::desktop() const {
    return under("Desktop");
}
std::string InstallRoot::programsMenu() const {
    return under("Start Menu/Programs");
}
std::string InstallRoot::registryFile() const {
    return under("etc/Registry");
}

std::string InstallRoot::mapWindowsPath(const std::string& windowsPath) const {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (climbsUp(path)) return "";
    if (!isDrivePath(path)) return path;
    std::string rest = path.substr(2);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    for (const FolderMapping& mapping : kMappings) {
        if (!beginsWithFolder(rest, mapping.windows)) continue;
        return under(mapping.underRoot) + rest.substr(std::strlen(mapping.windows));
    }
    const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))));
    return rest.empty() ? under(drive.c_str()) : under(drive.c_str()) + "/" + rest;
}
