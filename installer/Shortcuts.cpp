// Shortcuts: the internet shortcuts and desktop entries of an install.
#include "installer/Shortcuts.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "foundation/FileReplacement.h"

namespace {

constexpr size_t kLineLimit = 255;
// A shortcut list is a handful of names.
constexpr std::streamoff kListLimit = 1 << 20;

bool isControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool isSafeRelativeName(const std::string& name) {
    if (name.front() == '/') return false;
    if (name.find("..") != std::string::npos || name.find('\\') != std::string::npos) return false;
    for (const char c : name)
        if (isControlByte(static_cast<unsigned char>(c))) return false;
    return true;
}

bool canRead(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool writeWhole(const std::string& path, const std::string& text) {
    ReplacingStream out;
    FILE* stream = out.open(path.c_str());
    if (stream == nullptr) return false;
    std::fwrite(text.data(), 1, text.size(), stream);
    return out.close() == 0;
}

// The desktop entry's Exec field quotes the path and escapes what its quoting rules name.
std::string quotedExec(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Values of a desktop entry escape the backslash and line breaks.
std::string entryValue(const std::string& text) {
    std::string value;
    for (const char c : text) value += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return value;
}

} // namespace

std::vector<std::string> shortcutNames(const std::string& listText) {
    std::vector<std::string> names;
    std::string line;
    auto finish = [&] {
        if (!line.empty() && line.front() != '#' && line.front() != ' ' && isSafeRelativeName(line))
            names.push_back(line);
        line.clear();
    };
    for (const char c : listText) {
        if (c == '\r' || c == '\n') {
            finish();
            continue;
        }
        line += c;
        if (line.size() == kLineLimit) finish();
    }
    finish();
    return names;
}

bool writeInternetShortcut(const std::string& shortcutFile, const std::string& target) {
    if (!canRead(target)) return false;
    return writeWhole(shortcutFile,
                      "[InternetShortcut]\r\nURL=" + target + "\r\nIconIndex=0\r\nIconFile=" + target + "\r\n");
}

bool writeDesktopEntry(const std::string& entryFile, const std::string& name, const std::string& target) {
    if (!canRead(target)) return false;
    return writeWhole(entryFile, "[Desktop Entry]\nType=Application\nName=" + entryValue(name) +
                                     "\nExec=" + entryValue(quotedExec(target)) + "\nTerminal=false\n");
}

int createShortcutsFromList(const std::string& listFile, const std::string& applicationFolder,
                            const std::vector<std::string>& shortcutFolders) {
    std::ifstream in(listFile, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kListLimit) return 0;
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    int written = 0;
    for (const std::string& name : shortcutNames(text.str())) {
        const std::string target = applicationFolder + "/" + name;
        const std::string shownName = name.substr(name.find_last_of('/') + 1);
        for (const std::string& folder : shortcutFolders) {
            if (folder.empty()) continue;
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            written += writeInternetShortcut(folder + "/" + shownName + ".url", target) ? 1 : 0;
            written += writeDesktopEntry(folder + "/" + shownName + ".desktop", shownName, target) ? 1 : 0;
        }
    }
    return written;
}
