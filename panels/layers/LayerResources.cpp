/*
 * Registers two sets of pictures with the window layer: the toolkit's first, then the set
 * layerResources() hands over.
 */
#include "panels/layers/LayerResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& layerResources();

void registerLayerResources() {
    // The select-children pictures are the toolkit's.
    ovRegisterToolkitResources();
    kinemora::win::registerResources(layerResources());
}
