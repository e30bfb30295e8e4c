// Material shading of one sample under the scene's lights, by style, as a table of the numeric cases.
#include "FlatShadowMap.h"
#include "scene/SceneX.h"
#include "shading/FrameLights.h"
#include "shading/LightX.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "shading/ShadeRequest.h"
#include "shading/ShadeSample.h"
#include "shading/ShadingUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A sample at the origin facing +z, seen from the given eye.
ShadeSample sampleSeenFrom(const Vector3& eye) {
    ShadeSample sample;
    sample.point = Vector3();
    sample.normal = Vector3(0, 0, 1);
    sample.eye = eye;
    sample.uMax = sample.vMax = 0.01;
    return sample;
}

// Constructing the light with the scene is what puts it there: no test adds it by hand, yet
// lightAt finds it again. Callers that need no further changes may drop the pointer.
LightX* lightAbove(SceneX& scene, const char* name, double intensity) {
    auto* light = new LightX(&scene, name);
    // Straight above the sample, on its normal, so the light arrives head-on and the intensity
    // alone scales the diffuse part.
    light->DAGNode::transform().setTranslate(Vector3(0, 0, 10));
    light->setIntensity(intensity);
    return light;
}

void expectColor(const RGBAColor& got, const RGBAColor& expected, const char* what) {
    EXPECT_NEAR(got.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(got.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(got.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(got.a, expected.a, 1e-5) << what;
}

// With mask 0 the highlight is included; a null lights pointer shades without a frame. The colour
// is returned by value, so nothing refers to the local sample or request afterwards.
RGBAColor shadeOnce(const MaterialX& material, const Vector3& eye, int mask = 0, const FrameLights* lights = nullptr) {
    ShadeSample sample = sampleSeenFrom(eye);
    RGBAColor out;
    ShadeRequest request;
    request.fixedTime = true;
    request.channelMask = mask;
    request.lights = lights;
    return material.shade(out, sample, request);
}

const Vector3 kAbove(0, 0, 10);  // the eye on the normal, where the highlight peaks
const Vector3 kBelow(0, 0, -10); // an eye that sees no highlight

// One material goes through all the styles, so each step inherits the state left by the one
// before.
TEST(MaterialShading, StandardStylesUnderOneLight) {
    SceneX scene;
    MaterialX material(&scene, "M");
    lightAbove(scene, "Key", 1.0);
    // Base 0.8, diffuse 0.8 (clamped to the base), highlight 0.2 on top.
    expectColor(shadeOnce(material, kAbove), {1, 1, 1, 1}, "standard, full light");
    // The mask leaves the highlight channel out, so the result drops from 0.8 + 0.2 = 1 to the
    // diffuse 0.8.
    expectColor(shadeOnce(material, kAbove, 8), {0.8f, 0.8f, 0.8f, 1}, "colour and transparency only");

    material.setMaterialStyle(MaterialX::kMatte);
    // Compared exactly, since -1 is a marker outside the range of real alphas and not a computed
    // value. The colour is left unchecked.
    EXPECT_EQ(shadeOnce(material, kAbove).a, -1.0f);
    material.setMaterialStyle(MaterialX::kAbsolute);
    expectColor(shadeOnce(material, kAbove), {0.8f, 0.8f, 0.8f, 1}, "absolute: never lit");
    // The style must go back to standard first: absolute also gives 0.8, so the next check would
    // pass without testing respondToLighting.
    material.setMaterialStyle(MaterialX::kStandard);
    material.respondToLighting = false;
    expectColor(shadeOnce(material, kAbove), {0.8f, 0.8f, 0.8f, 1}, "not responding to lights");
}

TEST(MaterialShading, HalfLightWithoutHighlight) {
    SceneX scene;
    MaterialX material(&scene, "M");
    lightAbove(scene, "Key", 0.5);
    // 0.8 * 0.5 = 0.4; seen from below, the highlight adds nothing that would hide an error in the
    // diffuse part.
    expectColor(shadeOnce(material, kBelow), {0.4f, 0.4f, 0.4f, 1}, "half light");
}

TEST(MaterialShading, AllLightsShadeBeyondTheOpenGLLimit) {
    SceneX scene;
    MaterialX material(&scene, "M");
    // Twelve lights of 0.05 sum to 0.6, and 0.6 * 0.8 = 0.48. Stopping at eight lights, the number
    // OpenGL guarantees, would give 0.32.
    for (int i = 0; i < 12; ++i) lightAbove(scene, ("L" + std::to_string(i)).c_str(), 0.05);
    expectColor(shadeOnce(material, kBelow), {0.48f, 0.48f, 0.48f, 1}, "twelve lights");
    // Indices start at 0, so 11 is the last of the twelve. Hiding it leaves 11 * 0.05 = 0.55, and
    // 0.55 * 0.8 = 0.44.
    auto* hidden = static_cast<LightX*>(scene.lightAt(11));
    hidden->setVisible(false);
    expectColor(shadeOnce(material, kBelow), {0.44f, 0.44f, 0.44f, 1}, "a hidden light is left out");
}

TEST(MaterialShading, AmbientLightsMultiplyByTheBaseEachTime) {
    SceneX scene;
    MaterialX material(&scene, "M");
    material.setBaseColor(0.5f, 0.5f, 0.5f, 1);
    for (const char* name : {"A1", "A2"}) {
        auto* ambient = new LightX(&scene, name);
        ambient->setType(Light::kAmbient);
        ambient->setColor(RGBAColor{0.5f, 0.5f, 0.5f, 1});
    }
    // The running sum is multiplied by the base after each light: (0 + 0.5) * 0.5 = 0.25, then
    // (0.25 + 0.5) * 0.5 = 0.375. Multiplying the total just once would give 0.5.
    expectColor(shadeOnce(material, kBelow), {0.375f, 0.375f, 0.375f, 1}, "two ambient lights");
}

using lightingtest::FlatShadowMap;

TEST(MaterialShading, ShadowCatcherShowsOnlyTheShadow) {
    SceneX scene;
    MaterialX material(&scene, "M");
    material.setMaterialStyle(MaterialX::kShadowCatcher);
    LightX* light = lightAbove(scene, "Key", 1.0);
    light->setType(Light::kDirectional);
    light->updateDirection();
    expectColor(shadeOnce(material, kAbove), {0, 0, 0, 0}, "unshadowed");
    // The frames below hold only a pointer to this map, so it is declared before them and outlives
    // them.
    FlatShadowMap map(0.25f);
    light->setCastsShadows(true);
    light->setShadowDarkness(1.0);
    // The render decides whether maps darken: not without a frame, nor with one whose shadows are off, nor with
    // one that made no map of the light.
    expectColor(shadeOnce(material, kAbove), {0, 0, 0, 0}, "no frame");
    FrameLights unshadowed = FrameLights::ofScene(&scene, false);
    // The map is put in by hand so that the frame's shadow flag is the only thing left that can
    // keep the catcher empty.
    unshadowed.entryOf(light)->shadowMap = &map;
    expectColor(shadeOnce(material, kAbove, 0, &unshadowed), {0, 0, 0, 0}, "shadows off");
    FrameLights shadowed = FrameLights::ofScene(&scene, true);
    expectColor(shadeOnce(material, kAbove, 0, &shadowed), {0, 0, 0, 0}, "no map");
    shadowed.entryOf(light)->shadowMap = &map;
    // At full darkness a shadow factor of 0.25 lets a quarter of the light through, so the
    // catcher's alpha is 1 - 0.25 = 0.75 over black.
    expectColor(shadeOnce(material, kAbove, 0, &shadowed), {0, 0, 0, 0.75f}, "shadow factor 0.25");
}

TEST(MaterialShading, CartoonBandsByTheLightSum) {
    const RGBAColor base{0.6f, 0.4f, 0.2f, 1};
    // Taken from the shading code's own function, so the test checks where the shadow colour is
    // used, not how it is made.
    const RGBAColor shadow = cartoonShadowColor(base);
    // Each channel of the base moved halfway to white: 0.6 becomes 0.8, 0.4 becomes 0.7 and 0.2
    // becomes 0.6.
    const RGBAColor lightened{0.8f, 0.7f, 0.6f, 1};
    auto mixOf = [](const RGBAColor& a, const RGBAColor& b, float t) { return a.lerp(b, t); };
    // The sums 0.2, 0.5 and 0.9 lie inside the three flat bands; 0.41 and 0.755 are the midpoints
    // of the soft steps between them, where both neighbours weigh one half and the order of the
    // mix does not matter.
    struct Case {
        double lightSum;
        RGBAColor expected;
    } cases[] = {
        {0.2, shadow},    {0.41, mixOf(base, shadow, 0.5f)}, {0.5, base}, {0.755, mixOf(lightened, base, 0.5f)},
        {0.9, lightened},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, because lights add up: in a shared one the second case
        // would see 0.2 + 0.41 = 0.61 and land in the wrong band.
        SceneX scene;
        MaterialX material(&scene, "M");
        material.setMaterialStyle(MaterialX::kCartoon);
        material.setBaseColor(base.r, base.g, base.b, base.a);
        material.setSpecular(80, 0);
        lightAbove(scene, "Key", c.lightSum);
        expectColor(shadeOnce(material, kBelow), c.expected, std::to_string(c.lightSum).c_str());
    }
}

TEST(MaterialShading, FresnelBlendsFacingAndEdgeSets) {
    SceneX scene;
    MaterialX material(&scene, "M");
    material.setMaterialStyle(MaterialX::kFresnel);
    material.setBaseColor(0.2f, 0.4f, 0.6f, 1);
    // The edge set's channels are numbered like the facing set's, shifted by kEdgeSet. The cast
    // relies on that index naming a colour channel.
    static_cast<MaterialChannelColor*>(material.channel(MaterialX::kEdgeSet + MaterialX::kColor))->color =
        RGBAColor{0.9f, 0.1f, 0.5f, 1};
    material.setSpecular(80, 0);
    // Both sets need their highlight off; setSpecular covers the facing set, and one left on would
    // be added to the colours expected below.
    static_cast<MaterialChannelSpecular*>(material.channel(MaterialX::kEdgeSet + MaterialX::kSpecular))->brightness = 0;
    lightAbove(scene, "Key", 1.0);
    expectColor(shadeOnce(material, kAbove), {0.2f, 0.4f, 0.6f, 1}, "head-on: the facing set");
    expectColor(shadeOnce(material, Vector3(10, 0, 0)), {0.9f, 0.1f, 0.5f, 1}, "grazing: the edge set");
    // Seen at 60 degrees from the normal, F = 2/3; a blend of 0.5 raises it to the fifth power.
    material.fresnelBlend = 0.5;
    // F is the angle's share of 90 degrees, 60 / 90. Its fifth power is about 0.132, so red moves
    // from 0.2 only to about 0.292.
    const double f = std::pow(2.0 / 3.0, 5);
    const Vector3 eye(10 * std::sin(M_PI / 3), 0, 10 * std::cos(M_PI / 3));
    const RGBAColor expected{static_cast<float>(0.2 + (0.9 - 0.2) * f), static_cast<float>(0.4 + (0.1 - 0.4) * f),
                             static_cast<float>(0.6 + (0.5 - 0.6) * f), 1};
    expectColor(shadeOnce(material, eye), expected, "sixty degrees");
}

TEST(MaterialShading, TransparentBaseKeepsItsHighlight) {
    SceneX scene;
    MaterialX material(&scene, "M");
    material.setTransparency(1.0);
    lightAbove(scene, "Key", 1.0);
    // Full transparency removes the base but not the 0.2 highlight, which brings its own alpha;
    // otherwise the highlight would vanish along with the surface.
    expectColor(shadeOnce(material, kAbove), {0.2f, 0.2f, 0.2f, 0.2f}, "highlight only");
    expectColor(shadeOnce(material, kBelow), {0, 0, 0, 0}, "nothing without the highlight");
}

} // namespace
