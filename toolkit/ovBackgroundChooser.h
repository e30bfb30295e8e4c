#pragma once

#include "foundation/RGBAColor.h"
#include "toolkit/ovControl.h"

class ovCheckbox;
class ovColorControl;
class ovPicture;
class ovPictureButton;
class ovPictureSlider;

// The background behind the 3D preview and the drawing canvas: a colour swatch, an image chooser on a slider
// whose value is the image opacity in percent, a box that shows or hides the image and, when asked for, a lock
// that keeps the background still while the user traces over it. Every change a user makes in a child reaches
// the owner as one 0; the accessors never notify.
//
// In host-background mode the image is a layer of the host application (its path begins with '|'): it can be
// neither chosen nor cleared here, and the lock stays on.
class ovBackgroundChooser : public ovControl {
public:
    enum ChildId { kSwatchId = 0, kSliderId = 1, kLockId = 2, kImageOnId = 3 };
    static constexpr int kLockOnPicture = 1650;
    static constexpr int kLockOffPicture = 1651;

    ovBackgroundChooser(const ovRect& rect, ovWindow* parent, int command, bool withLock);
    ~ovBackgroundChooser() override;

    virtual bool ownerFlag() const { return ownerFlag_; }
    virtual void setOwnerFlag(bool flag) { ownerFlag_ = flag; }

    // Components 0 to 1.
    void setColor(float red, float green, float blue);
    RGBAColor getColor() const;
    double opacity() const;
    // Stored unclamped: 1.5 puts the slider past its end.
    void setOpacity(double opacity);
    const char* imagePath() const;
    const ovPicture* picture() const;
    void setImage(const char* path, const ovPicture* picture);
    bool isImageOn() const;
    void setImageOn(bool flag);
    bool isLocked() const;
    // On whenever the host-background mode is.
    void setLocked(bool flag);
    // Set: the image chooser becomes read-only and the lock goes on. Clear: the chooser can be used again; the
    // lock keeps its state.
    void setHostBackground(bool flag);
    bool isHostBackground() const { return hostBackground_; }
    // The tip of the chooser itself, and the fixed tips of its children.
    void setToolTips(const char* text);

    ovColorControl* swatch() const { return swatch_; }
    ovPictureSlider* slider() const { return slider_; }
    ovCheckbox* imageOnBox() const { return imageOn_; }
    ovPictureButton* lock() const { return lock_; }

    const char* className() const override { return "ovBackgroundChooser"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    bool onCommand(ovEvent& event) override;
    void resetState() override;

private:
    void deleteChildren();

    bool ownerFlag_ = true;
    bool hostBackground_ = false;
    ovColorControl* swatch_ = nullptr;
    ovPictureSlider* slider_ = nullptr;
    ovCheckbox* imageOn_ = nullptr;
    ovPictureButton* lock_ = nullptr;
};
