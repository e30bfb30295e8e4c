// FolderMenuOnMenu: preset folders listed into the toolkit's pop-up menu control.
#include "app/FolderMenuOnMenu.h"

#include "toolkit/ovMenu.h"

// A folder becomes a hidden, zero-sized menu control attached under the current one; its walker
// sits in submenus_ behind a unique_ptr, so the returned pointer survives the vector's growth
// while this walker lives.
FolderMenuSink* FolderMenuOnMenu::addSubmenu(const std::string& name) {
    auto* submenu = new ovMenu(ovRect(0, 0, 0, 0), menu_->parent(), menu_->id(), false, nullptr, true);
    submenu->hide();
    menu_->addSubmenu(name.c_str(), submenu);
    submenus_.push_back(std::make_unique<FolderMenuOnMenu>(submenu));
    return submenus_.back().get();
}

void FolderMenuOnMenu::addItem(const std::string& name, int command) {
    menu_->addItem(name.c_str(), command);
}
