// The small modal dialog of the lens menu's "Other..." item: it asks for any focal length in millimetres.
#pragma once

#include "toolkit/ovWindow.h"

class ovButton;
class ovCaption;
class ovEditField;

struct LensDialogResult {
    int focalLength = 0;
    bool accepted = false;
};

class VellLensDialog : public ovWindow {
public:
    enum Control { kOk = 1, kCancel = 2, kField = 3 };

    // The caller runs it modally and deletes it afterwards; the result record outlives it.
    VellLensDialog(const ovRect& rect, const char* title, LensDialogResult* result);
    ~VellLensDialog() override;

    const char* className() const override { return "VellLensDialog"; }
    bool onCommand(ovEvent& event) override;
    ovEditField* field() const { return field_; }

private:
    LensDialogResult* result_;
    ovButton* ok_;
    ovButton* cancel_;
    ovCaption* caption_;
    ovEditField* field_;
};
