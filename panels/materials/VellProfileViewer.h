#pragma once

#include "panels/materials/MaterialSplitsContext.h"
#include "toolkit/ovDropTarget.h"
#include "toolkit/ovGLWindow.h"
#include "toolkit/ovPoint.h"

class VellProfilePanel;
class VellStyle;

// The Material Splits canvas: the profile of the edited extrusion style with its splits and material markers.
// Mouse gestures become split edits (copied to every selected extruded object as they go, one undo step per
// gesture) or view moves; material swatches and the docks' numbered markers dropped on a piece give it that
// material part. Space held at a press moves the view for that one gesture (with Ctrl: scales it).
class VellProfileViewer : public ovGLWindow, public ovDropTarget {
public:
    enum DropState : int { kNoDrop = 0, kDropAccepted = 1 };
    static constexpr int kFirstMarkerId = 10807;
    static constexpr int kDockCount = 6;

    VellProfileViewer(const ovRect& bounds, VellProfilePanel* panel, const MaterialSplitsContext& context);
    ~VellProfileViewer() override;

    // ---- what tests read
    int dropState() const { return dropState_; }
    int dropPart() const { return dropPart_; }
    int freeDock() const { return freeDock_; }
    bool temporaryToolActive() const { return temporaryTool_; }
    int paintCount() const { return paintCount_; }
    // Whether a paint of any profile canvas is under way.
    static bool paintInProgress();

    const char* className() const override { return "VellProfileViewer"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;

    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;

private:
    // The part a dragged swatch gives: the dock that holds its style, else the first empty dock (then also the
    // free dock); -1 when every dock is full.
    int partForSwatch(VellStyle* style);
    // The canvas's pending edit goes to every selected extruded object, without an undo step of its own.
    void copyPendingEdit();
    void refreshAfterGesture();
    VellStyle* dockStyle(int dock) const;

    VellProfilePanel* panel_;
    MaterialSplitsContext context_;
    bool pressed_ = false;
    ovPoint pressPoint_;
    ovPoint currentPoint_;
    bool temporaryTool_ = false;
    int replacedTool_ = 0;
    int dropState_ = kNoDrop;
    int dropPart_ = -1;
    int freeDock_ = -1;
    // The swatch being dragged in, and whether its material is copied into the scene at the drop.
    VellStyle* dropSwatch_ = nullptr;
    bool copyAtDrop_ = false;
    int paintCount_ = 0;
};
