// buildFolderMenu: the preset folders' walk into menus, guarded against link loops.
#include "app/FolderMenu.h"

#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

void walk(const std::string& folder, std::vector<std::string>* names, FolderMenuSink* menu, int* nextCommand,
          std::vector<std::string>* paths, std::set<FolderIdentity>& visited) {
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0 || !visited.insert({folderInfo.st_dev, folderInfo.st_ino}).second) {
        return;
    }
    // One listing per folder, in the order the directory gives, with the kinds it already knows.
    std::vector<std::pair<std::string, unsigned char>> entries;
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) entries.emplace_back(entry->d_name, entry->d_type);
        closedir(listing);
    }
    for (const auto& [name, kind] : entries) {
        if (name.empty() || name[0] == '(' || name[0] == '.') continue;
        const std::string path = folder + "/" + name;
        bool isFolder = kind == DT_DIR;
        // Links and file systems that give no kind are asked; a link is followed to what it names.
        if (kind != DT_DIR && kind != DT_REG) {
            struct stat info {};
            if (stat(path.c_str(), &info) != 0) continue;
            isFolder = S_ISDIR(info.st_mode);
        }
        if (isFolder) {
            walk(path, names, menu != nullptr ? menu->addSubmenu(name) : nullptr, nextCommand, paths, visited);
            continue;
        }
        if (menu != nullptr) menu->addItem(name, (*nextCommand)++);
        if (names != nullptr) names->push_back(name);
        if (paths != nullptr) paths->push_back(path);
    }
}

} // namespace

void buildFolderMenu(const std::string& folder, std::vector<std::string>* names, FolderMenuSink* menu, int* nextCommand,
                     std::vector<std::string>* paths) {
    std::set<FolderIdentity> visited;
    int unused = 0;
    walk(folder, names, menu, nextCommand != nullptr ? nextCommand : &unused, paths, visited);
}
