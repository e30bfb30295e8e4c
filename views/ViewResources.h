// The scene views' own resources (the bevel canvas's corner cursor), compiled into the library.
#pragma once

// Registers the views' table and the toolkit's, whose cursors the views show too; again does nothing.
void registerViewResources();
