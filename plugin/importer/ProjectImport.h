// The import callback: a saved project read by the application's own scene manager and rebuilt in the host as
// a folder, a composition, keyed 3D solids and a keyed camera.
#pragma once

// 0 on success; 4 when the application cannot start or the file cannot be opened; 1 when the project cannot be
// read; otherwise the host's error.
int importProjectFile(const char* path);
// Builds the folder, the composition and its layers from the project the application holds.
int importProjectIntoComp(const char* path);
