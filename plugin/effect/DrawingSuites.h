#pragma once

#include "platform/hostsdk/HostCustomUI.h"
#include "platform/hostsdk/HostTypes.h"

// The four drawing suites held for one draw of a custom area, in the order they are asked for; `acquired`
// counts those the host gave, so that a draw that stops early gives back only those.
struct DrawingSuites {
    const hostsdk::DrawSuiteV1* draw = nullptr;
    const hostsdk::SupplierSuiteV1* supplier = nullptr;
    const hostsdk::SurfaceSuiteV1* surface = nullptr;
    const hostsdk::PathSuiteV1* path = nullptr;
    int acquired = 0;
};

// Asks the host's broker for the draw, supplier, surface and path suites in that order: 0, or at the first that
// cannot be had kErrBadCallbackParam with the reply's message "Not able to acquire the drawing suites." shown
// (the remaining suites are not asked for).
int acquireDrawingSuites(const hostsdk::HostCallData* inData, hostsdk::HostReply* outData, DrawingSuites& suites);
// Gives back the suites acquired, in the same order; without a broker the reply shows "Not able to release the
// drawing suites.". Always 0.
int releaseDrawingSuites(const hostsdk::HostCallData* inData, hostsdk::HostReply* outData, DrawingSuites& suites);
