#pragma once

#include "extrude/ObjectX.h"
#include "scene/Settings.h"

#include <cstdint>

// What the face ports need to offset the flattened outline into the face.
struct ObjectX::FaceSettings : Settings {
    double hardShadingAngle = 0.0;
    double flattenTolerance = 1.0;
    double spikeAngle = 0.0;
    double pullBackDistance = 0.0;
    double frontFaceOffset = 0.0;
    int offsetRepairMode = 2;
    uint8_t trackMode = 0;
    int trackSegments = 1;
    uint8_t reversed = 0;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new FaceSettings(*this); }
};

// What the front/back ports need to cut the caps from the face. Parts: 1 front, 2 back.
struct ObjectX::FrontBackGeometrySettings : Settings {
    uint8_t meshingOn = 0;
    double tileResolution[2] = {25.0, 25.0};
    int parts = 1;
    uint8_t buildEndCaps = 0;
    double depth = 0.0;
    int frontMtlidx = 0;
    int backMtlidx = 0;
    double backFactor = 0.5;
    double backEndCapParam = 0.0;
    double frontFactor = 0.5;
    double frontEndCapParam = 0.0;
    uint8_t reversed = 0;
    double buildAngleStart = 0.0;
    double buildAngleEnd = 360.0;
    int buildAxis = 3;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new FrontBackGeometrySettings(*this); }
};

// What the geometry ports need to sweep the sides. Parts: 1 front, 2 back, 4 perimeter sides, 8 hole sides.
struct ObjectX::GeometrySettings : Settings {
    uint8_t forceRebuild = 0;
    double tileResolution[2] = {25.0, 25.0};
    double edgeMeshing = 10.0;
    uint8_t meshingOn = 0;
    int offsetRepairMode = 2;
    double hardShadingAngle = 0.0;
    int parts = 1;
    uint8_t preview2D = 0;
    uint8_t buildEndCaps = 0;
    double depth = 0.0;
    double perimXScale = 1.0;
    double holeXScale = 1.0;
    int mitreMethod = 0;
    double flattenTolerance = 1.0;
    int backEndCap = 2;
    double backEndCapSize = 50.0;
    double backEndCapParam = 0.0;
    int frontEndCap = 2;
    double frontEndCapSize = 50.0;
    double frontEndCapParam = 0.0;
    uint8_t reversed = 0;
    uint8_t outlineClosed = 1;
    int buildAxis = 3;
    double buildAngleStart = 0.0;
    double buildAngleEnd = 360.0;
    int frontMtlidx = 0;
    int backMtlidx = 0;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new GeometrySettings(*this); }
};
