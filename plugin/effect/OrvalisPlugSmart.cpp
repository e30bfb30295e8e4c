// OrvalisPlug: the smart pre-render, which tells the host which pixels of the input layer the render needs.
#include "plugin/effect/OrvalisPlug.h"

#include <algorithm>

using namespace hostsdk;

namespace {

// The union of two rectangles; an empty one takes the other whole.
void mergeInto(HostRect& into, const HostRect& other) {
    if (other.empty()) return;
    if (into.empty()) {
        into = other;
        return;
    }
    into.left = std::min(into.left, other.left);
    into.top = std::min(into.top, other.top);
    into.right = std::max(into.right, other.right);
    into.bottom = std::max(into.bottom, other.bottom);
}

} // namespace

int OrvalisPlug::smartPreRender() {
    smart_ = true;
    auto* extra = static_cast<HostPreRenderExtra*>(context_.extra);
    const HostCallData* inData = context_.inData;
    if (extra == nullptr || extra->checkoutLayer == nullptr || inData == nullptr) return kErrBadCallbackParam;
    HostRenderRequest request = extra->outputRequest;
    request.channelMask = 15;
    request.preserveRgbOfZeroAlpha = 1;
    auto checkout = [&](int32_t id, HostCheckoutResult& result) {
        return extra->checkoutLayer(inData->effectRef, 0, id, &request, inData->currentTime, inData->timeStep,
                                    inData->timeScale, &result);
    };
    HostCheckoutResult input;
    if (const int error = checkout(kCheckoutInputForOutputRect, input)) return error;
    mergeInto(extra->result.resultRect, input.resultRect);
    mergeInto(extra->result.maxResultRect, input.maxResultRect);
    HostCheckoutResult ignored;
    if (const int error = checkout(kCheckoutInputForFrameSize, ignored)) return error;
    if (const int error = checkout(kCheckoutInputForComposite, ignored)) return error;
    // The layer maps' layers, which the render fetches under their parameters' indices.
    for (const auto& descriptor : parameterList())
        if (const int error = descriptor->checkoutForSmartRender(*inData, *extra)) return error;
    return 0;
}
