// FlattenedProfileSettings: the parameters of one flattening of an outline.
#include "extrude/FlattenedProfileSettings.h"

// Gives a port its starting flattening parameters and tells whether two parameter sets differ in
// any field, so that a single changed value is enough to count as a change.
Profile::FlattenedProfileSettings Profile::FlattenedProfileSettings::initial(PortVariant variant) {
    FlattenedProfileSettings settings;
    // The 2D preview starts with the tighter tolerance of 0.1 and the box corners added; any other
    // variant gets 1.5 and no corners.
    bool flat = variant == kVariantPreview2D;
    settings.tolerance = flat ? 0.1 : 1.5;
    settings.cornerAngle = 30.0;
    settings.applyPointModification = 1;
    settings.applyMirror = 0;
    settings.orientUpward = 0;
    settings.minLoopArea = 0.0;
    settings.trackMode = 0;
    settings.trackSegments = 0;
    settings.smoothJoints = 0;
    settings.addInputBounds = flat ? 1 : 0;
    return settings;
}

bool Profile::FlattenedProfileSettings::differsFrom(const Settings& other) const {
    // The cast is unchecked: callers must pass another FlattenedProfileSettings.
    const auto& o = static_cast<const FlattenedProfileSettings&>(other);
    return tolerance != o.tolerance || cornerAngle != o.cornerAngle || minLoopArea != o.minLoopArea ||
           trackMode != o.trackMode || trackSegments != o.trackSegments || smoothJoints != o.smoothJoints ||
           applyPointModification != o.applyPointModification || applyMirror != o.applyMirror ||
           addInputBounds != o.addInputBounds || orientUpward != o.orientUpward;
}
