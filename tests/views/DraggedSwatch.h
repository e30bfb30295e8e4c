// A swatch of a bin as it is dragged onto a view: a drag control that reports its kind and record.
#pragma once

#include "toolkit/ovDragCtl.h"
#include "views/SceneViewInput.h"

class DraggedSwatch : public ovDragCtl, public SwatchDragSource {
public:
    DraggedSwatch(ovWindow* parent, int kind, const void* style)
        : ovDragCtl(ovRect(0, 0, 10, 10), parent, "swatch", 3, 1), payload_{kind, style} {}
    SwatchDragPayload swatch() const override { return payload_; }

private:
    SwatchDragPayload payload_;
};
