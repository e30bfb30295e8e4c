#pragma once

#include "platform/hostsdk/HostTypes.h"

class TestHost;

// The callback tables the test host hands the effect; the effect reference is the TestHost.
const hostsdk::HostUtilityCallbacks& testHostUtilities();
const hostsdk::HostSuiteBroker& testHostSuites();
// The record of a suite the test host has, or null.
const void* testHostSuite(const char* name, int version);
