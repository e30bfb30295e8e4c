#pragma once

#include "platform/win/WinTypes.h"

class ovPoint;

// A polygon region (alternate filling) over a list of points.
class ovRegion {
public:
    ovRegion(const ovPoint* points, int count);
    virtual ~ovRegion();
    ovRegion(const ovRegion&) = delete;
    ovRegion& operator=(const ovRegion&) = delete;

    // Forgets the handle without deleting it.
    virtual void detach() { handle_ = nullptr; }
    HRGN handle() const { return handle_; }

private:
    HRGN handle_ = nullptr;
};
