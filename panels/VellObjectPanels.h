#pragma once

#include <functional>
#include <utility>

#include "panels/VellPanelStandIn.h"
#include "toolkit/ovEvent.h"
#include "views/ProfileViewState.h"
#include "views/VellLayerList.h"

class ObjectXStyle;

// The object, drawing, material-split and animation-control panels as far as the object manager reaches them:
// each keeps what it was last shown and notes every call in its call journal. Their own controls come with the
// panels themselves.

// "Object Controls".
class VellObjectPanel : public VellPanelStandIn {
public:
    VellObjectPanel(const ovRect& bounds, ovWindow* parent, const char* title)
        : VellPanelStandIn(bounds, parent, title, "VellObjectPanel") {}
    // Rebuilds the bevel and edge style menus; the custom edges are read again when asked.
    void refreshEdgeStyleMenu(bool reloadCustomEdges, bool flag);
    int edgeMenuRebuilds() const { return edgeMenuRebuilds_; }

    // Command 10, Edit > Delete, deletes the selected objects through what the application installs.
    static constexpr int kDeleteObjectsCommand = 10;
    using DeleteObjects = std::function<void()>;
    void setDeleteObjects(DeleteObjects deleteObjects) { deleteObjects_ = std::move(deleteObjects); }
    // The common page's "Reload" and "Replace" buttons send these; the application installs what they do.
    static constexpr int kReloadCommand = 11151;
    static constexpr int kReplaceCommand = 11152;
    void setReloadObjects(DeleteObjects reload) { reloadObjects_ = std::move(reload); }
    void setReplaceObject(DeleteObjects replace) { replaceObject_ = std::move(replace); }
    bool onCommand(ovEvent& event) override;

private:
    int edgeMenuRebuilds_ = 0;
    DeleteObjects deleteObjects_;
    DeleteObjects reloadObjects_;
    DeleteObjects replaceObject_;
};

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

// "Animation Controls".
class VellAnimControlPanel : public VellPanelStandIn {
public:
    VellAnimControlPanel(const ovRect& bounds, ovWindow* parent, const char* title)
        : VellPanelStandIn(bounds, parent, title, "VellAnimControlPanel") {}
    // Shows the settings of the current track.
    void refreshTrackSettings() { noteCall("refreshTrackSettings", 0); }
};
