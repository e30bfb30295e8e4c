/*
 * Passes the table from gradientEditorResources to registerResources once, on the first call,
 * through a function-local static.
 */
#include "panels/materials/GradientEditorResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& gradientEditorResources();

void registerGradientEditorResources() {
    static const bool registered = (kinemora::win::registerResources(gradientEditorResources()), true);
    (void)registered;
}
