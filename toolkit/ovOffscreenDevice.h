#pragma once

#include "toolkit/ovDevice.h"

// A device over a 24-bit bottom-up bitmap of a window's client size, for flicker-free drawing:
// drawn completely, then copied to another device in one call.
class ovOffscreenDevice : public ovDevice {
public:
    explicit ovOffscreenDevice(ovWindow* window);
    ~ovOffscreenDevice() override;

    // Copies the picture to the target's client rectangle; nothing for a null target.
    void copyTo(ovDevice* target);
    void copyPartTo(ovDevice* target, const ovRect& sourceRect, const ovRect& destRect);
    const void* bits() const { return bits_; }
    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }

private:
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    void* bits_ = nullptr;
    BITMAPINFOHEADER header_;
    int rowCount_ = 0;
    int columnCount_ = 0;
};
