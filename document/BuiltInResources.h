#pragma once

class ImageBuffer;

// What the program makes once at start-up and keeps to its exit: the built-in scene (the members it draws with
// and copies into its preview scenes, read from texts compiled in) and the grey backgrounds of material and
// light swatch thumbnails.

constexpr int kSwatchBackgroundSize = 50;

// 0, or -1 when the built-in scene cannot be read; pictures made before are kept.
int createBuiltInResources();
void releaseBuiltInResources();
// The backgrounds of material and light swatch thumbnails; null before createBuiltInResources.
ImageBuffer* materialSwatchBackground();
ImageBuffer* lightSwatchBackground();
