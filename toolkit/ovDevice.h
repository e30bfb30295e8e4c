#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

class ovBrush;
class ovColor;
class ovRect;
class ovRegion;
class ovWindow;

// A thin object over a device context. It takes a window's context for drawing outside of
// painting, wraps a context the caller owns, or makes a memory context over a bitmap. A
// windowless window draws into its host window's offscreen context, shifted to its rectangle.
class ovDevice {
public:
    // Something that provides a bitmap for a memory device context (the render context does).
    class BitmapHolder {
    public:
        virtual ~BitmapHolder() = default;
        virtual HBITMAP bitmap() const = 0;
    };

    ovDevice(ovWindow* window, bool beginNow);
    explicit ovDevice(const BitmapHolder& holder);
    // Wraps a device context that the caller owns; nothing is released.
    explicit ovDevice(HDC dc);
    virtual ~ovDevice();
    ovDevice(const ovDevice&) = delete;
    ovDevice& operator=(const ovDevice&) = delete;

    virtual HDC dc() const { return dc_; }
    virtual ovWindow* window() const { return window_; }
    virtual void moveTo(int x, int y);
    virtual void lineTo(int x, int y);
    virtual void flush() {}
    virtual void strokeRect(const ovRect& rect);
    virtual void frameRect(const ovRect& rect, const ovBrush& brush);
    virtual void fillRect(const ovRect& rect, const ovBrush& brush);
    virtual void drawSelectionFrame(const ovRect& rect);
    virtual void drawHatchedFrame(const ovRect& rect, const ovBrush& brushA, const ovBrush& brushB);
    virtual void invertRect(const ovRect& rect);
    virtual void fillRegion(const ovRegion& region, const ovBrush& brush);
    virtual void frameRegion(const ovRegion& region, const ovBrush& brush);
    virtual void strokeCircle(const ovRect& rect);
    virtual void drawWrappedText(const char* text, const ovRect& rect, int flags);
    // Flag bit 1 centres horizontally, bit 2 vertically.
    virtual void drawText(const char* text, const ovRect& rect, int flags, bool wrap);
    virtual int textWidth(const char* text);
    virtual int textHeight(const char* text);
    virtual void drawFocusRect(const ovRect& rect);
    virtual void setBackColor(const ovColor& color);
    virtual void getClientRect(ovRect& rect) const;
    virtual void beginDrawing();
    virtual void endDrawing();
    virtual void reset();

protected:
    ovWindow* window_ = nullptr;
    int16_t savedOrigin_[2] = {0, 0};
    HDC dc_ = nullptr;
    bool ownsMemoryDC_ = false;
    HGDIOBJ previousObject_ = nullptr;
    bool drawing_ = false;
    bool releaseOnDestroy_ = true;
};
