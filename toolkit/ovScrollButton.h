#pragma once

#include "toolkit/ovPictureButton.h"

class ovEditField;

// The steps of a spin button, named at the call: {.up = 1, .down = -1, .shiftUp = 10, .shiftDown = -10}.
struct ovSpinSteps {
    double up = 1.0;
    double down = -1.0;
    double shiftUp = 10.0;
    double shiftDown = -10.0;
};

// A small up-and-down spin button beside a numeric field: a press on its upper half adds the up
// step to the field's value, on its lower half the down step (the Shift steps while Shift is
// held). The owner hears -12345 from the button, then the field's own commit pair (1, 0) in the
// field's name, as if the user had typed the value. One picture per pressed half.
class ovScrollButton : public ovPictureButton {
public:
    enum Half { kNoHalf = 0, kUpperHalf = 1, kLowerHalf = 2 };

    ovScrollButton(const ovRect& rect, ovWindow* parent, int id, ovEditField* field, const ovSpinSteps& steps);
    ~ovScrollButton() override;

    virtual void setUpperPressedPicture(int resourceId);
    virtual void setLowerPressedPicture(int resourceId);
    virtual bool isUpperPressed() const { return half_ == kUpperHalf; }
    virtual bool isLowerPressed() const { return half_ == kLowerHalf; }
    virtual void pressUpper();
    virtual void pressLower();
    virtual ovPicture* upperPressedPicture() const { return upperPicture_; }
    virtual ovPicture* lowerPressedPicture() const { return lowerPicture_; }

    const ovSpinSteps& steps() const { return steps_; }
    ovEditField* linkedField() const { return field_; }

    void drawContent(ovDevice& device) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override { return onMouseDown(event); }
    void resetState() override;

private:
    // The field's text as a number to step from: "(7)" becomes 7 first; false when the text
    // does not start with a digit, "-" or ".".
    bool prepareFieldValue();
    void setHalfPicture(int& id, ovPicture*& picture, int resourceId);

    int half_ = kNoHalf;
    ovEditField* field_ = nullptr;
    ovSpinSteps steps_;
    int upperId_ = 0;
    int lowerId_ = 0;
    ovPicture* upperPicture_ = nullptr;
    ovPicture* lowerPicture_ = nullptr;
};
