// HostSuiteAccess: suites from the host's broker, or an exception.
#include "plugin/effect/HostSuiteAccess.h"

const void* acquireSuiteRecord(const hostsdk::HostCallData* inData, const char* name, int version) {
    const void* suite = nullptr;
    if (inData == nullptr || inData->suites == nullptr || inData->suites->acquire == nullptr ||
        inData->suites->acquire(inData->effectRef, name, version, &suite) != 0 || suite == nullptr)
        throw HostSuiteUnavailable("Couldn't load suite.");
    // The effect keeps no suite across calls; the broker counts nothing that needs giving back here.
    if (inData->suites->release != nullptr) inData->suites->release(inData->effectRef, name, version);
    return suite;
}
