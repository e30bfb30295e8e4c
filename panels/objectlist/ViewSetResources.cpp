/*
 * Passes the table from viewSetResources() to the platform's resource registration.
 */
#include "panels/objectlist/ViewSetResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& viewSetResources();

void registerViewSetResources() {
    kinemora::win::registerResources(viewSetResources());
}
