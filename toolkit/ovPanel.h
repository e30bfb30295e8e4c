#pragma once

#include "toolkit/ovTabbedWindow.h"

class ovPanelChild;
class ovScrollbar;

// Hosts one panel child and scrolls it: a horizontal and a vertical scroll bar appear exactly
// when the child's content is larger than the panel can show.
class ovPanel : public ovTabbedWindow {
public:
    static constexpr int kBarThickness = 15;
    static constexpr int kScrollUnit = 20;
    static constexpr int kHorizontalBarId = 1010;
    static constexpr int kVerticalBarId = 1011;

    // Shows the child's title and second text where a subclass puts them.
    // A window of its own: the frame that holds the panel places it over the panel's tab.
    class CaptionHolder : public ovWindow {
    public:
        using ovWindow::ovWindow;
        virtual void showTexts(const char* title, const char* secondText) = 0;
    };

    ovPanel(const ovRect& bounds, ovWindow* parent, const char* title, int kind);
    ~ovPanel() override;

    void setChild(ovPanelChild* child);
    ovPanelChild* child() const { return child_; }
    int kind() const { return kind_; }
    int titleWidth() const { return titleWidth_; }
    void setScrollable(bool horizontal, bool vertical);
    void scrollToStart();
    // Places the panel at rect and its bars and child inside; bars are created only with createMissing.
    void layout(const ovRect& rect, bool createMissing);
    // Lays out again in the panel's own bounds, creating missing bars only while the panel is shown.
    void relayout();
    ovScrollbar* horizontalBar() const { return horizontalBar_; }
    CaptionHolder* captionHolder() const { return captionHolder_; }
    // Where the panel last lay in the workspace, as fractions of the workspace's size, so that it
    // can be reopened there: left, top, right, bottom (all 0 until it was docked).
    void setFrameFractions(double left, double top, double right, double bottom);
    const double* frameFractions() const { return frameFractions_; }
    ovScrollbar* verticalBar() const { return verticalBar_; }

    const char* className() const override { return "ovPanel"; }
    bool onCommand(ovEvent& event) override;
    bool onWheel(float dx, float dy) override;
    bool onPaint(ovEvent& event) override;

protected:
    void setCaptionHolder(CaptionHolder* holder);

private:
    // Where one scroll bar goes and what it scrolls.
    struct BarPlacement {
        int id = 0;
        bool vertical = false;
        // Whether the content overflows along the bar, so that the bar shows.
        bool needed = false;
        ovRect at;
        int content = 0;
    };
    ovScrollbar* placeBar(ovScrollbar* bar, const BarPlacement& place, bool createMissing);
    static bool isShownBar(const ovScrollbar* bar);

    ovPanelChild* child_ = nullptr;
    CaptionHolder* captionHolder_ = nullptr;
    int kind_;
    ovScrollbar* horizontalBar_ = nullptr;
    ovScrollbar* verticalBar_ = nullptr;
    bool allowHorizontal_ = true;
    bool allowVertical_ = true;
    int titleWidth_ = 0;
    double frameFractions_[4] = {0, 0, 0, 0};
};
