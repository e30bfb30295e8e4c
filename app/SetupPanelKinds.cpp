// The workspace panel kinds and the Panel menu's order of them.
#include "app/SetupPanelKinds.h"

namespace setup_panels {
namespace {

// The row index is the kind number, so rows must keep the order of the Kind enum: row 13 is
// Forces, as kForces is 13. A row too few would still compile and leave a last entry with null
// names. In each row the horizontal scroll flag precedes the vertical one, so Forces scrolls only
// vertically.
constexpr SetupPanelKind kKinds[kKindCount] = {
    {"VellOutputPanel", "Output", 320, 240, false, false, nullptr},
    {"Vell3DPanel", "3D Preview", 0, 0, false, false, "Vell3DPanelUIState"},
    {"VellAnimTimelinePanel", "Animation Timeline", 975, 400, false, false, nullptr},
    {"VellAnimControlPanel", "Animation Controls", 975, 400, true, true, nullptr},
    {"VellObjectPanel", "Object Controls", 336, 520, true, true, nullptr},
    {"VellObjectStylePanel", "Object Style Swatches", 316, 415, false, false, "VellObjectStylePanelUIState"},
    {"VellMaterialPanel", "Material Editor", 358, 270, true, true, "VellMaterialPanelUIState"},
    {"VellPalettePanel", "Material Docks", 302, 160, true, true, nullptr},
    {"VellMaterialStylePanel", "Material Swatches", 316, 415, false, false, "VellMaterialStylePanelUIState"},
    {"VellLightPanel", "Light Editor", 320, 275, true, true, nullptr},
    {"VellLightStylePanel", "Light Swatches", 316, 415, false, false, "VellLightStylePanelUIState"},
    {"VellLightingStylePanel", "Lighting Style Swatches", 316, 415, false, false, "VellLightingStylePanelUIState"},
    {"VellProfilePanel", "Material Splits", 0, 0, false, false, nullptr},
    {"VellForcesPanel", "Forces", 180, 360, false, true, nullptr},
    {"VellObjectEditorPanel", "Object Drawing", 350, 300, false, false, "VellObjectEditorPanelUIState"},
    {"VellObjectListPanel", "Object List", 300, 300, false, false, "VellObjectListPanelUIState"},
    {"VellRenderPanel", "Batch Project Rendering", 300, 300, false, false, nullptr},
};

// Forces (13) comes last, after the entries of the other panels.
constexpr int kMenuKinds[kMenuEntryCount] = {0, 1, 2, 3, 15, 4, 14, 5, 6, 7, 12, 8, 9, 10, 11, 16, 13};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const SetupPanelKind* kindInfo(int kind) {
    return kind >= 0 && kind < kKindCount ? &kKinds[kind] : nullptr;
}

// Positions count from 0: position 4 gives kind 15, the Object List, and position 5 gives kind 4.
int panelKindOfMenuPosition(int position) {
    return position >= 0 && position < kMenuEntryCount ? kMenuKinds[position] : -1;
}

// The inverse of panelKindOfMenuPosition(), which holds because each kind stands in the menu table
// once. Kind 12 gives position 10 and kind 13 the last, 16.
int menuPositionOfPanelKind(int kind) {
    for (int p = 0; p < kMenuEntryCount; ++p)
        if (kMenuKinds[p] == kind) return p;
    return -1;
}

} // namespace setup_panels
