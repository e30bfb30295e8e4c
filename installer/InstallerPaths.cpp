// InstallerPaths: the installer's package folder, probe file and shown paths.
#include "installer/InstallerPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/HostPluginFolders.h"
#include "foundation/InstallRoot.h"
#include "foundation/LibraryFolders.h"

namespace {

constexpr int kDisplayWidth = 48;
constexpr char kX86[] = " (x86)";
constexpr char kSixtyFourBit[] = " (64 Bit)";

bool equalsIgnoringCase(const std::string& text, size_t at, const char* word) {
    const size_t length = std::strlen(word);
    if (text.size() < at + length) return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// The root itself may be new: the folders are made all the way down; errors show in the probe.
void makeFolders(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
}

} // namespace

bool fitsInstallerPath(const std::string& path) {
    return path.size() <= static_cast<size_t>(kInstallerPathLimit);
}

FilePath& installerProgramFolder(FilePath& out) {
    return programFolderPath(out, nullptr, nullptr);
}

FilePath& libraryProbeFilePath(FilePath& out, const InstallRoot& root) {
    const std::string data = root.commonAppData();
    makeFolders(data + "/Orvalis/Libraries");
    out.setNormalized((data + "/Orvalis/Libraries/ignore.txt").c_str());
    return out;
}

bool probeWriteAccess(const char* probePath) {
    const int fd = open(probePath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
        unlink(probePath);
        return true;
    }
    if (errno != EEXIST) return false;
    std::string folder(probePath);
    folder.erase(folder.find_last_of('/'));
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool photoshop64PluginPath(std::string& out, const std::string& location) {
    out.clear();
    bool found = false;
    const size_t length = location.size();
    size_t i = 0;
    // The rules look ahead while at least six characters follow; the last six are copied as they are.
    while (i + 6 < length) {
        if (equalsIgnoringCase(location, i, kX86)) {
            found = true;
            i += 6;
            continue;
        }
        if (equalsIgnoringCase(location, i, "/Plug-ins") || equalsIgnoringCase(location, i, "\\Plug-ins"))
            out += kSixtyFourBit;
        out += location[i];
        ++i;
    }
    out.append(location, i, std::string::npos);
    return found;
}

AString shortenedDisplayPath(const char* path) {
    std::vector<std::string> components;
    std::string part;
    for (const char* c = path == nullptr ? "" : path; *c != 0; ++c) {
        if (*c == '/') {
            components.push_back(part);
            part.clear();
        } else {
            part += *c;
        }
    }
    if (path != nullptr && *path != 0) components.push_back(part);
    std::string result;
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        if (static_cast<int>(result.size() + component->size()) >= kDisplayWidth) {
            result = ".../" + result;
            break;
        }
        result = result.empty() ? *component : *component + "/" + result;
    }
    AString shown;
    shown.assignCString(result.c_str());
    return shown;
}
