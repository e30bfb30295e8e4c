// FileListing: what the file dialogs show and how they read what the user types.
#include "platform/win/FileListing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace kinemora::win {

// Splits a dialog's filter list into rows, reads folders through dirent and stat, and turns typed
// text into absolute paths. The patterns of one parsed row have the form that matchesPatterns
// splits at ';', and listFolder puts each file name through that test. The functions share no
// state, and failures show as empty or false results, not as errors.
std::vector<FileFilter> parseFilterList(const char* list) {
    std::vector<FileFilter> filters;
    if (list == nullptr) return filters;
    while (*list != 0) {
        FileFilter filter;
        filter.text = list;
        // The + 1 steps over the NUL. In "Text\0*.x\0\0" the text moves list by 5 to '*', the
        // patterns by 4 to the last NUL, and the loop ends.
        list += filter.text.size() + 1;
        if (*list == 0) { // a text without patterns ends the list
            filters.push_back(filter);
            break;
        }
        filter.patterns = list;
        list += filter.patterns.size() + 1;
        filters.push_back(filter);
    }
    return filters;
}

bool matchesPatterns(const std::string& name, const std::string& patterns) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string pattern = patterns.substr(start, end - start);
        // A piece of spaces alone becomes empty, since erasing up to npos removes it all, and is
        // then skipped. Spaces after a pattern stay part of it.
        pattern.erase(0, pattern.find_first_not_of(' '));
        // "*.*" means every file, with or without an extension.
        if (pattern == "*.*" || pattern == "*") return true;
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool isFolder(const std::string& path) {
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts as a folder; a broken link is
    // neither folder nor file.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
    struct stat info;
    // Whatever exists and is not a folder counts, devices and sockets included.
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<FolderEntry> listFolder(const std::string& folder, const std::string& patterns, bool foldersOnly,
                                    bool descending) {
    std::vector<FolderEntry> folders, files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            // This also drops the "." and ".." that readdir reports; the row for ".." is added
            // below.
            if (entry->d_name[0] == '.') continue;
            const std::string name = entry->d_name;
            const std::string full = folder == "/" ? "/" + name : folder + "/" + name;
            if (isFolder(full))
                folders.push_back({name, true});
            else if (!foldersOnly && matchesPatterns(name, patterns))
                files.push_back({name, false});
        }
        closedir(dir);
    }
    auto byName = [descending](const FolderEntry& a, const FolderEntry& b) {
        const int order = strcasecmp(a.name.c_str(), b.name.c_str());
        // Names that differ only in case, such as "a.txt" and "A.txt", are ordered by their bytes,
        // so the result does not depend on the order readdir gives.
        const int tie = order != 0 ? order : a.name.compare(b.name);
        return descending ? tie > 0 : tie < 0;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    std::vector<FolderEntry> entries;
    // Added after the sorting, so it stays first in descending order too. A folder that cannot be
    // opened still gets this row, which leaves a way up.
    if (folder != "/") entries.push_back({"..", true});
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

std::string resolveTypedPath(const std::string& shownFolder, const std::string& typed) {
    std::string path;
    if (!typed.empty() && typed[0] == '/') {
        path = typed;
    } else if (typed == "~" || typed.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        // "~/x" gives two slashes after the home folder; the splitting below drops the empty part
        // between them.
        path = std::string(home != nullptr && home[0] == '/' ? home : "/") + "/" + typed.substr(1);
    } else {
        path = shownFolder + "/" + typed;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // At the root ".." has no effect: "/a/../../b" becomes "/b". This works on the text
            // alone and does not look at symbolic links.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    return result.empty() ? "/" : result;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path ending in '/' has an empty name: "/a/" gives "", while folderOf gives "/a".
std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace kinemora::win
