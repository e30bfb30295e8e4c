#pragma once

#include "shading/Camera.h"

// The camera member of a scene. A new one orbits the origin at distance 100, looking down -z.
class CameraX : public Camera {
public:
    CameraX(SceneX* scene, const char* name);
    CameraX(SceneX* scene, const char* name, CameraX* source);
    CameraX(SceneX* target, CameraX* source, int mode);

    // The camera manager's copy of a named camera between scenes: placement and settings; answers the target.
    static CameraX* copyCameraMember(CameraX* target, CameraX* source);

    void setDefaults() override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;
};
