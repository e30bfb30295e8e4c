// The renderer's own pictures (the offline banner and the label font of the views' text), compiled into the
// library from render/gl/resources.
#pragma once

// Registers them with the window layer once. Resources the program registered before keep precedence, so a
// host (or a test) may bring pictures of the same numbers.
void registerRenderResources();
