#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovPictureButton.h"

class ovColorControl;

// A picture button paired with a colour swatch. After a click it samples the screen: the pointer is followed
// wherever it goes, a press of the left or right button anywhere copies the pixel under it into the swatch and
// keeps doing so while the button is held, and the release ends the sampling and tells the owner 0. Escape
// ends it too, putting the swatch's colour back, and tells nothing. The swatch itself never notifies.
//
// Sampling is driven by the pointer events of a grab, not by polling: the program keeps painting and the
// processor stays idle while the user looks for a colour.
class ovDropper : public ovPictureButton {
public:
    static constexpr int kNormalPicture = 323;
    static constexpr int kSamplingPicture = 324;
    static constexpr int kDisabledPicture = 1507;
    static constexpr int kSamplingCursor = 208;

    ovDropper(const ovRect& rect, ovWindow* parent, int command, ovColorControl* target);
    ~ovDropper() override;

    // Starts sampling (nothing when disabled); it ends with a release or Escape.
    virtual void sample();

    bool isSampling() const { return sampling_ != Sampling::kNone; }
    ovColorControl* target() const { return target_; }

    const char* className() const override { return "ovDropper"; }
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onOtherMessage(ovEvent& event) override;

private:
    enum class Sampling { kNone, kWaitingForPress, kPressed };

    void sampleUnderPointer();
    // Ends the grab and the on look; with notify the owner hears 0.
    void finish(bool notify);

    ovColorControl* target_ = nullptr;
    Sampling sampling_ = Sampling::kNone;
    ovColor colorBefore_;
};
