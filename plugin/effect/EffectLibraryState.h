#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/hostsdk/HostTypes.h"
#include "plugin/effect/EffectParameters.h"

// What one loaded copy of the effect library keeps between host calls, shared by all its instances: the call
// data of the call now running (the host-memory classes reach the host's handle callbacks through it), the
// library's own file name, whether the host is a render engine, and the plug-in id the host assigned. The
// parameter descriptors are built at the first global set-up and shared by every instance, as the host shares
// one parameter layout between them.
class ImageBuffer;
class OrvalisPlug;
class ovWindow;

// The toolkit window that took the last button press in a custom area, named by its instance, its parameter and
// the window itself: the drags of the press go to it while all three are still there (the parameter still on the window it had). Only compared, never
// followed, until the parameter's window tree is found to hold it.
struct CustomUIMouseTarget {
    const OrvalisPlug* plug = nullptr;
    int paramIndex = 0;
    uint32_t windowGeneration = 0;
    const ovWindow* window = nullptr;
};

struct EffectLibraryState {
    hostsdk::HostCallData* currentCallData = nullptr;
    std::string pluginFileNameText;
    bool isRenderEngine = false;
    EffectParameterList parameterList;
    // The pictures of the custom areas, made once from their parameters' resources.
    std::map<const ovParam*, std::shared_ptr<const ImageBuffer>> customUIImages;
    CustomUIMouseTarget mouseTarget;
    // Makes the plug object of each new instance (the mode as the entry point gives it); when empty, the
    // effect's own `KinemoraPlug`. A host test puts a plug class of its own here, as a derived effect would.
    std::function<OrvalisPlug*(int mode)> makePlug;
};

EffectLibraryState& effectLibraryState();

// The plug-in id kept in the host's global-data handle; -1 when there is none.
int pluginIdFromGlobalData(const hostsdk::HostCallData* inData);
