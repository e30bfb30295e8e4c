// The textures the OpenGL preview draws an applied material with: its colour baked over the
// item's texture space (the shader texture), its reflectivity baked for the sphere-mapped
// reflection pass, and the 64-texel ramp of Cartoon materials. The texture cache owns them and
// the material points at them; they are rebuilt only when the material asks for it or, for a
// material that shows movies, when the scene time has moved to another frame.
#pragma once

class MapTexture;
class MaterialStackItem;
class MaterialX;

// The baked shader texture's size for an item that asks for width x height: at most 512 and at
// least 8 a side without the material's own limit, else the smaller of the two, 8..2048.
void limitShaderTextureSize(const MaterialX& material, int& width, int& height);
// The reflection texture's size for an item asking width x height of its reflectivity; false
// when there is nothing to bake.
bool limitReflectionTextureSize(const MaterialX& material, int& width, int& height);
// Whether a texture made for the material no longer shows the scene time `now`.
bool isMaterialTextureStale(const MaterialX& material, MapTexture* texture, double now);
// Rebuilds the item's material textures that are marked for a rebuild or stale; keeps the
// others. Does nothing without a material or without an installed texture cache.
void prepareMaterialTextures(const MaterialStackItem& item);
