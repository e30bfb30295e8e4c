// LayerSuiteHandler: suites acquired once per operation and all given back at its end.
#include "plugin/effect/layer_utilities/LayerSuiteHandler.h"

#include <cstring>

// With a null inData the handler holds no broker, and the first acquire throws.
LayerSuiteHandler::LayerSuiteHandler(const hostsdk::HostCallData* inData) {
    if (inData != nullptr) basic_ = {inData->suites, inData->effectRef};
}

LayerSuiteHandler::~LayerSuiteHandler() {
    if (basic_.broker == nullptr || basic_.broker->release == nullptr) return;
    // Given back in reverse order of acquisition, under the same name and version each was asked
    // by.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) basic_.broker->release(basic_.ref, it->name, it->version);
}

const void* LayerSuiteHandler::acquire(const char* name, int version) {
    for (const Held& held : held_)
        if (held.name == name && held.version == version) return held.suite;
    // Second pass by text: the same name at another address finds the held suite instead of
    // acquiring it twice.
    for (const Held& held : held_)
        if (held.version == version && std::strcmp(held.name, name) == 0) return held.suite;
    const void* suite = nullptr;
    if (basic_.broker == nullptr || basic_.broker->acquire == nullptr ||
        basic_.broker->acquire(basic_.ref, name, version, &suite) != 0 || suite == nullptr)
        throw HostSuiteUnavailable(std::string("Couldn't load suite ") + name + ".");
    // Recorded after success only, so the destructor releases nothing that failed to load.
    held_.push_back({name, version, suite});
    return suite;
}
