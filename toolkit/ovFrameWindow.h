#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovWindow.h"

class ovButton;
class ovCaption;
class ovControl;
class ovFrame;
class ovFrameWindowHost;
class ovMenu;
class ovPicture;
class ovFrameHolderWindow;
class ovFrameTree;
class ovFrameTreeNode;
class ovPanel;

// The window that carries the workspace: the frame holder with the live layout tree, an optional
// top bar the application fills, and the bottom bar with the workspace menu and eight workspace
// buttons. It applies stored layouts, takes the tabs that are dragged onto a frame or an edge of
// the workspace, and passes the set-up window's commands to the application (its host).
class ovFrameWindow : public ovWindow {
public:
    static constexpr int kButtonCount = 8;
    static constexpr int kFirstButtonCommand = 500;
    static constexpr int kMenuCommand = 12345;
    static constexpr int kOkCommand = 0;
    static constexpr int kCancelCommand = 1;
    // Workspace menu items.
    enum MenuItem {
        kSelectItem = 1,
        kSaveSystemItem = 2,
        kSaveUserItem = 3,
        kFirstDeleteItem = 100,
        kFirstAssignItem = 201,
        kFirstSystemItem = 300,
        kFirstUserItem = 400
    };
    // Bar pictures: the bottom bar, a spare kept with it, the top bar.
    enum BarPicture { kBottomBarResource = 22020, kSpareBarResource = 22021, kTopBarResource = 22022 };
    static constexpr const char* kUnassigned = "- unassigned -";
    using ControlList = DynArray<ovControl*>;
    // The application's filler of the top bar: (window, left margin, spacing, top-bar picture,
    // the two control lists to fill).
    using TopBarFiller = void (*)(ovFrameWindow* window, int margin, int spacing, ovPicture* picture,
                                  ControlList& controls, ControlList& secondControls);

    static constexpr int kWorkspaceInset = 4;
    // Within this distance of the holder's edge a point lies on the workspace's outer edge.
    static constexpr int kOuterEdge = 7;
    enum Edge { kNoEdge = 0, kLeftEdge = 2, kRightEdge = 3, kTopEdge = 4, kBottomEdge = 5 };

    // A window of the given client rectangle, created at once, with a fresh layout of one empty
    // frame, or a copy of the given layout.
    ovFrameWindow(const ovRect& rect, ovWindow* parent, const char* title, bool topBarEnabled,
                  const ovWindowOptions& options, const ovFrameTree* layout);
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
    void layoutMarkedFrames();
    void redrawLayout();
    bool findPanel(const ovPanel* panel, bool* isSelected) const;
    void removePanel(ovPanel* panel);
    void selectPanel(ovPanel* panel);

    // The application that carries the window; without one the commands that need it do nothing.
    void setHost(ovFrameWindowHost* host) { host_ = host; }
    ovFrameWindowHost* host() const { return host_; }
    bool cancelled() const { return cancelled_; }
    int topBarHeight() const { return topBarHeight_; }
    int bottomBarHeight() const { return bottomBarHeight_; }
    ovCaption* caption() const { return caption_; }
    ovMenu* workspaceMenu() const { return menu_; }
    ovButton* workspaceButton(int index) const;
    void setupTopBar(TopBarFiller filler);
    ovControl* firstTopBarControl() const;
    // Rebuilds the workspace menu from the host's lists and names the buttons.
    void rebuildWorkspaceMenu();
    // Asks for a workspace name until one is given; false when the user cancels.
    bool askWorkspaceName(char* name);

    const char* className() const override { return "ovFrameWindow"; }
    void frameHook(int argument) override;
    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    // The mouse does nothing on the window itself; a release redraws it.
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent&) override;

private:
    ovRect workspaceArea() const;
    void buttonCommand(int button, int value);
    void menuCommand(int item);
    void saveWorkspaceAs(bool asSystem, const char* defaultFormat);
    void cancel();

    bool cancelled_ = false;
    ovFrameHolderWindow* holder_ = nullptr;
    ovFrameTree* tree_ = nullptr;
    bool topBarEnabled_ = false;
    ControlList topBarControls_{0, 10};
    ControlList secondTopBarControls_{0, 10};
    ovCaption* caption_ = nullptr;
    ovMenu* menu_ = nullptr;
    ovButton* buttons_[kButtonCount] = {};
    int edgeHighlight_ = kNoEdge;
    ovPicture* bottomBar_ = nullptr;
    ovPicture* spareBar_ = nullptr;
    ovPicture* topBar_ = nullptr;
    int topBarHeight_ = 0;
    int bottomBarHeight_ = 0;
    ovFrameWindowHost* host_ = nullptr;
};
