#pragma once

#include "plugin/effect/OrvalisPlug.h"

// The product word of the registration name and the messages.
const char* productName();

// The effect's own plug object: it renders its own motion blur, keeps the embedded application's clock in step
// with the host's time and reads the host's frame size.
class KinemoraPlug : public OrvalisPlug {
public:
    explicit KinemoraPlug(int mode) : OrvalisPlug(mode) {}

    bool rendersOwnMotionBlur() const override { return true; }
    // Checks that the host is new enough and reports the effect's version and flags: 0, or 512 for a host that
    // is too old (after telling the user).
    static int buildParameterList(const CommandContext& context);
    // The effect's forty descriptors, shared by every instance.
    const EffectParameterList& parameterList() const override;
    std::unique_ptr<ImageBuffer> renderFrame(bool software) override;
    void syncFrameSizeFromHost() override;
    void onSequenceResetup() override { syncFrameSizeFromHost(); }
};

KinemoraPlug* newKinemoraPlug(int mode);
// Hands the parameter list to the host: 0.
int addParametersToHost(const CommandContext& context);
// What global set-down gives back: the shared GL contexts. 0.
int releaseGlobalResources(const CommandContext& context);

// The host's values the effect refuses: a zero denominator, a frame side outside 1 .. 16384.
bool hostFrameIsUsable(const hostsdk::HostCallData& inData);
