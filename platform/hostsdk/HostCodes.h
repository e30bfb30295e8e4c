// The numbers an effect and its compositing host exchange: commands, result codes and reply flags.
#pragma once

#include <cstdint>

namespace hostsdk {

// The commands of the host's effect interface, by number.
enum HostCommand : int {
    kCmdAbout = 0,
    kCmdGlobalSetup = 1,
    kCmdUnused = 2,
    kCmdGlobalSetdown = 3,
    kCmdParamsSetup = 4,
    kCmdSequenceSetup = 5,
    kCmdSequenceResetup = 6,
    kCmdSequenceFlatten = 7,
    kCmdSequenceSetdown = 8,
    kCmdDoDialog = 9,
    kCmdFrameSetup = 10,
    kCmdRender = 11,
    kCmdFrameSetdown = 12,
    kCmdUserChangedParam = 13,
    kCmdUpdateParamsUI = 14,
    kCmdEvent = 15,
    kCmdGetExternalDependencies = 16,
    kCmdCompletelyGeneral = 17,
    kCmdQueryDynamicFlags = 18,
    kCmdAudioRender = 19,
    kCmdAudioSetup = 20,
    kCmdAudioSetdown = 21,
    kCmdArbitraryCallback = 22,
    kCmdSmartPreRender = 23,
    kCmdSmartRender = 24,
    kCommandCount = 25,
};

// What a command answers.
enum HostError : int {
    kErrNone = 0,
    kErrOutOfMemory = 4,
    kErrInternalStructDamaged = 512,
    kErrBadCallbackParam = 516,
    kErrInterruptCancel = 517,
};

// The reply's out flags.
inline constexpr int32_t kOutFlagKeepResourceOpen = 0x00000001;
inline constexpr int32_t kOutFlagWideTimeInput = 0x00000002;
inline constexpr int32_t kOutFlagNonParamVary = 0x00000004;
inline constexpr int32_t kOutFlagSequenceDataNeedsFlattening = 0x00000010;
inline constexpr int32_t kOutFlagIDoDialog = 0x00000020;
inline constexpr int32_t kOutFlagPixelIndependent = 0x00000400;
inline constexpr int32_t kOutFlagCustomUI = 0x00008000;
inline constexpr int32_t kOutFlagDisplayErrorMessage = 0x00000100;
inline constexpr int32_t kOutFlagRefreshUI = 0x00020000;
inline constexpr int32_t kOutFlagSendUpdateParamsUI = 0x04000000;

// The size of the reply's message text, its NUL included.
inline constexpr int kReplyMessageSize = 256;

} // namespace hostsdk
