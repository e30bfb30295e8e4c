// Creation of shaders by the class keyword of a stored block.

#include <cstring>

#include "shading/ShaderColor.h"
#include "shading/ShaderGradient.h"
#include "shading/ShaderGrid.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"

namespace {

using Creator = Shader* (*)();

// Pairs a stored class keyword with a captureless lambda that converts to a plain function
// pointer.
struct FactoryEntry {
    const char* keyword;
    Creator create;
};

// Two keywords, ShaderNoise and ShaderNoisePerlin, create the same class, so blocks under either
// name load. A new shader class needs a row here before it can be created by name.
const FactoryEntry kFactory[] = {
    {"ShaderColor", [] { return static_cast<Shader*>(new ShaderColor()); }},
    {"ShaderGradient", [] { return static_cast<Shader*>(new ShaderGradient()); }},
    {"ShaderNoise", [] { return static_cast<Shader*>(new ShaderNoisePerlin()); }},
    {"ShaderNoisePerlin", [] { return static_cast<Shader*>(new ShaderNoisePerlin()); }},
    {"ShaderNoiseWorley", [] { return static_cast<Shader*>(new ShaderNoiseWorley()); }},
    {"ShaderGrid", [] { return static_cast<Shader*>(new ShaderGrid()); }},
    {"ShaderImage", [] { return static_cast<Shader*>(new ShaderImage()); }},
    {"ShaderLayerMap", [] { return static_cast<Shader*>(new ShaderLayerMap()); }},
};

} // namespace

// The match is exact and case-sensitive. Null is turned away before strcmp, and an unknown name
// also gives nullptr, so callers must check. The caller owns the new shader.
Shader* Shader::createByClassName(const char* className) {
    if (className == nullptr) return nullptr;
    for (const FactoryEntry& entry : kFactory)
        if (std::strcmp(className, entry.keyword) == 0) return entry.create();
    return nullptr;
}
