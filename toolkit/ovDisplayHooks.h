#pragma once

// Installs the toolkit's cursor and warning sound as the hooks through which code below the toolkit shows its
// wait cursor and beeps (foundation/BusyCursor.h). Windows and alerts install them before they first need them;
// installing again changes nothing.
void ovInstallDisplayHooks();
