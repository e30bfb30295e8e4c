// VellTextManager: the fonts the 3D text window offers: the process-wide installed-font list.
#include "document/VellTextManager.h"

#include "foundation/NameTable.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"

// Builds the font menu of the text window and looks fonts up by full name, either in the installed
// list or in the menu list. The menu lookups find nothing until buildFontList has run, and each
// run replaces the whole menu, so menu positions kept from before may no longer fit. The installed
// list is shared by the whole process, while the menu, window position and size belong to the
// object.
void VellTextManager::buildFontList(bool force, const DynArray<TextAttr*>& favourites) {
    if (force || InstalledFontList::count() == 0) {
        InstalledFontList::build(true);
        scanned_ = true;
    }
    menuList_.clear();
    for (TextAttr* favourite : favourites) {
        FontEntry entry;
        int index = InstalledFontList::indexOfFullName(favourite->fontName());
        if (const FontEntry* installed = InstalledFontList::entryAt(index)) {
            entry = *installed;
            // A favourite stands alone in the menu, so its copy does not keep the follower count
            // of the installed entry.
            entry.followers = 0;
            entry.sortName = favourite->displayName();
            favourite->fontIndex = index;
        } else {
            entry = FontEntry();
            entry.sortName = "<unknown>";
        }
        menuList_.push_back(entry);
    }
    if (!favourites.isEmpty()) {
        FontEntry separator;
        separator.kind = 0;
        separator.weight = 0;
        separator.sortName = "|";
        menuList_.push_back(separator);
    }
    for (int i = 0; i < InstalledFontList::count(); ++i) menuList_.push_back(*InstalledFontList::entryAt(i));
    // Numbered last, over the finished list: with two favourites the separator gets id 3 and the
    // first installed face id 4.
    for (size_t i = 0; i < menuList_.size(); ++i) menuList_[i].menuId = int(i) + 1;
}

int VellTextManager::findFont(const char* name, bool* found) {
    int index = InstalledFontList::indexOfFullName(name);
    if (found) *found = index >= 0;
    // Zero is also a valid position, so only found tells a missing font from the first one.
    return index >= 0 ? index : 0;
}

int VellTextManager::indexOfFullName(const char* name) {
    return InstalledFontList::indexOfFullName(name);
}

int VellTextManager::menuIndexOf(const char* name, bool* found) const {
    int index = menuIndexOfFullName(name);
    if (found) *found = index >= 0;
    return index >= 0 ? index : 0;
}

int VellTextManager::menuIndexOfFullName(const char* name) const {
    // A null name gives -1. The first match wins, so a favourite is found before the same face
    // further down.
    for (size_t i = 0; name && i < menuList_.size(); ++i)
        if (menuList_[i].fullName == name) return int(i);
    return -1;
}

void VellTextManager::resetOriginalIndexes(SceneX* scene) {
    for (int i = 0; scene && i < scene->textBlockCount(); ++i) {
        SceneTextBlock* block = scene->textBlockAt(i);
        // The kind is checked first because the static cast itself checks nothing.
        if (block->memberKind() == kMemberTextBlock) static_cast<TextBlock*>(block)->clearCharLinks();
    }
}

void VellTextManager::setDialogPos(int x, int y) {
    dialogPos_[0] = x;
    dialogPos_[1] = y;
}

void VellTextManager::dialogPos(int* x, int* y) const {
    *x = dialogPos_[0];
    *y = dialogPos_[1];
}

void VellTextManager::setDialogSize(int width, int height) {
    dialogSize_[0] = width;
    dialogSize_[1] = height;
}

void VellTextManager::dialogSize(int* width, int* height) const {
    *width = dialogSize_[0];
    *height = dialogSize_[1];
}

int VellTextManager::writeBody(CommandIO*) {
    return 0;
}

NameTable* VellTextManager::keywordTable() {
    // No keywords are registered, which matches writeBody writing nothing.
    static KeywordTable keywords([](NameTable&) {}, 7);
    return keywords.table();
}
