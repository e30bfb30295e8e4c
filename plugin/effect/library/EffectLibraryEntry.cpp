// The one symbol the effect library exports: the host's entry point, named in the manifest beside the library.
#include "plugin/effect/EffectMain.h"

extern "C" __attribute__((visibility("default"))) int EffectMain(int command, hostsdk::HostCallData* inData,
                                                                 hostsdk::HostReply* outData,
                                                                 hostsdk::HostParamDef** params,
                                                                 hostsdk::HostWorld* output, void* extra) {
    return effectMain(command, inData, outData, params, output, extra);
}
