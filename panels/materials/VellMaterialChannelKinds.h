/*
 * Declares three kinds of material row, which share the VellMaterialChannel base and differ in the
 * controls they add: a colour with its switch and dropper, one slider, or two sliders. The owner
 * sets up labels and ranges once, then moves a material's values in and out through the setters
 * and getters. Each kind overrides onCommand to receive events. VellMaterialPanel picks the kind
 * from its row table and later finds it again by dynamic_cast.
 */
#pragma once

#include "panels/materials/VellMaterialChannel.h"

class ovColorControl;
class ovDropper;
class ovSlider;

// The Color rows: a "Base Color" box, the base colour's control and a dropper that samples into it.
class VellMaterialChannelColor : public VellMaterialChannel {
public:
    // Control ids run from 100 here, from 200 in the single slider row and from 300 in the double
    // slider row, so no id means two things across the three kinds.
    enum Control : int { kBaseColorBox = 100, kBaseColor = 101, kDropper = 102 };

    // All three kinds take the same arguments in the same order, with the height of the closed row
    // apart from its rectangle.
    VellMaterialChannelColor(const ovRect& rect, ovWindow* parent, int id, int closedHeight, bool greyscale,
                             const MaterialEditorContext* context);

    void setBaseColorOn(bool on);
    bool baseColorOn() const;
    // 0 to 1 in each channel, stored as 16-bit channels.
    void setBaseColor(float r, float g, float b);
    RGBAColor baseColor() const;
    bool flatBackground(RGBAColor& color) const override;
    ovColorControl* colorControl() const { return color_; }

    const char* className() const override { return "VellMaterialChannelColor"; }
    bool onCommand(ovEvent& event) override;

private:
    ovCheckbox* baseColorBox_ = nullptr;
    ovColorControl* color_ = nullptr;
    ovDropper* dropper_ = nullptr;
};

// The Bump, Transparency and Reflectivity rows: one slider.
class VellMaterialChannelSingleSlider : public VellMaterialChannel {
public:
    static constexpr int kSlider = 200;

    VellMaterialChannelSingleSlider(const ovRect& rect, ovWindow* parent, int id, int closedHeight, bool greyscale,
                                    const MaterialEditorContext* context);

    // Gives out the slider itself so that the owner can attach tips to it; the row still holds the
    // pointer.
    ovSlider* slider() const { return slider_; }
    void setSliderLabel(const char* text);
    void setSliderRange(double minimum, double maximum);
    void setSliderValue(double value);
    double sliderValue() const;

    const char* className() const override { return "VellMaterialChannelSingleSlider"; }
    bool onCommand(ovEvent& event) override;

private:
    ovSlider* slider_ = nullptr;
};

// The Specular rows: the highlight's sharpness and brightness.
class VellMaterialChannelDoubleSlider : public VellMaterialChannel {
public:
    static constexpr int kFirstSlider = 300;
    static constexpr int kSecondSlider = 301;

    VellMaterialChannelDoubleSlider(const ovRect& rect, ovWindow* parent, int id, int closedHeight, bool greyscale,
                                    const MaterialEditorContext* context);

    // which 0 the first slider, 1 the second.
    ovSlider* slider(int which) const { return which == 0 ? first_ : second_; }
    // As in slider(), 0 is the first slider; that accessor takes every other number as the second.
    void setSliderLabel(int which, const char* text);
    void setSliderRange(int which, double minimum, double maximum);
    void setSliderValue(int which, double value);
    double sliderValue(int which) const;

    const char* className() const override { return "VellMaterialChannelDoubleSlider"; }
    bool onCommand(ovEvent& event) override;

private:
    ovSlider* first_ = nullptr;
    ovSlider* second_ = nullptr;
};
