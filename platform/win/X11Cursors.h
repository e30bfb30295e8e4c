// The X cursors of the program's cursor handles: the display's cursor font for the system cursors, the compiled
// cursors' own pictures for the rest. Each is made once per handle and lives as long as the display connection.
#pragma once

#include <map>

#include "platform/win/WinTypes.h"

struct _XDisplay;

namespace kinemora::win {

class X11Cursors {
public:
    explicit X11Cursors(_XDisplay* display) : display_(display) {}
    // The cursors go with the display connection, which closes before this is destroyed.
    ~X11Cursors() = default;
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;

    // The X cursor of a handle; 0 (the parent window's cursor) for none or one that cannot be shown.
    unsigned long cursorFor(HCURSOR cursor);

private:
    unsigned long make(HCURSOR cursor);

    _XDisplay* display_;
    std::map<HCURSOR, unsigned long> made_;
};

} // namespace kinemora::win
