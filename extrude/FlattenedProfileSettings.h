#pragma once

#include "extrude/Profile.h"
#include "scene/Settings.h"

#include <cstdint>

// The parameters of one flattening of an outline: by tolerance or, as a track, by a fixed number of samples
// per curve, with the outline's corner treatments and mirror image applied or not.
class Profile::FlattenedProfileSettings : public Settings {
public:
    double tolerance = 1.5;
    double cornerAngle = 30.0; // degrees: joints whose normals turn less are smooth
    uint8_t applyPointModification = 1;
    uint8_t applyMirror = 0;
    uint8_t orientUpward = 0;
    double minLoopArea = 0.0; // closed loops of a smaller area are dropped; 0 keeps all
    uint8_t trackMode = 0;
    int trackSegments = 20;
    uint8_t smoothJoints = 0;
    uint8_t addInputBounds = 0; // add the corners of the outline's box as loose positions

    // The record every stored outline starts its ports with: 2D preview or 3D variants.
    static FlattenedProfileSettings initial(PortVariant variant);

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new FlattenedProfileSettings(*this); }
};
