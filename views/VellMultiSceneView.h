// The container that lays out up to four scene views in one panel area, each under its optional camera strip,
// and lets the user drag the dividers between them. The views belong to the panel that made them; the strips
// are made here and live as long as the multi-view.
#pragma once

#include <memory>

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "toolkit/ovControl.h"
#include "views/MultiViewPanes.h"

class VellSceneView;
class VellSceneViewTopMenu;

class VellMultiSceneView : public ovControl {
public:
    // 0.237 of full scale in each component (the toolkit's colours are 16 bits a component).
    static constexpr int kBackgroundGrey = 15532;
    enum DragMode { kNoDrag = 0, kDragHorizontal = 1, kDragVertical = 2, kDragBoth = 3 };
    static constexpr int kBothCursor = 362, kLeftRightCursor = 363, kUpDownCursor = 364;

    VellMultiSceneView(const ovRect& rect, ovWindow* parent, int controlId);
    ~VellMultiSceneView() override;

    const char* className() const override { return "VellMultiSceneView"; }

    // A null view is ignored; give every view a strip or none.
    void addView(VellSceneView* view, bool withTopMenu);
    int viewCount() const { return views_.count(); }
    VellSceneView* view(int index) const { return views_[index]; }
    VellSceneViewTopMenu* topMenu(int index) const;

    int layout() const { return layout_; }
    // Layouts that need more views than were added are refused; with apply the panes are placed again anyway.
    void setLayout(int layout, bool apply);
    double horizontalSplit() const { return horizontalSplit_; }
    double verticalSplit() const { return verticalSplit_; }
    // Clamped to 0..1; the panes are not placed again.
    void setHorizontalSplit(double fraction);
    void setVerticalSplit(double fraction);
    int dragMode() const { return dragMode_; }

    void relayout();
    void setBounds(const ovRect& rect);
    void setObjects(const DynArray<AString>& names, bool fit);
    void refreshDrawnMembers();
    void setLocalAxes(bool on);
    // Every view takes its renderer's floor and overlay-guide switches (the grid menu's settings).
    void refreshFromRenderer();

    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;

private:
    MultiViewGeometry geometry() const;
    void placeView(int index, const ovRect& pane);
    void hideView(int index);

    DynArray<VellSceneView*> views_;
    DynArray<VellSceneViewTopMenu*> topMenus_;
    int layout_ = kLayoutOne;
    double horizontalSplit_ = 0.5;
    double verticalSplit_ = 0.5;
    int dragMode_ = kNoDrag;
    int dragOffsetX_ = 0, dragOffsetY_ = 0;
};
