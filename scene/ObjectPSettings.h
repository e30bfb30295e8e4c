#pragma once

#include "scene/ObjectP.h"
#include "scene/Settings.h"

// The parameters of a primitive port: what the generator builds.
struct ObjectP::PrimitiveSettings : Settings {
    int primitiveType = kPrimitiveSphere;
    double primVal1 = 200.0;
    double primVal2 = 0.0;
    double primVal3 = 0.0;
    int segments = 1;
    int columnsOverride = 0;
    int rowsOverride = 0;
    uint8_t flipV = 0;
    int meshType = 0;
    uint8_t faceOn[6] = {1, 1, 1, 1, 1, 1};
    double hardShadingAngle = -1.0;
    uint8_t forceRebuild = 0;

    // A forced rebuild differs from everything, even from the same fields.
    bool differsFrom(const Settings& other) const override;
    bool sameFieldsAs(const PrimitiveSettings& other) const;
    Settings* clone() const override { return new PrimitiveSettings(*this); }
};

// The parameters of the stored imported mesh.
struct ObjectP::CustomGeometrySettings : Settings {
    uint8_t hasStoredTexCoords = 0;
    double hardShadingAngle = -1.0;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new CustomGeometrySettings(*this); }
};
