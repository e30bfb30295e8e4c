#pragma once

#include "toolkit/ovDragCtl.h"

class ovPicture;

// A three-state indicator drawn from pictures: one picture per state and one for disabled. A click
// tells the owner, wherever the release is; the owner changes the state (cycleState, setState).
class ovTriPictureButton : public ovDragCtl {
public:
    enum Slot { kState1, kState2, kState0, kDisabled, kSlotCount };
    static constexpr int kInitialTag = 3;

    ovTriPictureButton(const ovRect& rect, ovWindow* parent, int command);

    virtual void setTag(int tag);
    virtual int tag() const { return tag_; }
    // Any value; no notification.
    virtual void setState(int state);
    virtual int state() const { return state_; }
    virtual void setState0Picture(int resourceId) { setPicture(kState0, resourceId); }
    virtual void setDisabledPicture(int resourceId) { setPicture(kDisabled, resourceId); }
    virtual void setState1Picture(int resourceId) { setPicture(kState1, resourceId); }
    virtual void setState2Picture(int resourceId) { setPicture(kState2, resourceId); }
    virtual ovPicture* state1Picture() const { return pictures_[kState1]; }
    virtual ovPicture* state2Picture() const { return pictures_[kState2]; }
    virtual ovPicture* state0Picture() const { return pictures_[kState0]; }
    virtual ovPicture* disabledPicture() const { return pictures_[kDisabled]; }
    // Called before a picture reference is replaced.
    virtual void releasePicture(Slot) {}
    // 0 to 1, 1 to 2, 2 to 0; other values stay. Redraws.
    void cycleState();
    // The picture shown now, or null for the cross.
    ovPicture* currentPicture() const;

    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    void setPicture(Slot slot, int resourceId);
    bool notifyClick();

    int tag_ = kInitialTag;
    int state_ = 0;
    int ids_[kSlotCount] = {};
    ovPicture* pictures_[kSlotCount] = {};
};
