// ovTransform: the position, rotation and scale editor of an image placed on an object.
#include "toolkit/ovTransform.h"

#include "toolkit/ovButton.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPictureButton.h"

namespace {

// Edits a transform through groups of numeric fields with Reset buttons and a proportion lock on
// the scale. The constructor builds the groups into controls_, where capEd later finds a field by
// its command id. setTransform pushes values out to the fields, while onCommand goes the other
// way: it reads the field, updates transform_ and then notifies the owner. Scale is kept as a
// factor and shown in percent. reference_ holds the scale from which the lock takes its ratios.
bool proportionLockOn = true;

constexpr int kPivotGroupWidth = 77;
constexpr int kGroupStep = 77;
constexpr int kLabelWidth = 8;
constexpr int kFieldWidth = 48;
constexpr int kResetWidth = 62;
constexpr int kLockWidth = 11;
constexpr int kLockHeight = 15;
constexpr int kLockTag = 5;
constexpr int kLockNormalPicture = 20642;
constexpr int kLockOnPicture = 20641;

// Works because the X, Y and Z commands of a group are consecutive: kPositionZ, 15, less
// kPositionX, 13, gives axis 2.
int componentOf(int command, int first) {
    return command - first;
}

// Returns a reference so that callers can assign through it. An axis other than 0 or 1 means z.
double& component(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

} // namespace

bool ovProportionLock() {
    return proportionLockOn;
}

void ovSetProportionLock(bool on) {
    proportionLockOn = on;
}

// A reference of 0.5 and a typed 0.75 give 1.5. The test for 0 comes first and keeps the division
// defined.
double ovLockedScaleRatio(double reference, double typed) {
    return reference == typed || reference == 0.0 ? 1.0 : typed / reference;
}

struct ovTransform::FieldSpec {
    int command;
    const char* label;
    int x;
    int y;
};

ovTransform::ovTransform(const ovRect& rect, ovWindow* parent, int id, bool withPivot, bool flat)
    : ovControl(rect, parent, "", id), flat_(flat) {
    create();
    // The pivot group pushes all the others right by its width, so g is 93 with it and 16 without.
    const int g = withPivot ? 16 + kPivotGroupWidth : 16;
    const int resetY = flat ? 66 : 87;
    // This is the row count handed to buildGroup. The arrays list three rows, and a count of 2
    // leaves Z out.
    const int lastRow = flat ? 2 : 3;
    if (withPivot) {
        const FieldSpec pivot[] = {{kPivotX, "X", 16, 20}, {kPivotY, "Y", 16, 43}, {kPivotZ, "Z", 16, 66}};
        buildGroup("Pivot", 30, nullptr, pivot, lastRow, 0, 10, 50, kPivotReset, resetY, "Reset pivot values to zero");
    }
    const FieldSpec position[] = {{kPositionX, "X", g, 20}, {kPositionY, "Y", g, 43}, {kPositionZ, "Z", g, 66}};
    buildGroup("Position", g + 9, "Change the position of the\rimage of the object", position, lastRow, 0, 10, 50,
               kPositionReset, resetY, "Reset position values to zero");
    const int r = g + kGroupStep;
    if (flat) {
        // The single angle uses the Z rotation command, so onCommand and showGroup need no special
        // case for a flat editor.
        const FieldSpec rotation[] = {{kRotationZ, "", r, 20}};
        buildGroup("Rotation", g + 85, "Rotate the image on the object", rotation, 1, 0, 10, 45, kRotationReset, 65,
                   "Reset rotation values to zero");
    } else {
        const FieldSpec rotation[] = {{kRotationX, "X", r, 20}, {kRotationY, "Y", r, 43}, {kRotationZ, "Z", r, 66}};
        buildGroup("Rotation", g + 85, "Rotate the image on the object", rotation, 3, 0, 10, 45, kRotationReset, 86,
                   "Reset rotation values to zero");
    }
    const int s = g + 2 * kGroupStep;
    const FieldSpec scale[] = {{kScaleX, "X", s, 20}, {kScaleY, "Y", s, 43}, {kScaleZ, "Z", s, 66}};
    buildGroup("Scale %", g + 162, "Make the image bigger or smaller\ras it appears on the object", scale, lastRow, 100,
               1, 5, kScaleReset, resetY, "Reset scale values to 100%");
    // The range is in percent, so a factor runs from 0.001 to 100. capEd searches controls_ and
    // its result is used unchecked, so this must come after the scale group is built.
    for (int axis = 0; axis < lastRow; ++axis) capEd(kScaleX + axis)->setRange(0.1, 10000);
    lock_ = ovMakePictureButton(this, g + 203, 0, kLockWidth, kLockHeight, kLock);
    lock_->setTag(kLockTag);
    lock_->setNormalPicture(kLockNormalPicture);
    lock_->setOnPicture(kLockOnPicture);
    lock_->setToolTip("Lock the proportions of the image");
    lock_->setHelpText("The ratio of X to Y will be locked at the\rtime the lock button is clicked.  You can\rthen "
                       "change one value and the other will\rtrack along with it.");
    if (proportionLockOn) lock_->setOn();
    controls_.append(lock_);
}

ovTransform::~ovTransform() {
    // controls_ holds each caption, field and button, the lock included, so lock_ needs no delete
    // of its own.
    for (int i = 0; i < controls_.count(); ++i) delete controls_[i];
    controls_.clear();
}

// Appends what it makes to controls_, which capEd, the background colour and the destructor depend
// on. The Reset button takes its x from the first field, so a group needs at least one.
void ovTransform::buildGroup(const char* caption, int captionX, const char* tip, const FieldSpec* fields, int count,
                             double initial, double step, double largeStep, int resetId, int resetY,
                             const char* resetTip) {
    ovCaption* head = ovMakeCaption(this, captionX, 0, measureText(caption, true), caption);
    if (tip != nullptr) head->setToolTip(tip);
    controls_.append(head);
    for (int i = 0; i < count; ++i) {
        ovCapEd* field = ovMakeCapEd(this, fields[i].x, fields[i].y, fields[i].command, fields[i].label,
                                     {.captionWidth = kLabelWidth,
                                      .editWidth = kFieldWidth,
                                      .value = initial,
                                      .step = step,
                                      .largeStep = largeStep});
        if (tip != nullptr) field->setPartsToolTip(tip);
        controls_.append(field);
    }
    ovButton* reset = ovMakeButton(this, fields[0].x, resetY, kResetWidth, resetId, "Reset");
    reset->setToolTip(resetTip);
    controls_.append(reset);
}

ovCapEd* ovTransform::capEd(int command) const {
    for (int i = 0; i < controls_.count(); ++i) {
        // The cast skips captions and buttons, which share the list with the fields.
        auto* field = dynamic_cast<ovCapEd*>(controls_[i]);
        if (field != nullptr && field->id() == command) return field;
    }
    return nullptr;
}

bool ovTransform::isLocked() const {
    return lock_->isOn();
}

void ovTransform::showValue(int command, double value) {
    // A command without a field is ignored, which lets showGroup pass all three components to a
    // flat editor.
    if (ovCapEd* field = capEd(command)) field->setValue(value);
}

void ovTransform::showGroup(int firstCommand, const Vector3& values) {
    showValue(firstCommand, values.x);
    showValue(firstCommand + 1, values.y);
    showValue(firstCommand + 2, values.z);
}

double ovTransform::fieldValue(int command) const {
    const ovCapEd* field = capEd(command);
    return field != nullptr ? field->field()->getDouble() : 0.0;
}

void ovTransform::setTransform(const Transform& transform) {
    transform_ = transform;
    showGroup(kPositionX, transform_.translate());
    showGroup(kRotationX, transform_.rotate());
    const Vector3 scale = transform_.scale();
    showGroup(kScaleX, scale * 100.0);
    // Kept as a factor, not in percent, to match what typedScale compares it with.
    reference_ = scale;
}

void ovTransform::setBackgroundColor(const ovColor& color) {
    ovWindow::setBackgroundColor(color, false);
    for (int i = 0; i < controls_.count(); ++i) {
        if (auto* field = dynamic_cast<ovCapEd*>(controls_[i]))
            field->setPartsBackground(color);
        else
            controls_[i]->setBackgroundColor(color, false);
    }
}

void ovTransform::typedScale(int axis, double typed, bool newReference) {
    Vector3 scale = transform_.scale();
    // The reference must be taken before the typed component goes in; otherwise it would equal the
    // typed value and the ratio would be 1.
    if (newReference) reference_ = scale;
    component(scale, axis) = typed;
    if (isLocked()) {
        // With a reference of (2, 1, 1) and 3 typed for X, k is 1.5 and Y becomes 1.5, as does Z
        // in a full editor. The others are computed from the reference rather than from their
        // present values, so repeating the same typed value against one reference does not scale
        // them twice.
        const double k = ovLockedScaleRatio(component(reference_, axis), typed);
        // A flat editor shows no Z, and the lock leaves the Z it keeps alone.
        const int shownAxes = flat_ ? 2 : 3;
        for (int other = 0; other < shownAxes; ++other) {
            if (other == axis) continue;
            component(scale, other) = k * component(reference_, other);
            showValue(kScaleX + other, component(scale, other) * 100.0);
        }
    }
    transform_.setScale(scale);
}

bool ovTransform::onCommand(ovEvent& event) {
    const int c = event.commandId, v = event.value;
    // The start of a change is passed on before anything is edited, so the owner can still read
    // the old transform.
    if (v == kChangeStarts) {
        notifyOwner(kChangeStarts, kNotifyKind);
        return true;
    }
    if (ovTabbedWindow::onCommand(event)) return true;
    // Notifying the owner can end in this editor being deleted; the watch tells whether it still
    // exists before the last notification.
    Watch watch(this);
    if (c >= kPivotX && c <= kPivotZ) {
        Vector3 pivot = transform_.pivot();
        component(pivot, componentOf(c, kPivotX)) = fieldValue(c);
        transform_.setPivot(pivot);
    } else if (c >= kPositionX && c <= kPositionZ) {
        Vector3 translate = transform_.translate();
        component(translate, componentOf(c, kPositionX)) = fieldValue(c);
        transform_.setTranslate(translate);
    } else if (c >= kRotationX && c <= kRotationZ) {
        Vector3 rotate = transform_.rotate();
        component(rotate, componentOf(c, kRotationX)) = fieldValue(c);
        transform_.setRotate(rotate);
    } else if (c == kPivotReset || c == kPositionReset || c == kRotationReset) {
        // The owner hears of the change while the old values still stand. On false the method
        // returns without touching a member, since the editor may be gone.
        if (!notifyAndSurvive(kChangeStarts)) return true;
        // Each of these Reset commands is its group's X command plus 3: 16 leads back to
        // kPositionX, 13.
        const int first = c - 3;
        if (c == kPivotReset) transform_.setPivot({});
        if (c == kPositionReset) transform_.setTranslate({});
        if (c == kRotationReset) transform_.setRotate({});
        showGroup(first, {});
    } else if (c == kLock) {
        if (!notifyAndSurvive(kChangeStarts)) return true;
        lock_->toggleOn();
        proportionLockOn = lock_->isOn();
    } else if (c >= kScaleX && c <= kScaleZ) {
        // A field showing 150 gives a factor of 1.5. The value kActionDone keeps the present
        // reference; other values take a new one from the scale before this edit.
        typedScale(componentOf(c, kScaleX), fieldValue(c) * 0.01, v != kActionDone);
    } else if (c == kScaleReset) {
        if (!notifyAndSurvive(kChangeStarts)) return true;
        // The lock works from the scale the Reset leaves, not from the one before it.
        transform_.setScale({1.0, 1.0, 1.0});
        reference_ = transform_.scale();
        showGroup(kScaleX, {100.0, 100.0, 100.0});
    }
    // A command that matched no branch also arrives here and is passed on with its value.
    if (!watch.gone()) notifyOwner(v, kNotifyKind);
    return true;
}

bool ovTransform::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    paintBackground(device);
    return false;
}
