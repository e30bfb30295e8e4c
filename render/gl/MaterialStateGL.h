// An applied material as fixed-function OpenGL state: the GL material, the current colour and
// the bound texture (the baked shader texture, or the Cartoon ramp), and the callbacks that the
// object drawing calls each time the material changes along an object's geometry.
#pragma once

#include "foundation/RGBAColor.h"

class MaterialStackItem;
class Object;
class ObjectTextureRun;
class ViewDisplayState;
struct TexturedLook;

// What the object drawing hands to the material callbacks of one object.
struct MaterialCallbackRecord {
    const ViewDisplayState* state = nullptr;
    // The sum of the scene's visible ambient lights, when there are any.
    bool hasAmbient = false;
    RGBAColor ambient;
    // Set once some material of the object asks for the reflection pass.
    bool needsReflectionPass = false;
    // The pass's run of objects showing one texture, when the pass keeps one, and whether the object's first
    // material has chosen its texture yet.
    ObjectTextureRun* textureRun = nullptr;
    bool textureChosen = false;
};

using MaterialCallback = bool (*)(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record);

// The opacity an object is drawn with: the 2D editor's (selected or not), the object's own in
// final output, else 1. A null object counts as unselected and opaque.
double objectDrawOpacity(Object* object, const ViewDisplayState& state);

// Lighting, material colours and the current colour for the item's material; rebuilds its
// textures first where they are out of date.
void glApplyMaterial(Object* object, const MaterialStackItem& item, const RGBAColor* ambient,
                     const ViewDisplayState& state);
// Binds the shader texture (2D) or the Cartoon ramp (1D) with the item's wrap modes; false, and
// texturing off, when the view or the material shows no texture.
bool glBindMaterialTexture(Object* object, const MaterialStackItem* item, const ViewDisplayState& state);

// The look an object drawn with the item's material alone would set (its textures rebuilt first where they are out
// of date): false unless the material is lit, draws its faces as they are and shows a baked 2D texture.
// textureMade tells whether its texture was made or loaded into OpenGL just now (and so bound, with the sampling
// of a new texture).
bool texturedLookOf(Object* object, const MaterialStackItem& item, const RGBAColor* ambient,
                    const ViewDisplayState& state, TexturedLook& look, bool& textureMade);

bool materialPassCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record);
// Binds the reflection texture for the sphere-mapped pass; false (skip the batch) without one.
bool reflectionPassCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record);
// Depth-only passes change nothing.
bool noMaterialCallback(Object* object, const MaterialStackItem* item, MaterialCallbackRecord& record);
