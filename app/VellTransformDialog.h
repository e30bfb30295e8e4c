#pragma once

#include "foundation/Transform.h"
#include "toolkit/ovTabbedWindow.h"

class ovButton;
class ovCapEd;
class ovCheckbox;
class ovPictureButton;

// Which parts of a transform a dialog's caller applies.
struct VellTransformParts {
    bool translate = true;
    bool rotate = true;
    bool scale = true;
};

// How a transform dialog is built, named at the call.
struct VellTransformDialogOptions {
    // The Z row of each column; without it the rotate column holds the one angle in the plane.
    bool hasZ = false;
    // A check box heads each column, saying whether the caller applies that part.
    bool groupCheckBoxes = false;
    // The window that hears the apply command (value 0, kind 21) while the dialog is open, with
    // the "Apply" button and the "Auto Apply" box; none without.
    ovWindow* target = nullptr;
    int applyCommand = 0;
    // The translation in percent with its sign reversed (field = -100 x translate).
    bool percentMode = false;
};

// The modal "Transform" window: Translate, Rotate and Scale columns of number fields, each with a
// Reset button, a lock that keeps the scale proportional, "OK" and "Cancel". The caller loads a
// transform, runs the dialog in a modal loop until OK or Cancel, and reads the transform back when
// it was accepted. The lock state carries from one dialog to the next.
class VellTransformDialog : public ovTabbedWindow {
public:
    enum Command {
        kOk = 1,
        kCancel = 2,
        kApply = 3,
        kAutoApply = 4,
        kTranslateBox = 5,
        kTranslateX = 6,
        kTranslateY = 7,
        kTranslateZ = 8,
        kTranslateReset = 9,
        kRotateBox = 10,
        kRotateX = 11,
        kRotateY = 12,
        kRotateZ = 13,
        kRotateReset = 14,
        kScaleLock = 15,
        kScaleBox = 16,
        kScaleX = 17,
        kScaleY = 18,
        kScaleZ = 19,
        kScaleReset = 20,
    };

    // Created and shown at once, top-level, with the arrow cursor.
    VellTransformDialog(const ovRect& rect, const char* title, const VellTransformDialogOptions& options);
    ~VellTransformDialog() override;

    void loadTransform(const Transform& transform, const VellTransformParts& on);
    // A fresh "trs"/"xyz" transform from the fields; with reciprocalScale each non-zero scale
    // component is replaced by its reciprocal. `on` gets the columns' check boxes (true without).
    void readTransform(Transform& out, VellTransformParts* on, bool reciprocalScale) const;
    bool isAutoApply() const;
    void setAutoApply(bool flag);
    bool accepted() const { return accepted_; }
    bool isScaleLocked() const;
    // The field of a command, or null when the dialog has none.
    ovCapEd* field(int command) const;
    ovCheckbox* groupBox(int command) const;

    const char* className() const override { return "VellTransformDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;

private:
    struct Column;
    void buildColumn(const Column& column);
    void sendApply();
    void setFields(int first, int count, double value);
    void proportionalScale(int command, int value);
    Vector3 scaleFields() const;
    double fieldValue(int command, double missing) const;

    VellTransformDialogOptions options_;
    bool accepted_ = false;
    Vector3 currentScale_{1.0, 1.0, 1.0};
    Vector3 previousScale_{1.0, 1.0, 1.0};
    ovCapEd* fields_[kScaleReset + 1] = {};
    ovCheckbox* boxes_[kScaleReset + 1] = {};
    ovControl* parts_[32] = {};
    int partCount_ = 0;
    ovPictureButton* lock_ = nullptr;
    ovCheckbox* autoApply_ = nullptr;
};
