#pragma once

#include "platform/hostsdk/HostTypes.h"

class OrvalisPlug;
struct CommandContext;

// The effect's entry point: every command of the host's effect interface. Saves the current application and
// call data, runs the command's case under the failure handlers and restores both on every path. Exported by
// the effect library as EffectMain.
int effectMain(int command, hostsdk::HostCallData* inData, hostsdk::HostReply* outData, hostsdk::HostParamDef** params,
               hostsdk::HostWorld* output, void* extra);

// Finds the instance's plug through its sequence data (locked until unbindPlug), pushes its context, makes its
// application current and hands it this call's context. Null, after telling the user, when the sequence data
// names no plug of this library.
OrvalisPlug* bindPlugForCommand(const CommandContext& context);
// Undoes a bind: the plug pops its context, no application is current, the sequence data is unlocked.
void unbindPlug(OrvalisPlug* plug, const CommandContext& context);
// The renderer's poll while a render command runs; the context is the render's call data.
void reportProgressToHost(void* context, int done, int total);
// The product's display name, or "<unknown>".
const char* productNameOrUnknown();
