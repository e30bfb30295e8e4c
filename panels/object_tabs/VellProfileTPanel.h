#pragma once

#include <memory>

#include "panels/object_tabs/VellBasePanel.h"

class ovButton;
class ovCaption;
class ovFill;
class ProfileT;

// The text page: the start of the current object's text and the button that opens the 3D Text window on it.
class VellProfileTPanel : public VellBasePanel {
public:
    static constexpr int kEditTextId = 11181;
    // The caption shows the text's first characters, this many.
    static constexpr int kShownCharacters = 128;

    VellProfileTPanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host);
    ~VellProfileTPanel() override;

    const char* className() const override { return "VellProfileTPanel"; }
    void updateForProfile(Profile* profile) override;
    void enablePage(bool on) override;
    bool onCommand(ovEvent& event) override;

    ovButton* editButton() const { return edit_.get(); }
    ovCaption* textCaption() const { return text_; }
    ovFill* textFill() const { return fill_; }

private:
    // The current object's face profile when it is a text character.
    ProfileT* currentCharacter() const;

    std::unique_ptr<ovButton> edit_;
    // Owned by the base's lists.
    ovFill* fill_ = nullptr;
    ovCaption* text_ = nullptr;
};
