#pragma once

#include "foundation/DynArray.h"

class Camera;
class Object;
class ViewDisplayState;

// How a pick reads its view: keepAspect looks with the view's own proportions (square pixels) instead of the
// camera's aspect; localDisplay is the view's switch that draws objects in their own frame; objects limits the
// candidates (null: the view's own member list when it uses one, else every object of the camera's scene).
struct PickOptions {
    bool keepAspect = false;
    bool localDisplay = false;
    const DynArray<Object*>* objects = nullptr;
};

// What lies under the view point (x, y) of a view width x height pixels, y counted from the bottom: the nearest
// hit object and its element, or null and -1. True when something was hit.
bool pickAtViewPoint(const ViewDisplayState& view, Camera* camera, int width, int height, int x, int y,
                     Object** outObject, int* outElement, const PickOptions& options);
Object* pickObjectAt(const ViewDisplayState& view, Camera* camera, int width, int height, int x, int y,
                     const PickOptions& options);
// The hit object's material part for the hit element, or -1 over empty space; the object through outObject.
int pickMaterialPartAt(const ViewDisplayState& view, Camera* camera, int width, int height, int x, int y,
                       const PickOptions& options, Object** outObject = nullptr);
