#pragma once

#include "platform/hostsdk/HostTypes.h"

// The six values of one host call, in the order the entry point receives them; copied by value.
struct CommandContext {
    int command = 0;
    hostsdk::HostCallData* inData = nullptr;
    hostsdk::HostReply* outData = nullptr;
    hostsdk::HostParamDef** params = nullptr;
    hostsdk::HostWorld* output = nullptr;
    void* extra = nullptr;
};
