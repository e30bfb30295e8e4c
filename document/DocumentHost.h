#pragma once

#include <string>

// What the document asks of the program around it: the modifier keys held, the frame window's placement and
// the screen, and the windows named after the document. The application installs its own; without one the
// document runs headless: no keys are held and there is no frame window.
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct HeldKeys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    virtual HeldKeys heldKeys() { return {}; }
    // Whether the program runs on its own (not inside a host application).
    virtual bool standalone() { return true; }
    // The frame window's rectangle on the screen, false when there is none.
    virtual bool frameWindowRect(WindowRect*) { return false; }
    virtual bool frameWindowMaximised() { return false; }
    virtual void placeFrameWindow(const WindowRect&) {}
    virtual void showFrameWindowMaximised() {}
    // The primary screen's size; false when it cannot be read.
    virtual bool screenSize(int*, int*) { return false; }
    // The frame window and the render windows take the document's new name.
    virtual void renameDocumentWindows(const std::string&, const std::string&) {}
    // Runs the preferences dialog of that title and size modally, the main window disabled meanwhile; headless,
    // there is no dialog and nothing happens.
    virtual void runPreferencesDialog(const char* /*title*/, int /*width*/, int /*height*/) {}
};
