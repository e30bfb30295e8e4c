#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovWindow.h"

// The controls a Material Editor window made itself: the window base only unlinks its children, so the maker
// deletes them, newest first, before its own window goes.
class OwnedControls {
public:
    OwnedControls() = default;
    OwnedControls(const OwnedControls&) = delete;
    OwnedControls& operator=(const OwnedControls&) = delete;
    ~OwnedControls() { clear(); }

    template <class Window>
    Window* keep(Window* window) {
        windows_.append(window);
        return window;
    }
    void clear() {
        for (int i = windows_.count() - 1; i >= 0; --i) delete windows_[i];
        windows_.setCount(0);
    }

private:
    DynArray<ovWindow*> windows_{0, 10};
};
