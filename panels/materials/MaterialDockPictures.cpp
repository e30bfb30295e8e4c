/*
 * Picks a dock's marker picture and registers the resource tables the docks draw from.
 */
#include "panels/materials/MaterialDockPictures.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"
#include "views/ViewResources.h"

const kinemora::win::CompiledResources& materialDockResources();

int dockMarkerPicture(int dock) {
    // Indexed by dock, not in numeric order: dock 0 gives 185, dock 5 gives 180.
    constexpr int kMarkers[] = {185, 181, 182, 183, 184, 180};
    return dock >= 0 && dock < 6 ? kMarkers[dock] : 0;
}

void registerMaterialDockPictures() {
    ovRegisterToolkitResources();
    registerViewResources();
    kinemora::win::registerResources(materialDockResources());
}
