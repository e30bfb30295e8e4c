// Menus loaded from compiled resources or built by the program. Showing them is the
// toolkit's business; the layer keeps their items, states and nesting.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/CompiledResources.h"
#include "platform/win/HandleTable.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

namespace {

// Menus live in one handle table, and an item refers to its submenu by handle, so a menu tree is a
// set of table entries linked through their items. LoadMenuA builds such a tree from a compiled
// resource, while CreateMenu and AppendMenuA build one step by step. The query and state functions
// resolve the handle on each call and answer a stale or foreign one with their failure value.
// DestroyMenu on the root frees the whole tree.
struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT flags = 0;
    HMENU submenu = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
};

HandleTable<Menu>& menus() {
    static HandleTable<Menu> table{0x200000};
    return table;
}

Menu* menuOf(HMENU handle) {
    return menus().find(reinterpret_cast<std::uintptr_t>(handle));
}

HMENU newMenu() {
    return reinterpret_cast<HMENU>(menus().add(std::make_unique<Menu>()));
}

// Builds the items at `depth` starting at `index`; returns the index after them.
int build(HMENU handle, const CompiledMenu& compiled, int index, int depth) {
    // A depth other than the expected one ends this level. For depths 0, 1, 1, 0 with a pop-up
    // first, the inner call takes items 1 and 2 and returns 3, and the outer loop goes on with
    // item 3.
    while (index < compiled.count && compiled.items[index].depth == depth) {
        const CompiledMenuItem& source = compiled.items[index];
        MenuItem item;
        item.text = source.text ? source.text : "";
        item.id = static_cast<UINT>(source.id);
        item.flags = source.flags;
        ++index;
        if (source.flags & MF_POPUP) {
            item.submenu = newMenu();
            index = build(item.submenu, compiled, index, depth + 1);
        }
        // The parent is looked up only now, because the recursion may have added menus to the
        // table; no Menu pointer is held across it.
        menuOf(handle)->items.push_back(std::move(item));
    }
    return index;
}

// Without MF_BYPOSITION this searches depth first through the submenus and returns the first
// match. Pop-up items never match by id and can be reached only by position. The pointer goes into
// the items vector, so it must not be kept across an append or removal.
MenuItem* itemOf(HMENU handle, UINT item, UINT flags) {
    Menu* menu = menuOf(handle);
    if (!menu) return nullptr;
    if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (MenuItem& candidate : menu->items) {
        if (!(candidate.flags & MF_POPUP) && candidate.id == item) return &candidate;
        if (candidate.submenu)
            if (MenuItem* inner = itemOf(candidate.submenu, item, flags)) return inner;
    }
    return nullptr;
}

} // namespace

HMENU LoadMenuA(HINSTANCE, const char* name) {
    // Only numeric resource names are supported; a string name finds no menu.
    if (!IS_INTRESOURCE(name)) return nullptr;
    const CompiledMenu* compiled = findMenu(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
    if (!compiled) return nullptr;
    HMENU menu = newMenu();
    build(menu, *compiled, 0, 0);
    return menu;
}

BOOL DestroyMenu(HMENU handle) {
    // The menu leaves the table before its submenus are visited, so a menu that contains itself
    // ends the recursion: the second call finds nothing and returns FALSE.
    std::unique_ptr<Menu> menu = menus().remove(reinterpret_cast<std::uintptr_t>(handle));
    if (!menu) return FALSE;
    for (MenuItem& item : menu->items)
        if (item.submenu) DestroyMenu(item.submenu);
    return TRUE;
}

int GetMenuItemCount(HMENU handle) {
    Menu* menu = menuOf(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

// A pop-up item has no command, so it gives the same 0xFFFFFFFF as a bad position; GetSubMenu
// tells the two apart.
UINT GetMenuItemID(HMENU handle, int position) {
    Menu* menu = menuOf(handle);
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return 0xFFFFFFFF;
    const MenuItem& item = menu->items[position];
    return item.submenu ? 0xFFFFFFFF : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
    Menu* menu = menuOf(handle);
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return nullptr;
    return menu->items[position].submenu;
}

int GetMenuStringA(HMENU handle, UINT item, char* buffer, int size, UINT flags) {
    MenuItem* found = itemOf(handle, item, flags);
    if (!found) return 0;
    // Without a usable buffer the answer is the full length, not counting the terminator, so a
    // caller can measure first.
    if (!buffer || size <= 0) return static_cast<int>(found->text.size());
    // One byte is kept for the terminator: "File" with a size of 3 copies "Fi" and returns 2.
    const std::size_t n = std::min(found->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
    MenuItem* found = itemOf(handle, item, flags);
    return found ? found->flags : 0xFFFFFFFF;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags) {
    MenuItem* found = itemOf(handle, item, flags);
    if (!found) return 0xFFFFFFFF;
    const DWORD previous = found->flags & MF_CHECKED;
    // Only the check bit is replaced, so the item's other flags survive. The return value is the
    // old bit alone, or 0xFFFFFFFF when there is no such item.
    found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU handle, UINT item, UINT flags) {
    MenuItem* found = itemOf(handle, item, flags);
    if (!found) return -1;
    const BOOL previous = static_cast<BOOL>(found->flags & MF_GRAYED);
    found->flags = (found->flags & ~MF_GRAYED) | (flags & MF_GRAYED);
    return previous;
}

// A bar and a pop-up are the same kind of record; a menu becomes a submenu only through the
// MF_POPUP item that refers to it.
HMENU CreateMenu() {
    return newMenu();
}

HMENU CreatePopupMenu() {
    return newMenu();
}

// With MF_POPUP the third argument is a menu handle, otherwise a command id. From then on the
// submenu is destroyed along with this menu unless its item is removed first.
BOOL AppendMenuA(HMENU handle, UINT flags, UINT_PTR idOrSubmenu, const char* text) {
    Menu* menu = menuOf(handle);
    if (!menu) return FALSE;
    MenuItem item;
    item.flags = flags;
    if (!(flags & MF_SEPARATOR)) item.text = text ? text : "";
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
        // A submenu that is not a menu of ours would be followed later as if it were.
        if (!menuOf(item.submenu)) return FALSE;
    } else {
        item.id = static_cast<UINT>(idOrSubmenu);
    }
    menu->items.push_back(std::move(item));
    return TRUE;
}

BOOL RemoveMenu(HMENU handle, UINT item, UINT flags) {
    Menu* menu = menuOf(handle);
    if (!menu) return FALSE;
    // Removing keeps a submenu alive: its owner still destroys it.
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return FALSE;
        menu->items.erase(menu->items.begin() + item);
        return TRUE;
    }
    // Unlike itemOf, this looks only at the menu's own items, not into submenus, and a pop-up item
    // can be removed only by position.
    for (auto it = menu->items.begin(); it != menu->items.end(); ++it)
        if (!(it->flags & MF_POPUP) && it->id == item) {
            menu->items.erase(it);
            return TRUE;
        }
    return FALSE;
}

// Child windows are refused, and a null menu takes the bar away. The previous menu is not
// destroyed, so it remains the caller's to free.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowManager& wm = WindowManager::instance();
    NativeWindow* w = wm.find(hwnd);
    if (!w || w->isChild() || (menu && !menuOf(menu))) return FALSE;
    const int oldWidth = w->clientWidth(), oldHeight = w->clientHeight();
    w->menu = menu;
    // The window keeps its outer rectangle; its client area makes room for the bar.
    wm.setRect(w, w->rect);
    // The window is looked up again after setRect in case it is gone by then. WM_SIZE is sent only
    // when the client area really changed, so swapping one menu for another of equal bar height
    // sends none.
    if ((w = wm.find(hwnd)) && (w->clientWidth() != oldWidth || w->clientHeight() != oldHeight))
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(w->clientWidth(), w->clientHeight()));
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    NativeWindow* w = WindowManager::instance().find(hwnd);
    return w ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
    WindowManager& wm = WindowManager::instance();
    NativeWindow* w = wm.find(hwnd);
    if (!w || !w->menu) return FALSE;
    wm.surfaceChanged(w);
    return TRUE;
}
