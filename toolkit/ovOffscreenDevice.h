#pragma once

#include "toolkit/ovDevice.h"

// A 32-bit bottom-up bitmap that a window keeps between its paints, made again only when its client size
// changes, so a window that repaints often does not take and clear a new picture each time. What it holds from
// the last paint stays until drawn over.
class ovOffscreenBitmap {
public:
    ovOffscreenBitmap() = default;
    ~ovOffscreenBitmap();
    ovOffscreenBitmap(const ovOffscreenBitmap&) = delete;
    ovOffscreenBitmap& operator=(const ovOffscreenBitmap&) = delete;

    // The bitmap of that size; null when it cannot be made.
    HBITMAP fit(int width, int height, void** bits);

private:
    void describe(ovWindow* window);
    void select(HBITMAP bitmap);

    bool ownsBitmap_ = true;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A device over a 32-bit bottom-up bitmap of a window's client size, for flicker-free drawing:
// drawn completely, then copied to another device in one call.
class ovOffscreenDevice : public ovDevice {
public:
    explicit ovOffscreenDevice(ovWindow* window);
    // Draws into the window's kept bitmap instead of a new one.
    ovOffscreenDevice(ovWindow* window, ovOffscreenBitmap& kept);
    ~ovOffscreenDevice() override;

    // Copies the picture to the target's client rectangle; nothing for a null target.
    void copyTo(ovDevice* target);
    void copyPartTo(ovDevice* target, const ovRect& sourceRect, const ovRect& destRect);
    const void* bits() const { return bits_; }
    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }

private:
    void describe(ovWindow* window);
    void select(HBITMAP bitmap);

    bool ownsBitmap_ = true;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    void* bits_ = nullptr;
    BITMAPINFOHEADER header_;
    int rowCount_ = 0;
    int columnCount_ = 0;
};
