#pragma once

#include "foundation/DynArray.h"
#include "foundation/Transform.h"
#include "toolkit/ovControl.h"

class ovCapEd;
class ovColor;
class ovPictureButton;

// Whether the proportion lock of a new transform editor or transform dialog starts on: it follows
// the user's last click on any lock, for the rest of the run (on at start).
bool ovProportionLock();
void ovSetProportionLock(bool on);

// The scale a proportion lock gives when one component is typed: the others keep their ratio to
// the component as it was at the reference. A reference of 0, or one equal to the new value,
// leaves the others as they were at the reference.
double ovLockedScaleRatio(double reference, double typed);

// The placement of an image on an object: captioned fields for the position, the rotation and the
// scale in percent (and the pivot with withPivot), each group with a Reset button, and a lock that
// keeps the proportions of the scale. A flat editor has no Z components on screen (its rotation
// is the one angle in the plane); it keeps the transform's Z scale as it was.
//
// Notifications (kind kNotifyKind): every command of a sub-control is passed on with its value
// after the edited transform has taken it; -12345 before a Reset or a lock click. The owner reads
// transform() after each notification.
class ovTransform : public ovControl {
public:
    enum Command {
        kPivotX = 5,
        kPivotY = 6,
        kPivotZ = 7,
        kPivotReset = 8,
        kPositionX = 13,
        kPositionY = 14,
        kPositionZ = 15,
        kPositionReset = 16,
        kRotationX = 21,
        kRotationY = 22,
        kRotationZ = 23,
        kRotationReset = 24,
        kLock = 25,
        kScaleX = 30,
        kScaleY = 31,
        kScaleZ = 32,
        kScaleReset = 33,
    };
    static constexpr int kFlatHeight = 85;
    static constexpr int kFullHeight = 105;
    static int heightFor(bool flat) { return flat ? kFlatHeight : kFullHeight; }

    ovTransform(const ovRect& rect, ovWindow* parent, int id, bool withPivot, bool flat);
    ~ovTransform() override;

    // Copies the transform and shows it; the pivot fields keep what they show. The lock works
    // from this scale until the next typed value.
    void setTransform(const Transform& transform);
    const Transform& transform() const { return transform_; }
    bool isFlat() const { return flat_; }
    bool isLocked() const;
    Vector3 referenceScale() const { return reference_; }
    // The captioned field of a command, or null when the editor has none.
    ovCapEd* capEd(int command) const;
    void setBackgroundColor(const ovColor& color);

    const char* className() const override { return "ovTransform"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return true; }
    bool onMouseUp(ovEvent&) override { return true; }
    bool onMouseMove(ovEvent&) override { return true; }
    bool onDoubleClick(ovEvent&) override { return true; }
    bool onCommand(ovEvent& event) override;

private:
    struct FieldSpec;
    void buildGroup(const char* caption, int captionX, const char* tip, const FieldSpec* fields, int count,
                    double initial, double step, double largeStep, int resetId, int resetY, const char* resetTip);
    void showValue(int command, double value);
    void showGroup(int firstCommand, const Vector3& values);
    void typedScale(int axis, double value, bool newReference);
    double fieldValue(int command) const;

    bool flat_ = true;
    Vector3 reference_{1.0, 1.0, 1.0};
    Transform transform_{"trs", "xyz"};
    ovPictureButton* lock_ = nullptr;
    DynArray<ovControl*> controls_{0, 10};
};
