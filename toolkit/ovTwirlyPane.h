#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovRect.h"

class ovButton;
class ovCapEd;
class ovCaption;
class ovCheckbox;
class ovColor;
class ovDevice;
class ovDirectionKnob;
class ovDivider;
class ovEditField;
class ovFill;
class ovMenu;
class ovPictureButton;
class ovPictureFrame;
class ovSlider;
class ovTransform;
class ovTwirlyPaneContents;
struct ovCapEdSpec;
struct ovSliderRange;

// A collapsible section of a panel: a small triangle (the twirl) switches it between its closed
// height, which shows only its head, and its open height, which shows a contents window full of
// controls. A titled pane has a title line with the twirl at its left and, open, an engraved box
// round the contents; the controls inside it reach the panel directly with their own ids. A
// framed pane has no title, an engraved frame round the whole pane and the twirl inside the
// contents; its subclass answers its controls and draws into the contents with drawContents.
//
// Owners stack panes in a column: a pane that opened or closed sends its parent its command id
// with value 0 and kind kNotifyKind (also while disabled), and the parent moves the panes below
// it with moveToY. The builders make a control in the contents window on the pane grey, keep it
// for findControl and delete it with the pane.
class ovTwirlyPane : public ovControl {
public:
    static constexpr int kTwirlSize = 10;
    static constexpr int kHeadHeight = 15;
    static constexpr int kTwirlCommand = 12345;
    static constexpr int kPaneGrey = 32767;
    static constexpr int kFrameDark = 26214;
    static constexpr int kFrameLight = 39321;
    static ovColor paneGrey();

    // Created hidden: the owner shows the pane once it has placed it. A titled pane's closed
    // height is always the head height.
    ovTwirlyPane(const ovRect& rect, ovWindow* parent, int id, const char* title, bool open, bool framed,
                 int closedHeight);
    ~ovTwirlyPane() override;

    // Subclasses draw into the contents window while the pane is open.
    virtual void drawContents(ovDevice&) {}

    void relayout(bool notify);
    void relayoutClosed(bool notify);
    bool isOpen() const;
    void hideTwirl(bool close);
    void showTwirl(bool open);
    // Moves both rectangles so that the closed one's top is y, and the window with them.
    void moveToY(int y);
    // Stored for the next layout; the window keeps its size until then.
    void setClosedHeight(int height);
    int closedHeight() const { return closedHeight_; }
    void setOpenHeight(int height);
    int openHeight() const { return openHeight_; }
    const ovRect& closedRect() const { return closedRect_; }
    const ovRect& openRect() const { return openRect_; }
    // Replaces the closed rectangle, and the open one only while open.
    void setBounds(const ovRect& rect);
    // The first built control with the id, or whose window id is the id when its own is 0.
    ovControl* findControl(int id) const;
    void setTitleToolTip(const char* text);
    void setTitle(const char* text);
    void setToolTipDetail(const char* text);
    bool isFramed() const { return framed_; }
    ovTwirlyPaneContents* contents() const { return contents_; }
    ovPictureButton* twirl() const { return twirl_; }
    ovCaption* titleCaption() const { return caption_; }
    const DynArray<ovControl*>& controls() const { return controls_; }

    // Builders: x and y in the contents window's client coordinates.
    ovPictureFrame* addPictureFrame(int x, int y, int width, int height, int id);
    ovPictureButton* addPictureButton(int x, int y, int width, int height, int id);
    ovTransform* addTransform(int x, int y, int width, int id, bool withPivot, bool flat);
    ovCaption* addCaption(int x, int y, const char* text);
    ovCaption* addCaptionBox(int x, int y, int width, int height, const char* text);
    // Width 0 or less gives 33.
    ovEditField* addEditField(int x, int y, int id, const char* text, int width);
    ovCapEd* addCapEd(int x, int y, int captionWidth, int id, const char* label, double value, double step,
                      double largeStep);
    ovCapEd* addWideCapEd(int x, int y, int captionWidth, int id, const char* label, double value, double step,
                          double largeStep);
    ovMenu* addMenu(int x, int y, int id, int width);
    ovSlider* addSlider(int x, int y, int id, const char* title, const ovSliderRange& range);
    ovCheckbox* addCheckbox(int x, int y, int id, const char* label, bool checked);
    ovCheckbox* addTallCheckbox(int x, int y, int id, const char* label, bool checked);
    ovButton* addButton(int x, int y, int id, const char* label, bool wide);
    ovDirectionKnob* addDirectionKnob(int x, int y, int id, const char* title, double angle1, double angle2,
                                      bool twoArrows);
    ovDivider* addVerticalDivider(int x, int y, int height);
    ovDivider* addHorizontalDivider(int x, int y, int width);
    ovFill* addFill(int x, int y, int width, int height);

    const char* className() const override { return "ovTwirlyPane"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

private:
    ovRect contentsRect(int width, int height) const;
    void layOut(const ovRect& rect, bool notify);
    // Puts a built control on the pane grey and keeps it.
    template <class Control>
    Control* keep(Control* control);
    ovCapEd* addCapEdOfWidth(int x, int y, const ovCapEdSpec& spec, int id, const char* label);

    bool framed_ = false;
    bool forwardCommands_ = true;
    ovTwirlyPaneContents* contents_ = nullptr;
    ovPictureButton* twirl_ = nullptr;
    ovCaption* caption_ = nullptr;
    ovRect closedRect_;
    ovRect openRect_;
    int closedHeight_ = kHeadHeight;
    int openHeight_ = -1;
    DynArray<ovControl*> controls_{0, 10};
};
