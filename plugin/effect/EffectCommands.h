#pragma once

struct CommandContext;

// The cases the host's commands select.
enum class EffectCase {
    Nothing,
    About,
    GlobalSetup,
    GlobalSetdown,
    ParamsSetup,
    SequenceSetup,
    SequenceResetup,
    SequenceFlatten,
    SequenceSetdown,
    SetupWindow,
    Render,
    ParamChanged,
    ParamsUIUpdate,
    Event,
    SmartPreRender,
};

// Runs the case; what a case's own handler does not turn into a result escapes to the caller.
int runEffectCase(EffectCase which, const CommandContext& context);
