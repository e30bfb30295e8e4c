// AppResources: the program's compiled resources, registered once.
#include "app/AppResources.h"

#include "platform/win/CompiledResources.h"

const kinemora::win::CompiledResources& applicationResources();

void registerApplicationResources() {
    // A static local is initialised on the first call only, even with several threads, so later
    // calls register nothing.
    static const bool registered = [] {
        kinemora::win::registerResources(applicationResources());
        return true;
    }();
    (void)registered;
}
