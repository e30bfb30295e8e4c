#pragma once

#include "foundation/DynArray.h"

class Object;

// What fitting a warp asks of the track the warp belongs to: the objects it animates and the object of its
// node. The animation tracks answer it; tests answer it with a fixed list.
class WarpTrackObjects {
public:
    virtual ~WarpTrackObjects() = default;
    // Every object the track animates, whatever the time.
    virtual void collectObjects(DynArray<Object*>& out) = 0;
    // The object of the track's node, or none.
    virtual Object* nodeObject() = 0;
    // The bounds variant of the current view settings (0 preview, 1 render).
    virtual int boundsVariant() = 0;
};
