// What the Material Splits panel reaches of the application.
#include "app/MaterialSplitsHooks.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/StyleSettingEdit.h"
#include "app/VellObjectManager.h"
#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/VellObjectPanels.h"
#include "panels/materials/VellPalettePanel.h"
#include "panels/materials/VellSwatchBinPanels.h"

namespace kinds = setup_panels;

// Both panels have to be open, and the Material Splits panel has to show a style, before anything
// is refreshed. The checks run in that order, so shownStyle() is never asked of a panel that is
// closed.
void refreshSplitsStyleSwatch() {
    auto* splits = findOpenPanel<VellProfilePanel>(kinds::kMaterialSplits);
    auto* styles = dynamic_cast<VellObjectStylePanel*>(findOpenPanel<VellPanelStandIn>(kinds::kObjectStyles));
    if (splits == nullptr || styles == nullptr || splits->shownStyle() == nullptr) return;
    styles->refreshSwatchOfStyleMember(splits->shownStyle());
}

// The first four callbacks need no application and are set even when app is null; the rest of the
// context then keeps its defaults. The callbacks hold app and the scene manager as plain pointers,
// so both must outlive the panel.
VellProfilePanel* createMaterialSplits(OrvalisApp* app, ovWindow* frame, const char* title) {
    MaterialSplitsContext context;
    context.tellPanel = [](int kind, int level) { tellSelectionChanged(kind, level); };
    context.refreshStyleSwatch = [] { refreshSplitsStyleSwatch(); };
    context.scene = [] { return VellObjectManager::scene(); };
    context.setDockMaterial = [](int dock, VellStyle* swatch) {
        // The docks panel is looked up at each call, because it may be opened or closed while this
        // panel stays up.
        auto* docks = dynamic_cast<VellPalettePanel*>(findOpenPanel<VellPanelStandIn>(kinds::kMaterialDocks));
        if (docks == nullptr) return;
        docks->setDockMaterial(dock, swatch);
        // The docks panel is told of the change after the swatch is in place, so that it refreshes
        // from the new material.
        docks->selectionChanged(0);
    };
    if (app != nullptr) {
        context.libraries = app->swatchLibraries();
        VellSceneManager* scenes = &app->sceneManager();
        context.renderer = &scenes->sceneRenderer();
        // The object manager is asked for at each call and may be null. A current object that is
        // not extruded also gives null.
        context.currentExtruded = [app]() -> ObjectX* {
            VellObjectManager* objects = app->objectManager();
            return objects != nullptr ? dynamic_cast<ObjectX*>(objects->currentRepresentativeObject()) : nullptr;
        };
        context.applyStyleSetting = [app](const MaterialSplitsContext::PendingEdit& pending) {
            VellObjectManager* objects = app->objectManager();
            if (objects == nullptr) return;
            StyleSettingEdit edit;
            edit.index = pending.element;
            edit.kind = pending.kind;
            // No undo step is asked for here, so a caller that wants the edit to be undoable must
            // record it separately.
            edit.recordUndo = false;
            edit.interval = pending.interval;
            edit.material = pending.material;
            objects->applyStyleSettingToSelection(edit);
        };
        context.storeCurrentView = [scenes] {
            if (VellCameraManager* cameras = scenes->cameraManager()) cameras->captureCurrentView();
        };
        // The camera manager is fetched at each call; without one, the request does nothing.
        context.fitProfileCamera = [scenes](int width, int height, bool zoom) {
            if (VellCameraManager* cameras = scenes->cameraManager()) cameras->fitProfileCamera(width, height, zoom);
        };
    }
    return new VellProfilePanel(ovRect(0, 0, 0, 0), frame, title, context);
}
