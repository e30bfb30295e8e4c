#pragma once

#include "toolkit/ovControl.h"
#include "toolkit/ovSliderScale.h"

class ovDevice;
class ovEditField;

// What a slider is made with besides its title, rectangle, parent and id, named at the call.
struct ovSliderOptions {
    double minimum = 0.0;
    double maximum = 100.0;
    double value = 0.0;
    // Digits after the point in the value texts; 0 rounds to whole numbers.
    int decimals = 0;
    int labelMode = 0;
    bool editFields = false;
    bool curve = false;
    // The value at the middle of a curved track; 0 puts it a tenth of the way.
    double curveMiddle = 0.0;
    bool rangeMode = false;
    bool allowCrossing = false;
    int value2 = 0;
    bool centreHandle = false;
};

// The toolkit's numeric slider: a horizontal track with one triangular thumb, or two in range
// mode, a title, optionally the value as text and numeric fields to type it. It maps values to
// the track linearly or along a two-part curve, keeps typed values inside optional limits, can
// snap to one value and keep a range's two values within a maximum span.
//
// Notifications (kind kNotifyKind): -12345 when a press starts and when a field reports a Tab
// (value 2); 0 for each change of a drag while the live-update setting and Shift differ; 0 at
// the release when they agree (the drag sent nothing then); after a typed value, what the field
// reported.
class ovSlider : public ovControl {
public:
    enum Part { kNoPart = 0, kFirstThumb = 1, kSecondThumb = 2, kCentreHandle = 3 };
    enum LabelMode { kTitleBeside = 0, kTitleAbove = 1 };
    static constexpr double kNoSpan = -10000.0;
    static constexpr int kFieldWidth = 35;
    static constexpr int kFieldHeight = 16;
    // A value closer than this to the snap value becomes the snap value.
    static constexpr double kSnapReach = 3.0;

    ovSlider(const char* title, const ovRect& rect, ovWindow* parent, int id, const ovSliderOptions& options);
    ~ovSlider() override;

    virtual double range() const { return maximum_ - minimum_; }
    virtual void setThumbsBelowTrack(bool on) { thumbsBelow_ = on; }
    virtual bool thumbsBelowTrack() const { return thumbsBelow_; }
    virtual void setRangeMode(bool on);
    virtual bool isRangeMode() const { return rangeMode_; }
    virtual void setMaxSpan(double span);
    virtual double maxSpan() const { return maxSpan_; }
    virtual void setAllowCrossing(bool on) { crossing_ = on; }
    virtual bool allowsCrossing() const { return crossing_; }
    virtual double value() const { return value_; }
    virtual void setValue(double x);
    virtual double value2() const { return value2_; }
    virtual void setValue2(double x);
    virtual void setLimitsEnabled(bool on) { lowerLimited_ = upperLimited_ = on; }
    virtual void setLimits(double lower, double upper);
    virtual void setLowerLimit(double x);
    virtual void setUpperLimit(double x);
    virtual void setCurve(bool on, double middle);
    virtual void setSnapValue(int v);
    virtual void setMinimum(double x);
    virtual void setMaximum(double x);
    virtual void setDecimals(int n);
    virtual void setRange(double minimum, double maximum, int decimals);
    virtual double minimum() const { return minimum_; }
    virtual double maximum() const { return maximum_; }
    virtual void drawTrack(ovDevice& device);
    virtual void drawThumb(ovDevice& device, bool first);
    virtual void drawCentreHandle(ovDevice& device);
    virtual int trackRight() const;
    virtual int trackLeft() const;
    virtual int trackY() const;
    virtual int trackLength() const { return trackRight() - trackLeft(); }
    virtual int thumbLeft(bool first) const;
    virtual int thumbRight(bool first) const;
    virtual int valueToX(bool first) const;
    virtual int thumbBase(bool first) const;
    virtual void xToValue(bool first);
    virtual void clampToLimits();

    int grabbedPart() const { return grabbed_; }
    int decimals() const { return decimals_; }
    const ovSliderScale& scale() const { return scale_; }
    ovEditField* field1() const { return field1_; }
    ovEditField* field2() const { return field2_; }
    // The x where the value scale starts: measured from the title the first time it is needed.
    int labelOffset() const;
    // Writes the values into the fields (rounding a whole-number value and keeping it rounded).
    void updateFieldTexts();

    const char* className() const override { return "ovSlider"; }
    void setBoundsAndFields(const ovRect& rect);
    bool acceptFocusForward() override;
    bool acceptFocusBackward() override;
    void takeFocusHook(int) override;
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    void resetState() override;
    void disable() override;
    void enable() override;

private:
    void makeFields(int count);
    void deleteFields();
    void placeFields();
    int clientHeight() const;
    void rebuildScale();
    double snapped(double v) const;
    void dragThumb(bool first, int mouseX);
    void dragBoth(int mouseX);
    void keepSpan(bool firstMoved);
    void grabRangePart(int mouseX);
    void typedValues(int reported);
    void writeField(ovEditField* field, double& value);
    void drawLabel(ovDevice& device);

    ovEditField* field1_ = nullptr;
    ovEditField* field2_ = nullptr;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    double lowerLimit_ = 0.0;
    double upperLimit_ = 0.0;
    bool lowerLimited_ = false;
    bool upperLimited_ = false;
    int labelMode_ = kTitleBeside;
    mutable int labelOffset_ = -1;
    double value_ = 0.0;
    double value2_ = 0.0;
    int thumbX_ = 0;
    int thumb2X_ = 0;
    int lastX_ = 0;
    int pressX_ = 0;
    bool moved_ = false;
    int grabOffset_ = 0;
    int grabOffset2_ = 0;
    int decimals_ = 0;
    bool curve_ = false;
    double curveMiddle_ = 0.0;
    ovSliderScale scale_;
    bool snap_ = false;
    int snapValue_ = 0;
    bool thumbsBelow_ = true;
    bool rangeMode_ = false;
    bool crossing_ = false;
    double maxSpan_ = kNoSpan;
    bool centreHandle_ = false;
    int grabbed_ = kNoPart;
};
