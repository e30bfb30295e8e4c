#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "panels/VellPanelStandIn.h"
#include "panels/objects/VellObjectPanel.h"
#include "toolkit/ovEvent.h"
#include "views/ProfileViewState.h"
#include "panels/animation/VellAnimControlPanel.h"

class NameRef;
class ObjectXStyle;
class VellLayerList;
class VellLayerListHost;

// The object, drawing and material-split panels as far as the object manager reaches them:
// each keeps what it was last shown and notes every call in its call journal. Their own controls come with the
// panels themselves.

// "Object List": its layer list, one row per track of the track manager with the track's objects nested below,
// filling the panel. The list is made with the panel's window.
class VellObjectListPanel : public VellPanelStandIn {
public:
    static constexpr int kListId = 3;

    VellObjectListPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    ~VellObjectListPanel() override;
    // What the list's buttons and switches reach in the program; the panel keeps it.
    void setListHost(std::unique_ptr<VellLayerListHost> host);
    // Null until the panel has its window.
    VellLayerList* layerList() const { return list_.get(); }

    // The rows again from the track manager's tracks; the selection is taken from the scene.
    void rebuildTrackRows();
    // The scene's object list follows the rows: their objects first, in row order.
    void syncSceneObjectOrder();
    // Every row goes (the scene is being replaced).
    void removeAllRows();
    // Whether a row's member is gone; the rows are then built again.
    bool removeVanishedRows();
    // The rows' members in pre-order, as the views draw them.
    void collectRowMembers(DynArray<NameRef>& members) const;

    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

private:
    bool ensureList();
    void fitList();

    std::unique_ptr<VellLayerListHost> host_;
    std::unique_ptr<VellLayerList> list_;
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
