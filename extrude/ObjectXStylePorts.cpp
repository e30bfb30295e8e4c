// The cross-section ports of ObjectXStyle: their flattening settings and the flattened perim and hole outlines.
#include "extrude/ObjectXStyle.h"
#include "geometry/InputProfile2.h"

#include <initializer_list>

bool ObjectXStyle::FlattenedProfileSettings::differsFrom(const Settings& other) const {
    const auto& o = static_cast<const FlattenedProfileSettings&>(other);
    return tolerance != o.tolerance || cornerAngle != o.cornerAngle ||
           applyPointModification != o.applyPointModification || applyMirror != o.applyMirror ||
           orientUpward != o.orientUpward;
}

bool ObjectXStyle::FlattenedProfilePort::compute(Settings* settings) {
    if (input_.upstream() == nullptr) {
        // The profile may have come into the scene after the style linked: link again, and fail this time.
        style_->linkPorts();
        input_.evaluateUpstream();
        return false;
    }
    auto* source = static_cast<InputProfile2*>(input_.evaluateUpstream());
    if (source == nullptr) return false;
    FlattenedProfileSettings defaults;
    const FlattenedProfileSettings& s = settings ? *static_cast<FlattenedProfileSettings*>(settings) : defaults;
    InputProfile2 work(*source);
    if (s.orientUpward) work.orientShapes();
    geometry_.clear();
    if (work.flattenByTolerance(s.applyPointModification != 0, s.applyMirror != 0, s.tolerance, s.cornerAngle,
                                &geometry_) != 0) {
        return false;
    }
    for (int i = 0; i < geometry_.loopCount(); ++i) geometry_.computeLoopLength(i);
    return true;
}

ProfileGeometry* ObjectXStyle::flattenedFor(bool perimeter, double tolerance, double cornerAngle) {
    FlattenedProfileSettings settings;
    settings.tolerance = tolerance;
    settings.cornerAngle = cornerAngle;
    settings.applyPointModification = 1;
    settings.applyMirror = 0;
    settings.orientUpward = 1;
    int base = perimeter ? 0 : 3;
    // Preview, Render, then the 2D preview: the first that already holds these settings answers.
    for (int index : {base + 1, base + 2, base}) {
        FlattenedProfilePort* port = ports_[index];
        if (port->settings() != nullptr && !port->settings()->differsFrom(settings)) {
            return static_cast<ProfileGeometry*>(port->get());
        }
    }
    return static_cast<ProfileGeometry*>(ports_[base + 1]->getWith(&settings));
}

ProfileGeometry* ObjectXStyle::flattenedPerimeterFor(double tolerance, double cornerAngle) {
    return flattenedFor(true, tolerance, cornerAngle);
}

ProfileGeometry* ObjectXStyle::flattenedHoleFor(double tolerance, double cornerAngle) {
    return flattenedFor(false, tolerance, cornerAngle);
}
