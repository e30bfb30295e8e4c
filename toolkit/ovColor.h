#pragma once

#include <cstdint>

// The toolkit's colour: 16-bit RGB and 16-bit HSV components (hue 65535 = one full turn). Whichever model was
// set last holds the colour; the other is converted from it when first asked for and then kept.
class ovColor {
public:
    enum Model : int32_t { kRGB = 0, kHSV = 1 };
    static constexpr int kPresetCount = 30;

    ovColor() = default;
    // Model 0 sets red, green, blue; model 1 hue, saturation, value; any other model sets nothing.
    ovColor(int c1, int c2, int c3, int model = kRGB);
    // One of the interface's preset colours (0-29).
    explicit ovColor(int presetIndex);

    void setRGB(int r, int g, int b);
    void setHSV(int h, int s, int v);
    // An index outside 0-29 switches to RGB but leaves the components as they were.
    void setPreset(int index);

    uint16_t red() const;
    uint16_t green() const;
    uint16_t blue() const;
    uint16_t hue() const;
    uint16_t saturation() const;
    uint16_t value() const;

    int32_t model() const { return model_; }
    bool rgbValid() const { return rgbValid_; }
    bool hsvValid() const { return hsvValid_; }
    uint16_t storedRed() const { return red_; }
    uint16_t storedGreen() const { return green_; }
    uint16_t storedBlue() const { return blue_; }
    uint16_t storedHue() const { return hue_; }
    uint16_t storedSaturation() const { return saturation_; }
    uint16_t storedValue() const { return value_; }

    ovColor assign(const ovColor& other) {
        *this = other;
        return *this;
    }
    // Compares this colour's own model with the other's stored fields of that model, unconverted.
    bool equals(const ovColor& other) const;
    bool notEquals(const ovColor& other) const { return !equals(other); }

private:
    void convertHSVToRGB() const;
    void convertRGBToHSV() const;

    int32_t model_ = kRGB;
    // The derived model is filled in lazily by the const getters.
    mutable bool rgbValid_ = false;
    mutable bool hsvValid_ = false;
    mutable uint16_t red_ = 0;
    mutable uint16_t green_ = 0;
    mutable uint16_t blue_ = 0;
    mutable uint16_t hue_ = 0;
    mutable uint16_t saturation_ = 0;
    mutable uint16_t value_ = 0;
};
