#pragma once

#include <memory>

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

class ovCaption;
class ovColorControl;
class ovDevice;
class ovDropper;
class ovEditField;
class ovPicture;
class ovPictureButton;

// Edits the colour or the opacity of one gradient stop: a hue strip over a saturation and value square, an
// opacity bar beside the square, and a row of numeric fields with step buttons and a dropper under them. It
// keeps no stop: every change goes to the owner, which reads the colour or opacity back, and the step buttons
// only ask the owner (through the step command) to step the stop's value by stepAmount.
//
// Notifications (command id, kind 21): 1 on a press, 2 right after a drag changed a value, 0 after every move
// while pressed, at the release and after a field or sub-control command; -12345 of a sub-control is passed on.
class ovColorOpacityPicker : public ovControl {
public:
    enum FieldMode { kRGBFields = 0, kHSVFields = 1 };
    enum DragArea { kNoArea = 0, kHueArea = 1, kSquareArea = 2, kOpacityArea = 3 };
    enum Step { kNoStep = 0, kStepRed = 1, kStepHue = 4, kStepOpacity = 7 };
    // Room under the areas for the row of fields.
    static constexpr int kFieldRowHeight = 23;
    static constexpr int kBackground = 0x8C8C;
    static constexpr int kSquareCursor = 218;

    // Throws when a sub-control cannot be made.
    ovColorOpacityPicker(const ovRect& rect, ovWindow* parent, int command, int stepCommand);
    ~ovColorOpacityPicker() override;

    // Takes the hue and/or the saturation and value of the colour, fills the colour fields and switches to the
    // colour condition.
    void setColor(const ovColor& color, bool takeHue, bool takeSaturationValue);
    ovColor getColor() const;
    // Opacity 0 to 1; switches to the opacity condition.
    void setOpacity(double opacity);
    double opacity() const { return 1.0 - p_; }
    void setMode(int mode);
    int mode() const { return mode_; }
    void setEnabledParts(bool colorPart, bool opacityPart);
    bool colorPartEnabled() const { return colorPart_; }
    bool opacityPartEnabled() const { return opacityPart_; }

    // What the last step button asked for (Step: 1-3 R, G, B; 4-6 H, S, V; 7 A) and by how much.
    int pendingStep() const { return pendingStep_; }
    double stepAmount() const { return stepAmount_; }
    int dragArea() const { return dragArea_; }

    // The areas in client coordinates.
    const ovRect& hueRect() const { return hueRect_; }
    const ovRect& hueHitRect() const { return hueHit_; }
    const ovRect& squareRect() const { return squareRect_; }
    const ovRect& opacityRect() const { return opacityRect_; }
    const ovRect& opacityHitRect() const { return opacityHit_; }

    // The sub-controls, for owners that place tool tips and for tests: fields and captions 0-2 are the colour
    // fields, 3 the opacity field.
    ovEditField* field(int index) const { return fields_[index]; }
    ovCaption* caption(int index) const { return captions_[index]; }
    ovPictureButton* stepButton(int index, bool up) const { return up ? ups_[index] : downs_[index]; }
    ovDropper* dropper() const { return dropper_; }
    ovColorControl* swatch() const { return swatch_; }
    // Makes any missing cached picture (the paint does this too); for measuring and for tests.
    void buildPictures();
    const ovPicture* huePicture() const { return huePicture_.get(); }
    const ovPicture* squarePicture() const { return squarePicture_.get(); }
    const ovPicture* opacityPicture() const { return opacityPicture_.get(); }

    const char* className() const override { return "ovColorOpacityPicker"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

private:
    void layOut();
    void createSubControls();
    void deleteSubControls();
    void discardPictures();
    void commitFields();
    void handleStepButton(int sender, bool shift);
    void moveFocusAfterTab(int sender, bool shift);
    void drawAreas(ovDevice& device);
    void drawHueMarker(ovDevice& device, int x, int y);
    void drawOpacityMarker(ovDevice& device, int x, int y);
    void notify(int value) { notifyOwner(value, kNotifyKind); }
    void tellParentOfStep();

    int mode_ = kRGBFields;
    int stepCommand_ = 0;
    int pendingStep_ = kNoStep;
    double stepAmount_ = 0.0;
    std::unique_ptr<ovPicture> huePicture_;
    std::unique_ptr<ovPicture> squarePicture_;
    std::unique_ptr<ovPicture> opacityPicture_;
    ovCaption* captions_[4] = {};
    ovColorControl* swatch_ = nullptr;
    ovDropper* dropper_ = nullptr;
    ovEditField* fields_[4] = {};
    ovPictureButton* ups_[4] = {};
    ovPictureButton* downs_[4] = {};
    ovRect hueRect_, hueHit_, squareRect_, opacityRect_, opacityHit_;
    int dragArea_ = kNoArea;
    bool colorPart_ = false;
    bool opacityPart_ = false;
    double h_ = 0.0;
    double p_ = 0.0;
    double s_ = 0.0;
    double q_ = 0.0;
};
