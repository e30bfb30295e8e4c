// VellTransformDialog: translation, rotation and scale typed as numbers, with a proportional scale lock.
#include "app/VellTransformDialog.h"

#include "foundation/BusyCursor.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTransform.h"

namespace {

// Shared by all transform dialogs of the run: buildColumn sets the lock from it and a click on the
// lock stores the new state, so the next dialog opens as the last one was left.
bool scaleLockOn = true;

constexpr int kHeadingY = 22;
constexpr int kRowHeight = 16;
// Row n starts at 48 + 26 * n, giving 48, 74 and 100 for three rows. The Reset button takes the
// place of the row after the last, here 126.
constexpr int kFirstRowY = 48;
constexpr int kRowStep = 26;
constexpr int kFieldIndent = 17;
constexpr int kCaptionWidth = 12;
constexpr int kScaleCaptionWidth = 50;
constexpr int kLockOffset = 68;
constexpr int kLockOnPicture = 1650;
constexpr int kLockNormalPicture = 1651;
constexpr int kLockTag = 5;
constexpr int kButtonWidth = 60;
constexpr int kKeyEnter = 13;
constexpr int kKeyPadEnter = 3;
constexpr int kKeyEscape = 27;
// From the percentages in the fields to factors: 150 becomes 1.5.
constexpr double kPercent = 0.01;
const char* const kAxisCaptions[] = {"X", "Y", "Z"};

ovRect box(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

// Returns a reference so that a component can be changed by its number; every axis other than 0
// and 1 means z. A const vector has to be copied before it is passed.
double& component(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

} // namespace

// Describes one column for buildColumn. The constructor fills it by position, so a change in the
// order of the members has to be repeated in all three calls. firstField is the command of the top
// row and the rows below count up from it; planeAngle marks the lone rotation field, which gets no
// axis letter.
struct VellTransformDialog::Column {
    int x;
    int width;
    int fieldWidth;
    const char* heading;
    int headingBox;
    int firstField;
    int rows;
    double step;
    double largeStep;
    double minimum;
    double maximum;
    int reset;
    bool planeAngle;
};

VellTransformDialog::VellTransformDialog(const ovRect& rect, const char* title,
                                         const VellTransformDialogOptions& options)
    : ovTabbedWindow(rect, nullptr, title, {.popup = true}), options_(options) {
    create();
    // The three columns share the width, with fractions cut off. At a width of 330, c is 110, w is
    // 77, s is 102 and f is 60; the columns then start at 10, 117 and 224, and the separating
    // lines stand at 112 and 219.
    const int W = rect.width(), H = rect.height();
    const int c = W / 3;
    const int w = static_cast<int>(c - 32.5), s = static_cast<int>(c - 7.5), f = static_cast<int>(c - 49.5);
    const int x1 = 10, x2 = 15 + s, x3 = 20 + 2 * s;
    const int rows = options.hasZ ? 3 : 2;
    // The two heights differ by 26, the step of one row, so the lines shrink with the missing Z
    // row.
    const int separatorHeight = options.hasZ ? 125 : 99;
    const ovColor black(0, 0, 0);
    buildColumn({x1, w, f, options.percentMode ? "Translate %" : "Translate", kTranslateBox, kTranslateX, rows, 1, 10,
                 -1000, 1000, kTranslateReset, false});
    // parts_ owns every control of the dialog, and the other pointers, such as lock_, fields_ and
    // autoApply_, only borrow from it. A new control has to be entered here or the destructor will
    // not delete it.
    parts_[partCount_++] = new ovFill(box(10 + s, kHeadingY, 1, separatorHeight), this, black, false);
    // Without Z only the turn in the plane is left: a single row whose command is kRotateZ, so
    // kRotateX and kRotateY have no field.
    buildColumn({x2, w, f, "Rotate", kRotateBox, options.hasZ ? kRotateX : kRotateZ, options.hasZ ? 3 : 1, 1, 15, -360,
                 360, kRotateReset, !options.hasZ});
    parts_[partCount_++] = new ovFill(box(15 + 2 * s, kHeadingY, 1, separatorHeight), this, black, false);
    buildColumn({x3, w, f, options.percentMode ? "Scale %" : "Scale", kScaleBox, kScaleX, rows, 1, 10, 1, 1000,
                 kScaleReset, false});
    parts_[partCount_++] =
        new ovButton(box(W - 140, H - 26, kButtonWidth, kRowHeight), this, "Cancel", kCancel, false, nullptr);
    parts_[partCount_++] = new ovButton(box(W - 70, H - 26, kButtonWidth, kRowHeight), this, "OK", kOk, false, nullptr);
    // Both controls make sense only with a window to send to. Without a target autoApply_ stays
    // null, and isAutoApply then reports false. With one, automatic applying starts switched on.
    if (options.target != nullptr) {
        parts_[partCount_++] =
            new ovButton(box(W - 210, H - 26, kButtonWidth, kRowHeight), this, "Apply", kApply, false, nullptr);
        autoApply_ = new ovCheckbox(box(W - 290, H - 28, 70, kRowHeight), this, "Auto Apply", kAutoApply,
                                    {.labelAfterBox = true});
        autoApply_->check();
        parts_[partCount_++] = autoApply_;
    }
    show();
    setCursorResource(-1);
}

VellTransformDialog::~VellTransformDialog() {
    // Deletes the controls in the reverse order of their creation.
    for (int i = partCount_ - 1; i >= 0; --i) delete parts_[i];
}

void VellTransformDialog::buildColumn(const Column& column) {
    // The scale column is recognised by its first command, which is the same with and without Z.
    // It alone gets the lock button.
    const bool scale = column.firstField == kScaleX;
    if (options_.groupCheckBoxes) {
        auto* heading = new ovCheckbox(box(column.x, kHeadingY, column.width, kRowHeight), this, column.heading,
                                       column.headingBox, {.labelAfterBox = true});
        // Stored under its own command number, so that groupBox can find it again. Without group
        // check boxes a plain caption is made and no entry is set.
        boxes_[column.headingBox] = heading;
        parts_[partCount_++] = heading;
    } else {
        // The scale caption is kept short to make room for the lock: it runs from 17 to 67 within
        // the column, and the lock starts at 68.
        const int width = scale ? kScaleCaptionWidth : column.width;
        parts_[partCount_++] = new ovCaption(box(column.x + kFieldIndent, kHeadingY, width, kRowHeight), this,
                                             column.heading, 0, ovCaption::kLeftTop, nullptr, true);
    }
    if (scale) {
        lock_ = new ovPictureButton(box(column.x + kLockOffset, kHeadingY, 11, 15), this, kScaleLock, 0);
        lock_->setTag(kLockTag);
        lock_->setOnPicture(kLockOnPicture);
        lock_->setNormalPicture(kLockNormalPicture);
        if (scaleLockOn) lock_->setOn();
        parts_[partCount_++] = lock_;
    }
    for (int row = 0; row < column.rows; ++row) {
        // The command is also the index into fields_. Other methods reach a field as first command
        // plus axis, so the X, Y and Z commands of each group must stay consecutive.
        const int command = column.firstField + row;
        const char* caption = column.planeAngle ? "" : kAxisCaptions[row];
        auto* field = new ovCapEd(this, command, caption,
                                  {.captionAbove = false,
                                   .x = column.x + kFieldIndent,
                                   .y = kFirstRowY + row * kRowStep,
                                   .captionWidth = kCaptionWidth,
                                   .editWidth = column.fieldWidth},
                                  0, column.step, column.largeStep);
        field->setRange(column.minimum, column.maximum);
        fields_[command] = field;
        parts_[partCount_++] = field;
    }
    parts_[partCount_++] =
        new ovButton(box(column.x + kFieldIndent, kFirstRowY + column.rows * kRowStep, column.width - 3, kRowHeight),
                     this, "Reset", column.reset, false, nullptr);
}

// Gives null for a command outside the table and for a field this dialog does not have, such as
// the Z fields of a flat one. Callers depend on that null to skip absent axes.
ovCapEd* VellTransformDialog::field(int command) const {
    return command >= 0 && command <= kScaleReset ? fields_[command] : nullptr;
}

ovCheckbox* VellTransformDialog::groupBox(int command) const {
    return command >= 0 && command <= kScaleReset ? boxes_[command] : nullptr;
}

bool VellTransformDialog::isScaleLocked() const {
    return lock_->isOn();
}

// The value given as missing stands in for an absent field. Callers pass 0 for translation and
// rotation and 100 for scale, so an axis that is not shown leaves the transform unchanged.
double VellTransformDialog::fieldValue(int command, double missing) const {
    const ovCapEd* f = field(command);
    return f != nullptr ? f->field()->getDouble() : missing;
}

// Absent fields are passed over, so a reset can always name three fields, even where the column
// has fewer rows.
void VellTransformDialog::setFields(int first, int count, double value) {
    for (int i = 0; i < count; ++i)
        if (ovCapEd* f = field(first + i)) f->setValue(value);
}

Vector3 VellTransformDialog::scaleFields() const {
    return {fieldValue(kScaleX, 100) * kPercent, fieldValue(kScaleY, 100) * kPercent,
            fieldValue(kScaleZ, 100) * kPercent};
}

void VellTransformDialog::loadTransform(const Transform& transform, const VellTransformParts& on) {
    // In percent mode the fields show the translation times -100, and readTransform undoes it with
    // -0.01: a stored 0.25 is shown as -25 and read back as 0.25. The two factors must be changed
    // together.
    const double translateFactor = options_.percentMode ? -100.0 : 1.0;
    const Vector3 t = transform.translate(), r = transform.rotate(), s = transform.scale();
    for (int axis = 0; axis < 3; ++axis) {
        // component needs vectors it may modify, hence the copies of the const ones.
        Vector3 tt = t, rr = r, ss = s;
        if (ovCapEd* f = field(kTranslateX + axis)) f->setValue(component(tt, axis) * translateFactor);
        if (ovCapEd* f = field(kRotateX + axis)) f->setValue(component(rr, axis));
        if (ovCapEd* f = field(kScaleX + axis)) f->setValue(component(ss, axis) * 100.0);
    }
    // The lock works from the loaded scale until the first typed value.
    currentScale_ = previousScale_ = s;
    const struct {
        bool on;
        int box, focus;
    } columns[] = {{on.scale, kScaleBox, kScaleX},
                   {on.rotate, kRotateBox, options_.hasZ ? kRotateX : kRotateZ},
                   {on.translate, kTranslateBox, kTranslateX}};
    // The focus ends in the first of translate, rotate and scale that is on.
    for (const auto& column : columns) {
        // The heading may be absent, but the focus is moved all the same. With scale and rotate on
        // and translate off, scale takes the focus first and rotate then takes it over. If none is
        // on, the focus is left alone.
        if (ovCheckbox* heading = groupBox(column.box)) {
            if (column.on)
                heading->check();
            else
                heading->uncheck();
        }
        if (column.on && field(column.focus) != nullptr) field(column.focus)->takeFocus();
    }
}

void VellTransformDialog::readTransform(Transform& out, VellTransformParts* on, bool reciprocalScale) const {
    out = Transform("trs", "xyz");
    if (on != nullptr) {
        // A group without a check box counts as on, so a dialog with plain captions reports all
        // three parts.
        auto checked = [&](int command) { return groupBox(command) == nullptr || groupBox(command)->isChecked(); };
        *on = {checked(kTranslateBox), checked(kRotateBox), checked(kScaleBox)};
    }
    Vector3 translate{fieldValue(kTranslateX, 0), fieldValue(kTranslateY, 0), fieldValue(kTranslateZ, 0)};
    if (options_.percentMode) translate = translate * -kPercent;
    Vector3 scale = scaleFields();
    // Turns the scale into its inverse, so 200 percent yields 0.5. A zero is kept as it is, since
    // it has no reciprocal.
    if (reciprocalScale)
        for (int axis = 0; axis < 3; ++axis) {
            double& v = component(scale, axis);
            if (v != 0.0) v = 1.0 / v;
        }
    out.setTranslate(translate);
    out.setRotate({fieldValue(kRotateX, 0), fieldValue(kRotateY, 0), fieldValue(kRotateZ, 0)});
    out.setScale(scale);
}

bool VellTransformDialog::isAutoApply() const {
    return autoApply_ != nullptr && autoApply_->isChecked();
}

void VellTransformDialog::setAutoApply(bool flag) {
    if (autoApply_ == nullptr) return;
    if (flag)
        autoApply_->check();
    else
        autoApply_->uncheck();
}

// Does nothing without a target. The target receives only the command, with value 0 and no
// numbers, so it has to fetch the transform itself.
void VellTransformDialog::sendApply() {
    if (options_.target != nullptr) options_.target->sendCommand(options_.applyCommand, 0, ovControl::kNotifyKind);
}

// Carries a change of one scale field over to the others while the lock is on. previousScale_ is
// the base the ratio is measured from, and currentScale_ is what the fields show after the last
// change.
void VellTransformDialog::proportionalScale(int command, int value) {
    const int k = command - kScaleX;
    // A non-zero value makes the last shown scale the new base. With 0 the base stays, so a series
    // of such changes is measured from one fixed scale and rounding does not build up.
    if (value != 0) previousScale_ = currentScale_;
    const double typed = fieldValue(command, 100) * kPercent;
    if (isScaleLocked()) {
        // The other axes are computed from the base, not from their fields. If the ratio is 1.5
        // and the base Y is 2.0, the Y field becomes 300.
        const double ratio = ovLockedScaleRatio(component(previousScale_, k), typed);
        for (int j = 0; j < 3; ++j)
            if (j != k && field(kScaleX + j) != nullptr)
                field(kScaleX + j)->field()->setDouble(ratio * component(previousScale_, j) * 100.0);
    }
    // Read only now, so that the fields just changed by the lock are included. Without a Z field
    // the earlier z is kept; scaleFields would report it as 1.
    const Vector3 fields = scaleFields();
    currentScale_ = {fields.x, fields.y, field(kScaleZ) != nullptr ? fields.z : currentScale_.z};
}

bool VellTransformDialog::onCommand(ovEvent& event) {
    const int c = event.commandId, v = event.value;
    // The window's own handling gets the first chance at a Tab; the command goes on through the
    // switch only if it was not used there.
    if (v == ovControl::kTabSeen && ovTabbedWindow::onCommand(event)) return true;
    switch (c) {
    // Set before the loop ends, so that accepted_ tells OK from Cancel, which shares the rest of
    // the way out.
    case kOk: accepted_ = true; [[fallthrough]];
    case kCancel: ovQuit(); return true;
    case kApply:
        // The field being typed in commits its text as it loses the focus.
        ovSetFocus(this);
        sendApply();
        return true;
    // These need no work of their own, as their fields already hold the value; they go straight to
    // the automatic apply after the switch.
    case kTranslateX:
    case kTranslateY:
    case kTranslateZ:
    case kRotateX:
    case kRotateY:
    case kRotateZ: break;
    case kTranslateReset: setFields(kTranslateX, 3, 0); break;
    case kRotateReset: setFields(kRotateX, 3, 0); break;
    case kScaleReset:
        setFields(kScaleX, 3, 100);
        // The lock works from the reset scale, not from the one before it.
        currentScale_ = previousScale_ = {1.0, 1.0, 1.0};
        break;
    case kScaleLock:
        // The first event of a press is ignored, so that one click does not toggle the lock twice.
        if (v == ovControl::kChangeStarts) return true;
        if (lock_->isOn())
            lock_->setOff();
        else
            lock_->setOn();
        // Remembered for the next dialog. The numbers stay as they are until the next scale value
        // is typed.
        scaleLockOn = lock_->isOn();
        break;
    case kScaleX:
    case kScaleY:
    case kScaleZ: proportionalScale(c, v); break;
    // The heading check boxes and Auto Apply itself end here, so ticking them sends nothing; the
    // target hears of it with the next change.
    default: return true;
    }
    if (isAutoApply()) sendApply();
    return true;
}

bool VellTransformDialog::onKeyDown(ovEvent& event) {
    // The keys send the same commands as the OK and Cancel buttons, so closing is handled in
    // onCommand alone. Other keys return false, as not handled here.
    if (event.key == kKeyEnter || event.key == kKeyPadEnter) {
        sendCommand(kOk, 0, ovControl::kNotifyKind);
        return true;
    }
    if (event.key == kKeyEscape) {
        sendCommand(kCancel, 0, ovControl::kNotifyKind);
        return true;
    }
    return false;
}
