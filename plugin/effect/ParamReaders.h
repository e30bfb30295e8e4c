#pragma once

#include "foundation/RGBAColor.h"
#include "platform/hostsdk/HostSuites.h"

// One parameter's value at a host time (a negative time reads at 0), checked out of the host and back in. A
// failed checkout reads the empty value: 0, off, the first entry, black.
double readSliderParam(const hostsdk::HostCallData* inData, int index, int64_t time);
bool readCheckboxParam(const hostsdk::HostCallData* inData, int index, int64_t time);
// Host popups count from 1; this counts from 0.
int readPopupParam(const hostsdk::HostCallData* inData, int index, int64_t time);
// Red, green and blue each 8-bit channel / 255; alpha 1.
RGBAColor readColorParam(const hostsdk::HostCallData* inData, int index, int64_t time);

// The host panel's background colour: 0 with `out` filled, or the host's error with `out` as it was. Throws
// HostSuiteUnavailable when the host has no application suite.
int hostBackgroundColor(const hostsdk::HostCallData* inData, hostsdk::HostColor16& out);
