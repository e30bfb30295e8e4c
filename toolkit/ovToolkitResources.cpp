#include "toolkit/ovToolkitResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& toolkitResources();

void ovRegisterToolkitResources() {
    kinemora::win::registerResources(toolkitResources());
}
