#pragma once

#include "toolkit/ovDevice.h"

// A device between the begin and end of a window's painting. A windowless window paints into
// its host's offscreen context, clipped to its rectangle; when it ends, that rectangle leaves the
// host's clip region, so that the parent, which paints after its children, does not cover it.
class ovPaintDevice : public ovDevice {
public:
    explicit ovPaintDevice(ovWindow* window);
    ~ovPaintDevice() override;

    void reset() override;
    void beginPaint();
    void endPaint();

private:
    HRGN savedClip_ = nullptr;
    PAINTSTRUCT paint_;
    RECT paintedRect_{};
    bool painting_ = false;
};
