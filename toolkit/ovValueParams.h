#pragma once

#include "foundation/RGBAColor.h"
#include "toolkit/ovParam.h"

// The descriptors that carry one plain value: a slider, a check box, a layer, a colour and the
// brackets of a group.

class ovSliderParam : public ovParam {
public:
    using ovParam::ovParam;
    void setRanges(double validMin, double validMax, double sliderMin, double sliderMax) {
        validMin_ = validMin;
        validMax_ = validMax;
        sliderMin_ = sliderMin;
        sliderMax_ = sliderMax;
    }
    // Digits after the point.
    void setPrecision(int digits) { precision_ = digits; }
    void setValue(double value) { value_ = value; }
    double value() const { return value_; }
    double validMin() const { return validMin_; }
    double validMax() const { return validMax_; }
    double sliderMin() const { return sliderMin_; }
    double sliderMax() const { return sliderMax_; }
    int precision() const { return precision_; }

private:
    double validMin_ = 0, validMax_ = 100, sliderMin_ = 0, sliderMax_ = 100;
    int precision_ = 0;
    double value_ = 0;
};

class ovCheckboxParam : public ovParam {
public:
    using ovParam::ovParam;
    void setValue(int value) { value_ = value; }
    int value() const { return value_; }

private:
    int value_ = 0;
};

// A layer chosen in the host.
class ovImageParam : public ovParam {
public:
    using ovParam::ovParam;
};

class ovColorParam : public ovParam {
public:
    using ovParam::ovParam;
    void setColor(float r, float g, float b, float a) { color_ = RGBAColor{r, g, b, a}; }
    const RGBAColor& color() const { return color_; }

private:
    RGBAColor color_{1.0f, 1.0f, 1.0f, 1.0f};
};

// Opens a group, or, with group start clear, closes it.
class ovGroupParam : public ovParam {
public:
    using ovParam::ovParam;
    void setGroupStart(bool flag) { groupStart_ = flag; }
    bool groupStart() const { return groupStart_; }
    void setSecondFlag(bool flag) { secondFlag_ = flag; }
    bool secondFlag() const { return secondFlag_; }

private:
    bool groupStart_ = true;
    bool secondFlag_ = false;
};
