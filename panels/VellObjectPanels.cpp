// The object manager's side of the object, drawing, material-split and animation-control panels.
#include "panels/VellObjectPanels.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"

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
