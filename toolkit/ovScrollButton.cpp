// ovScrollButton: the spin button that steps a numeric field.
#include "toolkit/ovScrollButton.h"

#include <cstdlib>
#include <cstring>

#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovToolkitResources.h"

ovScrollButton::ovScrollButton(const ovRect& rect, ovWindow* parent, int id, ovEditField* field,
                               const ovSpinSteps& steps)
    : ovPictureButton(rect, parent, id, 0) {
    // The spin pictures are the toolkit's own.
    ovRegisterToolkitResources();
    // The field is borrowed: the destructor deletes only the two pictures. With a null field,
    // presses do nothing.
    field_ = field;
    steps_ = steps;
}

ovScrollButton::~ovScrollButton() {
    delete upperPicture_;
    delete lowerPicture_;
}

// The linked field and the steps are left as they are.
void ovScrollButton::resetState() {
    ovPictureButton::resetState();
    half_ = kNoHalf;
    upperId_ = lowerId_ = 0;
    upperPicture_ = lowerPicture_ = nullptr;
}

// Serves both halves through references to their id and picture. Setting the same id again neither
// reloads nor redraws; id 0 removes the picture, and drawContent then falls back to the normal
// one. The old picture is replaced before the redraw is requested.
void ovScrollButton::setHalfPicture(int& id, ovPicture*& picture, int resourceId) {
    if (id == resourceId) return;
    delete picture;
    picture = nullptr;
    id = resourceId;
    if (resourceId != 0) picture = new ovPicture(resourceId);
    redraw();
}

void ovScrollButton::setUpperPressedPicture(int resourceId) {
    setHalfPicture(upperId_, upperPicture_, resourceId);
}

void ovScrollButton::setLowerPressedPicture(int resourceId) {
    setHalfPicture(lowerId_, lowerPicture_, resourceId);
}

// Changes only the look: the field is not stepped and the owner is not told.
void ovScrollButton::pressUpper() {
    half_ = kUpperHalf;
    redraw();
}

void ovScrollButton::pressLower() {
    half_ = kLowerHalf;
    redraw();
}

void ovScrollButton::drawContent(ovDevice& device) {
    // Disabled wins over a pressed half. A missing picture falls back to the normal one, and
    // without that a cross is drawn.
    ovPicture* picture = isDisabled()          ? disabledPicture()
                         : half_ == kUpperHalf ? upperPicture_
                         : half_ == kLowerHalf ? lowerPicture_
                                               : normalPicture();
    if (picture == nullptr) picture = normalPicture();
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (picture == nullptr) {
        ovDrawMissingPictureCross(device, client);
        return;
    }
    picture->draw(device, 0, 0, 0, 0, 0);
}

bool ovScrollButton::prepareFieldValue() {
    char text[ovEditField::kTextSize];
    field_->getText(text, sizeof text);
    const std::size_t length = std::strlen(text);
    if (length >= 2 && text[0] == '(' && text[length - 1] == ')') {
        // Parsing starts after the bracket and stops at the closing one. Brackets without a
        // number, such as "()", put 0 in the field.
        field_->setDouble(std::atof(text + 1));
        return true;
    }
    // Only the first character is judged, so empty text, "+5" or a leading space refuses the
    // press.
    return (text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '.';
}

bool ovScrollButton::onMouseDown(ovEvent& event) {
    if (isDisabled() || field_ == nullptr || !prepareFieldValue()) return false;
    ovRect client;
    getClientRect(client);
    // The middle row belongs to the upper half: at height 17, y = 8 is upper and y = 9 is lower.
    half_ = event.position.y() > client.height() / 2 ? kLowerHalf : kUpperHalf;
    captureMouse();
    redraw();
    // Read before the owner is notified, so the step is added to the value as it stood at the
    // press: 5 with the default Shift step up becomes 15.
    const double value = field_->getDouble();
    // Either notification may lead the owner to destroy this button, so the watch is asked before
    // members are used again.
    Watch watch(this);
    notifyOwner(kChangeStarts, kNotifyKind);
    if (watch.gone()) return false;
    const double step = half_ == kUpperHalf ? (event.shift ? steps_.shiftUp : steps_.up)
                                            : (event.shift ? steps_.shiftDown : steps_.down);
    field_->setDouble(value + step);
    // The owner hears the step as the commit of a typed value, in the field's name.
    ovWindow* owner = parent();
    const int fieldId = field_->windowId();
    if (owner == nullptr) return false;
    owner->sendCommand(fieldId, ovEditField::kCommitted, kNotifyKind);
    if (watch.gone()) return false;
    owner->sendCommand(fieldId, kActionDone, kNotifyKind);
    return false;
}

// The step was made at the press; the release only ends the capture and the pressed look.
bool ovScrollButton::onMouseUp(ovEvent&) {
    if (isDisabled()) return false;
    releaseMouse();
    half_ = kNoHalf;
    redraw();
    return false;
}
