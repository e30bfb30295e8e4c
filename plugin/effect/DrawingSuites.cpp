// DrawingSuites: the host's drawing suites, held for the length of one draw.
#include "plugin/effect/DrawingSuites.h"

#include <cstdio>

using namespace hostsdk;

namespace {

constexpr const char* kSuiteNames[] = {kDrawSuite, kSupplierSuite, kSurfaceSuite, kPathSuite};

const void** slotOf(DrawingSuites& suites, int which) {
    switch (which) {
    case 0: return reinterpret_cast<const void**>(&suites.draw);
    case 1: return reinterpret_cast<const void**>(&suites.supplier);
    case 2: return reinterpret_cast<const void**>(&suites.surface);
    default: return reinterpret_cast<const void**>(&suites.path);
    }
}

void showMessage(HostReply* outData, const char* text) {
    if (outData == nullptr) return;
    outData->outFlags |= kOutFlagDisplayErrorMessage;
    std::snprintf(outData->returnMessage, sizeof outData->returnMessage, "%s", text);
}

} // namespace

int acquireDrawingSuites(const HostCallData* inData, HostReply* outData, DrawingSuites& suites) {
    const HostSuiteBroker* broker = inData != nullptr ? inData->suites : nullptr;
    for (int which = 0; which < 4; ++which) {
        const void** slot = slotOf(suites, which);
        *slot = nullptr;
        if (broker == nullptr || broker->acquire == nullptr ||
            broker->acquire(inData->effectRef, kSuiteNames[which], kDrawingSuitesVersion, slot) != 0 ||
            *slot == nullptr) {
            *slot = nullptr;
            showMessage(outData, "Not able to acquire the drawing suites.");
            return kErrBadCallbackParam;
        }
        suites.acquired = which + 1;
    }
    return 0;
}

int releaseDrawingSuites(const HostCallData* inData, HostReply* outData, DrawingSuites& suites) {
    const HostSuiteBroker* broker = inData != nullptr ? inData->suites : nullptr;
    for (int which = 0; which < suites.acquired; ++which) {
        if (broker == nullptr || broker->release == nullptr) {
            showMessage(outData, "Not able to release the drawing suites.");
            continue;
        }
        broker->release(inData->effectRef, kSuiteNames[which], kDrawingSuitesVersion);
        *slotOf(suites, which) = nullptr;
    }
    suites.acquired = 0;
    return 0;
}
