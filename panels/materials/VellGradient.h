#pragma once

#include <memory>

#include "foundation/DynArray.h"
#include "shading/ColorStop.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovRect.h"

class Gradient;
class ovDevice;
class ovPicture;

// The strip in which the user edits a gradient's stops: the bar over a checkerboard, colour-stop markers above
// it and opacity-stop markers below. It edits the gradient it is given in place and keeps the selection in the
// stops themselves, so that the owner's undo snapshots carry it; it records no undo of its own and tells the
// owner of every change (kind 21): 1 when a drag of stops begins, 2 at the release of a gesture that changed
// the gradient, 0 after every other change or selection change.
class VellGradient : public ovControl {
public:
    static constexpr int kDragBegins = 1;
    static constexpr int kGestureChanged = 2;
    // The bar's inset from the control's sides and its top; the markers live in the bands above and below.
    static constexpr int kBarInset = 12;
    static constexpr int kBarTop = 32;

    VellGradient(const ovRect& rect, ovWindow* owner, int id, Gradient* gradient);
    ~VellGradient() override;

    void setGradient(Gradient* gradient);
    Gradient* gradient() const { return gradient_; }
    // The first selected stop of each kind becomes its current stop; a kind without a selection keeps its own.
    void refreshCurrentStops();
    void setCurrentStops(bool colorSet, const ColorStop& color, bool opacitySet, const ColorStop& opacity);
    void currentStops(bool& colorSet, ColorStop& color, bool& opacitySet, ColorStop& opacity) const;
    ColorStop& currentStop(bool opacity) { return opacity ? currentOpacity_ : currentColor_; }
    bool hasCurrentStop(bool opacity) const { return opacity ? currentOpacitySet_ : currentColorSet_; }

    // Keyboard commands the owner binds to keys.
    void selectNextStop();
    void selectPreviousStop();
    void deleteSelectedStops();
    void nudgeSelectedRight(double step, bool tenTimes);
    void nudgeSelectedLeft(double step, bool tenTimes);
    void reverse();
    void selectAll();
    // After the owner changed the selected stops' colours: current stops taken again, the bar redrawn.
    void stopsChanged();

    // 0 at the bar's left end, 1 at its right.
    double positionAtX(int x) const;
    int controlWidth() const { return width_; }
    int markerX(double position) const;
    const ovRect& barRect() const { return bar_; }
    // The bar as last painted, or null before a paint or when it could not be made; for tests.
    const ovPicture* stripPicture() const { return strip_.get(); }
    void renderStrip();

    const char* className() const override { return "VellGradient"; }
    bool onPaint(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    void resetState() override;

private:
    struct PressedStop {
        double position;
        ColorStop stop;
        bool opacity;
    };

    int stopUnder(bool opacity, const ovPoint& at) const;
    void pressOnStop(bool opacity, int index, const ovEvent& event);
    void addStopAt(bool opacity, const ovPoint& at, bool keepSelection);
    void startAltGesture();
    void rememberPress(const ovPoint& at);
    void moveSelection(int x);
    void selectInBand();
    bool pastTearOffLimit(int y) const;
    bool inReturnBand(int y) const;
    void tearOff();
    bool bringBack(int x);
    void selectStepwise(bool forward);
    void afterKeyCommand(bool refresh);
    void notify(int value);
    void dropStrip();
    void drawMarkers(ovDevice& device);

    Gradient* gradient_ = nullptr;
    std::unique_ptr<ovPicture> strip_;
    ovRect bar_;
    int width_ = 0;
    int height_ = 0;
    ColorStop currentColor_, currentOpacity_;
    bool currentColorSet_ = false, currentOpacitySet_ = false;

    // The press: the stop under the pointer (one kind at most) and every selected stop as it was.
    bool grabbed_ = false;
    bool grabbedOpacity_ = false;
    ColorStop grabbedStop_;
    ColorStop grabbedAtPress_;
    double grabbedPosition_ = 0.0;
    ovPoint pressPoint_;
    DynArray<PressedStop> pressedSelection_{0, 8};
    bool grabNotifyPending_ = false;
    bool moved_ = false;
    bool added_ = false;
    bool banding_ = false;
    ovRect band_;
    // Torn-off stops wait here until the pointer comes back to the bar's band.
    bool tornOff_ = false;
    bool tornOffOpacity_ = false;
    bool spreading_ = false;
    double spreadAnchor_ = 0.0;
    double spreadSpan_ = 0.0;
    bool lastPressAdded_ = false;
};
