#include "render/SceneDrawHooks.h"

SceneDrawHooks& sceneDrawHooks() {
    static SceneDrawHooks hooks;
    return hooks;
}
