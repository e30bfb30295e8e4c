/*
 * Registers the toolkit's own resources first and then the compiled-in set that panelsResources()
 * returns.
 */
#include "panels/animation/TimelineResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& panelsResources();

void registerTimelineResources() {
    ovRegisterToolkitResources();
    kinemora::win::registerResources(panelsResources());
}
