#pragma once

#include "foundation/AString.h"
#include "toolkit/ovTabbedWindow.h"

// The base of every workspace panel: the content the panel shows, with the size its content
// needs (0: no scrolling needed) and its two texts, the title and a second text.
class ovPanelChild : public ovTabbedWindow {
public:
    ovPanelChild(const ovRect& bounds, ovWindow* parent, const char* title, const ovWindowOptions& options = {});

    // Every panel brings its controls up to date with the model and follows the selection.
    virtual void refreshFromModel() = 0;
    virtual void selectionChanged() = 0;
    virtual void setPanelFlag(bool flag) { panelFlag_ = flag; }
    virtual bool panelFlag() const { return panelFlag_; }
    // Store the size the content needs; with relayout, the hosting panel lays out again.
    virtual void setContentWidth(int w, bool relayout);
    virtual void setContentHeight(int h, bool relayout);
    virtual int contentWidth() const { return contentWidth_; }
    virtual int contentHeight() const { return contentHeight_; }
    // Hooks through which the workspace tells the panel of its docking; panels that care override them.
    virtual void panelHookA(int) {}
    virtual void panelHookB(int) {}
    virtual void panelHookC(int) {}
    virtual void setTitleText(const char* text) { titleText_.assignCString(text); }
    virtual const AString& titleText() const { return titleText_; }
    virtual void setSecondText(const char* text) { secondText_.assignCString(text); }
    virtual const AString& secondText() const { return secondText_; }

    const char* className() const override { return "ovPanelChild"; }

private:
    void relayoutHost();

    bool panelFlag_ = true;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
    AString titleText_;
    AString secondText_;
};
