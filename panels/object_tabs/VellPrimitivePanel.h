#pragma once

#include <memory>

#include "panels/object_tabs/VellBasePanel.h"

class ObjectP;
class ovMenu;
class ovSlider;

// The primitive page: the type menu and three size sliders, labelled by the type, applied to every primitive of
// the selection; a type change carries the sizes over so that the new shape keeps the old extent.
class VellPrimitivePanel : public VellBasePanel {
public:
    static constexpr int kTypeMenuId = 11201;
    static constexpr int kFirstSliderId = 11202;
    static constexpr int kSliderCount = 3;

    VellPrimitivePanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host);
    ~VellPrimitivePanel() override;

    const char* className() const override { return "VellPrimitivePanel"; }
    void updateForObject(Object* object) override;
    void enablePage(bool on) override;
    bool onCommand(ovEvent& event) override;

    ovMenu* typeMenu() const { return typeMenu_.get(); }
    ovSlider* slider(int index) const { return sliders_[index].get(); }

private:
    // The current object when it is a primitive of a type the page shows, else null.
    ObjectP* shownPrimitive() const;
    void selectedPrimitives(DynArray<ObjectP*>& out) const;
    void recordUndo(const DynArray<ObjectP*>& primitives) const;
    void changeType(int type);
    void setSize(int index, double value);

    std::unique_ptr<ovMenu> typeMenu_;
    std::unique_ptr<ovSlider> sliders_[kSliderCount];
};
