#pragma once

#include "document/DocumentHost.h"

class OrvalisApp;

// What the document asks of the running application: the modifier keys, the frame window's placement on the
// screen and the windows named after the document.
class AppDocumentHost : public DocumentHost {
public:
    explicit AppDocumentHost(OrvalisApp& app) : app_(app) {}

    HeldKeys heldKeys() override;
    bool standalone() override;
    bool frameWindowRect(WindowRect* rect) override;
    void placeFrameWindow(const WindowRect& rect) override;
    bool screenSize(int* width, int* height) override;
    void renameDocumentWindows(const std::string& oldName, const std::string& newName) override;
    // The "User Preferences" dialog, run modally with the set-up window disabled.
    void runPreferencesDialog(const char* title, int width, int height) override;

private:
    OrvalisApp& app_;
    // The tooltip switch tells once per run that it takes effect at the next start.
    bool tooltipNoticeShown_ = false;
};
