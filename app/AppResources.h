#pragma once

// Registers the program's compiled resources (its menu bar and accelerators) with the window layer, once.
void registerApplicationResources();
