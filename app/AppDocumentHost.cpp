// The application's side of the document: keys, the frame window and the screen through the window layer.
#include "app/AppDocumentHost.h"

#include "app/FactoryRestore.h"

#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellPrefs.h"
#include "app/VellPrefsDialog.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMessageLoop.h"

#include <algorithm>
#include <memory>

namespace {

// GetAsyncKeyState reports a key that is down in the top bit of its result. Testing that bit alone
// ignores the low bit, which can be set for a key already released.
constexpr SHORT kKeyDown = static_cast<SHORT>(0x8000);

bool held(int key) {
    return (GetAsyncKeyState(key) & kKeyDown) != 0;
}

// Null while there is no frame manager, frame window or native window; the functions below test
// for it and then leave the window alone.
HWND frameHandle(OrvalisApp& app) {
    VellFrameManager* frames = app.frameManager();
    if (frames == nullptr || frames->frameWindow() == nullptr) return nullptr;
    return frames->frameWindow()->nativeHandle();
}

} // namespace

HeldKeys AppDocumentHost::heldKeys() {
    // The order is Ctrl, Shift, Alt; VK_MENU is the Alt key.
    return {held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU)};
}

bool AppDocumentHost::standalone() {
    return app_.standalone();
}

// On failure *rect is left untouched. Windows gives edges and WindowRect holds sizes: left 100 and
// right 900 become a width of 800.
bool AppDocumentHost::frameWindowRect(WindowRect* rect) {
    HWND handle = frameHandle(app_);
    RECT r{};
    if (handle == nullptr || !GetWindowRect(handle, &r)) return false;
    *rect = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    return true;
}

void AppDocumentHost::placeFrameWindow(const WindowRect& rect) {
    if (HWND handle = frameHandle(app_)) MoveWindow(handle, rect.left, rect.top, rect.width, rect.height, TRUE);
}

// These metrics describe the primary monitor only. Both outputs are written even when the result
// is false.
bool AppDocumentHost::screenSize(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
    return *width > 0 && *height > 0;
}

void AppDocumentHost::renameDocumentWindows(const std::string& oldName, const std::string& newName) {
    app_.renameDocumentWindows(oldName, newName);
}

void AppDocumentHost::runPreferencesDialog(const char* title, int width, int height) {
    PrefsDialogContext context;
    context.scenes = &app_.sceneManager();
    context.plugIn = !app_.standalone();
    context.tooltipNoticeShown = &tooltipNoticeShown_;
    context.owner = &app_;
    // The context only points at this local and at tooltipNoticeShown_, so both must last until
    // the modal loop returns.
    const FactoryFileTargets factoryTargets = programFactoryTargets(app_.prefs(), app_.frameManager());
    context.factoryTargets = &factoryTargets;
    context.refreshAfterRestore = [](void* app) {
        // The untyped pointer must be an OrvalisApp, which is what context.owner is set to.
        auto* application = static_cast<OrvalisApp*>(app);
        if (application->swatchLibraries() != nullptr) application->sceneManager().loadSwatchLibraries(true);
        if (VellFrameManager* frames = application->frameManager()) frames->refreshPanels(true);
    };
    // Centres the dialog: 500 wide on a 1920 screen starts at 710. A dialog larger than the screen
    // starts at 0, keeping its top left corner visible.
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    HWND frame = frameHandle(app_);
    if (frame != nullptr) EnableWindow(frame, FALSE);
    auto dialog = std::make_unique<VellPrefsDialog>(ovRect(left, top, left + width, top + height), title, context);
    ovRunModalLoop(dialog.get());
    // The frame is enabled again before `dialog` is destroyed; Windows does not activate a
    // disabled window, so the other order could bring another program to the front.
    if (frame != nullptr) EnableWindow(frame, TRUE);
}
