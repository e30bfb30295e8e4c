// ovToolkitResources: registers the toolkit's compiled dialogs once; every user of them calls it first.
#include "toolkit/ovToolkitResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& toolkitResources();

void ovRegisterToolkitResources() {
    kinemora::win::registerResources(toolkitResources());
}
