// VellObjectManager: what the document asks of it, so that neither an undo step nor a scene read or closed
// leaves it holding objects that are gone.
#include "app/ObjectPanels.h"
#include "app/VellObjectManager.h"
#include "scene/SceneX.h"
#include "document/DocumentPanelHooks.h"
#include "panels/materials/VellLightPanel.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellObjectPanels.h"

void VellObjectManager::attachToDocument(VellSceneManager& scenes) {
    ObjectManagerHooks& hooks = scenes.panelHooks().objects;
    hooks.deselectAll = [this](SceneX*) { deselectAll(); };
    hooks.syncSelection = [this] { syncSelection(false); };
    hooks.forgetCurrentObjectAndStyle = [this] {
        resetSelectionState();
        // The Object List's rows name members of the scene that goes, so they go before it does.
        if (auto* list = findOpenPanel<VellObjectListPanel>(setup_panels::kObjectList)) list->removeAllRows();
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(setup_panels::kAnimationTimeline))
            if (VellMultiTrackControl* tracks = timeline->multiTrackControl()) tracks->removeAllLabels();
        // The views drew the members the rows lent them: they let go of them too.
        if (auto* preview = findOpenPanel<Vell3DPanel>(setup_panels::k3DPreview)) preview->releaseSceneReferences();
        // The splits canvas edits a style of that scene and looks through its camera.
        if (auto* splits = findOpenPanel<VellProfilePanel>(setup_panels::kMaterialSplits)) splits->forgetScene();
    };
    hooks.relayoutTextBlocks = [this] {
        // Texts are laid out in the scene's default style; a scene without texts or without it has nothing to do.
        SceneX* current = scene();
        if (current == nullptr || current->textBlockCount() == 0 ||
            current->findObjectStyle("defaultObjXStyle") == nullptr)
            return;
        relayoutLinkedTextBlocks();
        relayoutAllTextBlocks(false);
    };
    // An undo or redo step may take away the current object: the manager lets go of it before the step.
    scenes.panelHooks().undo.deselectAll = [this](SceneX*) { deselectAll(); };
    // An undo or redo step changes what the panels show, whichever window had the keys: Ctrl+Z typed into a view
    // must repaint the views as Edit > Undo does.
    scenes.panelHooks().refreshPanel = [](int kind, bool) { tellSelectionChanged(kind, 0); };
    // A step of the tracks gives back segments the Animation Controls show: they read the current one again. The
    // timeline's rows place their bars over the frames given back.
    scenes.panelHooks().refreshGroup = [](int group) {
        // An undo step of a light replaces the member: the Light Editor finds its light again by its index.
        if (group == kRefreshLight)
            if (auto* editor = findOpenPanel<VellLightPanel>(setup_panels::kLightEditor)) editor->selectionChanged(0);
        // A step of objects or their styles may give back the splits and parts the Material Splits canvas shows.
        if (group == kRefreshObjects) tellSelectionChanged(setup_panels::kMaterialSplits, 0);
        if (group != kRefreshTracks) return;
        if (auto* controls = findOpenPanel<VellAnimControlPanel>(setup_panels::kAnimationControls))
            controls->selectionChanged(0);
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(setup_panels::kAnimationTimeline))
            timeline->refresh(false);
    };
}

void VellObjectManager::detachFromDocument(VellSceneManager& scenes) {
    scenes.panelHooks().objects = ObjectManagerHooks();
    scenes.panelHooks().undo.deselectAll = nullptr;
    scenes.panelHooks().refreshPanel = nullptr;
    scenes.panelHooks().refreshGroup = nullptr;
}
