// Preset names and the paths built from them: a name never leaves its folder.
#include "animation/PresetPaths.h"

#include "foundation/FilePath.h"
#include "foundation/LibraryFolders.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The product whose documents library holds the presets.
constexpr char kProductFolder[] = "Kinemora";
constexpr char kPresetFolder[] = "Animator Presets";
// The longest name one folder entry takes on the file systems the program runs on, less the room the replacing
// save's temporary name beside the preset needs (".tmp", a process id, '-' and a counter).
constexpr std::size_t kSaveSuffixRoom = 32;
constexpr std::size_t kLongestName = NAME_MAX - kSaveSuffixRoom;

std::string refusedName(const char* name, const char* why) {
    std::string shown;
    for (const char* c = name; *c != 0 && shown.size() < 64; ++c)
        shown += static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f ? '?' : *c;
    return std::string("\rThe name '") + shown + "' cannot be used for a preset: " + why;
}

bool hasControlCharacter(const char* text) {
    for (const char* c = text; *c != 0; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) return true;
    return false;
}

// Whether the path lies strictly inside the folder, compared part by part after making both lexically normal.
bool liesInside(const fs::path& path, const fs::path& folder) {
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue; // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return pi != p.end();
}

// No folder between the root and the path (the path itself left aside) is a symbolic link.
bool noLinkOnTheWay(const fs::path& path, const fs::path& root) {
    std::error_code error;
    for (fs::path folder = path.parent_path(); liesInside(folder, root); folder = folder.parent_path()) {
        if (fs::is_symlink(fs::symlink_status(folder, error))) return false;
    }
    return !fs::is_symlink(fs::symlink_status(root, error));
}

} // namespace

bool isAcceptablePresetName(const char* name, std::string* refusal) {
    const char* why = nullptr;
    if (name == nullptr || *name == 0)
        why = "a preset needs a name.";
    else if (std::strchr(name, '/') != nullptr || std::strchr(name, '\\') != nullptr)
        why = "it may not hold '/' or '\\'.";
    else if (std::strstr(name, "..") != nullptr || *name == '.')
        why = "it may not start with '.' or hold '..'.";
    else if (hasControlCharacter(name))
        why = "it may not hold control characters.";
    else if (std::strlen(name) > kLongestName)
        why = "it is too long.";
    if (why == nullptr) return true;
    if (refusal != nullptr) *refusal = refusedName(name != nullptr ? name : "", why);
    return false;
}

std::string presetRootFolder(bool create) {
    FilePath path;
    documentsLibraryPath(path, kProductFolder, kPresetFolder, create);
    if (path.isEmpty()) return std::string();
    if (create) {
        std::error_code ignored;
        fs::create_directories(path.text(), ignored);
    }
    return path.text();
}

PresetPathResult presetCategoryFolder(const char* category, bool create) {
    PresetPathResult result;
    const std::string root = presetRootFolder(create);
    if (root.empty()) {
        result.refusal = "\rThe documents folder cannot be found, so presets cannot be kept.";
        return result;
    }
    std::string folder = root;
    const std::string text = category != nullptr ? category : "";
    std::size_t begin = 0;
    do {
        const std::size_t end = text.find('/', begin);
        const std::string part = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!isAcceptablePresetName(part.c_str(), &result.refusal)) return result;
        folder += "/" + part;
        begin = end == std::string::npos ? std::string::npos : end + 1;
    } while (begin != std::string::npos);
    if (folder.size() > static_cast<std::size_t>(FilePath::maxLength)) {
        result.refusal = "\rThe preset folder's path is too long.";
        return result;
    }
    if (create) {
        std::error_code ignored;
        fs::create_directories(folder, ignored);
    }
    if (!noLinkOnTheWay(fs::path(folder) / "x", root)) {
        result.refusal = "\rThe preset folder is a link to another place.";
        return result;
    }
    result.path = folder;
    return result;
}

PresetPathResult presetFilePath(const char* category, const char* name) {
    PresetPathResult result;
    if (!isAcceptablePresetName(name, &result.refusal)) return result;
    result = presetCategoryFolder(category, false);
    if (!result.ok()) return result;
    result.path += "/";
    result.path += name;
    if (result.path.size() > static_cast<std::size_t>(FilePath::maxLength)) {
        result.refusal = refusedName(name, "it is too long for the preset folder.");
        result.path.clear();
    }
    return result;
}

PresetPathResult checkedPresetPath(const char* fullPath) {
    PresetPathResult result;
    const std::string root = presetRootFolder(false);
    const fs::path path(fullPath != nullptr ? fullPath : "");
    const std::string name = presetNameOfPath(path.string());
    if (!isAcceptablePresetName(name.c_str(), &result.refusal)) return result;
    // A preset lies in a category, so a path naming the root or a whole category is not one.
    const bool inCategory = liesInside(path.parent_path(), root);
    if (root.empty() || !path.is_absolute() || path.lexically_normal() != path || !inCategory ||
        !noLinkOnTheWay(path, root) || path.string().size() > static_cast<std::size_t>(FilePath::maxLength)) {
        result.refusal = "\rThe preset '" + name + "' does not lie in the preset folder.";
        return result;
    }
    result.path = path.string();
    return result;
}

std::string presetNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
