#pragma once

#include "foundation/DynArray.h"
#include "foundation/RGBAColor.h"
#include "render/raster/ResolveNode.h"
#include "scene/ElementRecord.h"
#include "shading/ElementRecordEvaluation.h"
#include "shading/ShadeSample.h"

class Object;
class SceneX;

class MaterialX;
struct FrameLights;

// What the shading of a raster bucket keeps per triangle: the frame's prepared sample (the eye), which every
// fragment of the triangle starts from, its element record and the material that shades it when its stack is
// empty (its scene's "defaultMtl", or none). The sample is shared, not copied per triangle: a strip holds
// thousands of triangles, and the copies would only repeat the prepared sample.
struct RasterElement {
    const ShadeSample* sample = nullptr;
    ElementRecord record;
    const MaterialX* fallback = nullptr;
};

// Where the shading finds the element of a triangle index: null for an index without one.
class RasterElementSource {
public:
    virtual RasterElement* elementAt(int index) = 0;

protected:
    ~RasterElementSource() = default;
};

// How the samples of one pass are shaded.
struct RasterShading {
    // Channels answer as at no particular time of the animation (the display state's final-shading flag).
    bool fixedTime = false;
    // The shadow depth pass: colour and transparency only, nothing behind the first layer.
    bool shadowPass = false;
    // The frame's lights (null: each material's scene's lights, as they stand).
    const FrameLights* lights = nullptr;
};

// The pixel colour of one coverage tree (the root and its siblings through `others`, the layers behind through
// `behind`; links are indices into nodes), from the elements of its bucket. Each visible element is shaded with
// item 0 of its material stack, or with the "defaultMtl" its element carries when the stack is empty (grey without one),
// scaled by its object's opacity and laid over what its layer lets through. extra accumulates the pixel's
// second value (1 where a Matte surface cut through). In the shadow pass nothing behind is shaded and firstHit
// receives the element of the first fragment with a positive alpha.
RGBAColor& shadeRasterSample(RGBAColor& out, const ResolveNode* root, const ResolveNode* nodes,
                             RasterElementSource& elements, const RasterShading& shading, double& extra,
                             bool* anyShaded, int* firstHit);
// The same with every element prepared in an array indexed by triangle.
RGBAColor& shadeRasterSample(RGBAColor& out, const ResolveNode* root, const ResolveNode* nodes,
                             DynArray<RasterElement>& elements, const RasterShading& shading, double& extra,
                             bool* anyShaded, int* firstHit);

// The material that shades an element of the object without a stack item: its scene's "defaultMtl", else the
// fallback scene's.
const MaterialX* defaultMaterialOf(Object* object, SceneX* fallbackScene = nullptr);

// Readies every material the objects use before workers shade with them (the fallback scene's "defaultMtl"
// among them): their lazily built data is made here, on the calling thread.
void collectSceneMaterials(const DynArray<Object*>& objects, SceneX* fallbackScene = nullptr);

// The needs bits (ElementRecord) of a material stack's enabled items.
int collectRenderNeeds(const MaterialStack* stack);
