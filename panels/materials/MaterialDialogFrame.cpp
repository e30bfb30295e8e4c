// The frame the material's small option dialogs share.
#include "panels/materials/MaterialDialogFrame.h"

#include "foundation/BusyCursor.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"

namespace {

constexpr int kKeyReturn = 13;
constexpr int kKeyReturnAlternative = 3;
constexpr int kButtonWidth = 62, kButtonHeight = 20;
// Offsets from the client's right and bottom edges. In a client 300 wide, Cancel spans 158 to 220
// and OK 228 to 290, which leaves a gap of 8 and a right margin of 10.
constexpr int kCancelFromRight = 142, kButtonsFromBottom = 30, kOKRightOfCancel = 70;

} // namespace

// The active window is read in the initializers, before create() makes this dialog's window, so
// the dialog cannot record itself as its opener.
MaterialDialogFrame::MaterialDialogFrame(const char* title, int clientWidth, int clientHeight, MaterialX& material)
    : ovTabbedWindow(ovRect(0, 0, clientWidth, clientHeight), nullptr, title, {.popup = true}), material_(material),
      openerWindow_(GetActiveWindow()), openerFocus_(GetFocus()) {
    setCentreOnCreate(true);
    create();
    setBackgroundColor(ovColor(0xDFDF, 0xDFDF, 0xDFDF), false);
}

MaterialDialogFrame::~MaterialDialogFrame() {
    // The base destructor runs after this body, so the controls are deleted while their parent
    // window object still exists.
    owned_.clear();
    restoreArrowCursor();
}

void MaterialDialogFrame::addButtons(const char* cancelLabel, const char* okLabel) {
    ovRect client;
    getClientRect(client);
    const int left = client.width() - kCancelFromRight, top = client.height() - kButtonsFromBottom;
    // The slot is the command less kOK, so OK sits in 0 and Cancel in 1; button() returns null for
    // both until this has run.
    buttons_[kCancel - kOK] = keep(new ovButton(ovRect(left, top, left + kButtonWidth, top + kButtonHeight), this,
                                                cancelLabel, kCancel, false, nullptr));
    const int okLeft = left + kOKRightOfCancel;
    buttons_[kOK - kOK] = keep(new ovButton(ovRect(okLeft, top, okLeft + kButtonWidth, top + kButtonHeight), this,
                                            okLabel, kOK, false, nullptr));
}

void MaterialDialogFrame::showWithFocusOn(ovControl* control) {
    show();
    ovSetFocus(this);
    if (control != nullptr) ovSetFocus(control);
}

// Blocks until onCommand ends the loop. running_ is what tells onCommand that there is a loop to
// end.
bool MaterialDialogFrame::run() {
    running_ = true;
    ovRunModalLoop(this);
    running_ = false;
    hide();
    // The keyboard goes back where it was when the dialog opened (the Material Editor's window): the dialog's own
    // controls, which had it, are about to go.
    if (openerWindow_ != nullptr && IsWindow(openerWindow_)) SetActiveWindow(openerWindow_);
    // Tested again because activating a window sends messages, and their handlers may have
    // destroyed it.
    if (openerWindow_ != nullptr && IsWindow(openerWindow_)) SetFocus(openerWindow_);
    return confirmed_;
}

bool MaterialDialogFrame::onCommand(ovEvent& event) {
    // The base class gets the first say on this notification only; other commands go straight to
    // the switch.
    if (event.value == ovControl::kTabSeen && ovTabbedWindow::onCommand(event)) return true;
    switch (event.commandId) {
    case kOK:
        // The values must reach the material before the loop ends, since the opener reads it once
        // run() returns. OK then falls into Cancel's case to close, so Cancel differs only in
        // leaving the material and confirmed_ alone.
        apply();
        confirmed_ = true;
        [[fallthrough]];
    case kCancel:
        if (running_) ovQuit();
        return true;
    default: break;
    }
    return false;
}

bool MaterialDialogFrame::onKeyDown(ovEvent& event) {
    if (event.key != kKeyReturn && event.key != kKeyReturnAlternative) return false;
    // Return goes out as the OK command instead of calling apply() here, so key and button share
    // one path.
    sendCommand(kOK, 0, ovControl::kNotifyKind);
    return true;
}
