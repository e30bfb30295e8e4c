// The camera member of a scene.
#include "shading/CameraX.h"

// Ties Camera to the scene's camera member kind and puts a camera into orbit mode when it is made
// by name or reset to defaults, while the two copying constructors leave the mode to Camera.
CameraX::CameraX(SceneX* scene, const char* name) : Camera(scene, kMemberCamera, name) {
    setMode(kOrbit);
}

CameraX::CameraX(SceneX* scene, const char* name, CameraX* source) : Camera(scene, kMemberCamera, name, source) {}

CameraX::CameraX(SceneX* target, CameraX* source, int mode) : Camera(target, kMemberCamera, source, mode) {}

CameraX* CameraX::copyCameraMember(CameraX* target, CameraX* source) {
    target->copyFrom(source);
    return target;
}

void CameraX::setDefaults() {
    Camera::setDefaults();
    setMode(kOrbit);
}

NameTable* CameraX::keywordTable() {
    // Built once, on the first call, and shared by all cameras.
    static KeywordTable keywords([](NameTable& table) {
        registerNodeKeywords(table);
        registerCameraKeywords(table);
    });
    return keywords.table();
}

const char* CameraX::className() const {
    return "CameraX";
}
int CameraX::memberKind() const {
    return kMemberCamera;
}
void CameraX::markUsed() {
    setUsedMark();
}
