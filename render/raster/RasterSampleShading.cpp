// What the shading of a raster bucket keeps per triangle, and the shading of its samples.
#include "render/raster/RasterSampleShading.h"

#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"
#include "shading/ShadeRequest.h"
#include "shading/StackItemShading.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The colour of one element's fragment; false when the material answered the Matte cut (alpha -1).
bool shadeElement(RasterElement& element, const ResolveNode& node, const RasterShading& shading, RGBAColor& color) {
    // Works on a copy, since the prepared sample is shared by the triangles of the strip and must
    // reach the next fragment unchanged.
    ShadeSample sample = element.sample ? *element.sample : ShadeSample{};
    evaluateElementRecord(element.record, sample, node.u, node.v, node.cornerU, node.cornerV);
    ShadeRequest request;
    request.fixedTime = shading.fixedTime;
    request.channelMask = shading.shadowPass ? ShadeRequest::kColorChannel : ShadeRequest::kAllChannels;
    request.lights = shading.lights;
    const MaterialStack* stack = element.record.materialStack;
    // An item whose material is not in the scene shades nothing; the surface takes the default material.
    if (stack && stack->count() > 0 && stack->item(0) && stack->item(0)->material()) {
        shadeStackItem(*stack->item(0), color, sample, request, false);
    } else if (element.fallback) {
        element.fallback->shade(color, sample, request);
    } else {
        color = RGBAColor{0.5f, 0.5f, 0.5f, 1.0f};
        return true;
    }
    // Tested before the opacity is applied: at an opacity of 0.5 the marker would become -0.5 and
    // the cut would be missed.
    if (color.a == -1.0f) return false;
    const float opacity = element.record.object ? static_cast<float>(element.record.object->opacity()) : 1.0f;
    // Colour is scaled along with alpha because the layers are added as premultiplied colours:
    // shadeRasterSample adds what lies behind without weighting this colour by its alpha again.
    color = RGBAColor{color.r * opacity, color.g * opacity, color.b * opacity, color.a * opacity};
    return true;
}

} // namespace

// The object's own scene is asked first. A null scene, or a "defaultMtl" that is not a MaterialX,
// passes the question on to the fallback scene.
const MaterialX* defaultMaterialOf(Object* object, SceneX* fallbackScene) {
    for (SceneX* scene : {object ? object->scene() : nullptr, fallbackScene})
        if (const auto* material = scene ? dynamic_cast<const MaterialX*>(scene->findMaterial("defaultMtl")) : nullptr)
            return material;
    return nullptr;
}

RGBAColor& shadeRasterSample(RGBAColor& out, const ResolveNode* root, const ResolveNode* nodes,
                             RasterElementSource& elements, const RasterShading& shading, double& extra,
                             bool* anyShaded, int* firstHit) {
    const bool shadowPass = shading.shadowPass;
    out = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
    double accumulator = 0.0;
    // Siblings cover separate samples of the pixel, so their colours are summed by coverage, and
    // uncovered samples leave the result partly transparent.
    for (const ResolveNode* node = root; node != nullptr;
         node = node->others == ResolveNode::kNone ? nullptr : &nodes[node->others]) {
        RGBAColor color{0.0f, 0.0f, 0.0f, 0.0f};
        // Turns a fill's id back into its triangle: -2 gives 0 and -5 gives 3. The id -1 names no
        // triangle, so it gets no element; its node adds no colour and the layers behind it are
        // not shaded.
        const int index = node->id >= 0 ? node->id : -node->id - 2;
        RasterElement* element = node->id != -1 ? elements.elementAt(index) : nullptr;
        if (element != nullptr) {
            if (anyShaded) *anyShaded = true;
            if (!shadeElement(*element, *node, shading, color)) {
                color = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
                accumulator = 1.0;
            } else if (shadowPass && color.a > 0.0f && firstHit && *firstHit < 0) {
                *firstHit = node->id;
            }
            // The coverage test guards the division below. An opaque colour skips the recursion,
            // as nothing behind would show through.
            if (!shadowPass && node->behind != ResolveNode::kNone && color.a < 1.0f && node->coverage > 1e-10) {
                RGBAColor below;
                double belowExtra = 0.0;
                // No firstHit is handed down, because layers behind are shaded only outside the
                // shadow pass, where it is not written.
                shadeRasterSample(below, &nodes[node->behind], nodes, elements, shading, belowExtra, anyShaded,
                                  nullptr);
                accumulator = (1.0 - color.a) * belowExtra + color.a * accumulator;
                const float through = 1.0f - color.a;
                if (through > 0.0f) {
                    // The colour from behind is already weighted by coverage of the whole pixel,
                    // and this node's weight is applied again at the end, so it is divided out
                    // here. With coverage 0.5, alpha 0.6 and a full red layer behind, below.r is
                    // 0.5 and k is 0.4 / 0.5 = 0.8; that adds 0.4, which the final weight turns
                    // into 0.2.
                    const float k = through / static_cast<float>(node->coverage);
                    color = RGBAColor{color.r + k * below.r, color.g + k * below.g, color.b + k * below.b,
                                      color.a + k * below.a};
                }
            }
        }
        const float w = static_cast<float>(node->coverage);
        out = RGBAColor{out.r + w * color.r, out.g + w * color.g, out.b + w * color.b, out.a + w * color.a};
        extra += node->coverage * accumulator;
    }
    return out;
}

RGBAColor& shadeRasterSample(RGBAColor& out, const ResolveNode* root, const ResolveNode* nodes,
                             DynArray<RasterElement>& elements, const RasterShading& shading, double& extra,
                             bool* anyShaded, int* firstHit) {
    struct Prepared final : RasterElementSource {
        DynArray<RasterElement>& all;
        explicit Prepared(DynArray<RasterElement>& elements) : all(elements) {}
        // An index past the array gives null, which the shading treats as a node without colour.
        // Negative indices do not arrive here, since the id -1 is filtered out before the call.
        RasterElement* elementAt(int index) override { return index < all.count() ? &all[index] : nullptr; }
    } prepared(elements);
    return shadeRasterSample(out, root, nodes, prepared, shading, extra, anyShaded, firstHit);
}

int collectRenderNeeds(const MaterialStack* stack) {
    int needs = 0;
    if (stack == nullptr) return needs;
    for (int i = 0; i < stack->count(); ++i) {
        const MaterialStackItem* item = stack->item(i);
        if (item == nullptr || !item->enabled) continue;
        // The cast also turns an item without a material into null, so such an item adds no bits.
        if (const auto* material = dynamic_cast<const MaterialX*>(item->material())) needs |= material->renderNeeds();
    }
    return needs;
}

void collectSceneMaterials(const DynArray<Object*>& objects, SceneX* fallbackScene) {
    // A set, so that a material shared by many objects is readied once.
    std::set<const MaterialX*> seen;
    for (Object* object : objects) {
        if (object == nullptr) continue;
        for (bool front : {true, false}) {
            DynArray<MaterialStack>& stacks = object->materialStacks(front);
            for (int s = 0; s < stacks.count(); ++s)
                for (int i = 0; i < stacks[s].count(); ++i) {
                    const MaterialStackItem* item = stacks[s].item(i);
                    if (const auto* material = item ? dynamic_cast<const MaterialX*>(item->material()) : nullptr)
                        seen.insert(material);
                }
        }
        // Looked up per object, because objects may belong to different scenes with different
        // defaults.
        if (const MaterialX* fallback = defaultMaterialOf(object, fallbackScene)) seen.insert(fallback);
    }
    // One trial shading of a blank sample makes each material build what it would otherwise build
    // on first use, when several workers could reach it together. The needs and the colour are
    // thrown away, so this has to run before the parallel region starts.
    for (const MaterialX* material : seen) {
        material->renderNeeds();
        ShadeSample blank;
        RGBAColor color;
        ShadeRequest request;
        request.fixedTime = true;
        material->shade(color, blank, request);
    }
}
