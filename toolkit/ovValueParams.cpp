// The plain-value descriptors: how each is declared to the host and how its value passes to and from the
// host's parameter array.
#include "toolkit/ovValueParams.h"

using namespace hostsdk;

namespace {

// Sliders and checkboxes are supervised and start collapsed; a layer is only supervised.
constexpr int32_t kValueParamFlags = kParamFlagStartCollapsed | kParamFlagSupervise;
constexpr double kSliderCurveTolerance = 0.05;
constexpr float kByteScale = 255.0f;

uint8_t channelByte(float value) {
    // Cut towards zero, as the host's own colour controls do; out-of-range values are held to a byte.
    const float scaled = value * kByteScale;
    // Written as a negated test so that NaN also gives 0.
    if (!(scaled > 0.0f)) return 0;
    // The upper limit is tested before the cast, since converting a float beyond the byte range is
    // undefined. 0.5 gives 127.5 and so 127; 1.2 gives 255.
    return scaled >= kByteScale ? 255 : static_cast<uint8_t>(scaled);
}

} // namespace

// The value is stored as given, not held to the valid range, so the caller keeps it inside.
// Without an entry only the descriptor changes.
void ovSliderParam::setValue(double value, HostParamDef** params) {
    value_ = value;
    if (HostParamDef* entry = entryIn(params)) {
        entry->value = value;
        // Assigned, not combined, so it replaces whatever change flags the entry held.
        entry->changeFlags = kParamChangedValue;
    }
}

double ovSliderParam::valueFrom(HostParamDef** params) {
    // With no entry, the last stored value is the answer.
    if (const HostParamDef* entry = entryIn(params)) value_ = entry->value;
    return value_;
}

void ovSliderParam::describe(HostParamDef& def) const {
    def.type = ParamType::Slider;
    def.flags = kValueParamFlags;
    def.validMin = validMin_;
    def.validMax = validMax_;
    def.sliderMin = sliderMin_;
    def.sliderMax = sliderMax_;
    // The current value also becomes the default, so ranges, precision and value must be set
    // before the parameter is described.
    def.defaultValue = value_;
    def.value = value_;
    def.precision = precision_;
    def.curveTolerance = kSliderCurveTolerance;
    def.displayFlags = 0;
}

void ovCheckboxParam::setValue(int value, HostParamDef** params) {
    // Any nonzero value becomes 1, so -3 is stored as 1 and value_ stays 0 or 1.
    value_ = value != 0 ? 1 : 0;
    if (HostParamDef* entry = entryIn(params)) {
        entry->checked = value_;
        entry->changeFlags = kParamChangedValue;
    }
}

bool ovCheckboxParam::valueFrom(HostParamDef** params) {
    if (const HostParamDef* entry = entryIn(params)) value_ = entry->checked != 0 ? 1 : 0;
    return value_ != 0;
}

void ovCheckboxParam::describe(HostParamDef& def) const {
    def.type = ParamType::Checkbox;
    // A checkbox that is not animatable also tells the host that it cannot vary over time.
    def.flags = kValueParamFlags | (isAnimatable() ? 0 : kParamFlagCannotTimeVary);
    def.checked = value_;
    def.checkedDefault = value_;
}

void ovImageParam::describe(HostParamDef& def) const {
    def.type = ParamType::Layer;
    def.flags = kParamFlagSupervise;
}

int ovImageParam::checkoutForSmartRender(const HostCallData& inData, HostPreRenderExtra& extra) const {
    // Returns 0 when the host lacks a needed callback, the same answer as for a missing layer, so
    // 0 does not prove that something was checked out.
    if (extra.checkoutLayer == nullptr || inData.utils == nullptr || inData.utils->checkoutParam == nullptr) return 0;
    // The layer's size, from the parameter as the host hands it over at this time.
    HostParamDef def;
    if (inData.utils->checkoutParam(inData.effectRef, index(), inData.currentTime, inData.timeStep, inData.timeScale,
                                    &def) != 0)
        return 0;
    // The size and the presence of pixels are copied out before the check-in below, after which
    // def must no longer be read.
    const int width = def.layer.width, height = def.layer.height;
    const bool present = def.layer.data != nullptr && width > 0 && height > 0;
    if (inData.utils->checkinParam != nullptr) inData.utils->checkinParam(inData.effectRef, &def);
    if (!present) return 0;
    HostRenderRequest request;
    // The request covers the whole layer from its origin: a 1920 by 1080 layer asks for (0, 0,
    // 1920, 1080).
    request.rect = HostRect{0, 0, width, height};
    request.channelMask = 15;
    request.preserveRgbOfZeroAlpha = 1;
    HostCheckoutResult ignored;
    // The layer's result is dropped; only the host's error code reaches the caller.
    return extra.checkoutLayer(inData.effectRef, index(), index(), &request, inData.currentTime, inData.timeStep,
                               inData.timeScale, &ignored);
}

void ovColorParam::setColor(float r, float g, float b, float a, HostParamDef** params) {
    // The descriptor keeps the exact floats while the entry gets bytes, so a red of 0.5 reads back
    // through colorFrom as 127/255, about 0.498.
    color_ = RGBAColor{r, g, b, a};
    if (HostParamDef* entry = entryIn(params)) {
        entry->argb[1] = channelByte(r);
        entry->argb[2] = channelByte(g);
        entry->argb[3] = channelByte(b);
        entry->changeFlags = kParamChangedValue;
    }
}

const RGBAColor& ovColorParam::colorFrom(HostParamDef** params) {
    if (HostParamDef* entry = entryIn(params)) {
        // Replaces any alpha given to setColor with 1. The returned reference is to color_ itself,
        // so a later call changes what it shows.
        color_ = RGBAColor{entry->argb[1] / kByteScale, entry->argb[2] / kByteScale, entry->argb[3] / kByteScale, 1.0f};
        entry->changeFlags = kParamChangedValue;
    }
    return color_;
}

void ovColorParam::describe(HostParamDef& def) const {
    def.type = ParamType::Color;
    def.argb[0] = channelByte(color_.a);
    def.argb[1] = channelByte(color_.r);
    def.argb[2] = channelByte(color_.g);
    def.argb[3] = channelByte(color_.b);
}

void ovGroupParam::describe(HostParamDef& def) const {
    def.type = groupStart_ ? ParamType::GroupStart : ParamType::GroupEnd;
    // Since open_ starts false, a group is collapsed unless setOpen(true) comes before the
    // description.
    def.flags = open_ ? 0 : kParamFlagStartCollapsed;
}
