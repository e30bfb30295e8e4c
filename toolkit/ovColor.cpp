// ovColor: the toolkit's colour: 16-bit RGB and 16-bit HSV components (hue 65535 = one full turn).
#include "toolkit/ovColor.h"

#include <algorithm>

namespace {

// Holds a colour as RGB, HSV or both and converts between them through doubles from 0 to 1. A
// setter writes one model and marks the other stale; a getter of a stale model runs the
// conversion, which stores its result and sets the valid flag, so later reads reuse it. The const
// getters can therefore write to the object, and threads sharing one colour need a lock even to
// read it. Presets are RGB rows of the table below, picked by index.
struct PresetRGB {
    uint16_t red, green, blue;
};

// The row's position is its preset index, so inserting or reordering rows changes the colours of
// existing callers. A missing last row would compile and read as black.
constexpr PresetRGB kPresets[ovColor::kPresetCount] = {
    {0xE600, 0xE600, 0xE600},
    {0x8C8C, 0x8C8C, 0x8C8C},
    {0xDFDF, 0xDFDF, 0xDFDF},
    {0x6464, 0x6464, 0x6464},
    {0x2828, 0x2828, 0x2828},
    {0xA000, 0xA000, 0xA000},
    {0, 0, 0},
    {0x8000, 0x8000, 0x8000},
    {0xEEEE, 0xEEEE, 0xEEEE},
    {0x6464, 0x6464, 0x6464},
    {0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0, 0},
    {0x8D00, 0x8D00, 0xA900},
    {0xC700, 0xC700, 0xC700},
    {0xD600, 0xD600, 0xFE00},
    {0xB4B4, 0xB4B4, 0xB4B4},
    {0xE1E1, 0xE1E1, 0xE1E1},
    {0x7777, 0x7777, 0x7777},
    {0, 0, 0},
    {0, 0, 0},
    {0xB4B4, 0xB4B4, 0xB4B4},
    {0x8888, 0x8888, 0x8888},
    {0x8888, 0x8888, 0x8888},
    {0x8080, 0x8080, 0x8080},
    {0x6666, 0x6666, 0x6666},
    {0xFC00, 0, 0},
    {0, 0, 0xFC00},
    {0, 0xFC00, 0},
    {0xC2C2, 0xC2C2, 0xC2C2},
    {0x6D00, 0x6D00, 0x6D00},
};

// A unit value as a 16-bit component, rounded. Arguments come from 16-bit inputs, so they stay in 0..1.
uint16_t toComponent(double unit) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 32767.5 + 0.5 = 32768.
    const double scaled = unit * 65535.0 + 0.5;
    return static_cast<uint16_t>(std::clamp(scaled, 0.0, 65535.0));
}

uint16_t clampComponent(int c) {
    // Without the clamp the cast would wrap: 70000 would become 4464 instead of 65535.
    return static_cast<uint16_t>(std::clamp(c, 0, 65535));
}

} // namespace

ovColor::ovColor(int c1, int c2, int c3, int model) {
    if (model == kRGB) {
        setRGB(c1, c2, c3);
    } else if (model == kHSV) {
        setHSV(c1, c2, c3);
    }
}

ovColor::ovColor(int presetIndex) {
    setPreset(presetIndex);
}

void ovColor::setRGB(int r, int g, int b) {
    model_ = kRGB;
    rgbValid_ = true;
    hsvValid_ = false;
    red_ = clampComponent(r);
    green_ = clampComponent(g);
    blue_ = clampComponent(b);
}

void ovColor::setHSV(int h, int s, int v) {
    model_ = kHSV;
    hsvValid_ = true;
    rgbValid_ = false;
    hue_ = clampComponent(h);
    saturation_ = clampComponent(s);
    value_ = clampComponent(v);
}

void ovColor::setPreset(int index) {
    model_ = kRGB;
    rgbValid_ = true;
    hsvValid_ = false;
    if (index < 0 || index >= kPresetCount) return;
    red_ = kPresets[index].red;
    green_ = kPresets[index].green;
    blue_ = kPresets[index].blue;
}

uint16_t ovColor::red() const {
    // A default colour has neither model valid; its zero HSV fields convert to black here.
    if (!rgbValid_) convertHSVToRGB();
    return red_;
}

uint16_t ovColor::green() const {
    if (!rgbValid_) convertHSVToRGB();
    return green_;
}

uint16_t ovColor::blue() const {
    if (!rgbValid_) convertHSVToRGB();
    return blue_;
}

uint16_t ovColor::hue() const {
    if (!hsvValid_) convertRGBToHSV();
    return hue_;
}

uint16_t ovColor::saturation() const {
    if (!hsvValid_) convertRGBToHSV();
    return saturation_;
}

uint16_t ovColor::value() const {
    if (!hsvValid_) convertRGBToHSV();
    return value_;
}

bool ovColor::equals(const ovColor& other) const {
    // The left side's model decides which fields count, so a.equals(b) and b.equals(a) can differ
    // when the models do.
    if (model_ == kRGB) {
        return rgbValid_ && red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_;
    }
    if (model_ == kHSV) {
        return hsvValid_ && hue_ == other.hue_ && saturation_ == other.saturation_ && value_ == other.value_;
    }
    return false;
}

void ovColor::convertHSVToRGB() const {
    const double s = saturation_ / 65535.0;
    const double v = value_ / 65535.0;
    double r = v, g = v, b = v;
    if (s != 0.0) {
        // The integer part of h6 is the sector and the fraction f the place within it. Hue 16384
        // gives about 1.5: sector 1, f about 0.5. At full saturation and value, red is then about
        // 0.5, green 1 and blue 0.
        const double h6 = hue_ / 65535.0 * 6.0;
        // A hue of 65535 is a full turn: it wraps to sector 0 (red), not into the magenta of sector 5.
        const int i = static_cast<int>(h6) % 6;
        const double f = h6 - static_cast<int>(h6);
        // Within a sector one channel stays at v and one at the floor p, while the third falls
        // along q or rises along t.
        const double p = v * (1.0 - s);
        const double q = v * (1.0 - f * s);
        const double t = v * (1.0 - (1.0 - f) * s);
        switch (i) {
        case 0:
            r = v;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        default:
            r = v;
            g = p;
            b = q;
            break;
        }
    }
    red_ = toComponent(r);
    green_ = toComponent(g);
    blue_ = toComponent(b);
    // Both models are valid from here on; model_ keeps naming the one last set, which equals goes
    // by.
    rgbValid_ = true;
}

void ovColor::convertRGBToHSV() const {
    const double r = red_ / 65535.0;
    const double g = green_ / 65535.0;
    const double b = blue_ / 65535.0;
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double d = maxC - minC;
    double h = 0.0, s = 0.0;
    // Greys keep hue and saturation 0. A nonzero d also means maxC is above 0, so neither division
    // below is by zero.
    if (d != 0.0) {
        s = d / maxC;
        // Each term grows with its channel's distance from the maximum. For pure green dr and db
        // are 2/3 and dg is 1/2, so h is 1/3 + 2/3 - 2/3 = 1/3, stored as 21845.
        const double dr = ((maxC - r) / 6.0 + d / 2.0) / d;
        const double dg = ((maxC - g) / 6.0 + d / 2.0) / d;
        const double db = ((maxC - b) / 6.0 + d / 2.0) / d;
        // maxC is a copy of one of the channels, so the exact comparison holds; on a tie red goes
        // before green, and green before blue.
        if (maxC == r) {
            h = db - dg;
        } else if (maxC == g) {
            h = 1.0 / 3.0 + dr - db;
        } else {
            h = 2.0 / 3.0 + dg - dr;
        }
        // Brings the hue back into one turn: magenta gives 1/2 - 2/3 = -1/6, which becomes 5/6.
        if (h < 0.0) h += 1.0;
        if (h > 1.0) h -= 1.0;
    }
    hue_ = toComponent(h);
    saturation_ = toComponent(s);
    value_ = toComponent(maxC);
    hsvValid_ = true;
}
