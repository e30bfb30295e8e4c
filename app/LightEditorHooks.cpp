// What the Light Editor reaches of the application.
#include "app/LightEditorHooks.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellPalettePanel.h"
#include "panels/materials/VellMaterialPanel.h"

namespace {

constexpr int k3DPreview = 1;

} // namespace

void releaseEditorSwatchRecords() {
    if (auto* editor = findOpenPanel<VellMaterialPanel>(VellMaterialPanel::kPanelKind)) editor->releaseSwatch();
    if (auto* editor = findOpenPanel<VellLightPanel>(VellLightPanel::kPanelKind)) editor->releaseLightStyle();
    if (auto* docks = dynamic_cast<VellPalettePanel*>(findOpenPanel<VellPanelStandIn>(VellPalettePanel::kPanelKind)))
        docks->releaseDockSwatches();
}

VellLightPanel* createLightEditor(OrvalisApp* app, ovWindow* frame, const char* title) {
    LightEditorContext context;
    context.tellPanel = [](int kind, int level) { tellSelectionChanged(kind, level); };
    context.retargetLightManipulators = [](int index) {
        if (auto* preview = findOpenPanel<Vell3DPanel>(k3DPreview)) preview->retargetLightManipulators(index);
    };
    context.redrawViews = [] { tellSelectionChanged(k3DPreview, 1); };
    if (app != nullptr) {
        context.libraries = app->swatchLibraries();
        VellSceneManager* scenes = &app->sceneManager();
        context.sceneCamera = [scenes] { return scenes->sceneCamera(); };
        // The swatch made for the light names it in its scene: it must go before the scene does.
        scenes->panelHooks().swatchRecordsReleasing = releaseEditorSwatchRecords;
        // Resetting the scene takes its lights: the editor lets go of the swatch it made for one.
        scenes->panelHooks().lightEditorDropLight = [] {
            if (auto* editor = findOpenPanel<VellLightPanel>(VellLightPanel::kPanelKind)) editor->releaseLightStyle();
        };
    }
    return new VellLightPanel(ovRect(0, 0, 0, 0), frame, title, context);
}
