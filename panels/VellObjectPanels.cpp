// The object manager's side of the object, drawing, material-split and animation-control panels.
#include "panels/VellObjectPanels.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"

bool VellObjectPanel::onCommand(ovEvent& event) {
    const bool handled = VellPanelStandIn::onCommand(event);
    if (event.commandId == kDeleteObjectsCommand && deleteObjects_) deleteObjects_();
    if (event.commandId == kReloadCommand && reloadObjects_) reloadObjects_();
    if (event.commandId == kReplaceCommand && replaceObject_) replaceObject_();
    return handled;
}

void VellObjectPanel::refreshEdgeStyleMenu(bool reloadCustomEdges, bool) {
    ++edgeMenuRebuilds_;
    noteCall("refreshEdgeStyleMenu", reloadCustomEdges ? 1 : 0);
}

void VellObjectListPanel::rebuildTrackRows() {
    noteCall("rebuildTrackRows", 0);
    layers_.clear();
    VellTrackManager* tracks = applicationTrackManager();
    if (tracks == nullptr) return;
    for (int i = 0; i < tracks->trackCount(); ++i) layers_.addObjectRow(tracks->track(i)->nameRef());
}

void VellStyleViewPanel::setStyle(ObjectXStyle* style) {
    view_.editedObject = style;
    noteCall("setStyle", style != nullptr ? 1 : 0);
}
