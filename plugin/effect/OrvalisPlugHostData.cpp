// OrvalisPlug: the sequence data swapped around the set-up window, and the size of a layer parameter.
#include "plugin/effect/HostHandles.h"
#include "plugin/effect/OrvalisPlug.h"

// Puts a flattened copy in place of the live sequence data and later gives the live data back, and
// measures a layer parameter's picture. savedSequenceData_ holds a single handle, so each swap
// needs its restore before the next swap, under a context with the same call data.
int OrvalisPlug::swapInFlatSequenceData() {
    hostsdk::HostCallData* inData = context_.inData;
    if (inData == nullptr) return 0;
    savedSequenceData_ = inData->sequenceData;
    inData->sequenceData = flattenToHandle();
    return 0;
}

int OrvalisPlug::restoreSequenceData() {
    hostsdk::HostCallData* inData = context_.inData;
    if (inData == nullptr) return 0;
    // This disposes whatever the call data holds now, so it may run only after a swap; otherwise
    // the live data would go.
    disposeHostHandle(inData, inData->sequenceData);
    inData->sequenceData = savedSequenceData_;
    savedSequenceData_ = nullptr;
    return 0;
}

bool OrvalisPlug::layerParamFrameSize(int index, int& width, int& height) {
    width = height = 0;
    const hostsdk::HostCallData* inData = context_.inData;
    if (inData == nullptr || inData->utils == nullptr || inData->utils->checkoutParam == nullptr) return false;
    hostsdk::HostParamDef def;
    if (inData->utils->checkoutParam(inData->effectRef, index, inData->currentTime, inData->timeStep, inData->timeScale,
                                     &def) != 0)
        return false;
    const hostsdk::HostWorld& layer = def.layer;
    const bool present = layer.data != nullptr && layer.width > 0 && layer.height > 0;
    if (present) {
        width = layer.width;
        height = layer.height;
    }
    // An empty layer is checked in too; only a failed checkout skips this.
    if (inData->utils->checkinParam != nullptr) inData->utils->checkinParam(inData->effectRef, &def);
    return present;
}
