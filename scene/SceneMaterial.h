#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "scene/SceneMember.h"

// What objects and the scene ask of a material: how it draws, whether it uses host layers, the refresh state of
// its cached textures, and a copy of itself for another scene. Every member of the material kind fills it;
// channels, shaders and their file form live with the shading.
class SceneMaterial : public SceneMember {
public:
    using SceneMember::SceneMember;

    // How the material draws (the display builders look for cartoon, wireframe and hidden-line styles).
    virtual int materialStyle() const = 0;
    // Whether any used channel holds a layer-map shader / uses the given host layer.
    virtual bool usesLayerMap() const = 0;
    virtual bool usesLayer(int layer) const = 0;
    virtual void refreshTextures() = 0;
    // Refresh marks of the two cached shader textures; setting a texture clears its mark.
    virtual void setTextureRefresh(int which, bool on) = 0;
    // Update flags that an object's material assignment sets.
    virtual void setUpdateFlag(int which, bool on) = 0;
    // A copy in another scene, named as the copy mode says (the modes of whole-member copies).
    virtual SceneMaterial* copyInto(SceneX* target, int mode) = 0;
    // Takes over another material's settings (a copy into a scene that already has a material of that name).
    virtual void copySettingsFrom(SceneMaterial* source) = 0;
    // Whether surfaces of the material may let the background through (refracting ones aside, when asked).
    virtual bool mayBeTransparent(bool ignoreRefraction) const = 0;
    // Whether a picture the material shows could not be found, and the paths of those pictures.
    virtual bool isImageMissing() const = 0;
    virtual void collectMissingFiles(DynArray<AString>& list) const = 0;
    // Raises the sizes to the largest picture of the colour and transparency channels (which 4: reflectivity).
    virtual void maxTextureSize(int& width, int& height, int which) const = 0;
    // What the software renderer must prepare for the material's samples (ElementSample::kNeeds* bits).
    virtual int renderNeeds() const { return 0; }
};
