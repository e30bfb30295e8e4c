#pragma once

#include "panels/VellPanelStandIn.h"
#include "panels/materials/MaterialSplitsContext.h"

class NameRef;
class ObjectXStyle;
class ProfileViewState;
class VellProfileToolbar;
class VellProfileViewer;
class ViewManipulator;
class ovFill;

// "Material Splits": the cross-section profile of the current extruded object's style in an OpenGL canvas under a
// strip of tools. The user divides the profile's edges into pieces and gives each piece one of the six material
// parts, by dragging material swatches or the Material Docks' numbered markers onto it. The panel keeps no model
// data: the edited style, the tool and the view states live in the tool strip.
class VellProfilePanel : public VellPanelStandIn {
public:
    static constexpr int kPanelKind = 12;
    // The canvas starts this far below the panel's top.
    static constexpr int kCanvasTop = 41;

    VellProfilePanel(const ovRect& bounds, ovWindow* parent, const char* title,
                     const MaterialSplitsContext& context = {});
    ~VellProfilePanel() override;

    // The current extruded object's style (null: none), zoomed to fit when it changed.
    void setEditedObject(ObjectXStyle* style);
    ObjectXStyle* shownStyle() const;
    // Gives the style's part the material without touching what the canvas shows; 0, or -1 without a style.
    static int assignPartMaterial(ObjectXStyle* style, int part, const NameRef& material);
    void setTool(int code);
    int currentToolCode() const;
    int toolKind() const;
    // Marks the canvas for repaint when it is shown; whether it is hidden (false without a canvas).
    bool redrawViewer();
    bool canvasShown() const { return canvasShown_; }
    // The scene the views point into is going: they let go of its camera and styles.
    void forgetScene();

    VellProfileToolbar* toolbar() const { return toolbar_; }
    VellProfileViewer* viewer() const { return viewer_; }
    // None until the first refreshFromModel made the view states.
    ProfileViewState* profileViewState() const;
    ViewManipulator* manipulator() const;
    const MaterialSplitsContext& context() const { return context_; }
    ovFill* separator(int index) const { return index == 0 ? line1_ : line2_; }

    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

private:
    void build();
    void takeCurrentStyle();
    ovRect canvasRect() const;

    MaterialSplitsContext context_;
    VellProfileToolbar* toolbar_ = nullptr;
    VellProfileViewer* viewer_ = nullptr;
    ovFill* line1_ = nullptr;
    ovFill* line2_ = nullptr;
    // The canvas hides while the panel is too short to hold it.
    bool canvasShown_ = true;
};
