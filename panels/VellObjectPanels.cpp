// The object manager's side of the object, drawing, material-split and animation-control panels.
#include "panels/VellObjectPanels.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "foundation/NameRef.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "panels/objectlist/ObjectListLayout.h"
#include "panels/objectlist/TrackRowNames.h"
#include "scene/Object.h"
#include "scene/MemberKind.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovPictureButton.h"
#include "render/VellSceneRenderer.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

VellObjectListPanel::VellObjectListPanel(const ovRect& bounds, ovWindow* parent, const char* title)
    : VellPanelStandIn(bounds, parent, title, "VellObjectListPanel") {
    for (int i = 0; i < kViewSetCount; ++i) viewSets_.append(VellViewSet());
}

// The list goes before the host its buttons reach.
VellObjectListPanel::~VellObjectListPanel() {
    list_.reset();
    for (ovPictureButton* button : viewSetButtons_) delete button;
    // The preview goes before the shelf that tells it of tools, and the renderer it shares after both.
    preview_.reset();
    shelf_.reset();
    if (ownRenderer_) ownRenderer_->releaseRenderContext();
}

SceneX* VellObjectListPanel::currentScene() const {
    VellTrackManager* tracks = applicationTrackManager();
    return tracks != nullptr ? tracks->currentScene() : nullptr;
}

void VellObjectListPanel::setListHost(std::unique_ptr<VellLayerListHost> host) {
    host_ = std::move(host);
    if (list_) list_->setHost(host_.get());
}

bool VellObjectListPanel::ensureList() {
    if (list_) return true;
    if (nativeHandle() == nullptr) return false;
    ovRect client;
    getClientRect(client);
    makePreview();
    makeViewSetButtons();
    list_ = std::make_unique<VellLayerList>(client, this, kListId, VellLayerList::kObjectList, true);
    list_->setHost(host_.get());
    fitList();
    ensurePreviewCamera();
    return true;
}

void VellObjectListPanel::fitList() {
    ovRect client;
    getClientRect(client);
    const object_list_layout::Parts parts =
        object_list_layout::layoutParts(client.width(), client.height(), shownPreviewHeight());
    // The shelf spans the panel's width, which it learns only once the panel is placed.
    if (shelf_) shelf_->setBounds(parts.shelf);
    if (preview_) {
        preview_->setBounds(parts.preview);
        // A new shape of the preview frames its objects again while auto-fit is on.
        if (preview_->autoFit()) preview_->fitToShownObjects();
    }
    placeViewSetStrip(parts.caption, parts.buttons, parts.line);
    list_->setBounds(parts.list);
    invalidate();
}

void VellObjectListPanel::rebuildTrackRows() {
    noteCall("rebuildTrackRows", 0);
    if (!ensureList()) return;
    list_->removeAllRows();
    VellTrackManager* tracks = applicationTrackManager();
    SceneX* scene = tracks != nullptr ? tracks->currentScene() : nullptr;
    {
        // The batch's end lays out the rows and sets the scroll bar from the rows it placed: once for the lot.
        const VellLayerList::RowBatch batch(*list_);
        for (int i = 0; scene != nullptr && i < tracks->trackCount(); ++i) {
            AnimTrack* track = tracks->track(i);
            if (track == nullptr) continue;
            SceneMember* node = track_row_names::nameTrackAndNode(scene, track);
            if (node == nullptr) continue;
            DynArray<SceneMember*> members;
            track->collectObjects(members, tracks->currentFrame());
            const int type = track->trackType();
            list_->addTrackRows(node, members, true, type == AnimTrack::kWarpTrack,
                                type == AnimTrack::kObjectTrack || type == AnimTrack::kWarpTrack,
                                type == AnimTrack::kObjectTrack, VellLayer::kObjectRow);
            // The camera's row stays where it is: first.
            if (type == AnimTrack::kCameraTrack) list_->topRowAt(list_->countRows(false) - 1)->setDraggable(false);
        }
    }
    list_->invalidate();
}

// When the rows were reordered, their objects go to the front of the scene's object list in row order, the others
// keeping theirs behind them: one pass, where moving each object to the front on its own grew with the square of
// the scene. A plain rebuild leaves the order alone, so that opening the list never changes the saved project.
void VellObjectListPanel::syncSceneObjectOrder() {
    SceneX* scene = currentScene();
    if (!list_ || scene == nullptr) return;
    DynArray<VellLayer*> rows;
    list_->collectAllRows(rows);
    DynArray<Object*> run;
    run.reserve(rows.count());
    for (VellLayer* row : rows) {
        SceneMember* member = row->member();
        if (member == nullptr || member->kindCode() != kMemberObject) continue;
        run.append(static_cast<Object*>(member));
    }
    scene->placeObjectRun(run, nullptr, false);
}

void VellObjectListPanel::removeAllRows() {
    if (list_) list_->removeAllRows();
    // The preview names members of the scene that goes and looks through its camera: it lets go of both.
    if (preview_) preview_->forgetScene();
    shownNames_.clear();
    previewScene_ = nullptr;
}

bool VellObjectListPanel::removeVanishedRows() {
    if (!list_) return false;
    // The rows of deleted members go, and the Group-Nulls they leave empty are deleted with them.
    if (list_->pruneDeadRows()) {
        rebuildTrackRows();
        return true;
    }
    DynArray<VellLayer*> rows;
    list_->collectAllRows(rows);
    for (VellLayer* row : rows)
        if (row->hasVanishedMember()) {
            rebuildTrackRows();
            return true;
        }
    return false;
}

void VellObjectListPanel::collectRowMembers(DynArray<NameRef>& members) const {
    if (!list_) return;
    DynArray<VellLayer*> rows;
    list_->collectAllRows(rows);
    members.reserve(rows.count());
    for (VellLayer* row : rows)
        if (SceneMember* member = row->member()) members.append(member->nameRef());
}

void VellObjectListPanel::groupSelectedLayers() {
    if (list_) list_->groupSelection();
}

void VellObjectListPanel::ungroupSelectedLayers(bool recordUndo) {
    if (list_) list_->ungroupSelection(recordUndo);
}

// Called on every new frame: the rows show their objects' values again; the preview is set up anew only for a
// scene that lacks its camera (a scene just opened).
void VellObjectListPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    if (!list_) return;
    ensurePreviewCamera();
    list_->refreshAllRows();
    list_->invalidate();
    if (preview_) preview_->invalidate();
}

void VellObjectListPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    if (!list_) return;
    SceneX* scene = currentScene();
    if (mode != kRepaintOnly) {
        ensurePreviewCamera();
        if (mode == kRowsChanged || (list_->countRows(false) == 0 && scene != nullptr && scene->objectCount() > 0))
            rebuildTrackRows();
    }
    DynArray<VellLayer*> rows;
    list_->collectAllRows(rows);
    for (VellLayer* row : rows) row->refreshSelectionFlags(false);
    list_->refreshAllRows();
    for (VellLayer* row : rows) row->invalidate();
    list_->invalidate();
    // The Object Drawing panel shows the rows' objects too.
    if (mode != kRepaintOnly && host_) host_->refreshPanel(kObjectDrawingKind);
    if (mode == kRepaintOnly) {
        if (preview_) preview_->invalidate();
        return;
    }
    refreshPreview();
    updateViewSetButtons();
    if (mode == kGeometryChanged && preview_ && preview_->autoFit()) preview_->fitToShownObjects();
    if (preview_) preview_->invalidate();
    onIdle();
}

bool VellObjectListPanel::onSize(ovEvent&) {
    if (!list_) {
        if (ensureList()) rebuildTrackRows();
        return true;
    }
    fitList();
    ensurePreviewCamera();
    return true;
}

bool VellObjectListPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (event.commandId >= kFirstViewSetId && event.commandId < kFirstViewSetId + kViewSetCount) {
        if (event.value != kChangeBegins) onViewSetButton(event.commandId - kFirstViewSetId, event);
        return true;
    }
    if (event.commandId != kListId || !list_) return true;
    switch (event.value) {
    case VellLayerList::kSelectionChanged:
        if (host_) host_->syncSelection();
        list_->refreshAllRows();
        if (host_) host_->refreshPanel(1);
        break;
    case VellLayerList::kExpansionChanged:
        // Shown opened at once; the rows are built again from the model at the next idle pass.
        list_->layoutRows();
        rowsPending_ = true;
        break;
    case VellLayerList::kOrderChanged:
        // The rows' order and nesting become the tracks' and the scene's; the panels that show them follow.
        list_->applyRowOrderToTracks();
        syncSceneObjectOrder();
        list_->refreshAllRows();
        list_->layoutRows();
        if (host_) host_->refreshPanel(1);
        break;
    default: break;
    }
    list_->invalidate();
    return true;
}

void VellStyleViewPanel::setStyle(ObjectXStyle* style) {
    view_.editedObject = style;
    noteCall("setStyle", style != nullptr ? 1 : 0);
}
