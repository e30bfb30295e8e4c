#include "effects/ovSpringSystem.h"

#include <unordered_map>

namespace {

std::unordered_map<const Object*, ovSpringSystem*>& attached() {
    static std::unordered_map<const Object*, ovSpringSystem*> systems;
    return systems;
}

} // namespace

ovSpringSystem* ovSpringSystem::of(const Object* object) {
    const auto found = attached().find(object);
    return found == attached().end() ? nullptr : found->second;
}

void ovSpringSystem::attach(const Object* object, ovSpringSystem* system) {
    if (system)
        attached()[object] = system;
    else
        attached().erase(object);
}
