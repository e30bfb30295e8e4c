// Window classes and global atoms.
#include <cstring>
#include <map>
#include <string>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

// Registers and looks up window classes by name in the shared WindowManager, and keeps a separate
// table of global atoms. Registration and class queries first make sure the built-in classes
// exist, so those can be found without any set-up call. Atoms are reference counted: each add of a
// name must be matched by a delete before its entry goes.
ATOM RegisterClassA(const WNDCLASSA* wc) {
    registerBuiltinClasses();
    return wc ? WindowManager::instance().registerClass(*wc) : 0;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* out) {
    // A class may also be given as a small integer in place of a pointer; such a value must not be
    // read as a string.
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    registerBuiltinClasses();
    auto cls = WindowManager::instance().findClass(className);
    if (!cls) return FALSE;
    if (out) {
        out->style = cls->style;
        out->lpfnWndProc = cls->proc;
        out->hInstance = cls->instance;
        out->hIcon = cls->icon;
        out->hCursor = cls->cursor;
        out->hbrBackground = cls->background;
        out->lpszMenuName = nullptr;
        // Points to the caller's own string, so it lives only as long as that does.
        out->lpszClassName = className;
    }
    return TRUE;
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    return WindowManager::instance().unregisterClass(className) ? TRUE : FALSE;
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
    NativeWindow* w = WindowManager::instance().find(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& name = w->windowClass->name;
    // One byte is kept for the terminator: a size of 5 returns at most 4 characters.
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

namespace {
struct AtomEntry {
    ATOM atom;
    int references;
};
std::map<std::string, AtomEntry>& atoms() {
    static std::map<std::string, AtomEntry> table;
    return table;
}
ATOM nextAtom = 0xC000;
} // namespace

ATOM GlobalAddAtomA(const char* name) {
    if (!name) return 0;
    auto [it, inserted] = atoms().try_emplace(name, AtomEntry{0, 0});
    // Incremented before use, so the first name gets 0xC001; adding a known name again returns its
    // existing atom.
    if (inserted) it->second.atom = ++nextAtom;
    ++it->second.references;
    return it->second.atom;
}

ATOM GlobalFindAtomA(const char* name) {
    if (!name) return 0;
    auto it = atoms().find(name);
    return it == atoms().end() ? 0 : it->second.atom;
}

ATOM GlobalDeleteAtom(ATOM atom) {
    for (auto it = atoms().begin(); it != atoms().end(); ++it)
        if (it->second.atom == atom) {
            // Erasing invalidates the iterator, which is why the loop is left at once.
            if (--it->second.references <= 0) atoms().erase(it);
            return 0;
        }
    // Zero means success; an unknown atom is handed back to signal failure.
    return atom;
}
