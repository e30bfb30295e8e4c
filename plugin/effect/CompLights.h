#pragma once

#include <optional>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/RGBAColor.h"
#include "platform/hostsdk/HostSuites.h"

class SceneX;

// One active light layer of the composition as the host reports it; a stream that could not be read is empty
// and leaves that setting of the scene light as it was.
struct CompLightLayer {
    hostsdk::HostLightType type = hostsdk::HostLightType::Point;
    Matrix4 transform;               // already in the scene's conventions
    std::optional<double> intensity; // percent
    std::optional<RGBAColor> color;
    std::optional<double> coneAngle;       // degrees
    std::optional<double> coneFeather;     // percent
    std::optional<double> shadowDarkness;  // percent
    std::optional<double> shadowDiffusion; // pixels
    std::optional<bool> castsShadows;
};

// The scene's lights take the composition's: ambient lights add into the scene's first light, every other light
// takes the next scene light from the second on (new ones made when the scene runs out). Without any, one white
// point light sits at the camera's transform. Lights the composition does not use are hidden.
void applyCompLights(SceneX& scene, const std::vector<CompLightLayer>& layers, const Matrix4& cameraTransform);
