// CompLights: the composition's lights as the scene's.
#include "plugin/effect/CompLights.h"

#include "scene/SceneX.h"
#include "shading/LightX.h"

#include <cmath>
#include <cstdio>

using hostsdk::HostLightType;

namespace {

// Names may run to 255 characters with their counter.
constexpr int kNameSize = 256;
constexpr int kDegrees = 0;

LightX* sceneLight(SceneX& scene, int index) {
    while (scene.lightCount() <= index) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, "Light");
        scene.makeUniqueName(name);
        new LightX(&scene, name);
    }
    return dynamic_cast<LightX*>(scene.lightAt(index));
}

int sceneLightType(HostLightType type) {
    switch (type) {
    case HostLightType::Parallel: return Light::kDirectional;
    case HostLightType::Spot: return Light::kSpot;
    case HostLightType::Point: return Light::kPoint;
    default: return -1;
    }
}

void takeLayer(LightX& light, const CompLightLayer& layer) {
    light.transform().setMatrix(layer.transform);
    if (layer.intensity) light.setIntensity(*layer.intensity / 100.0);
    if (layer.color) light.setColor(*layer.color);
    const double angle = layer.coneAngle.value_or(0.0), feather = layer.coneFeather.value_or(0.0);
    if (angle != 0.0 || feather != 0.0)
        light.setConeAngles(kDegrees, (angle - angle * feather / 100.0) / 2.0, angle / 2.0);
    if (layer.shadowDarkness) light.setShadowDarkness(*layer.shadowDarkness / 100.0);
    if (layer.shadowDiffusion) light.setShadowSoftness(static_cast<int>(*layer.shadowDiffusion * 0.5 + 1.0));
    if (layer.castsShadows) light.setCastsShadows(*layer.castsShadows);
    light.setVisible(true);
}

} // namespace

void applyCompLights(SceneX& scene, const std::vector<CompLightLayer>& layers, const Matrix4& cameraTransform) {
    for (int i = 0; i < scene.lightCount(); ++i) {
        if (auto* light = dynamic_cast<LightX*>(scene.lightAt(i))) {
            light->setColor(RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
            light->setVisible(false);
        }
    }
    int used = 1; // the first light gathers the ambient ones
    bool taken = false;
    for (const CompLightLayer& layer : layers) {
        if (layer.type == HostLightType::Ambient) {
            LightX* first = sceneLight(scene, 0);
            if (first == nullptr) continue;
            RGBAColor sum = first->color();
            if (layer.color) {
                sum.r += layer.color->r;
                sum.g += layer.color->g;
                sum.b += layer.color->b;
                sum.a += layer.color->a;
            }
            first->setColor(sum);
            first->setVisible(true);
            taken = true;
            continue;
        }
        const int type = sceneLightType(layer.type);
        if (type < 0) continue;
        LightX* light = sceneLight(scene, used++);
        if (light == nullptr) continue;
        light->setType(type);
        takeLayer(*light, layer);
        taken = true;
    }
    if (!taken) {
        LightX* light = sceneLight(scene, 1);
        if (light != nullptr) {
            light->setType(Light::kPoint);
            light->setColor(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
            light->transform().setMatrix(cameraTransform);
            light->setVisible(true);
        }
        used = 2;
    }
    for (int i = used; i < scene.lightCount(); ++i)
        if (auto* light = dynamic_cast<LightX*>(scene.lightAt(i))) light->setVisible(false);
}
