#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovOffscreenDevice.h"

class ovPanel;
class ovPicture;

// One tile of the workspace: a row of tabs, one per panel it holds, and the selected panel below
// them. Frames are the leaves of the layout tree; the panels belong to the application.
class ovFrame : public ovControl {
public:
    static constexpr int kBorder = 3;
    static constexpr int kTabRowInset = 2;
    static constexpr int kTabRowHeight = 16;
    static constexpr int kScrollBandHeight = 6;
    static constexpr int kTabChrome = 34; // ends, close box and margins around the title
    static constexpr int kTabGap = 1;
    static constexpr int kMinimumThumb = 37;

    // Drop zones of a point (dropZone) and drop highlights (trackDrop).
    enum DropZone { kOutside = 0, kInside = 1, kLeftEdge = 2, kRightEdge = 4, kTopEdge = 8, kBottomEdge = 16 };
    enum Highlight { kNoHighlight = 0, kTabArea = 1, kLeftStrip = 2, kRightStrip = 3, kTopStrip = 4, kBottomStrip = 5 };

    // The tab-row pictures in the order of their resources (22000 to 22011).
    enum TabPicture {
        kThumbLeft = 0,
        kThumbFill,
        kThumbGrip,
        kThumbRight,
        kSelectedLeft,
        kSelectedMiddle,
        kSelectedRight,
        kOtherLeft,
        kOtherMiddle,
        kOtherRight,
        kCloseBoxPicture,
        kSparePicture,
        kTabPictureCount
    };
    static constexpr int kFirstTabPictureResource = 22000;
    // The cursors of a reordered tab, a torn-out tab, a corner and a side or top edge.
    enum Cursor {
        kReorderCursor = 360,
        kTearOutCursor = 361,
        kCornerCursor = 362,
        kSideCursor = 363,
        kTopCursor = 364
    };
    // Caption holders of the tabs take command numbers from here on.
    static constexpr int kFirstCaptionCommand = 100;

    // The application hands the pictures over (it keeps them); until then frames draw nothing.
    static void setTabPictures(ovPicture* const pictures[kTabPictureCount]);
    static ovPicture* tabPicture(int index);
    static bool hasTabPictures();

    ovFrame(const ovRect& rect, ovWindow* host);
    ~ovFrame() override;

    void addPanel(ovPanel* panel, bool select);
    ovPanel* removePanelAt(int index);
    void removePanel(ovPanel* panel);
    void selectTab(int index, bool refresh);
    void selectPanel(ovPanel* panel);
    ovPanel* panelAt(int index) const;
    int panelCount() const { return panels_.count(); }
    int selectedIndex() const { return selected_; }
    bool holdsPane(const ovPanel* panel, bool* isSelected) const;
    // Moves the frame and lays its panels out below the tab row.
    void setRect(const ovRect& rect);
    // Re-parents the frame to the host and lays it out, showing only the selected panel.
    void attachTo(ovWindow* host);
    // Where a point (holder coordinates) lies: an edge strip, inside, or outside; the frame a tab
    // was torn out of answers outside for its interior.
    int dropZone(const ovPoint& point, bool isSourceFrame) const;
    void trackDrop(const ovPoint& point, bool isSourceFrame);
    int dropHighlight() const { return dropHighlight_; }
    void clearDropHighlight();
    // Whether this frame overlaps the target more than best; see the workspace's docking.
    bool rateDropRect(ovRect& target, int contentWidth, int contentHeight, ovRect& best, int& kind, double& fraction);
    void redraw() override;
    // Puts each tab's caption holder over the tab's title.
    void placeCaptionHolders();

    // Geometry of the tabs (frame coordinates).
    int tabRowWidth() const { return tabRowWidth_; }
    bool tabsOverflow() const;
    int tabRowTop() const;
    ovRect panelArea() const;
    int tabWidth(int index) const;
    // The overflowing tab row scrolls with a thumb in a band above it.
    int thumbPosition() const { return thumbPosition_; }
    int thumbWidth() const { return thumbWidth_; }
    int tabRowScroll() const;
    void scrollTabIntoView(int index);

    bool laidOut() const { return laidOut_; }
    void setLaidOut(bool flag) { laidOut_ = flag; }

    // The tab under x of the tab row (frame coordinates), or -1; also where it starts.
    int tabAt(int x, int* tabLeft = nullptr) const;
    bool isTearingOut() const { return tearingOut_; }
    // While a tab is dragged along the tab row: the pressed tab moves before or after the tab
    // under x; answers whether the order changed.
    bool reorderTowards(int x);

    const char* className() const override { return "ovFrame"; }
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    void computeTabMetrics();
    void handBack(ovPanel* panel);
    void showOnlySelected();
    // The cursor for a pointer at the point (frame coordinates) when no tab or thumb is dragged.
    void followEdgesWithCursor(const ovPoint& point);
    ovPoint toHolder(const ovPoint& point) const;
    class ovFrameWindow* frameWindow() const;

    DynArray<ovPanel*> panels_{0, 10};
    int selected_ = -1;
    int tabRowWidth_ = 0;
    int dropHighlight_ = kNoHighlight;
    int thumbPosition_ = 0;
    int thumbWidth_ = 0;
    int scroll_ = 0;
    bool thumbDragging_ = false;
    int thumbAtPress_ = 0;
    bool laidOut_ = false;
    ovPoint pressPoint_;
    int pressedTab_ = -1;
    bool tabPressed_ = false;
    bool reordering_ = false;
    bool tearingOut_ = false;
    bool railDragging_ = false;
    bool railWithCtrl_ = false;
    // The rail lies on the frame's own left or top edge, which moves with it.
    bool railOnLeft_ = false;
    bool railOnTop_ = false;
    ovPoint railAnchor_;
    DynArray<class ovFrameTreeNode*> railNodes_{0, 10};
    // Frames repaint whenever a panel in them changes; their picture is kept between paints: a windowless
    // frame's in this bitmap, a windowed frame's in its window, of the size last painted.
    ovOffscreenBitmap paintBitmap_;
    int paintedWidth_ = 0;
    int paintedHeight_ = 0;
};
