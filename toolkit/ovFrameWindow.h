#pragma once

#include "toolkit/ovWindow.h"

class ovFrame;
class ovFrameHolderWindow;
class ovFrameTree;
class ovFrameTreeNode;
class ovPanel;

// The window that carries the workspace: the frame holder with the live layout tree. It applies
// stored layouts and takes the tabs that are dragged onto a frame or an edge of the workspace.
class ovFrameWindow : public ovWindow {
public:
    static constexpr int kWorkspaceInset = 4;
    // Within this distance of the holder's edge a point lies on the workspace's outer edge.
    static constexpr int kOuterEdge = 7;
    enum Edge { kNoEdge = 0, kLeftEdge = 2, kRightEdge = 3, kTopEdge = 4, kBottomEdge = 5 };

    // A top-level window of the given client rectangle, created at once, with a fresh layout of
    // one empty frame, or a copy of the given layout.
    ovFrameWindow(const ovRect& rect, ovWindow* parent, const char* title, const ovFrameTree* layout);
    ~ovFrameWindow() override;

    ovFrameHolderWindow* holder() const { return holder_; }
    ovFrameTree* tree() const { return tree_; }
    // Replaces the live layout by a copy of the stored one scaled to the workspace, with its frames.
    void applyLayout(const ovFrameTree& stored);
    ovRect rootRect() const;
    bool isNearOuterEdge(const ovPoint& point) const;
    int edgeHighlight() const { return edgeHighlight_; }
    void trackEdge(const ovPoint& point);
    // While a tab is dragged out of a frame: the edge and the frames show where it would go.
    void trackDrag(ovFrame* source, const ovPoint& point);
    // The tab is released at the point (holder coordinates): docked at a highlighted edge of the
    // workspace, else on the frame under the point; an emptied frame then goes.
    void dropPanel(ovFrame* source, int tabIndex, const ovPoint& point);
    void removeEmptyFrames();
    // Docks a panel again where it was, from the fractions of the workspace it kept.
    void reopenPanel(ovPanel* panel);
    void layoutFrames();

    const char* className() const override { return "ovFrameWindow"; }
    bool onSize(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

private:
    ovRect workspaceArea() const;

    ovFrameHolderWindow* holder_ = nullptr;
    ovFrameTree* tree_ = nullptr;
    int edgeHighlight_ = kNoEdge;
};
