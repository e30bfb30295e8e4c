// VellLensDialog: the focal length dialog; a length it cannot take keeps it open.
#include "views/VellLensDialog.h"

#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "views/CameraBarLabels.h"

VellLensDialog::VellLensDialog(const ovRect& rect, const char* title, LensDialogResult* result)
    : ovWindow(rect, nullptr, title ? title : "", {.popup = true}), result_(result) {
    // The window is created before its children, since the four controls take it as their parent.
    create();
    ok_ = new ovButton(ovRect(98, 78, 98 + 68, 78 + 20), this, "OK", kOk, false, nullptr);
    cancel_ = new ovButton(ovRect(18, 78, 18 + 68, 78 + 20), this, "Cancel", kCancel, false, nullptr);
    caption_ = new ovCaption(ovRect(32, 10, 32 + 135, 10 + 16), this, "Focal Length (in mm)", 0, 0);
    field_ = new ovEditField(ovRect(63, 38, 63 + 58, 38 + 22), this, kField);
    // The field opens with the caller's current length, or 0 when there is no result record.
    field_->setInt(result_ ? result_->focalLength : 0);
    show();
}

VellLensDialog::~VellLensDialog() {
    delete field_;
    delete caption_;
    delete cancel_;
    delete ok_;
}

// The dialog stays open until ovQuit() is called, so a refused length just returns and the user
// can type again.
bool VellLensDialog::onCommand(ovEvent& event) {
    if (!result_) return true;
    if (event.commandId == kOk) {
        // The number is stored before it is checked. After a refused OK followed by Cancel,
        // focalLength holds the refused number, so callers must go by accepted.
        result_->focalLength = field_->getInt();
        if (acceptsFocalLength(result_->focalLength)) {
            result_->accepted = true;
            ovQuit();
        }
    } else if (event.commandId == kCancel) {
        result_->accepted = false;
        ovQuit();
    }
    return true;
}
