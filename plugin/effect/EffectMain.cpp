// effectMain: the host's commands mapped to their cases, each run under the failure handlers.
#include "plugin/effect/EffectMain.h"

#include "app/AppErrors.h"
#include "app/OrvalisApp.h"
#include "plugin/effect/CommandContext.h"
#include "plugin/effect/EffectCommands.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/EntryGate.h"
#include "plugin/effect/KinemoraPlug.h"

#include <cstdio>

using namespace hostsdk;

namespace {

// The 25 host commands and the case each selects.
constexpr EffectCase kCommandCases[kCommandCount] = {
    EffectCase::About,           EffectCase::GlobalSetup,   EffectCase::Nothing,         EffectCase::GlobalSetdown,
    EffectCase::ParamsSetup,     EffectCase::SequenceSetup, EffectCase::SequenceResetup, EffectCase::SequenceFlatten,
    EffectCase::SequenceSetdown, EffectCase::SetupWindow,   EffectCase::Nothing,         EffectCase::Render,
    EffectCase::Nothing,         EffectCase::ParamChanged,  EffectCase::ParamsUIUpdate,  EffectCase::Event,
    EffectCase::Nothing,         EffectCase::Nothing,       EffectCase::Nothing,         EffectCase::Nothing,
    EffectCase::Nothing,         EffectCase::Nothing,       EffectCase::Nothing,         EffectCase::SmartPreRender,
    EffectCase::Render,
};

// A null reply is skipped, and longer text is cut to fit the reply's fixed buffer with its
// terminating zero.
void setMessage(HostReply* outData, const char* text) {
    if (outData == nullptr) return;
    std::snprintf(outData->returnMessage, sizeof outData->returnMessage, "%s", text);
}

// What escapes a case: the whole call's handler.
int outerFailure(const CommandContext& context, int result) {
    HostReply* outData = context.outData;
    char message[kReplyMessageSize];
    try {
        // Rethrows the exception being handled so that its type picks the message. This works only
        // while a catch block is active, as in effectMain; called anywhere else, the bare throw
        // would end the process.
        throw;
    } catch (const eBaseError&) {
        std::snprintf(message, sizeof message, "%s Critical Error. Unable to continue.", productName());
        result = kErrOutOfMemory;
    } catch (const eVellError& error) {
        std::snprintf(message, sizeof message, "Fatal %s error (%d) occurred during operation.", productName(),
                      error.code);
        result = kErrInternalStructDamaged;
    } catch (...) {
        if (result == 0) {
            std::snprintf(message, sizeof message, "Unable to complete the operation. (*4)");
            result = kErrOutOfMemory;
        } else {
            std::snprintf(message, sizeof message, "Plug-in error of the compositing host occurred during operation.");
        }
    }
    setMessage(outData, message);
    // Without this flag the message would only sit in the reply; the flag asks the host to display
    // it.
    if (outData != nullptr) outData->outFlags |= kOutFlagDisplayErrorMessage;
    return result;
}

// Restores the application and call data found on entry, however the call ends.
struct SavedCallState {
    // Both members read the current state as the object is built, so it has to be constructed
    // before effectMain stores the new call data.
    OrvalisApp* app = OrvalisApp::instance();
    HostCallData* callData = effectLibraryState().currentCallData;
    ~SavedCallState() {
        // For a nested call these are the outer call's application and call data, so the outer
        // case carries on with its own once the inner one returns.
        OrvalisApp::setInstance(app);
        effectLibraryState().currentCallData = callData;
    }
};

} // namespace

const char* productNameOrUnknown() {
    const char* name = productName();
    return name != nullptr ? name : "<unknown>";
}

int effectMain(int command, HostCallData* inData, HostReply* outData, HostParamDef** params, HostWorld* output,
               void* extra) {
    // The range test comes first, so the table is never indexed outside its bounds. Commands
    // mapped to Nothing return before the gate, so they never wait for another thread's call.
    if (command < 0 || command >= kCommandCount || kCommandCases[command] == EffectCase::Nothing) return kErrNone;
    EntryGate& gate = EntryGate::instance();
    if (!gate.enter()) {
        // Another thread's call while the set-up window or an alert holds the interface: a render cannot wait
        // for the user, anything else is answered without effect.
        const EffectCase turnedAway = kCommandCases[command];
        return turnedAway == EffectCase::Render ? kErrInterruptCancel : kErrNone;
    }
    // Declared outside the inner block, because the value is returned after the saved state has
    // been restored and the gate left.
    int result = 0;
    {
        // The inner block ends this object's life before gate.leave(). Restoring after the gate is
        // free could overwrite the call data another thread has just stored.
        SavedCallState saved;
        effectLibraryState().currentCallData = inData;
        const CommandContext context{command, inData, outData, params, output, extra};
        try {
            result = runEffectCase(kCommandCases[command], context);
        } catch (...) {
            result = outerFailure(context, result);
        }
    }
    // Pairs with the successful enter() above; the path that was turned away returns without
    // leaving. In a nested call this only lowers the depth, and the thread keeps the gate.
    gate.leave();
    return result;
}
