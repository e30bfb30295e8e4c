#pragma once

#include <functional>
#include <utility>

#include "panels/VellPanelStandIn.h"
#include "panels/objects/VellObjectPanel.h"
#include "toolkit/ovEvent.h"
#include "views/ProfileViewState.h"
#include "views/VellLayerList.h"
#include "panels/animation/VellAnimControlPanel.h"

class ObjectXStyle;

// The object, drawing and material-split panels as far as the object manager reaches them:
// each keeps what it was last shown and notes every call in its call journal. Their own controls come with the
// panels themselves.

// "Object List": its layer list, one row per track of the track manager.
class VellObjectListPanel : public VellPanelStandIn {
public:
    VellObjectListPanel(const ovRect& bounds, ovWindow* parent, const char* title)
        : VellPanelStandIn(bounds, parent, title, "VellObjectListPanel") {}
    void rebuildTrackRows();
    VellLayerList& layerList() { return layers_; }

private:
    VellLayerList layers_;
};

// The panels with a profile view that shows a style.
class VellStyleViewPanel : public VellPanelStandIn {
public:
    using VellPanelStandIn::VellPanelStandIn;
    // Shows the style (null: none) in the panel's profile view.
    void setStyle(ObjectXStyle* style);
    ObjectXStyle* shownStyle() const { return view_.editedObject; }
    ProfileViewState& profileView() { return view_; }

private:
    ProfileViewState view_;
};

#include "panels/VellObjectEditorPanel.h"

// "Material Splits".
class VellProfilePanel : public VellStyleViewPanel {
public:
    VellProfilePanel(const ovRect& bounds, ovWindow* parent, const char* title)
        : VellStyleViewPanel(bounds, parent, title, "VellProfilePanel") {}
};
