// The layer's record of one native window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Region.h"
#include "platform/win/Surface.h"
#include "platform/win/WinTypes.h"

namespace kinemora::win {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
};

struct NativeWindow {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    RECT rect; // the whole window, in the parent's client coordinates (top-level: screen)
    NativeWindow* parent = nullptr;
    HWND owner = nullptr;
    // How many windows name this one as their owner: a window that owns none is destroyed without a look at
    // every top-level window (each tool tip is one).
    int ownedCount = 0;
    std::vector<NativeWindow*> children; // bottom of the z-order first
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    LONG_PTR dialogData = 0;
    std::map<std::string, void*> properties;
    std::unique_ptr<Surface> surface; // the client area's pixels
    Region updateRegion;              // client coordinates
    // How many children, from the first, are known to have nothing to paint in their whole trees: the
    // search for the next window to paint starts after them. Any invalidation below and any change of
    // the child list sets it back to 0.
    std::size_t cleanLeadingChildren = 0;
    bool eraseBackground = false;
    bool destroying = false;
    bool isMdiClient = false;
    bool isDialog = false;
    bool isToolTip = false;
    DWORD creationOrder = 0;
    // The menu bar a top-level window shows above its client area (SetMenu), or none.
    HMENU menu = nullptr;

    // State of the layer's own controls and dialogs.
    int controlFlags = 0;
    // Edit windows: the selection runs from its anchor (start) to the caret (end); the limit counts
    // characters (0 for the default); the text is scrolled left by scrollX pixels.
    int selectionStart = 0, selectionEnd = 0;
    int textLimit = 0;
    int scrollX = 0;
    HFONT font = nullptr;
    bool selectingWithMouse = false;
    DLGPROC dialogProc = nullptr;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    std::string toolTipText;
    HWND toolTipTool = nullptr;

    bool visibleStyle() const;
    bool enabledStyle() const;
    bool isChild() const;
    // Distances from the window rectangle to the client area: left, top, right, bottom.
    RECT frameInsets() const;
    RECT clientRectInParent() const;
    // The height of the menu bar above the client area: 0 without one.
    int menuBarHeight() const;
    // What the display shows of a top-level window: its menu bar and its client area.
    RECT shownRect() const;
    int clientWidth() const;
    int clientHeight() const;
};

} // namespace kinemora::win
