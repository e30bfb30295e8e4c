#pragma once

#include "foundation/RGBAColor.h"
#include "toolkit/ovParam.h"

// The descriptors that carry one plain value: a slider, a check box, a layer, a colour and the
// brackets of a group. Each setter stores the value in the descriptor and, given the host's
// parameter array, writes it into the entry and marks the entry changed; each reader given an
// array takes the entry's value into the descriptor first.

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
    void setValue(double value, hostsdk::HostParamDef** params = nullptr);
    double value() const { return value_; }
    double valueFrom(hostsdk::HostParamDef** params);
    double validMin() const { return validMin_; }
    double validMax() const { return validMax_; }
    double sliderMin() const { return sliderMin_; }
    double sliderMax() const { return sliderMax_; }
    int precision() const { return precision_; }

protected:
    void describe(hostsdk::HostParamDef& def) const override;

private:
    double validMin_ = 0, validMax_ = 100, sliderMin_ = 0, sliderMax_ = 100;
    int precision_ = 0;
    double value_ = 0;
};

class ovCheckboxParam : public ovParam {
public:
    using ovParam::ovParam;
    void setValue(int value, hostsdk::HostParamDef** params = nullptr);
    int value() const { return value_; }
    bool valueFrom(hostsdk::HostParamDef** params);

protected:
    void describe(hostsdk::HostParamDef& def) const override;

private:
    int value_ = 0;
};

// A layer chosen in the host.
class ovImageParam : public ovParam {
public:
    using ovParam::ovParam;
    // Checks the chosen layer out at its own full size under the parameter's index as checkout id; a parameter
    // without a layer checks nothing out.
    int checkoutForSmartRender(const hostsdk::HostCallData& inData, hostsdk::HostPreRenderExtra& extra) const override;

protected:
    void describe(hostsdk::HostParamDef& def) const override;
};

class ovColorParam : public ovParam {
public:
    using ovParam::ovParam;
    // The entry's alpha byte is the host's and stays as it is.
    void setColor(float r, float g, float b, float a, hostsdk::HostParamDef** params = nullptr);
    const RGBAColor& color() const { return color_; }
    // Red, green and blue from the entry's bytes, alpha 1; the entry is marked changed too.
    const RGBAColor& colorFrom(hostsdk::HostParamDef** params);

protected:
    void describe(hostsdk::HostParamDef& def) const override;

private:
    RGBAColor color_{1.0f, 1.0f, 1.0f, 1.0f};
};

// Opens a group, or, with group start clear, closes it. A group not shown open starts collapsed.
class ovGroupParam : public ovParam {
public:
    using ovParam::ovParam;
    void setGroupStart(bool flag) { groupStart_ = flag; }
    bool groupStart() const { return groupStart_; }
    void setSecondFlag(bool flag) { secondFlag_ = flag; }
    bool secondFlag() const { return secondFlag_; }
    void setOpen(bool open) { open_ = open; }
    bool isOpen() const { return open_; }

protected:
    void describe(hostsdk::HostParamDef& def) const override;

private:
    bool groupStart_ = true;
    bool secondFlag_ = false;
    bool open_ = false;
};
