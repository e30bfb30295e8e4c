// XdgFolders: the user's special folders, by the XDG conventions.
#include "platform/sys/XdgFolders.h"

#include <cstdlib>
#include <fstream>

namespace {

// An environment variable holding an absolute path; relative values are ignored as the XDG rules require.
bool absoluteFromEnvironment(const char* name, std::string& out) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return false;
    // Trailing slashes go so that callers can append "/name", yet the size test keeps a bare "/"
    // whole. out is written only on success, which lets callers chain a fallback with ||.
    out = value;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return true;
}

bool homeSubfolder(const char* sub, std::string& out) {
    std::string home;
    if (!absoluteFromEnvironment("HOME", home)) return false;
    // A HOME of "/" would otherwise give "//.config".
    out = home == "/" ? std::string("/") + sub : home + "/" + sub;
    return true;
}

bool configHome(std::string& out) {
    return absoluteFromEnvironment("XDG_CONFIG_HOME", out) || homeSubfolder(".config", out);
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs; only "$HOME/..." and absolute values are valid.
bool documentsFromUserDirs(std::string& out) {
    std::string config;
    if (!configHome(config)) return false;
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        // Matching at position 0 passes over commented or indented lines. The first line that does
        // match settles the answer: a malformed value there returns false at once, and
        // specialFolderPath falls back to $HOME/Documents.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            std::string home;
            if (!absoluteFromEnvironment("HOME", home)) return false;
            // With HOME=/home/u, "$HOME/Documents" keeps "/Documents" after the five characters
            // cut and becomes /home/u/Documents.
            value = (home == "/" ? "" : home) + value.substr(5);
        }
        if (value.empty() || value[0] != '/') return false;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        out = value;
        return true;
    }
    // Also reached when the file can't be opened, since the first getline then fails.
    return false;
}

} // namespace

bool specialFolderPath(int csidl, std::string& out) {
    switch (csidl) {
    case CSIDL_APPDATA: return configHome(out);
    case CSIDL_PERSONAL: return documentsFromUserDirs(out) || homeSubfolder("Documents", out);
    default: return false;
    }
}

bool userDataHome(std::string& out) {
    return absoluteFromEnvironment("XDG_DATA_HOME", out) || homeSubfolder(".local/share", out);
}
