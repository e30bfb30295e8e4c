// The bevel canvas's links into the preferences and the panels around it.
#include "app/BevelCanvasHooks.h"

#include "app/ObjectPanels.h"
#include "app/VellPrefs.h"
#include "panels/VellObjectPanels.h"

namespace kinds = setup_panels;

// Builds the callbacks through which the bevel canvas reaches the preferences' bevel library and
// refreshes other panels. They capture the preferences pointer, which must outlive them when not
// null; a null one gives no library and a save result of -1.
BevelViewHooks bevelCanvasHooks(VellPrefs* prefs) {
    BevelViewHooks hooks;
    hooks.userBevels = [prefs]() -> SceneX* { return prefs != nullptr ? prefs->userDrawnBevels() : nullptr; };
    hooks.saveUserBevels = [prefs] { return prefs != nullptr ? prefs->saveUserDrawnBevels() : -1; };
    hooks.refreshBevelMenus = [] {
        if (auto* controls = findOpenPanel<VellObjectPanel>(kinds::kObjectControls))
            controls->refreshEdgeStyleMenu(false, false);
    };
    hooks.bevelsChanged = [] {
        // Three panels are told with 1, the material splits with 0.
        for (int kind : {kinds::k3DPreview, kinds::kObjectDrawing, kinds::kObjectList}) tellSelectionChanged(kind, 1);
        tellSelectionChanged(kinds::kMaterialSplits, 0);
    };
    return hooks;
}
