#pragma once

#include <stdexcept>

#include "platform/hostsdk/HostSuites.h"
#include "platform/hostsdk/HostTypes.h"

// A host suite that could not be acquired; the entry point reports it with the command's failure message.
class HostSuiteUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    int code() const { return hostsdk::kErrBadCallbackParam; }
};

// The suite's record; throws HostSuiteUnavailable when the host has no such suite or withholds it.
const void* acquireSuiteRecord(const hostsdk::HostCallData* inData, const char* name, int version);

template <typename Suite>
const Suite& acquireSuite(const hostsdk::HostCallData* inData, const char* name, int version) {
    return *static_cast<const Suite*>(acquireSuiteRecord(inData, name, version));
}
