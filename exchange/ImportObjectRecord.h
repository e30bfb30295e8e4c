#pragma once
// One mesh that a 3D Studio or LightWave reader has read, before it becomes scene objects: its elements and
// faces (each face's group is its material index in the reader's material table), its name, and what those
// formats add.

#include "exchange/GroupedMeshData.h"
#include "foundation/Vector3.h"

#include <string>

struct ImportObjectRecord {
    // Hard shading angle that means "the caller's default angle applies".
    static constexpr float kDefaultAngle = -1.0f;

    GroupedMeshData mesh;
    std::string name = "3DS group";
    Vector3 pivot;      // LightWave only
    bool layer = false; // LightWave only
    float hardShadingAngle = kDefaultAngle;
};
