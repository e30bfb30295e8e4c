#pragma once

#include "extrude/Profile.h"
#include "extrude/ProfilePorts.h"

// A profile that owns its outline and its seven ports: the stored, library and character kinds.
class StoredOutlineProfile : public Profile {
public:
    StoredOutlineProfile(SceneX* scene, const char* name, int classCode);
    StoredOutlineProfile(SceneX* target, Profile* source, int mode);

    int profileSerial() override { return static_cast<int>(profilePort_.serial()); }
    InputProfile2* inputProfile() override;
    ProfileGeometry* flattenedProfile(const FlattenRequest& request, int* serial) override;
    ProfileGeometry* flattenedTrackProfile(const TrackFlattenRequest& request, int* serial) override;
    using Profile::flattenedProfile;
    Bounds2 bounds2D() override;
    void linkPorts() override;

    ProfilePort& profilePort() { return profilePort_; }
    // The outline held by the "Profile" port, edited in place.
    InputProfile2& outline() { return profilePort_.outline(); }

protected:
    // Character outlines are never mirrored.
    virtual bool mirrorAllowed() const { return true; }
    // The last steps of every constructor: the initial settings of the flattened ports, then the links.
    void finishConstruction();

private:
    ProfileGeometry* evaluatePreview(const FlattenedProfileSettings& settings, int* serial);

    // Declared in construction order; destroyed in the reverse order.
    ProfilePort profilePort_;
    FlattenedProfilePort preview2DFlattened_;
    FlattenedProfilePort previewFlattened_;
    FlattenedProfilePort renderFlattened_;
    BoundsPort preview2DBounds_;
    BoundsPort previewBounds_;
    BoundsPort renderBounds_;
};
