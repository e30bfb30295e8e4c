// StoredOutlineProfile: a profile that owns its outline and its seven ports: the stored, library and character kinds.
#include "extrude/StoredOutlineProfile.h"

#include "extrude/FlattenedProfileSettings.h"

// Wires one outline into a chain of ports: the profile port feeds three flattened ports, and each
// of these feeds a bounds port. The constructors only build the ports; finishConstruction then
// gives the flattened ones their settings and makes the links. Requests for a flattened outline
// become a settings record and go through the preview port, whichever kind of request it was.
StoredOutlineProfile::StoredOutlineProfile(SceneX* scene, const char* name, int classCode)
    : Profile(scene, name, classCode), profilePort_(kPortNames[0], this), preview2DFlattened_(kPortNames[1], this),
      previewFlattened_(kPortNames[2], this), renderFlattened_(kPortNames[3], this),
      preview2DBounds_(kPortNames[4], this), previewBounds_(kPortNames[5], this), renderBounds_(kPortNames[6], this) {}

// The source goes to the Profile base alone; the ports are built anew, just as in the other
// constructor.
StoredOutlineProfile::StoredOutlineProfile(SceneX* target, Profile* source, int mode)
    : Profile(target, source, mode), profilePort_(kPortNames[0], this), preview2DFlattened_(kPortNames[1], this),
      previewFlattened_(kPortNames[2], this), renderFlattened_(kPortNames[3], this),
      preview2DBounds_(kPortNames[4], this), previewBounds_(kPortNames[5], this), renderBounds_(kPortNames[6], this) {}

void StoredOutlineProfile::finishConstruction() {
    // The 2D preview starts from its own variant, while preview and render share the second one
    // and so start out alike.
    FlattenedProfileSettings flat = FlattenedProfileSettings::initial(kVariantPreview2D);
    FlattenedProfileSettings solid = FlattenedProfileSettings::initial(kVariantPreview);
    preview2DFlattened_.setSettings(&flat);
    previewFlattened_.setSettings(&solid);
    renderFlattened_.setSettings(&solid);
    linkPorts();
}

InputProfile2* StoredOutlineProfile::inputProfile() {
    return static_cast<InputProfile2*>(profilePort_.get());
}

ProfileGeometry* StoredOutlineProfile::evaluatePreview(const FlattenedProfileSettings& settings, int* serial) {
    auto* geometry = static_cast<ProfileGeometry*>(previewFlattened_.getWith(&settings));
    // Read after getWith, so a serial that changes during the evaluation is reported with its new
    // value.
    if (serial != nullptr) *serial = static_cast<int>(previewFlattened_.serial());
    return geometry;
}

ProfileGeometry* StoredOutlineProfile::flattenedProfile(const FlattenRequest& request, int* serial) {
    FlattenedProfileSettings settings;
    settings.tolerance = request.tolerance;
    settings.cornerAngle = request.cornerAngle;
    settings.applyPointModification = request.applyPointModification ? 1 : 0;
    // Mirroring needs both the request and mirrorAllowed(), so a derived kind can refuse it
    // whatever the caller asks.
    settings.applyMirror = request.applyMirror && mirrorAllowed() ? 1 : 0;
    settings.orientUpward = request.orientUpward ? 1 : 0;
    settings.minLoopArea = 0.0;
    settings.trackMode = 0;
    settings.trackSegments = 20;
    settings.smoothJoints = 0;
    settings.addInputBounds = 0;
    return evaluatePreview(settings, serial);
}

ProfileGeometry* StoredOutlineProfile::flattenedTrackProfile(const TrackFlattenRequest& request, int* serial) {
    FlattenedProfileSettings settings;
    // Tolerance and upward orientation are fixed for tracks; the request decides the corner angle,
    // the segments and the joints.
    settings.tolerance = 1.5;
    settings.cornerAngle = request.cornerAngle;
    settings.applyPointModification = request.applyPointModification ? 1 : 0;
    settings.applyMirror = request.applyMirror && mirrorAllowed() ? 1 : 0;
    settings.orientUpward = 0;
    settings.minLoopArea = 0.0;
    settings.trackMode = 1;
    settings.trackSegments = request.trackSegments;
    settings.smoothJoints = request.smoothJoints ? 1 : 0;
    settings.addInputBounds = 0;
    return evaluatePreview(settings, serial);
}

Bounds2 StoredOutlineProfile::bounds2D() {
    // This box comes from the preview variant, by way of its flattened outline. Without one the
    // caller gets a default Bounds2, not a null.
    auto* box = static_cast<Bounds2*>(previewBounds_.get());
    return box ? *box : Bounds2();
}

void StoredOutlineProfile::linkPorts() {
    preview2DFlattened_.input().link(nameRef(), kPortNames[0]);
    previewFlattened_.input().link(nameRef(), kPortNames[0]);
    renderFlattened_.input().link(nameRef(), kPortNames[0]);
    // Each bounds port follows the flattened port of its own variant. The links go by name, so a
    // port renamed in kPortNames needs the same change in these literals.
    renderBounds_.input().link(nameRef(), "RenderFlattenedProfile");
    previewBounds_.input().link(nameRef(), "PreviewFlattenedProfile");
    preview2DBounds_.input().link(nameRef(), "Preview2DFlattenedProfile");
}
