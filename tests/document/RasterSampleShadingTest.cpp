// The shading of one software-render pixel's fragments: layers seen through one another agree with cairo's OVER
// operator on premultiplied pixels (tests/data/raster_over_reference.txt, tools/make_over_reference.py); empty
// fragments add nothing; without a material the surface is grey; layers behind an opaque one or in the shadow
// pass are not shaded.
#include "render/raster/RasterSampleShading.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Layer {
    float r, g, b, transparency;
};

// Elements of unlit materials, one per layer, and a chain of nodes, each seen through the one before.
struct Stack {
    SceneX scene{"layers"};
    DynArray<RasterElement> elements;
    std::vector<ResolveNode> nodes;

    explicit Stack(const std::vector<Layer>& layers) {
        for (size_t i = 0; i < layers.size(); ++i) {
            auto* material = new MaterialX(&scene, ("layer" + std::to_string(i)).c_str());
            material->setMaterialStyle(MaterialX::kAbsolute);
            material->setBaseColor(layers[i].r, layers[i].g, layers[i].b, 1.0f);
            material->setTransparency(layers[i].transparency);
            RasterElement element;
            element.fallback = material;
            elements.append(element);
            ResolveNode node;
            node.id = static_cast<int32_t>(i);
            node.coverage = 1.0;
            node.behind = i + 1 < layers.size() ? static_cast<int32_t>(i + 1) : ResolveNode::kNone;
            nodes.push_back(node);
        }
    }
    RGBAColor shade(bool shadowPass = false, double* extra = nullptr) {
        RasterShading shading;
        shading.shadowPass = shadowPass;
        RGBAColor out;
        double ownExtra = 0.0;
        bool any = false;
        int firstHit = -1;
        shadeRasterSample(out, nodes.data(), nodes.data(), elements, shading, extra != nullptr ? *extra : ownExtra,
                          &any, &firstHit);
        return out;
    }
};

TEST(RasterSampleShading, LayersAgreeWithCairosOver) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/raster_over_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int count = 0;
        fields >> count;
        std::vector<Layer> layers(static_cast<size_t>(count));
        for (Layer& layer : layers) fields >> layer.r >> layer.g >> layer.b >> layer.transparency;
        float expected[4];
        for (float& value : expected) fields >> value;
        Stack stack(layers);
        const RGBAColor out = stack.shade();
        // cairo keeps 8 bits per channel at each of the layers' steps.
        const float tolerance = 1.5f * static_cast<float>(count) / 255.0f;
        EXPECT_NEAR(out.r, expected[0], tolerance) << line;
        EXPECT_NEAR(out.g, expected[1], tolerance) << line;
        EXPECT_NEAR(out.b, expected[2], tolerance) << line;
        EXPECT_NEAR(out.a, expected[3], tolerance) << line;
        ++cases;
    }
    EXPECT_GE(cases, 20);
}

TEST(RasterSampleShading, EdgeRows) {
    // Fragments of no surface give nothing and add nothing to the extra value.
    Stack empty({{0.5f, 0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}});
    for (ResolveNode& node : empty.nodes) node.id = -1;
    double extra = 0.25;
    const RGBAColor none = empty.shade(false, &extra);
    EXPECT_EQ(none.r, 0.0f);
    EXPECT_EQ(none.a, 0.0f);
    EXPECT_EQ(extra, 0.25);

    // An element whose object's scene has no "defaultMtl" (and no stack) is grey at full alpha.
    Stack grey({{0.9f, 0.1f, 0.1f, 0.0f}});
    grey.elements[0].fallback = nullptr;
    const RGBAColor flat = grey.shade();
    EXPECT_FLOAT_EQ(flat.r, 0.5f);
    EXPECT_FLOAT_EQ(flat.g, 0.5f);
    EXPECT_FLOAT_EQ(flat.b, 0.5f);
    EXPECT_FLOAT_EQ(flat.a, 1.0f);

    // Nothing is seen through an opaque layer, nor through any layer in the shadow pass.
    Stack opaque({{0.2f, 0.3f, 0.4f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(opaque.shade().r, 0.2f);
    Stack seeThrough({{0.2f, 0.3f, 0.4f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.0f}});
    EXPECT_NEAR(seeThrough.shade(true).r, 0.1f, 1e-6);
    EXPECT_NEAR(seeThrough.shade(false).r, 0.6f, 1e-6);
}

} // namespace
