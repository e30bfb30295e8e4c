// The tree of native windows, their classes, z-order, update regions and composition.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/HandleTable.h"
#include "platform/win/NativeWindow.h"

namespace kinemora::win {

class WindowManager {
public:
    static WindowManager& instance();

    // Classes
    ATOM registerClass(const WNDCLASSA& wc);
    std::shared_ptr<const WindowClass> findClass(const std::string& name) const;
    bool unregisterClass(const std::string& name);

    // Windows
    NativeWindow* find(HWND handle) const;
    NativeWindow* create(std::shared_ptr<const WindowClass> cls, DWORD exStyle, DWORD style, const char* title,
                         RECT rect, NativeWindow* parent, HWND owner, LONG_PTR id);
    // Forgets the record; its messages were purged and WM_DESTROY sent by the caller.
    void discard(NativeWindow* window);
    const std::vector<NativeWindow*>& topLevels() const { return topLevels_; }
    std::vector<NativeWindow*>& siblingsOf(NativeWindow* window);
    void raise(NativeWindow* window);
    NativeWindow* topLevelOf(NativeWindow* window) const;
    bool isOnScreen(const NativeWindow* window) const; // itself and every ancestor visible
    bool isEnabledTree(const NativeWindow* window) const;
    POINT clientOriginOnScreen(const NativeWindow* window) const;
    // The deepest shown, enabled window whose client area holds the screen point.
    NativeWindow* windowAt(POINT screen) const;
    void setRect(NativeWindow* window, RECT rect);

    // Painting
    void invalidate(NativeWindow* window, const RECT* clientRect, bool erase);
    void validate(NativeWindow* window, const RECT* clientRect);
    NativeWindow* nextWindowToPaint() const;
    void surfaceChanged(NativeWindow* window);
    // Shows the changed top-level windows on the display.
    void presentChanged();
    // The client area with every shown child drawn over it, as the display shows it.
    std::unique_ptr<Surface> compose(NativeWindow* window) const;
    void shownStateChanged(NativeWindow* window);

    DWORD nextCreationOrder() { return ++creationCounter_; }

private:
    WindowManager() = default;
    void composeInto(const NativeWindow* window, Surface& target, int dx, int dy, const RECT& clip) const;
    void drawFrame(const NativeWindow* window, Surface& target, int dx, int dy, const RECT& clip) const;
    NativeWindow* deepestAt(NativeWindow* window, POINT clientPoint) const;

    HandleTable<NativeWindow> windows_{0x10000};
    std::map<std::string, std::shared_ptr<const WindowClass>> classes_;
    std::vector<NativeWindow*> topLevels_; // bottom of the z-order first
    std::set<HWND> changedTopLevels_;
    DWORD creationCounter_ = 0;
};

} // namespace kinemora::win
