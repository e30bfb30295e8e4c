// MenuBar: the titles of a window's menu drawn in a row, and the pop-up of the one pressed.
#include "platform/win/MenuBar.h"

#include <cctype>
#include <string>

#include <cairo.h>

#include "platform/win/AnsiText.h"
#include "platform/win/FontResolver.h"
#include "platform/win/Mnemonic.h"
#include "platform/win/PopupMenus.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

namespace {

constexpr int kFirstTitleLeft = 4;
constexpr int kTitlePadding = 8;
// How far under the baseline a mnemonic's underline runs.
constexpr int kUnderlineDrop = 2;

std::shared_ptr<ResolvedFont> barFont() {
    FontRequest request;
    request.face = "MS Sans Serif";
    request.height = 8;
    return resolveFont(request);
}

// A title as shown: without the '&' that marks its mnemonic.
std::string shownTitle(HMENU menu, int position) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    std::string shown;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c != '&') shown += *c;
    return shown;
}

// Where the title's mnemonic stands in the title as shown (after the '&'s are taken out), or npos.
std::size_t mnemonicIndex(HMENU menu, int position) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    std::size_t shown = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '&') {
            ++shown;
            continue;
        }
        if (c[1] != '&' && c[1] != '\0') return shown;
    }
    return std::string::npos;
}

// Calls back with each title's position, text and extent.
template <typename Visit>
void forEachTitle(const NativeWindow& window, Visit visit) {
    const std::shared_ptr<ResolvedFont> font = barFont();
    int left = kFirstTitleLeft;
    const int count = GetMenuItemCount(window.menu);
    for (int position = 0; position < count; ++position) {
        const std::string title = shownTitle(window.menu, position);
        const int width = font->textWidth(title) + 2 * kTitlePadding;
        if (visit(position, title, left, width, *font)) return;
        left += width;
    }
}

} // namespace

void drawMenuBar(const NativeWindow& window, Surface& target) {
    cairo_surface_t* surface = target.cairoSurface();
    const int height = window.menuBarHeight();
    if (surface == nullptr || height == 0) return;
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_rectangle(cr, 0, 0, target.width(), height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_rectangle(cr, 0, height - 1, target.width(), 1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    forEachTitle(window, [&](int position, const std::string& title, int left, int, const ResolvedFont& font) {
        if (font.scaledFont() == nullptr) return true;
        cairo_set_scaled_font(cr, font.scaledFont());
        const int baseline = (height - font.cellHeight()) / 2 + font.ascent();
        cairo_move_to(cr, left + kTitlePadding, baseline);
        cairo_show_text(cr, ansiToUtf8(title).c_str());
        // The letter that Alt opens the menu with is underlined, as the rows' mnemonics are.
        const std::size_t mnemonic = mnemonicIndex(window.menu, position);
        if (mnemonic < title.size()) {
            const int from = font.textWidth(title.substr(0, mnemonic));
            const int width = font.textWidth(title.substr(mnemonic, 1));
            cairo_rectangle(cr, left + kTitlePadding + from, baseline + kUnderlineDrop, width, 1);
            cairo_fill(cr);
        }
        return false;
    });
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

int menuBarTitleAt(const NativeWindow& window, int x, int* left) {
    int found = -1;
    forEachTitle(window, [&](int position, const std::string&, int titleLeft, int width, const ResolvedFont&) {
        if (x < titleLeft || x >= titleLeft + width) return false;
        found = position;
        if (left != nullptr) *left = titleLeft;
        return true;
    });
    return found;
}

namespace {

// The title's mnemonic, folded to upper case, or 0.
char titleMnemonic(HMENU menu, int position) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return mnemonicLetter(text);
}

// Where the title at position starts in bar coordinates, or -1 when the bar has no such title.
int titleLeftOf(const NativeWindow& window, int position) {
    int found = -1;
    forEachTitle(window, [&](int at, const std::string&, int left, int, const ResolvedFont&) {
        if (at != position) return false;
        found = left;
        return true;
    });
    return found;
}

// Opens the title at position, whose left edge is left in bar coordinates; the chosen command goes to the window.
// Left and Right in its pop-up open the neighbouring title's instead, round the bar, as long as the window lives.
void trackTitle(HWND handle, NativeWindow& window, int position, int left) {
    WindowManager& wm = WindowManager::instance();
    const int barHeight = window.menuBarHeight();
    HMENU bar = window.menu;
    const int count = GetMenuItemCount(bar);
    // The program refreshes the states before the menu shows.
    SendMessageA(handle, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    for (;;) {
        HMENU submenu = GetSubMenu(bar, position);
        if (submenu == nullptr) {
            const UINT id = GetMenuItemID(bar, position);
            if (id != 0xFFFFFFFF) SendMessageA(handle, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            return;
        }
        const RECT shown = window.shownRect();
        MenuBarStep step = MenuBarStep::none;
        const UINT chosen = trackMenuBarPopup(submenu, shown.left + left, shown.top + barHeight, handle, step);
        if (wm.find(handle) == nullptr) return;
        if (chosen != 0) {
            SendMessageA(handle, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
            return;
        }
        if (step == MenuBarStep::none || count <= 1) return;
        // Titles without a pop-up are stepped over, as the keyboard cannot stand on them.
        for (int tried = 1; tried < count; ++tried) {
            position = (position + (step == MenuBarStep::next ? 1 : count - 1)) % count;
            if (GetSubMenu(bar, position) != nullptr) break;
        }
        left = titleLeftOf(window, position);
        if (left < 0 || GetSubMenu(bar, position) == nullptr) return;
    }
}

} // namespace

void trackMenuBar(HWND handle, POINT screen) {
    NativeWindow* window = WindowManager::instance().find(handle);
    if (window == nullptr || window->menu == nullptr) return;
    int left = 0;
    const int position = menuBarTitleAt(*window, screen.x - window->shownRect().left, &left);
    if (position >= 0) trackTitle(handle, *window, position, left);
}

bool trackMenuBarMnemonic(HWND handle, char key) {
    NativeWindow* window = WindowManager::instance().find(handle);
    while (window != nullptr && window->parent != nullptr) window = window->parent;
    if (window == nullptr || window->menu == nullptr || key == 0) return false;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    int found = -1, foundLeft = 0;
    forEachTitle(*window, [&](int position, const std::string&, int left, int, const ResolvedFont&) {
        if (titleMnemonic(window->menu, position) != wanted) return false;
        found = position;
        foundLeft = left;
        return true;
    });
    if (found < 0) return false;
    trackTitle(window->handle, *window, found, foundLeft);
    return true;
}

} // namespace kinemora::win
