/*
 * Registers the toolkit's resources, then the compiled set that pathActionResources() returns, on
 * each call.
 */
#include "panels/animation/PathActionResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& pathActionResources();

void registerPathActionResources() {
    ovRegisterToolkitResources();
    kinemora::win::registerResources(pathActionResources());
}
