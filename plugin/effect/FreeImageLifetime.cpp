// FreeImageLifetime: the picture library started at global set-up and shut down at global set-down.
#include "plugin/effect/FreeImageLifetime.h"

#include <FreeImage.h>

void startFreeImage() {
    FreeImage_Initialise(FALSE);
}

void stopFreeImage() {
    FreeImage_DeInitialise();
}
