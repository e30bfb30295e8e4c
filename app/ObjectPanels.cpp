// The panels the object manager talks to, by kind.
#include "app/ObjectPanels.h"

#include <algorithm>
#include <memory>

#include "app/AnimControlsHost.h"
#include "app/BevelCanvasHooks.h"
#include "app/MaterialDocksHooks.h"
#include "app/MaterialEditorHooks.h"
#include "app/MaterialSplitsHooks.h"
#include "app/LightEditorHooks.h"
#include "app/SwatchBinHooks.h"
#include "app/ObjectControlsHost.h"
#include "app/ObjectListHost.h"
#include "app/RenderQueueHost.h"
#include "app/OrvalisApp.h"
#include "app/PreviewSwatchDrops.h"
#include "app/TextOutlineShapes.h"
#include "app/VectorCanvasHooks.h"
#include "app/VellPrefs.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "app/VellDirectionControl.h"
#include "document/ForcesUndo.h"
#include "document/SwatchControl.h"
#include "effects/VellForcesManager.h"
#include "panels/VellForcesPanel.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "shading/ImageMap.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovTickSource.h"
#include "panels/Vell3DPanel.h"
#include "panels/VellAnimTimelinePanel.h"
#include "app/AppTimelineHost.h"
#include "panels/VellObjectPanels.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "extrude/ObjectX.h"
#include "panels/VellRenderPanel.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellPalettePanel.h"
#include "panels/materials/VellSwatchBinPanel.h"
#include "panels/output/VellOutputPanel.h"
#include "app/AppRenderOutput.h"
#include "toolkit/ovInputDialog.h"
#include "shading/Camera.h"
#include "views/VellSceneView.h"

namespace kinds = setup_panels;

namespace {

// What the 3D Preview's views reach beyond themselves: the timeline and its space tap, the track segments and the
// main camera's pose, the Object Controls' delete, the swatch libraries, the text editor and the one tweak warning
// of a run.
void connectPreviewInput(OrvalisApp& app, SceneViewInputHooks& input) {
    input.recordPoseEdit = [&app](bool keyStep) {
        VellTrackManager::PoseEdit edit;
        edit.camera = true;
        edit.objects = keyStep;
        app.trackManager().applyPoseEdit(edit);
    };
    input.deleteKey = [](bool) {
        auto* controls = findOpenPanel<VellObjectPanel>(kinds::kObjectControls);
        if (controls == nullptr) return false;
        controls->sendCommand(VellObjectPanel::kDeleteObjectsCommand, 0, VellFrameManager::kPanelCommandKind);
        return true;
    };
    input.applySwatch = [&app](VellSceneView& view, const SwatchDragPayload& swatch, const ovPoint& point, bool alt) {
        SwatchControl dragged;
        dragged.kind = swatch.kind;
        // The bins hand out their records; the view only carries them.
        dragged.record = const_cast<VellStyle*>(static_cast<const VellStyle*>(swatch.style));
        ovRect client;
        view.getClientRect(client);
        ViewDropPoint at{view.paintState(), dynamic_cast<Camera*>(view.cameraMember()),
                         client.width(),    client.height(),
                         point.x(),         client.height() - 1 - point.y()};
        return applyDroppedSwatch(app, dragged, at, alt);
    };
    // Auto-repeat keeps the time of the first press.
    input.spaceDown = [] {
        auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline);
        if (timeline == nullptr || timeline->spaceDownTime() != 0) return false;
        timeline->setSpaceDownTime(std::max<uint32_t>(1, ovTickCount()));
        return true;
    };
    input.spaceTapCancelled = [] {
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline))
            timeline->setSpaceDownTime(0);
    };
    input.timelineToStart = [&app](bool workArea) {
        auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline);
        if (timeline == nullptr) return;
        const SetupWindowActions::FrameRange range = app.setupActions().frameRange();
        timeline->setTime(workArea ? range.workStart : range.start, false);
    };
    input.stepSegment = [&app](bool next, bool extend) { app.setupActions().selectNeighbourSegment(next, extend); };
    input.editTextOfObject = [&app](Object* object) {
        return app.objectManager() != nullptr && app.objectManager()->editTextOfObject(object);
    };
    input.mainFrameWindow = [&app]() -> ovWindow* {
        return app.frameManager() != nullptr ? app.frameManager()->frameWindow() : nullptr;
    };
    input.claimTweakWarning = [&app] { return app.claimTweakWarning(); };
    // A drag in a view refreshes the other panels; a click has the object manager re-read the selection.
    input.selectionChanged = [](int kind, int reason) { tellSelectionChanged(kind, reason); };
    input.syncSelection = [&app] {
        if (app.objectManager() != nullptr) app.objectManager()->syncSelection(false);
    };
    input.recordCurrentView = [&app] {
        if (VellCameraManager* cameras = app.sceneManager().cameraManager()) cameras->captureCurrentView();
    };
}

// What the 3D Preview reaches of the other panels and the managers.
Vell3DPanelHooks previewHooks(OrvalisApp& app) {
    Vell3DPanelHooks hooks;
    hooks.renderTest = [&app](VellSceneView* view) {
        auto* output = findOpenPanel<VellOutputPanel>(kinds::kOutput);
        if (output == nullptr) return false;
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline)) timeline->stopPlayback();
        VellTrackManager& tracks = app.trackManager();
        const double frame = tracks.currentFrame();
        output->renderTest(view);
        tracks.setCurrentTime(frame, true, 0, true);
        return true;
    };
    hooks.objectListChanged = [] {
        if (auto* list = findOpenPanel<VellPanelStandIn>(kinds::kObjectList)) list->selectionChanged(1);
    };
    // The views' light manipulators turn the light the Light Editor shows.
    hooks.lightEditorLight = [] {
        auto* editor = findOpenPanel<VellLightPanel>(kinds::kLightEditor);
        return editor != nullptr ? editor->selectedIndex() : -1;
    };
    hooks.compCameraLocked = [&app] { return app.trackManager().isCompCameraLocked(); };
    hooks.setFlagSimulation = [&app](bool on) { app.trackManager().setFlagSimulation(on); };
    // The scene's background picture is its map: the step keeps the map as it was.
    hooks.backgroundWillChange = [&app] {
        if (ImageMap* map = app.sceneManager().defaultBackgroundMap()) recordMemberUndo(map, false);
    };
    return hooks;
}

// The views of the workspace's panels show the document's current scene.
SceneViewContext documentViewContext(OrvalisApp* app) {
    SceneViewContext context;
    context.scenes = app != nullptr ? &app->sceneManager() : nullptr;
    if (app != nullptr) connectPreviewInput(*app, context.input);
    // The views draw what the Object List's rows list while it is open and lists any.
    context.collectRowMembers = [](DynArray<NameRef>& members) {
        auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList);
        if (list == nullptr || list->layerList() == nullptr) return false;
        list->collectRowMembers(members);
        // A list without rows lends nothing: the views draw the whole scene, as without the panel.
        return members.count() > 0;
    };
    return context;
}

Vell3DPanel* create3DPreview(ovWindow* frame, const char* title) {
    OrvalisApp* app = OrvalisApp::instance();
    auto* panel = new Vell3DPanel(ovRect(0, 0, 0, 0), frame, title, documentViewContext(app));
    if (app != nullptr) panel->setHooks(previewHooks(*app));
    return panel;
}

// The Forces panel edits the document's forces; each change is one undo step, and the flags follow at once.
VellForcesPanel* createForcesPanel(ovWindow* frame, const char* title) {
    OrvalisApp* app = OrvalisApp::instance();
    ForcesPanelContext context;
    context.makeKnob = [](const ovRect& rect, ovWindow* parent, int id) -> ovDirection* {
        return new VellDirectionControl("", rect, parent, id, 0, 0, true);
    };
    context.tickCount = [] { return static_cast<uint32_t>(ovTickCount()); };
    if (app != nullptr) {
        VellForcesManager* forces = &app->sceneManager().forcesManager();
        context.forces = forces;
        context.lastFrame = [app] { return static_cast<int32_t>(app->trackManager().frameEnd()); };
        context.framesPerSecond = [app] { return app->trackManager().framesPerSecond(); };
        context.recordUndo = [app, forces] { recordForcesUndo(app->sceneManager().currentScene(), *forces); };
        context.forcesChanged = [app] {
            VellTrackManager& tracks = app->trackManager();
            tracks.markFlagClustersChanged();
            // The frame stays; the scene is evaluated again at it, so that the flags are simulated anew.
            tracks.setCurrentTime(tracks.currentFrame(), false, 0, false);
            tellSelectionChanged(kinds::k3DPreview, 1);
        };
    }
    return new VellForcesPanel(ovRect(0, 0, 0, 0), frame, title, std::move(context));
}

VellObjectEditorPanel* createObjectDrawing(ovWindow* frame, const char* title) {
    OrvalisApp* app = OrvalisApp::instance();
    return new VellObjectEditorPanel(ovRect(0, 0, 0, 0), frame, title, documentViewContext(app),
                                     objectDrawingHooks(app));
}

// The Output Settings panel works on the document, its timing and the application's render windows.
VellOutputPanel* createOutputPanel(ovWindow* frame, const char* title) {
    OrvalisApp* app = OrvalisApp::instance();
    OutputPanelContext context;
    if (app != nullptr) {
        context.scenes = &app->sceneManager();
        context.tracks = &app->trackManager();
        context.host = &app->renderOutput();
        context.rebuildTextBlocks = [app] {
            if (app->objectManager() != nullptr) app->objectManager()->rebuildChangedTextBlocks();
        };
    }
    context.stopPlayback = [] { stopPlayback(); };
    context.askInteger = [](const char* prompt, int* value) {
        const std::string shown = std::to_string(*value);
        // The toolkit's one-line prompt with its prompt and edit controls.
        constexpr int kOneLinePrompt = 172, kPromptText = 1004, kPromptEdit = 1003;
        ovInputDialog dialog(kOneLinePrompt, nullptr, prompt, kPromptText, kPromptEdit, shown.c_str(), "");
        return dialog.askNumber(value) == 0;
    };
    return new VellOutputPanel(ovRect(0, 0, 0, 0), frame, title, context, app == nullptr || app->standalone());
}

} // namespace

// The object manager records the creation's undo step of what the drawing tools make.
VellObjectEditorPanel::CanvasHooks objectDrawingHooks(OrvalisApp* app) {
    VellObjectEditorPanel::CanvasHooks hooks;
    VellPrefs* prefs = app != nullptr ? app->prefs() : nullptr;
    hooks.bevel = bevelCanvasHooks(prefs);
    if (prefs != nullptr)
        hooks.bevel.pasteOffset = [prefs] {
            const double* offset = prefs->settings().duplicationOffset.data();
            return Point2D(offset[0], offset[1]);
        };
    if (app == nullptr) return hooks;
    hooks.vector = vectorCanvasHooks(app);
    hooks.tools.createTextObject = [app](const Vector3& at) {
        const double origin[3] = {at.x, at.y, at.z};
        if (app->objectManager() != nullptr)
            app->objectManager()->createTextObject(nullptr, origin, false, nullptr, false);
    };
    hooks.tools.createVectorObject = [app]() -> Profile* {
        ObjectX* made = app->objectManager() != nullptr
                            ? app->objectManager()->createVectorObjectCommand(false, false, 0)
                            : nullptr;
        return made != nullptr ? made->outlineProfile() : nullptr;
    };
    // The Text tool's outline mode hands the typed text back to the canvas as shapes.
    connectTextOutlineTool(hooks.tools);
    return hooks;
}

namespace {

// The open Info pane follows the objects through time, and the open Object List rebuilds its rows when a track
// animates other objects from one segment to the next.
void followTimeChange() {
    if (auto* controls = findOpenPanel<VellObjectPanel>(kinds::kObjectControls))
        controls->refreshTransformOnTimeChange();
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->onTimeChanged();
}

} // namespace

VellPanelStandIn* createPanelChild(int kind, ovWindow* frame, const char* title, const char* panelClass) {
    const ovRect none(0, 0, 0, 0);
    switch (kind) {
    case kinds::k3DPreview: return create3DPreview(frame, title);
    case kinds::kAnimationTimeline: {
        OrvalisApp* app = OrvalisApp::instance();
        return new VellAnimTimelinePanel(none, frame, title,
                                         app != nullptr ? std::make_unique<AppTimelineHost>(*app) : nullptr);
    }
    case kinds::kAnimationControls: {
        auto* panel = new VellAnimControlPanel(none, frame, title);
        if (OrvalisApp* app = OrvalisApp::instance()) panel->setHost(makeAnimControlsHost(*app));
        return panel;
    }
    case kinds::kObjectControls: {
        auto* panel = new VellObjectPanel(none, frame, title);
        if (OrvalisApp* app = OrvalisApp::instance()) {
            panel->setHost(std::make_unique<ObjectControlsHost>(*app));
            app->trackManager().setTimeChanged(followTimeChange);
        }
        panel->setDeleteObjects([] {
            OrvalisApp* app = OrvalisApp::instance();
            if (app != nullptr && app->objectManager() != nullptr)
                app->objectManager()->deleteSelectedObjects(true, true, true);
        });
        return panel;
    }
    case kinds::kMaterialEditor: return createMaterialEditor(OrvalisApp::instance(), frame, title);
    case kinds::kObjectStyles:
    case kinds::kMaterialSwatches:
    case kinds::kLightSwatches:
    case kinds::kLightingStyles: return createSwatchBin(OrvalisApp::instance(), kind, frame, title);
    case kinds::kLightEditor: return createLightEditor(OrvalisApp::instance(), frame, title);
    case kinds::kMaterialDocks: return createMaterialDocks(OrvalisApp::instance(), frame, title);
    case kinds::kMaterialSplits: return createMaterialSplits(OrvalisApp::instance(), frame, title);
    case kinds::kForces: return createForcesPanel(frame, title);
    case kinds::kObjectDrawing: return createObjectDrawing(frame, title);
    case kinds::kObjectList: {
        auto* panel = new VellObjectListPanel(none, frame, title);
        OrvalisApp* app = OrvalisApp::instance();
        VellObjectListPanel::PreviewSetup preview;
        preview.view = documentViewContext(app);
        // The list's preview takes the background of the 3D Preview's first view while that panel is open.
        preview.previewBackground = [](RGBAColor& colour) {
            auto* panel3D = findOpenPanel<Vell3DPanel>(kinds::k3DPreview);
            VellSceneView* view = panel3D != nullptr ? panel3D->view(0) : nullptr;
            if (view == nullptr) return false;
            colour = view->backgroundColor();
            return true;
        };
        panel->setPreviewSetup(std::move(preview));
        if (app != nullptr) {
            panel->setListHost(std::make_unique<ObjectListHost>(*app));
            app->trackManager().setTimeChanged(followTimeChange);
        }
        return panel;
    }
    case kinds::kBatchRendering: {
        OrvalisApp* app = OrvalisApp::instance();
        return new VellRenderPanel(none, frame, title,
                                   app != nullptr ? renderQueueContext(*app) : RenderQueueContext{});
    }
    case kinds::kOutput: return createOutputPanel(frame, title);
    default: return new VellPanelStandIn(none, frame, title, panelClass);
    }
}

template <class PanelClass>
PanelClass* findOpenPanel(int kind) {
    VellFrameManager* frames = VellObjectManager::frameManager();
    return frames != nullptr ? dynamic_cast<PanelClass*>(frames->findPanel(kind)) : nullptr;
}

template VellPanelStandIn* findOpenPanel<VellPanelStandIn>(int);
template Vell3DPanel* findOpenPanel<Vell3DPanel>(int);
template VellAnimTimelinePanel* findOpenPanel<VellAnimTimelinePanel>(int);
template VellAnimControlPanel* findOpenPanel<VellAnimControlPanel>(int);
template VellObjectPanel* findOpenPanel<VellObjectPanel>(int);
template VellProfilePanel* findOpenPanel<VellProfilePanel>(int);
template VellObjectEditorPanel* findOpenPanel<VellObjectEditorPanel>(int);
template VellObjectListPanel* findOpenPanel<VellObjectListPanel>(int);
template VellMaterialPanel* findOpenPanel<VellMaterialPanel>(int);
template VellSwatchBinPanel* findOpenPanel<VellSwatchBinPanel>(int);
template VellLightPanel* findOpenPanel<VellLightPanel>(int);

void tellSelectionChanged(int kind, int mode) {
    if (auto* panel = findOpenPanel<VellPanelStandIn>(kind)) panel->selectionChanged(mode);
}
