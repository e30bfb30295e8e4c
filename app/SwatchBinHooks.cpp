// What the swatch bins reach of the application.
#include "app/SwatchBinHooks.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "document/NameValidation.h"
#include "document/SwatchLibraries.h"
#include "document/VellObjectStyleManager.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "panels/materials/VellSwatchBinPanels.h"
#include "panels/materials/VellSwatchBinUIState.h"
#include "extrude/ObjectXStyle.h"
#include "scene/SceneX.h"

namespace {

// Kinds 5, 8 and 10 have their own cases; every other number, 11 included, falls to the default
// and gives the lighting style bin, so a new kind needs a case here. The panel starts with an
// empty rectangle and comes back as a plain pointer from new.
VellSwatchBinPanel* makeBin(int kind, ovWindow* frame, const char* title, const SwatchBinContext& context) {
    const ovRect none(0, 0, 0, 0);
    switch (kind) {
    case 5: return new VellObjectStylePanel(none, frame, title, context);
    case 8: return new VellMaterialStylePanel(none, frame, title, context);
    case 10: return new VellLightStylePanel(none, frame, title, context);
    default: return new VellLightingStylePanel(none, frame, title, context);
    }
}

} // namespace

VellSwatchBinPanel* createSwatchBin(OrvalisApp* app, int kind, ovWindow* frame, const char* title) {
    // The context is filled completely before makeBin hands it to the panel's constructor. Without
    // an application only tellPanel, beep and askForText are set here, and the library and object
    // hooks keep their defaults.
    SwatchBinContext context;
    context.tellPanel = [](int panelKind, int level) { tellSelectionChanged(panelKind, level); };
    context.beep = [] { warningBeep(); };
    // The first and last arguments are dropped: promptForName gets only the prompt and the text
    // buffer.
    context.askForText = [](const char*, const char* prompt, char* text, int) { return promptForName(prompt, text); };
    if (app != nullptr) {
        context.libraries = app->swatchLibraries();
        // The hooks hold the bare application pointer, so the application must outlive them. They
        // ask it for its managers at each call and test for null, instead of keeping a manager
        // from the time the bin was made.
        context.currentObjectStyle = [app]() -> SceneMember* {
            VellObjectManager* objects = app->objectManager();
            return objects != nullptr ? objects->currentStyle() : nullptr;
        };
        context.applyObjectStyle = [app](VellStyle* style, bool share) {
            SwatchLibraries* libraries = app->swatchLibraries();
            if (libraries == nullptr) return false;
            const bool applied =
                libraries->objectStyles().applyToSelectionAt(nullptr, style, 0, 0, 0, 0, share, nullptr);
            // The selection is synchronised only after a style was really applied; a failed
            // application leaves it alone and returns false.
            if (applied && app->objectManager() != nullptr) app->objectManager()->syncSelection(false);
            return applied;
        };
        // Each selected extruded object gets a private copy of its style, or a fresh copy of the default style.
        context.unlinkObjectStyle = [app] {
            if (VellObjectManager* objects = app->objectManager()) objects->makeSelectedStylesUnique();
        };
        context.removeObjectStyle = [app] {
            if (VellObjectManager* objects = app->objectManager()) objects->resetSelectedStylesToDefault();
        };
        context.hasSelection = [app] {
            SceneX* scene = app->sceneManager().currentScene();
            return scene != nullptr && scene->selectionCount() > 0;
        };
    }
    VellSwatchBinPanel* panel = makeBin(kind, frame, title, context);
    // A bin opened after the workspace was applied starts where the workspace left it.
    VellFrameManager* frames = app != nullptr ? app->frameManager() : nullptr;
    // A dynamic_cast of a null record gives null, so a kind without a record and a record of
    // another type both leave the new panel in its initial state.
    if (auto* state = frames != nullptr ? dynamic_cast<VellSwatchBinUIState*>(frames->stateRecord(kind)) : nullptr)
        panel->restoreUIState(*state);
    return panel;
}
