#pragma once

// Makes the layer rows' and the layer list's pictures known to the window layer; harmless to call again.
void registerLayerResources();
