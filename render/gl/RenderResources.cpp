// The renderer's own pictures (offline banner, label font) compiled into the library.
#include "render/gl/RenderResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& renderResources();

void registerRenderResources() {
    kinemora::win::registerResources(renderResources());
}
