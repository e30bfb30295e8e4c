// What the Material Splits panel reaches of the application.
#include "app/MaterialSplitsHooks.h"

#include "app/ObjectPanels.h"
#include "app/SetupPanelKinds.h"
#include "extrude/ObjectXStyle.h"
#include "panels/VellObjectPanels.h"
#include "panels/materials/VellSwatchBinPanels.h"

namespace kinds = setup_panels;

void refreshSplitsStyleSwatch() {
    auto* splits = findOpenPanel<VellProfilePanel>(kinds::kMaterialSplits);
    auto* styles = dynamic_cast<VellObjectStylePanel*>(findOpenPanel<VellPanelStandIn>(kinds::kObjectStyles));
    if (splits == nullptr || styles == nullptr || splits->shownStyle() == nullptr) return;
    styles->refreshSwatchOfStyleMember(splits->shownStyle());
}
