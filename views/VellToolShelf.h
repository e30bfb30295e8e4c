// The strip of tool buttons above a panel's scene views. It holds the current mode (what the manipulation tools
// act on), tool and sub-tool, shows them as pressed buttons, lays the buttons out in one row (drawing shelves add
// a row with the current tool's sub-tools), sets the views' cursor for the tool and tells every registered view
// when the tool changes. A few view-wide controls of the owning panel (shading, views menu, drag axes) also
// live here and act on every registered view.
#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovControl.h"
#include "views/ToolShelfIds.h"

class ovBackgroundChooser;
class ovEvent;
class VellSceneView;

class VellToolShelf : public ovControl {
public:
    static constexpr int kToolTumble = ToolShelfId::kTumble;
    static constexpr int kToolRoll = ToolShelfId::kRoll;
    // The gap a separator between button groups stands for on every panel.
    static constexpr int kSeparatorGap = 10;
    static constexpr int kSubToolGap = 7;
    static constexpr int kButtonWidth = 24;
    static constexpr int kButtonHeight = 22;
    static constexpr int kRowBottom = 29;
    static constexpr int kSubRowBottom = 65;

    struct Options {
        bool showSubTools = false;
        // Passed on to the camera's fit of the views menu.
        bool fitFlagA = false;
        bool fitFlagB = false;
    };

    VellToolShelf(const ovRect& rect, ovWindow* parent, int controlId, const Options& options);
    ~VellToolShelf() override;

    const char* className() const override { return "VellToolShelf"; }

    // Ids without a control do nothing.
    void addTool(int id);
    void addSeparator(int gap);
    void addView(VellSceneView* view);
    void setMultiView(ovWindow* window) { multiView_ = window; }

    ovControl* findButton(int id) const;
    // The background chooser of either form (ids 25 and 26), or null on a shelf without one.
    ovBackgroundChooser* backgroundChooser() const;
    // Every view takes the chooser's colour and image (what command 25 does).
    void applyBackgroundChooser();
    ovControl* findSubToolButton(int id) const;

    bool selectMode(int mode);
    // A sub-tool of -1 takes the tool's remembered one.
    bool selectTool(int tool, int subTool, bool notify);
    bool selectSubTool(int subTool, bool notify);
    // Enables a disabled button; false when there is none or it was enabled.
    bool enableTool(int id);
    bool isToolEnabled(int id) const;
    // Positions past the shelf's buttons are ignored.
    void setRememberedSubTool(int position, int subTool);
    int rememberedSubTool(int position) const;
    int buttonCount() const { return buttons_.count(); }

    int currentMode() const { return currentMode_; }
    int currentTool() const { return currentTool_; }
    int currentSubTool() const { return currentSubTool_; }

    // Negative arguments stand for the current tool and sub-tool.
    bool editsPoints(int tool = -1, int subTool = -1) const;
    bool selectsShapes(int tool = -1, int subTool = -1) const;
    bool selectsObjects(int tool = -1, int subTool = -1) const;
    static bool isNavigationTool(int tool);
    bool allowsDoubleClickEdit() const;
    void setToolCursor(int tool = -1, int subTool = -1);

    void setBounds(const ovRect& rect);
    void relayout();
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    // The Views menu's command (10512-10521 standard views, 10523 fit to the selection) on every view's camera.
    void applyViewMenu(int value, bool fitAll, bool fitFlagA, bool fitFlagB);

    static const char* toolName(int id) { return toolShelfName(id); }
    static int toolFromName(const char* name) { return toolShelfIdFromName(name); }
    // How often a tool was selected, kept for the views' own checks.
    int selectCount() const { return selectCount_; }

private:
    struct Button {
        ovControl* control;
        int rememberedSubTool;
        int gapAfter;
    };
    // A null control is a gap in the sub-tool row.
    struct SubToolEntry {
        ovControl* control;
        int parent;
    };
    struct Levels {
        bool points, shapes, objects;
        bool operator==(const Levels&) const = default;
    };

    ovControl* makeControl(int id);
    void addSubTools(int tool);
    Levels levels() const { return {editsPoints(), selectsShapes(), selectsObjects()}; }
    void notifyViews(bool setManipulatorMode, bool setManipulatorTool, bool levelChanged);
    void enableToolsForMode(int mode);
    Button* buttonOf(int id);
    void setOnState(ovControl* control, bool on);

    Options options_;
    DynArray<Button> buttons_;
    DynArray<SubToolEntry> subTools_;
    DynArray<VellSceneView*> views_;
    ovWindow* multiView_ = nullptr;
    int currentMode_ = ToolShelfId::kModeCamera;
    int currentTool_ = ToolShelfId::kTumble;
    int currentSubTool_ = -1;
    int selectCount_ = 0;
};
