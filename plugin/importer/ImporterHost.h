// The importer's view of its host: the broker and plug-in id that the entry point stores, and the suites
// acquired through them for the length of one call.
#pragma once

#include <cstdint>

#include "platform/hostsdk/HostCodes.h"
#include "platform/hostsdk/ImporterSuites.h"

// A host error raised where a call cannot go on (a suite the host does not give: 516).
struct ImporterHostError {
    int code = hostsdk::kErrBadCallbackParam;
};

// The two process globals of the importer: the host gives one broker and one id per loaded plug-in.
struct ImporterHostGlobals {
    const hostsdk::PluginSuiteBroker* broker = nullptr;
    int32_t pluginId = 0;
};
ImporterHostGlobals& importerHost();

// One suite of the host, acquired on construction and released when it goes; a suite the host does not give
// raises ImporterHostError 516.
template <typename Suite>
class HostSuite {
public:
    HostSuite(const char* name, int32_t version) : name_(name), version_(version) {
        const void* suite = nullptr;
        const hostsdk::PluginSuiteBroker* broker = importerHost().broker;
        if (broker == nullptr || broker->acquire(broker->hostRef, name, version, &suite) != 0 || suite == nullptr)
            throw ImporterHostError{};
        suite_ = static_cast<const Suite*>(suite);
    }
    ~HostSuite() {
        if (suite_ != nullptr) release();
    }
    HostSuite(const HostSuite&) = delete;
    HostSuite& operator=(const HostSuite&) = delete;
    const Suite* operator->() const { return suite_; }
    // Gives the suite back now: the host's answer.
    int release() {
        if (suite_ == nullptr) return 0;
        suite_ = nullptr;
        const hostsdk::PluginSuiteBroker* broker = importerHost().broker;
        return broker->release(broker->hostRef, name_, version_);
    }

private:
    const char* name_;
    int32_t version_;
    const Suite* suite_ = nullptr;
};
