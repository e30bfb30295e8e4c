/*
 * Registers the toolkit's resource table, then the panels' own, for the editor's pictures.
 */
#include "panels/materials/MaterialPanelResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& materialPanelResources();

void registerMaterialPanelResources() {
    ovRegisterToolkitResources();
    kinemora::win::registerResources(materialPanelResources());
}
