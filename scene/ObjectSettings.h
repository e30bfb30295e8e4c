#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "geometry/PackedVertex.h"
#include "scene/Object.h"
#include "scene/Settings.h"
#include "scene/WarpInstance.h"

// What a drawer asks of the display geometry: the processing bits and what they need.
struct Object::DisplayGeometrySettings : Settings {
    static constexpr uint32_t kCartoon = 0x01;
    static constexpr uint32_t kOutlines = 0x04;
    static constexpr uint32_t kSilhouette = 0x08;
    static constexpr uint32_t kDepthOrder = 0x10;
    static constexpr uint32_t kForce = 0x40;

    uint32_t flags = 0;
    Vector3 lightDirection;
    Matrix4 viewMatrix;
    Vector3 eyePoint;
    DynArray<Float3> screenPositions;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new DisplayGeometrySettings(*this); }
};

// The placement the world-space ports transform with; the angle is in the record only so that changing it
// makes them recompute.
struct Object::WorldCoordinateSettings : Settings {
    Matrix4 worldMatrix;
    double hardShadingAngle = 0.0;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new WorldCoordinateSettings(*this); }
    // Whether the rotation parts of the two placements differ (translation and scale aside).
    bool rotationDiffers(const WorldCoordinateSettings& other) const {
        return Matrix4::rotationDistance(worldMatrix, other.worldMatrix) > 0.001;
    }
};

// The warps applied by a Dyn port, and whether it keeps its last mesh when the upstream one is empty.
struct Object::ObjectDynSettings : Settings {
    uint8_t keepOnEmpty = 0;
    Matrix4 warpSpace;
    DynArray<WarpInstance> warps;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new ObjectDynSettings(*this); }
};
