// OrvalisPlug: reading, writing, enabling and copying the host parameters of the call now running.
#include "plugin/effect/OrvalisPlug.h"

#include "foundation/Vector3.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/ParamReaders.h"
#include "toolkit/ovMenuParam.h"
#include "toolkit/ovValueParams.h"

#include <cmath>

using namespace hostsdk;

namespace {

// How close a stored slider value (the host keeps it as a 32-bit float) must be to count as unchanged.
constexpr double kSliderSameWithin = 0.00001;

// Null both when no descriptor has this index and when the one found is of another type, since
// dynamic_cast passes a null pointer through. One null check at the caller covers both cases.
template <class Param>
Param* descriptorAs(const OrvalisPlug& plug, int index) {
    return dynamic_cast<Param*>(plug.descriptorByIndex(index));
}

} // namespace

// An empty list. With it paramEntry accepts index 0 alone, and both descriptor searches return
// null.
const EffectParameterList& OrvalisPlug::parameterList() const {
    static const EffectParameterList none;
    return none;
}

// The test is "greater than", not "greater or equal", because the layer takes index 0 and the
// parameters start at 1. With three parameters, indices 0 to 3 pass and 4 gives null. The setters
// and the copy methods rely on this check before they touch the array.
HostParamDef* OrvalisPlug::paramEntry(int index) const {
    // The host's array holds the input layer and one entry for each declared parameter, no more.
    if (context_.params == nullptr || index < 0 || static_cast<size_t>(index) > parameterList().size()) return nullptr;
    return context_.params[index];
}

// Asks the host for the value at the call's current time and does not look in context_.params, so
// it needs no parameter array. Without call data the result is 0.
double OrvalisPlug::sliderValue(int index) const {
    return context_.inData != nullptr ? readSliderParam(context_.inData, index, context_.inData->currentTime) : 0.0;
}

bool OrvalisPlug::checkboxValue(int index) const {
    return context_.inData != nullptr && readCheckboxParam(context_.inData, index, context_.inData->currentTime);
}

RGBAColor OrvalisPlug::colorValue(int index) const {
    // Opaque black, the same colour that readColorParam gives for a failed checkout.
    if (context_.inData == nullptr) return RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    return readColorParam(context_.inData, index, context_.inData->currentTime);
}

// Counts from 0, as setPopupIfChanged does, so the fallback 0 means the first entry.
int OrvalisPlug::popupValue(int index) const {
    return context_.inData != nullptr ? readPopupParam(context_.inData, index, context_.inData->currentTime) : 0;
}

// True only when the entry was written. An equal value leaves changeFlags alone, so the host is
// not told of a change that did not happen.
bool OrvalisPlug::setSliderIfChanged(int index, double value) {
    HostParamDef* entry = paramEntry(index);
    if (entry == nullptr) return false;
    // The stored value is narrowed to float before the comparison. A stored 0.1 becomes about
    // 0.1000000015, which differs from the double 0.1 by far less than the tolerance and so counts
    // as unchanged.
    if (std::fabs(static_cast<double>(static_cast<float>(entry->value)) - value) <= kSliderSameWithin) return false;
    entry->value = value;
    // Assigned, not or-ed: whatever change flags the entry held before are replaced.
    entry->changeFlags = kParamChangedValue;
    return true;
}

// Any non-zero stored state counts as on, so a stored 2 and a new true are equal and nothing is
// written.
bool OrvalisPlug::setCheckboxIfChanged(int index, bool value) {
    HostParamDef* entry = paramEntry(index);
    if (entry == nullptr || (entry->checked != 0) == value) return false;
    entry->checked = value ? 1 : 0;
    entry->changeFlags = kParamChangedValue;
    return true;
}

// The colour is compared after conversion to bytes. A difference too small to move any channel to
// another byte value is no change and returns false.
bool OrvalisPlug::setColorIfChanged(int index, double red, double green, double blue) {
    HostParamDef* entry = paramEntry(index);
    if (entry == nullptr) return false;
    uint8_t bytes[3] = {};
    Vector3(red, green, blue).toBytesClamped(bytes);
    // The host's entry starts with alpha, so red, green and blue sit at 1 to 3 while the converted
    // bytes sit at 0 to 2.
    if (entry->argb[1] == bytes[0] && entry->argb[2] == bytes[1] && entry->argb[3] == bytes[2]) return false;
    // The alpha byte is the host's.
    entry->argb[1] = bytes[0];
    entry->argb[2] = bytes[1];
    entry->argb[3] = bytes[2];
    entry->changeFlags = kParamChangedValue;
    return true;
}

// The host counts popup entries from 1 and this method from 0: choice 2 is compared with, and
// stored as, 3. readPopupParam takes the 1 off again.
bool OrvalisPlug::setPopupIfChanged(int index, int choice) {
    HostParamDef* entry = paramEntry(index);
    if (entry == nullptr || entry->value == static_cast<double>(choice + 1)) return false;
    entry->value = choice + 1;
    entry->changeFlags = kParamChangedValue;
    return true;
}

// Does nothing without call data, even when the entry exists, because the host could not be told
// of the new state.
void OrvalisPlug::setParamEnabled(int index, bool enabled) {
    HostParamDef* entry = paramEntry(index);
    if (entry == nullptr || context_.inData == nullptr) return;
    if (enabled) {
        entry->uiFlags &= ~kParamUIFlagDisabled;
    } else {
        entry->uiFlags |= kParamUIFlagDisabled;
        entry->flags |= kParamFlagStartCollapsed;
    }
    // The flags are edited first because updateParamUI is handed this same entry. If the suite
    // lacks that function, the entry keeps its new flags and the host gets no call.
    const auto& utils = acquireSuite<ParamUtilsSuiteV1>(context_.inData, kParamUtilsSuite, kParamUtilsSuiteVersion);
    if (utils.updateParamUI != nullptr) utils.updateParamUI(context_.inData->effectRef, index, entry);
}

// Searches by the descriptor's stable id, which is separate from its position in the host's array.
// The first match wins, and the list keeps ownership of the returned object.
ovParam* OrvalisPlug::descriptorById(int stableId) const {
    for (const auto& param : parameterList())
        if (param->stableId() == stableId) return param.get();
    return nullptr;
}

// The index is the one paramEntry takes, so one number finds both the descriptor and the host's
// entry.
ovParam* OrvalisPlug::descriptorByIndex(int index) const {
    for (const auto& param : parameterList())
        if (param->index() == index) return param.get();
    return nullptr;
}

// Copies only between two sliders. A missing descriptor or one of another type at either end makes
// the call do nothing.
void OrvalisPlug::copySliderValue(int source, int target) {
    auto* from = descriptorAs<ovSliderParam>(*this, source);
    auto* to = descriptorAs<ovSliderParam>(*this, target);
    // The descriptors receive the whole array, not one entry, so both indices are checked against
    // it here. paramEntry also returns null when there is no array at all.
    if (from == nullptr || to == nullptr || paramEntry(source) == nullptr || paramEntry(target) == nullptr) return;
    to->setValue(from->valueFrom(context_.params), context_.params);
}

void OrvalisPlug::copyCheckboxValue(int source, int target) {
    auto* from = descriptorAs<ovCheckboxParam>(*this, source);
    auto* to = descriptorAs<ovCheckboxParam>(*this, target);
    if (from == nullptr || to == nullptr || paramEntry(source) == nullptr || paramEntry(target) == nullptr) return;
    // The state is passed on as exactly 1 or 0.
    to->setValue(from->valueFrom(context_.params) ? 1 : 0, context_.params);
}

void OrvalisPlug::copyPopupValue(int source, int target) {
    auto* from = descriptorAs<ovMenuParam>(*this, source);
    auto* to = descriptorAs<ovMenuParam>(*this, target);
    if (from == nullptr || to == nullptr || paramEntry(source) == nullptr || paramEntry(target) == nullptr) return;
    // No 1 is added here, unlike in setPopupIfChanged: the value is read and written by
    // descriptors of the same type, which share one way of counting.
    to->setValue(from->valueFrom(context_.params), context_.params);
}

void OrvalisPlug::copyColorValue(int source, int target) {
    auto* from = descriptorAs<ovColorParam>(*this, source);
    auto* to = descriptorAs<ovColorParam>(*this, target);
    if (from == nullptr || to == nullptr || paramEntry(source) == nullptr || paramEntry(target) == nullptr) return;
    const RGBAColor color = from->colorFrom(context_.params);
    // Alpha is handed on with the other channels, whereas setColorIfChanged leaves it out.
    to->setColor(color.r, color.g, color.b, color.a, context_.params);
}
