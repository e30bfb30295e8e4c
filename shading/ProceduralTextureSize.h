#pragma once

// The pixel size in which procedural shaders (gradient, grid, noise) are baked into textures: the settings
// "ShaderTextureWidth" and "ShaderTextureHeight" of the scene and preferences files, 256 x 256 unless set.
// Changed on the user-interface thread only, between renders.
void setProceduralTextureSize(int width, int height);
int proceduralTextureWidth();
int proceduralTextureHeight();
