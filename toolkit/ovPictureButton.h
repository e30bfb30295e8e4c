#pragma once

#include "toolkit/ovDragCtl.h"

class ovDevice;
class ovPicture;

// Where a picture button puts its picture: centred, moved by the offsets; with a tile size above
// 0, centred in a tile of that size and repeated across it.
struct ovPictureButtonPlacement {
    int offsetX = 0;
    int offsetY = 0;
    int tileWidth = 0;
    int tileHeight = 0;
};

// A button whose whole look is a set of pictures: normal, hover, on (latched), on with the pointer
// over it, pressed and disabled. A missing look falls back to the normal picture, and a button
// without any picture draws a black cross. Pictures by resource id come from the controls' shared
// cache and are never deleted by the button.
class ovPictureButton : public ovDragCtl {
public:
    enum Slot { kNormal, kHover, kOn, kOnHover, kPressed, kDisabled, kSlotCount };
    static constexpr int kInitialTag = 3;

    // The window exists at once; the owner sets the pictures afterwards.
    ovPictureButton(const ovRect& rect, ovWindow* parent, int command, int dragKind,
                    const ovPictureButtonPlacement& placement = {});
    ~ovPictureButton() override;

    virtual void setTag(int tag);
    virtual int tag() const { return tag_; }
    virtual void setDoubleClickNotifies(bool flag) { doubleClickNotifies_ = flag; }
    virtual bool doubleClickNotifies() const { return doubleClickNotifies_; }
    virtual void setNormalPicture(int resourceId) { setPicture(kNormal, resourceId); }
    virtual void setOnPicture(int resourceId) { setPicture(kOn, resourceId); }
    virtual void setOnHoverPicture(int resourceId) { setPicture(kOnHover, resourceId); }
    virtual void setHoverPicture(int resourceId) { setPicture(kHover, resourceId); }
    virtual void setPressedPicture(int resourceId) { setPicture(kPressed, resourceId); }
    virtual void setDisabledPicture(int resourceId) { setPicture(kDisabled, resourceId); }
    virtual bool isOn() const { return state_ == 1; }
    virtual void setOn();
    virtual void setOff();
    virtual void toggleOn();
    virtual ovPicture* normalPicture() const { return pictures_[kNormal]; }
    virtual ovPicture* onPicture() const { return pictures_[kOn]; }
    virtual ovPicture* hoverPicture() const { return pictures_[kHover]; }
    virtual ovPicture* pressedPicture() const { return pictures_[kPressed]; }
    virtual ovPicture* disabledPicture() const { return pictures_[kDisabled]; }
    virtual void drawContent(ovDevice& device);
    virtual void releaseOwnedPicture();
    // Called before a picture reference is replaced.
    virtual void releasePicture(Slot) {}

    // A normal picture of the button's own, deleted with it.
    void adoptNormalPicture(ovPicture* picture);
    // The picture the button shows now, or null for the cross.
    ovPicture* currentPicture() const;

    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    void resetState() override;

private:
    void setPicture(Slot slot, int resourceId);
    // -12345 first with the undo mark, then 0; false when the owner deleted the button.
    bool notifyClick();
    bool handleRelease(ovEvent& event);

    bool ownsNormalPicture_ = false;
    int tag_ = kInitialTag;
    int state_ = 0;
    bool doubleClickNotifies_ = false;
    int ids_[kSlotCount] = {};
    ovPicture* pictures_[kSlotCount] = {};
    ovPictureButtonPlacement placement_;
};
