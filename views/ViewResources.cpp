#include "views/ViewResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& viewsResources();

void registerViewResources() {
    // The views also show the toolkit's cursors (the four-way move cursor of the bevel canvas's edges).
    ovRegisterToolkitResources();
    kinemora::win::registerResources(viewsResources());
}
