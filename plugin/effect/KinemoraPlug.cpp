// KinemoraPlug: the effect's plug object, its version check and its frame preparation.
#include "plugin/effect/KinemoraPlug.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectAlerts.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/ParamReaders.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/SharedGLContexts.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"

namespace {

// Answers the host's set-up commands, prepares the embedded application of an instance and copies
// the host's frame geometry into its renderer. The parameter list lives in the shared library
// state: buildParameterList fills it and addParametersToHost registers it, so they must run in
// that order. Frame syncing passes hostFrameIsUsable first, because the ratios are divided without
// further checks.
constexpr uint32_t kPluginVersionWord = 0x100000; // 2.0, development stage, build 0
constexpr int32_t kEffectOutFlags = hostsdk::kOutFlagKeepResourceOpen | hostsdk::kOutFlagWideTimeInput |
                                    hostsdk::kOutFlagNonParamVary | hostsdk::kOutFlagSequenceDataNeedsFlattening |
                                    hostsdk::kOutFlagIDoDialog | hostsdk::kOutFlagPixelIndependent |
                                    hostsdk::kOutFlagCustomUI | hostsdk::kOutFlagSendUpdateParamsUI;
// Pins the combined bits: adding or dropping a flag above stops the build until this value is
// changed too.
static_assert(kEffectOutFlags == 0x04008437);
// Uses the 3D camera and lights, parameter groups start collapsed, reveals zero alpha, smart rendering, float
// colour aware.
constexpr int32_t kEffectOutFlags2 = 0x0000148E;
constexpr int kOldestMajor = 12;
// The host indices of the "Use Comp Camera", "Use Comp Lights" and "Composite On Original" checkboxes.
constexpr int kUseCompCameraParam = 2;
constexpr int kUseCompLightsParam = 3;
constexpr int kCompositeOnOriginalParam = 39;
constexpr int kOldestMinor = 12;

// Both parts become doubles before dividing, so 1/2 gives 0.5 and not 0. The caller must have
// ruled out a zero denominator.
double ratioValue(const hostsdk::HostRatio& ratio) {
    return static_cast<double>(ratio.num) / static_cast<double>(ratio.den);
}

} // namespace

const char* productName() {
    return "Kinemora";
}

KinemoraPlug* newKinemoraPlug(int mode) {
    return new KinemoraPlug(mode);
}

int KinemoraPlug::createApp(bool reuse, bool newScene) {
    if (OrvalisPlug::createApp(reuse, newScene) != 0) return -1;
    OrvalisApp* app = plugApp();
    // A base operation that succeeds without leaving an application is still a success; there is
    // just nothing to prepare.
    if (app == nullptr) return 0;
    app->trackManager().stateBytes()[0] = 0;
    // An application about to read a project keeps the project's camera and lights once it is read.
    if (newScene) {
        saveHeldCamera();
        saveHeldLights();
    }
    return 0;
}

OrvalisPlug* newInstancePlug(int mode) {
    // A plug maker set in the library state takes precedence over the default KinemoraPlug.
    const auto& make = effectLibraryState().makePlug;
    return make ? make(mode) : newKinemoraPlug(mode);
}

int KinemoraPlug::buildParameterList(const CommandContext& context) {
    const hostsdk::HostCallData* inData = context.inData;
    // The minor version counts only when the major is equal: 12.12 and 13.0 pass, 12.11 does not.
    const bool newEnough = inData->versionMajor > kOldestMajor ||
                           (inData->versionMajor == kOldestMajor && inData->versionMinor >= kOldestMinor);
    if (!newEnough) {
        showEffectAlert("Kinemora requires the compositing host 7.0 and above.");
        // Leaves before outData or the shared list is touched, so a refused host gets no version,
        // flags or parameters from here.
        return hostsdk::kErrInternalStructDamaged;
    }
    context.outData->myVersion = kPluginVersionWord;
    context.outData->outFlags = kEffectOutFlags;
    context.outData->outFlags2 = kEffectOutFlags2;
    appendEffectParameters(effectLibraryState().parameterList);
    return 0;
}

const EffectParameterList& KinemoraPlug::parameterList() const {
    return effectLibraryState().parameterList;
}

int addParametersToHost(const CommandContext& context) {
    const EffectParameterList& list = effectLibraryState().parameterList;
    if (const int error = addEffectParametersToHost(list, context.inData)) return error;
    // One more than the list holds: forty descriptors are reported as 41.
    context.outData->numParams = static_cast<int32_t>(list.size()) + 1;
    const hostsdk::HostUtilityCallbacks* utils = context.inData->utils;
    // The parameters are already registered at this point, yet a host without the custom interface
    // callback still fails the command.
    if (utils == nullptr || utils->registerCustomUI == nullptr) return hostsdk::kErrBadCallbackParam;
    hostsdk::HostCustomUIInfo custom;
    custom.eventFlags = hostsdk::kCustomUIEffectWindow;
    return utils->registerCustomUI(context.inData->effectRef, &custom);
}

int releaseGlobalResources(const CommandContext&) {
    releaseSharedGLContexts();
    return 0;
}

// Besides zero denominators and frame sides out of range, this refuses ratio numerators and time
// steps of zero or less, and a zero time scale.
bool hostFrameIsUsable(const hostsdk::HostCallData& inData) {
    if (inData.downsampleX.den == 0 || inData.downsampleY.den == 0 || inData.pixelAspectRatio.den == 0) return false;
    if (inData.downsampleX.num <= 0 || inData.downsampleY.num <= 0 || inData.pixelAspectRatio.num <= 0) return false;
    if (inData.timeStep <= 0 || inData.timeScale == 0) return false;
    return inData.width >= 1 && inData.height >= 1 && inData.width <= hostsdk::kMaxWorldSide &&
           inData.height <= hostsdk::kMaxWorldSide;
}

void KinemoraPlug::syncFrameSizeFromHost() {
    const hostsdk::HostCallData* inData = commandContext().inData;
    OrvalisApp* app = plugApp();
    // With an unusable frame the earlier renderer settings and the held camera and lights stay as
    // they were.
    if (app == nullptr || inData == nullptr || !hostFrameIsUsable(*inData)) return;
    // Each successful sync replaces the held copies with the scene's present camera and lights,
    // and a later restore brings back these.
    saveHeldCamera();
    saveHeldLights();
    const double dx = ratioValue(inData->downsampleX), dy = ratioValue(inData->downsampleY);
    setDownsampling(dx, dy);
    ViewDisplayState& settings = app->sceneManager().sceneRenderer().outputSettings();
    // Dividing by the downsampling factor scales the side up: a width of 960 at 1/2 becomes 1920.
    // The numerator check above keeps dx and dy from being zero.
    settings.frameWidth = inData->width / dx;
    settings.frameHeight = inData->height / dy;
    settings.pixelAspect = ratioValue(inData->pixelAspectRatio);
}
