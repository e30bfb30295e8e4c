#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FolderMenu.h"

class ovMenu;

// A folder walk into a pop-up menu control: every folder becomes a sub-menu control that the menu owns, made
// with the menu's parent and command so that a pick in it reaches the same owner.
class FolderMenuOnMenu : public FolderMenuSink {
public:
    explicit FolderMenuOnMenu(ovMenu* menu) : menu_(menu) {}

    FolderMenuSink* addSubmenu(const std::string& name) override;
    void addItem(const std::string& name, int command) override;

private:
    ovMenu* menu_;
    // The walkers of the sub-menus; the controls themselves belong to the menu.
    std::vector<std::unique_ptr<FolderMenuOnMenu>> submenus_;
};
