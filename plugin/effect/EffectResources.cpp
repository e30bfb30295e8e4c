/*
 * Registers the toolkit's resources first, then the compiled resources that effectResources()
 * returns.
 */
#include "plugin/effect/EffectResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& effectResources();

void registerEffectResources() {
    ovRegisterToolkitResources();
    kinemora::win::registerResources(effectResources());
}
