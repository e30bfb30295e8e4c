/*
 * Passes the compiled resources from renderResources to the platform's registration.
 */
#include "render/RenderResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& renderResources();

void registerRenderResources() {
    kinemora::win::registerResources(renderResources());
}
