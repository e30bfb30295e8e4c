// ovAlert: the alert with up to three buttons (a null text hides a button).
#include "toolkit/ovAlert.h"
#include "foundation/BusyCursor.h"

#include "foundation/UserAlert.h"
#include "platform/win/WinResources.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovDisplayHooks.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovToolkitResources.h"
#include "toolkit/ovWindow.h"

namespace {

// True while an alert or message box is up. Both are modal and pump messages, so other code can
// ask for another one meanwhile; the flag turns that request away.
bool alertShowing = false;
bool alertsSuppressed = false;
HWND defaultAlertOwner = nullptr;

constexpr int kAlertDialog = 1000;
// These must match the control ids of the dialog template. 1 and 2 are also IDOK and IDCANCEL,
// which the dialog manager sends for Enter and Escape.
constexpr int kButton1 = 1, kButton2 = 2, kButton3 = 10, kMessageText = 11;

// Lives on ovAlert's stack and reaches alertProc by pointer, which holds because the modal call
// returns only after the dialog ends.
struct AlertRecord {
    const char* button1;
    const char* button2;
    const char* button3;
    const char* message;
    const char* title;
    int extra;
};

// Clears the showing flag however the alert ends.
struct ShowingFlag {
    ShowingFlag() { alertShowing = true; }
    ~ShowingFlag() { alertShowing = false; }
};

void labelButton(HWND dialog, int id, const char* text) {
    HWND button = GetDlgItem(dialog, id);
    // Only null hides; an empty text leaves a button without a label.
    if (text)
        SetWindowTextA(button, text);
    else
        ShowWindow(button, SW_HIDE);
}

INT_PTR alertProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto* record = reinterpret_cast<const AlertRecord*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        labelButton(dialog, kButton1, record->button1);
        labelButton(dialog, kButton2, record->button2);
        labelButton(dialog, kButton3, record->button3);
        SetDlgItemTextA(dialog, kMessageText, record->message);
        // Without a title the caption of the template stays.
        if (record->title && record->title[0]) SetWindowTextA(dialog, record->title);
        RECT r;
        GetWindowRect(dialog, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        // Centres on the primary screen: a width of 1920 and a dialog of 400 put the left edge at
        // 760.
        MoveWindow(dialog, static_cast<int16_t>((GetSystemMetrics(SM_CXSCREEN) - w) / 2),
                   static_cast<int16_t>((GetSystemMetrics(SM_CYSCREEN) - h) / 2), w, h, FALSE);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kButton1: EndDialog(dialog, 1); return TRUE;
        case kButton2: EndDialog(dialog, 2); return TRUE;
        case kButton3: EndDialog(dialog, 3); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// Model code tells the user through the plain message box, captioned "Attention !".
void okAlert(const char* message) {
    ovMessageBox(message, nullptr);
}

} // namespace

void ovSetAlertsSuppressed(bool suppressed) {
    alertsSuppressed = suppressed;
}
bool ovAlertsSuppressed() {
    return alertsSuppressed;
}
bool ovAlertShowing() {
    return alertShowing;
}
HWND ovDefaultOwnerWindow() {
    return defaultAlertOwner;
}
void ovSetDefaultOwnerWindow(HWND owner) {
    defaultAlertOwner = owner;
}
// okAlert goes through ovMessageBox, so messages from below the toolkit are also dropped while
// alerts are suppressed or one is up.
void ovInstallUserAlert() {
    installUserAlert(okAlert);
}

int ovAlert(ovWindow* owner, const char* message, const char* button1, const char* button2, const char* button3,
            int extra, const char* title) {
    if (alertsSuppressed || alertShowing) return -1;
    // Made only after the test: in a refused call its destructor would clear the flag of the alert
    // still showing.
    ShowingFlag showing;
    ovRegisterToolkitResources();
    ovInstallDisplayHooks();
    AlertRecord record{button1, button2, button3, message ? message : "", title, extra};
    HWND ownerHandle = owner ? owner->nativeHandle() : defaultAlertOwner;
    warningBeep();
    try {
        const INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kAlertDialog), ownerHandle,
                                               alertProc, reinterpret_cast<LPARAM>(&record));
        // DialogBoxParamA returns -1 when it cannot make the dialog; 0 stays apart from the
        // answers 1 to 3.
        return answer < 0 ? 0 : static_cast<int>(answer);
    } catch (...) {
        return 0;
    }
}

int ovMessageBox(const char* message, ovWindow* owner) {
    if (alertsSuppressed || alertShowing) return 0;
    ShowingFlag showing;
    HWND ownerHandle = owner ? owner->nativeHandle() : nullptr;
    // An owner without a native handle counts as none. The window of the message loop comes next,
    // then the default owner, which ovAlert turns to directly.
    if (!ownerHandle) ownerHandle = ovLoopRootWindow() ? ovLoopRootWindow()->nativeHandle() : defaultAlertOwner;
    return MessageBoxA(ownerHandle, message, "Attention !", MB_OK);
}
