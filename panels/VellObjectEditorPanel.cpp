// The Object Drawing panel: its shelf, the outline canvas with the bevel canvas as its inset, their cameras, the
// selection it hands them, and its saved look.
#include "panels/VellObjectEditorPanel.h"

#include "document/StandardViews.h"
#include "extrude/ObjectX.h"
#include "panels/VellObjectEditorPanelUIState.h"
#include "render/VellSceneRenderer.h"
#include "scene/Object.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovPicture.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneViewProfile.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

namespace {

// The multi-view and the outline canvas may both be 2 because they have different parents: the
// panel for the first, the multi-view for the second. The shelf shares the panel with the
// multi-view, so those two must stay distinct.
constexpr int kShelfId = 1;
constexpr int kMultiViewId = 2;
constexpr int kVectorCanvasId = 2;
constexpr int kBevelCanvasId = 3;
constexpr int kFrontView = 0;
constexpr int kOrthographicLens = 0;
constexpr int kClassExtruded = 2;
constexpr int kQualityOn = 2;

// Leaves an existing camera untouched, so repeated refreshes do not throw away the view the user
// has set. Only a missing camera gets the front view and the lens preset. Nothing here adds the
// new camera to the scene or keeps its pointer: the code relies on the constructor to enter it
// under this name, where the next findCamera looks for it.
void ensureCanvasCamera(SceneX* scene, const char* name) {
    if (scene->findCamera(name) != nullptr) return;
    auto* camera = new CameraX(scene, name);
    applyStandardCameraView(camera, kFrontView);
    applyLensPreset(camera, kOrthographicLens);
}

} // namespace

const char* const VellObjectEditorPanel::kHelpText =
    "This panel lets you draw and edit 3D vector\robjects, lathe objects, imported Adobe\rIllustrator files, and 3D "
    "text.  It doesn't\rshow primitives or imported 3D objects\rthat were created in other programs.\r\rThe large "
    "drawing window is where you\rdraw the front faces of vector objects,\ror the profiles of lathe objects. "
    "The\rsmall "
    "drawing window is where you draw\rthe bevels of a vector object, or the cross\rsection of a lathe object.\r\rPut "
    "your cursor in the small drawing\rwindow and hit the tilde key (~) to make\rit snap to full screen.";

// Leaves buildsInside_ false, so size events and refreshes never build the children; a panel made
// this way stays empty until its owner calls build() with a context.
VellObjectEditorPanel::VellObjectEditorPanel(const ovRect& bounds, ovWindow* parent, const char* title)
    : VellStyleViewPanel(bounds, parent, title, "VellObjectEditorPanel") {
    setHelpText(kHelpText);
}

// Only stores the context and hooks, because the native window may not exist yet; buildInside()
// uses them later.
VellObjectEditorPanel::VellObjectEditorPanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                             const SceneViewContext& context, const CanvasHooks& hooks)
    : VellObjectEditorPanel(bounds, parent, title) {
    context_ = context;
    hooks_ = hooks;
    buildsInside_ = true;
    // The context holds a plain pointer while ownRenderer_ owns the object. It is filled in here,
    // before build() hands the context to the canvases, so both draw through the same renderer.
    if (context_.renderer == nullptr) {
        ownRenderer_ = std::make_unique<VellSceneRenderer>();
        context_.renderer = ownRenderer_.get();
    }
}

VellObjectEditorPanel::~VellObjectEditorPanel() {
    // The bevel canvas lives inside the outline canvas, both inside the multi-view; the shelf tells them of tools.
    bevelCanvas_.reset();
    // Left to themselves the members would go in reverse order of declaration, which puts the
    // multi-view before the shelf. The explicit resets drop the shelf while the multi-view it
    // points to is still there. On a panel that was never built they do nothing.
    vectorCanvas_.reset();
    shelf_.reset();
    multiView_.reset();
    // The canvases' contexts share the renderer's; it goes after them.
    if (ownRenderer_) ownRenderer_->releaseRenderContext();
}

// Asks the context on every call instead of keeping the answer, which is how onIdle() can notice a
// change. The result may be null, and callers have to allow for that.
SceneX* VellObjectEditorPanel::documentScene() const {
    return context_.currentScene();
}

void VellObjectEditorPanel::build(const SceneViewContext& context) {
    using namespace ToolShelfId;
    // buildInside() passes context_ itself, so this can be a self-assignment and the context type
    // must tolerate it. It also has to come before the documentScene() calls at the end.
    context_ = context;
    ovRect area;
    getBounds(area);
    shelf_ = std::make_unique<VellToolShelf>(
        ovRect(kShelfLeft, kShelfTop, area.width(), kShelfBottom), this, kShelfId,
        VellToolShelf::Options{.showSubTools = true, .fitFlagA = true, .fitFlagB = true});
    // storeUIState() saves the remembered sub-tools by button index, so reordering or inserting
    // tools here changes which button a saved index refers to.
    for (int id : {kArrow, kPen, kPencil, kCorner, kShape, kText}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    for (int id : {kHand, kDolly, kZoom}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kShading);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kBackground);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kGridMenu);

    // From this assignment on built() returns true, although the canvases are only created below.
    // Code added in between must not go through methods that rely on built() to protect their use
    // of the canvases.
    multiView_ =
        std::make_unique<VellMultiSceneView>(ovRect(0, kCanvasTop, area.width(), area.height()), this, kMultiViewId);
    shelf_->setMultiView(multiView_.get());
    // The 10 by 10 bounds are placeholders. The panel sizes only the shelf and the multi-view and
    // leaves the arrangement of the canvases to the multi-view.
    vectorCanvas_ = std::make_unique<VellSceneViewVector>(context, ovRect(0, 0, 10, 10), multiView_.get(),
                                                          kVectorCanvasId, kCanvasCamera);
    vectorCanvas_->clearViewOverlays(false);
    vectorCanvas_->setSelectionEnabled(true);
    vectorCanvas_->setMainCameraMarks(true);
    vectorCanvas_->setPictureButton(nullptr);
    vectorCanvas_->setSelectionNameLabel(true);
    vectorCanvas_->setHooks(hooks_.vector);
    bevelCanvas_ = std::make_unique<VellSceneViewProfile>(context, ovRect(0, 0, 10, 10), vectorCanvas_.get(),
                                                          kBevelCanvasId, kBevelCamera);
    bevelCanvas_->setToolInputEnabled(true);
    bevelCanvas_->setBevelHooks(hooks_.bevel);
    // This is a reference, so the assignments change the canvas's own hooks. An empty hook is
    // skipped and whatever the path tools already had stays in place; the vector and bevel hooks
    // above are replaced whole.
    VectorToolHooks& tools = vectorCanvas_->pathTools().hooks;
    if (hooks_.tools.createVectorObject) tools.createVectorObject = hooks_.tools.createVectorObject;
    if (hooks_.tools.createTextObject) tools.createTextObject = hooks_.tools.createTextObject;
    if (hooks_.tools.textOutlines) tools.textOutlines = hooks_.tools.textOutlines;
    if (hooks_.tools.refreshPreview) tools.refreshPreview = hooks_.tools.refreshPreview;
    if (hooks_.tools.objectControlsChanged) tools.objectControlsChanged = hooks_.tools.objectControlsChanged;
    // The insets are fractions rather than pixels: 0.65 to 1.0 on both axes gives the bevel canvas
    // the last 35 percent of the width and height. In an area 400 wide that is 260 to 400.
    bevelCanvas_->setInsetLeft(kInsetLeft);
    bevelCanvas_->setInsetRight(kInsetRight);
    bevelCanvas_->setInsetTop(kInsetTop);
    bevelCanvas_->setInsetBottom(kInsetBottom);
    vectorCanvas_->setOverlayChild(bevelCanvas_.get());
    // The casts give both list entries the one pointer type a braced list in a range-for needs;
    // the two canvas classes differ.
    for (VellSceneView* canvas :
         {static_cast<VellSceneView*>(vectorCanvas_.get()), static_cast<VellSceneView*>(bevelCanvas_.get())}) {
        multiView_->addView(canvas, false);
        shelf_->addView(canvas);
        canvas->setToolShelf(shelf_.get());
    }
    multiView_->setHorizontalSplit(0.5);
    multiView_->setVerticalSplit(0.5);
    multiView_->setLayout(kInsetLayout, true);
    shelf_->selectMode(kModeCamera);
    shelf_->selectTool(kArrow, -1, true);
    layout();
    // Recorded so that the next idle call sees no change and does not refresh again. If there is
    // no scene yet this stores null and prepareCameras() returns at once; when a scene appears,
    // onIdle() finds the difference and attaches the canvases then.
    shownScene_ = documentScene();
    prepareCameras(documentScene(), this);
}

// Can be called at any time and as often as needed: it acts once, on the first call after the
// native window exists. onSize() and refreshFromModel() both try it, so whichever comes first does
// the building.
void VellObjectEditorPanel::buildInside() {
    if (!buildsInside_ || built() || nativeHandle() == nullptr) return;
    build(context_);
}

// Runs often, so it compares only two pointers. A change to no scene counts as well: the canvases
// then forget the old one.
void VellObjectEditorPanel::onIdle() {
    if (built() && documentScene() != shownScene_) refreshFromModel();
}

// The rectangles are given as edges, in the panel's own coordinates. In a panel 400 by 300 the
// shelf gets 5, 5, 400, 72 and the multi-view 0, 77, 400, 300, which leaves a gap of 5 between
// them.
void VellObjectEditorPanel::layout() {
    if (!built()) return;
    ovRect area;
    getBounds(area);
    shelf_->setBounds(ovRect(kShelfLeft, kShelfTop, area.width(), kShelfBottom));
    multiView_->setBounds(ovRect(0, kCanvasTop, area.width(), area.height()));
}

bool VellObjectEditorPanel::onSize(ovEvent&) {
    buildInside();
    layout();
    return true;
}

// The canvases find their cameras by name, so both cameras must already be in the scene;
// prepareCameras() sees to that before it calls this.
void VellObjectEditorPanel::attachCanvases(SceneX* scene) {
    vectorCanvas_->setCameraName(scene, kCanvasCamera);
    bevelCanvas_->setCameraName(scene, kBevelCamera);
    // A new scene starts without a background picture; the chooser's on and locked states stay.
    vectorCanvas_->setBackgroundImage("", nullptr, true, false);
    vectorCanvas_->displayState().backgroundPictureTransform = Transform("trs", "xyz");
}

// The panel may be null or not yet built. The scene still gets its cameras, and the canvases are
// attached later by build().
void VellObjectEditorPanel::prepareCameras(SceneX* scene, VellObjectEditorPanel* panel) {
    if (scene == nullptr) return;
    ensureCanvasCamera(scene, kCanvasCamera);
    ensureCanvasCamera(scene, kBevelCamera);
    if (panel != nullptr && panel->built()) panel->attachCanvases(scene);
}

void VellObjectEditorPanel::refreshFromModel() {
    VellStyleViewPanel::refreshFromModel();
    buildInside();
    if (!built()) return;
    SceneX* scene = documentScene();
    // What the canvases drew of another scene is forgotten before they take this one.
    const bool otherScene = scene != shownScene_;
    // Updated before selectionChanged() runs below, because that can call back into this method;
    // the nested call must see the scene as already taken. When buildInside() has just built the
    // children, the two are equal and the steps for another scene are skipped.
    shownScene_ = scene;
    if (otherScene)
        for (VellSceneView* canvas :
             {static_cast<VellSceneView*>(vectorCanvas_.get()), static_cast<VellSceneView*>(bevelCanvas_.get())})
            canvas->forgetScene();
    // Must precede selectionChanged(), which calls refreshFromModel() again whenever it finds the
    // outline camera missing.
    prepareCameras(scene, this);
    if (otherScene) selectionChanged(0);
}

// Kind 1 only lays out and repaints. The other kinds rebuild the list of nested objects; 2 also
// raises the flag passed with that list, and 3 goes on to a full refresh of the outline canvas.
void VellObjectEditorPanel::selectionChanged(int kind) {
    VellStyleViewPanel::selectionChanged(kind);
    if (!built()) return;
    SceneX* scene = documentScene();
    if (scene == nullptr) return;
    // Restores the cameras if the outline camera has gone from the scene. The recursion ends
    // there, since the camera exists by the time the refresh comes back here.
    if (scene->findCamera(kCanvasCamera) == nullptr) refreshFromModel();
    if (kind == 1) {
        multiView_->relayout();
        multiView_->invalidate();
        return;
    }
    // The canvases show the extruded objects that sit inside a group and select as a unit with it.
    DynArray<AString> names;
    bool anyNested = false;
    // Empty slots and objects directly under the root are skipped. anyNested counts every object
    // inside a group, not just the listed ones: a group holding only objects of other classes
    // gives an empty list, yet kind 2 still passes true.
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object == nullptr || object->parent() == nullptr || object->parent() == scene->root()) continue;
        anyNested = true;
        if (object->hasObjectFlag(kObjectSelectsAsUnit) && object->classCode() == kClassExtruded)
            names.append(AString::fromCString(object->name()));
    }
    multiView_->setObjects(names, kind == 2 && anyNested);
    multiView_->relayout();
    // The nested call with 0 does not enter this block, so it goes only one level deep.
    // refreshSelection() runs the same four steps; keep the two alike.
    if (kind == 3) {
        multiView_->refreshDrawnMembers();
        selectionChanged(0);
        vectorCanvas_->rebuildSelectionLists();
        vectorCanvas_->refreshSelection(true);
    }
}

// The style is recorded even when there are no canvases; only the bevel canvas's share depends on
// the panel being built.
void VellObjectEditorPanel::showStyleBevels(ObjectXStyle* style) {
    setStyle(style);
    if (built()) bevelCanvas_->profileState().setEditedStyle(style, true);
}

void VellObjectEditorPanel::refreshSelection() {
    if (!built()) return;
    multiView_->refreshDrawnMembers();
    selectionChanged(0);
    vectorCanvas_->rebuildSelectionLists();
    vectorCanvas_->refreshSelection(true);
}

void VellObjectEditorPanel::refreshBevels() {
    if (!built()) return;
    bevelCanvas_->resyncAndRefresh();
    bevelCanvas_->invalidate();
}

void VellObjectEditorPanel::commitBevels() {
    if (built()) bevelCanvas_->commitTempProfiles(true);
}

void VellObjectEditorPanel::pasteCurves() {
    if (built()) vectorCanvas_->pasteCurvesOrBeep();
}

// Goes straight to the canvases, not through the multi-view as selectionChanged() does. The names
// they show are dropped; this code removes nothing from the scene.
void VellObjectEditorPanel::clearCanvasObjects() {
    if (!built()) return;
    const DynArray<AString> none;
    vectorCanvas_->setObjects(none, false);
    bevelCanvas_->setObjects(none, false);
}

// An unbuilt panel leaves the state as it was, so values read earlier are not overwritten with
// defaults.
void VellObjectEditorPanel::storeUIState(VellObjectEditorPanelUIState& state) const {
    if (!built()) return;
    state.mode = shelf_->currentMode();
    state.tool = shelf_->currentTool();
    state.subTool = shelf_->currentSubTool();
    state.lastSubTools.clear();
    // A negative remembered sub-tool is stored as 0 instead of being left out, which keeps each
    // list position equal to its button index.
    for (int i = 0; i < shelf_->buttonCount(); ++i)
        state.lastSubTools.push_back(std::max(0, shelf_->rememberedSubTool(i)));
    state.viewQuality = viewQuality_;
    const RGBAColor colour = vectorCanvas_->backgroundColor();
    state.backgroundColor[0] = colour.r, state.backgroundColor[1] = colour.g;
    state.backgroundColor[2] = colour.b, state.backgroundColor[3] = colour.a;
    // The path can be null, and a std::string must not be assigned from a null pointer.
    const char* path = vectorCanvas_->backgroundImagePath();
    state.backgroundImage = path != nullptr ? path : "";
    ovPicture* picture = vectorCanvas_->backgroundImageThumbnail();
    // The state owns its thumbnail, so it gets a picture object of its own and not the canvas's
    // pointer. Without a path no thumbnail is kept, and any earlier one is released.
    state.setThumbnail(picture != nullptr && !state.backgroundImage.empty() ? std::make_unique<ovPicture>(picture, 0, 0)
                                                                            : nullptr);
    state.backgroundOpacity = vectorCanvas_->displayState().backgroundPictureOpacity;
    state.backgroundImageOn = vectorCanvas_->displayState().showBackgroundPicture;
    state.backgroundTransform = vectorCanvas_->backgroundTransform();
    state.colorScheme = colorScheme_;
    state.selectedOpacity = selectedOpacity_;
    state.unselectedOpacity = unselectedOpacity_;
    state.insetLeft = bevelCanvas_->normalInsetLeft();
    state.insetRight = bevelCanvas_->normalInsetRight();
    state.insetTop = bevelCanvas_->normalInsetTop();
    state.insetBottom = bevelCanvas_->normalInsetBottom();
}

void VellObjectEditorPanel::applyUIState(const VellObjectEditorPanelUIState& state) {
    if (!built()) return;
    // The order matters: selectTool() is given -1 for the sub-tool, and the saved sub-tool is then
    // chosen within the tool just selected.
    shelf_->selectMode(state.mode);
    shelf_->selectTool(state.tool, -1, true);
    shelf_->selectSubTool(state.subTool, true);
    for (size_t i = 0; i < state.lastSubTools.size(); ++i)
        shelf_->setRememberedSubTool(static_cast<int>(i), state.lastSubTools[i]);
    // Any saved value other than 0 becomes 2, so a stored 1 comes back as 2 and is saved as 2 the
    // next time.
    viewQuality_ = state.viewQuality != 0 ? kQualityOn : 0;
    colorScheme_ = state.colorScheme;
    const float* c = state.backgroundColor;
    for (VellSceneView* canvas :
         {static_cast<VellSceneView*>(vectorCanvas_.get()), static_cast<VellSceneView*>(bevelCanvas_.get())}) {
        canvas->setLineColorScheme(colorScheme_);
        canvas->displayState().backgroundColor = RGBAColor{c[0], c[1], c[2], c[3]};
    }
    if (!state.backgroundImage.empty())
        vectorCanvas_->setBackgroundImage(state.backgroundImage.c_str(), state.thumbnail(), state.backgroundImageOn,
                                          state.backgroundImageLocked);
    vectorCanvas_->displayState().backgroundPictureTransform = state.backgroundTransform;
    vectorCanvas_->displayState().backgroundPictureOpacity = c[3];
    selectedOpacity_ = state.selectedOpacity;
    unselectedOpacity_ = state.unselectedOpacity;
    // All four edges are set before the single relayout, so the inset is not arranged from a
    // mixture of old and new edges.
    bevelCanvas_->setInsetLeft(state.insetLeft);
    bevelCanvas_->setInsetRight(state.insetRight);
    bevelCanvas_->setInsetTop(state.insetTop);
    bevelCanvas_->setInsetBottom(state.insetBottom);
    multiView_->relayout();
    multiView_->invalidate();
}

// Changes only the state passed in, not the canvas, and so works whether or not the panel is
// built.
void VellObjectEditorPanel::clearBackgroundImage(VellObjectEditorPanelUIState& state) const {
    state.clearBackgroundImage();
}
