// Cairo over the pixels of a device context for shapes and text: clipped to what the context
// may touch and set up in its logical coordinates. Layouts cairo cannot draw into directly
// (24-bit or bottom-up bitmaps) go through a scratch copy of the touched box.
#pragma once

#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kinemora::win {

class CairoCanvas {
public:
    // deviceBox bounds what the drawing can touch, in device pixels.
    CairoCanvas(const DeviceContext& dc, RECT deviceBox);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* get() const { return cr_; }
    explicit operator bool() const { return cr_ != nullptr; }

    // Sets the brush as source; false for a null brush.
    bool setBrushSource(const BrushObject* brush);
    // Sets the pen as source with its width and dashes; false for a null pen.
    bool setPenSource(const PenObject* pen);

private:
    const DeviceContext& dc_;
    Surface* surface_ = nullptr;
    cairo_surface_t* scratch_ = nullptr;
    RECT box_;
    cairo_t* cr_ = nullptr;
};

} // namespace kinemora::win
