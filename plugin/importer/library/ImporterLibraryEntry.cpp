// The one symbol the importer library exports: the host's entry point, named in the manifest beside it.
#include "plugin/importer/ImporterEntry.h"

extern "C" __attribute__((visibility("default"))) int ImporterMain(const hostsdk::PluginSuiteBroker* broker,
                                                                   int32_t versionMajor, int32_t versionMinor,
                                                                   const char* pluginPath, const char* resourcePath,
                                                                   int32_t pluginId, void** globalRefcon) {
    return importerMain(broker, versionMajor, versionMinor, pluginPath, resourcePath, pluginId, globalRefcon);
}
