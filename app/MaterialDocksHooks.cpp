// What the Material Docks panel reaches of the application.
#include "app/MaterialDocksHooks.h"

#include "app/ObjectPanels.h"
#include "app/MaterialSplitsHooks.h"
#include "app/ObjectSceneEdits.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "panels/VellObjectPanels.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/materials/VellPalettePanel.h"
#include "panels/materials/VellSwatchBinPanels.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

namespace kinds = setup_panels;

// Builds the panel around a set of callbacks, so that the panel reaches the selection, undo,
// camera and other panels only through its context. The first group works without an application;
// the rest is filled in only when there is one. Callbacks hold plain pointers to the application
// or its scene manager, so both must outlive their use. The object manager is looked up at each
// call and may be null, while the scene manager is taken once.
VellPalettePanel* createMaterialDocks(OrvalisApp* app, ovWindow* frame, const char* title) {
    MaterialDocksContext context;
    context.tellPanel = [](int kind, int level) { tellSelectionChanged(kind, level); };
    context.isPanelOpen = [](int kind) { return findOpenPanel<VellPanelStandIn>(kind) != nullptr; };
    context.beep = [] { warningBeep(); };
    context.redrawEditorSwatch = [] {
        // The editor is searched for at each call because it may have been opened or closed since.
        if (auto* editor = findOpenPanel<VellMaterialPanel>(kinds::kMaterialEditor)) editor->redrawSwatch();
    };
    context.refreshSplitsStyleSwatch = [] { refreshSplitsStyleSwatch(); };
    context.scene = [] { return VellObjectManager::scene(); };
    if (app != nullptr) {
        context.libraries = app->swatchLibraries();
        context.primaryObject = [app]() -> Object* {
            VellObjectManager* objects = app->objectManager();
            return objects != nullptr ? objects->currentRepresentativeObject() : nullptr;
        };
        context.firstSelectedObject = [app]() -> Object* {
            VellObjectManager* objects = app->objectManager();
            return objects != nullptr ? objects->firstSelectedObject() : nullptr;
        };
        context.selectedObjects = [app](DynArray<Object*>& out) {
            VellObjectManager* objects = app->objectManager();
            if (objects == nullptr) return;
            // The cursor keeps the place in the selection between calls, so it starts fresh for
            // each request.
            SelectionCursor walk;
            while (Object* object = objects->nextSelectedObject(walk)) out.append(object);
        };
        context.applyMaterial = [app](int part, const NameRef& material, bool recordUndo, bool confirm) {
            VellObjectManager* objects = app->objectManager();
            // Without an object manager the answer is false, as nothing was applied.
            return objects != nullptr && objects->applyMaterialToSelection(part, material, recordUndo, confirm);
        };
        context.recordSelectionUndo = [](const NameRef& material) {
            SceneX* scene = VellObjectManager::scene();
            if (scene == nullptr) return;
            // The selection with its styles and the material go into one undo record, so a single
            // step covers them; an empty reference adds nothing.
            DynArray<SceneMember*> recorded;
            collectSelectionWithStyles(scene, recorded);
            if (auto* held = static_cast<SceneMaterial*>(material.target())) recorded.append(held);
            recordMembersUndo(recorded, false);
        };
        VellSceneManager* scenes = &app->sceneManager();
        context.sceneCamera = [scenes] { return scenes->sceneCamera(); };
        context.renderSize = [scenes](int& width, int& height, double& pixelAspect) {
            const ViewDisplayState& output = scenes->sceneRenderer().outputSettings();
            // The conversion drops fractions: a view width of 640.8 is reported as 640.
            width = static_cast<int>(output.viewWidth);
            height = static_cast<int>(output.viewHeight);
            pixelAspect = output.pixelAspect;
        };
    }
    return new VellPalettePanel(ovRect(0, 0, 0, 0), frame, title, context);
}
