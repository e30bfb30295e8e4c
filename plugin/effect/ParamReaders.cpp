// ParamReaders: single parameter values read from the host.
#include "plugin/effect/ParamReaders.h"

#include "plugin/effect/HostSuiteAccess.h"

using hostsdk::HostCallData;
using hostsdk::HostParamDef;

namespace {

// Returns the entry by value, so no caller has to check anything back in. When the host offers no
// checkout function, the default entry comes back.
HostParamDef checkedOut(const HostCallData* inData, int index, int64_t time) {
    HostParamDef def;
    if (inData == nullptr || inData->utils == nullptr || inData->utils->checkoutParam == nullptr) return def;
    const int error = inData->utils->checkoutParam(inData->effectRef, index, time < 0 ? 0 : time, inData->timeStep,
                                                   inData->timeScale, &def);
    // A fresh entry, not def, which the host may have partly filled before it failed. Nothing was
    // checked out, so nothing is checked in.
    if (error != 0) return HostParamDef();
    // Copied before the check-in, so that the result does not depend on what the host does to def
    // there.
    HostParamDef value = def;
    if (inData->utils->checkinParam != nullptr) inData->utils->checkinParam(inData->effectRef, &def);
    return value;
}

} // namespace

double readSliderParam(const HostCallData* inData, int index, int64_t time) {
    return checkedOut(inData, index, time).value;
}

bool readCheckboxParam(const HostCallData* inData, int index, int64_t time) {
    return checkedOut(inData, index, time).checked != 0;
}

int readPopupParam(const HostCallData* inData, int index, int64_t time) {
    // A host value of 3 becomes 2.
    return static_cast<int>(checkedOut(inData, index, time).value) - 1;
}

RGBAColor readColorParam(const HostCallData* inData, int index, int64_t time) {
    const HostParamDef def = checkedOut(inData, index, time);
    constexpr float kByteStep = 1.0f / 255.0f;
    // Element 0, the stored alpha, is not read. A channel byte of 51 gives 0.2 and 255 gives 1.
    return RGBAColor{def.argb[1] * kByteStep, def.argb[2] * kByteStep, def.argb[3] * kByteStep, 1.0f};
}

int hostBackgroundColor(const HostCallData* inData, hostsdk::HostColor16& out) {
    const auto& app = acquireSuite<hostsdk::AppSuiteV6>(inData, hostsdk::kAppSuite, hostsdk::kAppSuiteVersion);
    if (app.backgroundColor == nullptr) return hostsdk::kErrBadCallbackParam;
    // Filled through a local, so that a failing call cannot leave out half written.
    hostsdk::HostColor16 color;
    const int error = app.backgroundColor(&color);
    if (error == 0) out = color;
    return error;
}
