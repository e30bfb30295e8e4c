#pragma once

#include <memory>
#include <string>
#include <vector>

// Where a folder walk puts what it finds: a menu with sub-menus, however the caller shows it.
class FolderMenuSink {
public:
    virtual ~FolderMenuSink() = default;
    // A sub-menu for a folder, owned by this menu.
    virtual FolderMenuSink* addSubmenu(const std::string& name) = 0;
    virtual void addItem(const std::string& name, int command) = 0;
};

// Lists a folder depth-first in listing order: every file becomes an item numbered from *nextCommand on (and a
// name and a path in the lists given), every folder a sub-menu. Names that begin with '(' or '.' are left out,
// and a folder already walked (a link back up the tree) is not walked again.
void buildFolderMenu(const std::string& folder, std::vector<std::string>* names, FolderMenuSink* menu, int* nextCommand,
                     std::vector<std::string>* paths);
