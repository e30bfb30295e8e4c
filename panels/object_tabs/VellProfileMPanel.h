#pragma once

#include <memory>

#include "panels/object_tabs/VellBasePanel.h"

class ovCaption;
class ovCheckbox;
class ovControl;
class ovEditField;
class ovMenu;
class ProfileM;

// The sequence page: the profile-sequence clock's frame count and the current object's sequence profile's start
// frame, cycle, change counter and random seed.
class VellProfileMPanel : public VellBasePanel {
public:
    static constexpr int kTotalFramesId = 11163;
    static constexpr int kStartFrameId = 11165;
    static constexpr int kShowBeforeStartId = 11166;
    static constexpr int kChangeEveryId = 11167;
    static constexpr int kSequenceId = 11168;
    static constexpr int kRandomSeedId = 11169;
    static constexpr int kCustomItem = -1;

    VellProfileMPanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host);
    ~VellProfileMPanel() override;

    const char* className() const override { return "VellProfileMPanel"; }
    void updateForProfile(Profile* profile) override;
    bool onCommand(ovEvent& event) override;
    // The "Custom..." question: true with the typed text when the user answered (not cancelled, not empty).
    virtual bool askCustomValue(int current, char* answer, int size);

    ovEditField* totalFramesField() const { return totalFrames_.get(); }
    ovEditField* startFrameField() const { return startFrame_.get(); }
    ovCheckbox* showBeforeStartBox() const { return showBeforeStart_.get(); }
    ovMenu* changeEveryMenu() const { return changeEvery_.get(); }
    ovMenu* sequenceMenu() const { return sequence_.get(); }
    ovEditField* randomSeedField() const { return randomSeed_.get(); }

private:
    // The current object's face profile when it is a sequence.
    ProfileM* currentSequence() const;
    void showChangeCounter(int counter);
    bool apply(int id, int value, ProfileM& profile);
    void setTotalFrames();
    void setStartFrame(ProfileM& profile);
    void setRandomSeed(ProfileM& profile);
    void chooseChangeCounter(int value, ProfileM& profile);

    std::unique_ptr<ovEditField> totalFrames_;
    std::unique_ptr<ovEditField> startFrame_;
    std::unique_ptr<ovCheckbox> showBeforeStart_;
    std::unique_ptr<ovMenu> changeEvery_;
    std::unique_ptr<ovMenu> sequence_;
    std::unique_ptr<ovEditField> randomSeed_;
};
