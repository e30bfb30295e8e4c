// What the Material Editor reaches of the application.
#include "app/MaterialEditorHooks.h"

#include "app/AppSetupActions.h"
#include "app/LightEditorHooks.h"
#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellPrefs.h"
#include "app/VellTransformDialog.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/materials/VellMaterialOptionsDialog.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellMaterialPrefsDialog.h"
#include "panels/materials/VellSwatchBinPanels.h"
#include "shading/MaterialX.h"
#include "toolkit/ovMessageLoop.h"

#include <memory>

namespace {

// Builds the Material Editor with callbacks into the application, and sets document hooks that
// call back into the open editor. Callbacks that need no application are always set; those for
// libraries, saved state, preferences and layer maps need one. The transform dialog runs modally,
// and its state is shared by the callback that opens it and the one that reads it while open.
// Application pointers are held unowned, so the application must outlive their use.
constexpr int kMaterialEditor = VellMaterialPanel::kPanelKind;

// The shader transform dialog remembers where it was closed for the whole run, and is readable while open.
struct TransformDialogState {
    int x = 0;
    int y = 0;
    bool placed = false;
    VellTransformDialog* open = nullptr;
};

// Shows the dialog with the given transform and blocks until it closes. The transform is written
// only on acceptance; a cancelled dialog answers false and leaves it as it was.
bool runTransformDialog(TransformDialogState& state, Transform& transform, ovWindow* owner, int which) {
    VellTransformDialogOptions options;
    options.hasZ = true;
    options.target = owner;
    options.applyCommand = which;
    const int x = state.placed ? state.x : 0, y = state.placed ? state.y : 0;
    VellTransformDialog dialog(ovRect(x, y, x + 300, y + 190), "Transform", options);
    // Only the first showing is centred; later ones open at the stored corner, always 300 by 190
    // in size.
    if (!state.placed) dialog.centreOnScreen();
    dialog.loadTransform(transform, VellTransformParts{});
    state.open = &dialog;
    ovRunModalLoop(&dialog);
    // The dialog is a local object, so the pointer has to be cleared before it goes, or a later
    // read would use a dead dialog.
    state.open = nullptr;
    ovRect where;
    dialog.getWindowRect(where);
    // The position is stored before the acceptance test, so a cancelled dialog is remembered too.
    state.x = where.left();
    state.y = where.top();
    state.placed = true;
    if (!dialog.accepted()) return false;
    dialog.readTransform(transform, nullptr, false);
    return true;
}

} // namespace

VellMaterialPanel* createMaterialEditor(OrvalisApp* app, ovWindow* frame, const char* title) {
    MaterialEditorContext context;
    context.tellPanel = [](int kind, int level) {
        // News for the editor's own kind is dropped here, so the editor does not send itself round
        // in a circle.
        if (kind != kMaterialEditor) tellSelectionChanged(kind, level);
    };
    context.beep = [] { warningBeep(); };
    // Both callbacks below hold a share, so the state outlives this function and lasts as long as
    // either of them.
    auto dialogState = std::make_shared<TransformDialogState>();
    context.editTransform = [dialogState](Transform& transform, ovWindow* owner, int which) {
        return runTransformDialog(*dialogState, transform, owner, which);
    };
    context.readOpenTransform = [dialogState](Transform& out) {
        // False means that no dialog is open, and the output is left untouched.
        if (dialogState->open == nullptr) return false;
        dialogState->open->readTransform(out, nullptr, true);
        return true;
    };
    context.releaseShaderTextures = [](MaterialX& material) { material.dropTextures(); };
    context.refreshStyleSwatchesUsing = [](const SceneMaterial& material) {
        // The cast gives null both when the panel is closed and when the open one is of another
        // type; then there is nothing to refresh.
        auto* styles =
            dynamic_cast<VellObjectStylePanel*>(findOpenPanel<VellPanelStandIn>(setup_panels::kObjectStyles));
        if (styles != nullptr) styles->refreshSwatchesUsingMaterial(&material);
    };
    context.openStyleOptions = runMaterialOptionsDialog;
    if (app != nullptr) {
        context.libraries = app->swatchLibraries();
        context.scrap = &app->setupActions().objectScrap();
        VellSceneManager* scenes = &app->sceneManager();
        context.savedState = [app]() -> const VellMaterialPanelUIState* {
            // Looked up at each call; no frame manager, no record or a record of another type all
            // answer null.
            VellFrameManager* frames = app->frameManager();
            return frames != nullptr
                       ? dynamic_cast<const VellMaterialPanelUIState*>(frames->stateRecord(kMaterialEditor))
                       : nullptr;
        };
        context.openPreviewTexture = [app](MaterialX& material) {
            // Without a preferences record the globals are the preferences' own start values.
            const PrefsSettings global;
            // Preferences are read when the preview is opened, so changed texture sizes count from
            // the next opening.
            const PrefsSettings& prefs = app->prefs() != nullptr ? app->prefs()->settings() : global;
            return runMaterialPrefsDialog(material, prefs.shaderTextureWidth, prefs.shaderTextureHeight);
        };
        context.activeLayerMaps = [scenes] { return scenes->layerMapNumbers(); };
        scenes->panelHooks().materialEditorAfterUndo = [] {
            // The hook may run long after this editor has closed, so it searches for an open one
            // instead of keeping a pointer.
            if (auto* editor = findOpenPanel<VellMaterialPanel>(kMaterialEditor)) editor->refreshAfterUndo();
        };
        scenes->panelHooks().swatchRecordsReleasing = releaseEditorSwatchRecords;
    }
    return new VellMaterialPanel(ovRect(0, 0, 0, 0), frame, title, context);
}
