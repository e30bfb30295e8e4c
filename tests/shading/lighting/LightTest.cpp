// The lights: fall-off, the spot cone, the highlight, shadowing, and the file form.
#include "foundation/LastErrorText.h"
#include "FlatShadowMap.h"
#include "../ShadingTestSupport.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Light, NewLightIsAWhitePointLightWithoutFalloff) {
    SceneX scene;
    LightX light(&scene, "L");
    EXPECT_EQ(light.lightType(), Light::kPoint);
    EXPECT_EQ(light.memberKind(), kMemberLight);
    // A light takes its position from the node transform, which is why these tests move it with
    // setTranslate and not with an eye point.
    EXPECT_EQ(light.mode(), Camera::kTransform);
    EXPECT_EQ(light.intensity(), 1);
    EXPECT_EQ(light.falloff(), LightX::kNoFalloff);
    EXPECT_FALSE(light.castsShadows());
    EXPECT_EQ(light.distance(), 5000);
    EXPECT_EQ(light.color().r, 1.0f);
    EXPECT_EQ(light.color().a, 1.0f);
    double inner, outer;
    light.coneAngles(0, inner, outer);
    EXPECT_NEAR(inner, 15, 1e-5);
    EXPECT_NEAR(outer, 30, 1e-5);
}

TEST(Light, FalloffTable) {
    SceneX scene;
    LightX light(&scene, "L");
    light.DAGNode::transform().setTranslate(Vector3(0, 0, 10));
    light.setIntensity(2);
    light.setDistance(8);
    const Vector3 up(0, 0, 1);
    // The light stands at z = 10, so a point at z is 10 - z away. Linear fall-off at z = 6 gives 2
    // * (1 - 4 / 8) = 1. Inverse square at the same point gives 2 / 16 and pays no heed to the
    // light's distance of 8: at z = 0, 10 away, it still gives 2 / 100.
    struct Case {
        int falloff;
        double z; // the lit point (0, 0, z), facing the light
        double expected;
    } cases[] = {
        {LightX::kNoFalloff, -1000, 2},
        {LightX::kAbrupt, 2, 2},     // exactly at the light's distance: full
        {LightX::kAbrupt, 1.999, 0}, // just beyond: nothing
        {LightX::kLinear, 6, 1},     // half way
        {LightX::kLinear, 2, 0},     // at the distance: faded out
        {LightX::kLinear, 9, 2 * (1 - 1.0 / 8)},
        {LightX::kInverseSquare, 6, 2.0 / 16},
        {LightX::kInverseSquare, 0, 2.0 / 100},
    };
    for (const Case& c : cases) {
        light.setFalloff(c.falloff);
        EXPECT_NEAR(light.intensityAt(Vector3(0, 0, c.z), up), c.expected, 1e-6)
            << LightX::falloffText(c.falloff) << " at " << c.z;
    }
    // Facing away gives nothing, never a negative light.
    light.setFalloff(LightX::kNoFalloff);
    // The cosine is -1 here and has to be cut off at zero.
    EXPECT_EQ(light.intensityAt(Vector3(0, 0, 0), Vector3(0, 0, -1)), 0.0f);
}

TEST(Light, InverseSquareAtTheLightStaysFinite) {
    SceneX scene;
    LightX light(&scene, "L");
    light.setFalloff(LightX::kInverseSquare);
    RGBAColor highlight;
    // The lit point coincides with the light, so the squared distance is zero and there is no
    // direction to the light either; both calls must avoid dividing by it.
    const Vector3 at(0, 0, 0);
    light.shadeContribution(highlight, Vector3(0, 0, 5), at, Vector3(0, 0, 1), 10, nullptr);
    EXPECT_TRUE(std::isfinite(highlight.r));
    EXPECT_TRUE(std::isfinite(light.intensityAt(at, Vector3(0, 0, 1))));
}

TEST(Light, SpotConeKeepsTheCoreAndBlendsTheEdge) {
    SceneX scene;
    LightX light(&scene, "L");
    light.setType(Light::kSpot);
    light.setConeAngles(0, 20, 40);
    light.DAGNode::transform().setTranslate(Vector3(0, 0, 10)); // aiming down -z
    // The direction is refreshed after type and transform are set, so that the cone is tested
    // against the current axis.
    light.updateDirection();
    const Vector3 up(0, 0, 1);
    auto at = [&](double degrees) { // a point 10 below the light, this many degrees off the axis
        // The point lies in the plane z = 0, 10 * tan(a) from the axis. Its normal is turned
        // straight at the light, which makes the surface cosine 1 and leaves the cone as the one
        // influence on the result.
        const double a = degrees * M_PI / 180;
        const Vector3 p(10 * std::tan(a), 0, 0);
        return light.intensityAt(p, Vector3::normalized(Vector3(0, 0, 10) - p));
    };
    // 10 degrees is within the inner angle of 20 and gets full light; 45 is past the outer angle
    // of 40 and gets none.
    EXPECT_NEAR(at(10), 1, 1e-6);
    EXPECT_EQ(at(45), 0);
    // Half way between the two cosines, half of the full value.
    const double c = (std::cos(20 * M_PI / 180) + std::cos(40 * M_PI / 180)) / 2;
    // The edge blends linearly in the cosine, not in the angle: the mean of 0.9397 and 0.7660 is
    // 0.8529, so half the light falls at about 31.5 degrees rather than at 30.
    EXPECT_NEAR(at(std::acos(c) * 180 / M_PI), 0.5, 1e-5);
    (void)up;
}

TEST(Light, HighlightWithShininessOneIsTheCosine) {
    SceneX scene;
    LightX light(&scene, "L");
    light.DAGNode::transform().setTranslate(Vector3(0, 0, 10));
    light.setColor(RGBAColor{1, 0.5f, 0.25f, 1});
    light.setIntensity(3);
    RGBAColor result;
    const Vector3 normal = Vector3::normalized(Vector3(1, 0, 1));
    // The second argument equals the light's position, so both directions from the origin are +z
    // and the highlight is the normal's cosine, 0.7071, times intensity and colour: 2.121 in red.
    // The normal is passed at double length, which must not change the result.
    light.shadeContribution(result, Vector3(0, 0, 10), Vector3(), normal * 2, 1, nullptr);
    const double f = normal.dot(Vector3(0, 0, 1));
    EXPECT_NEAR(result.r, 3 * f, 1e-6);
    EXPECT_NEAR(result.g, 1.5 * f, 1e-6);
    EXPECT_NEAR(result.a, 3 * f, 1e-6);
    // A colour passed in replaces the light's own instead of multiplying it: green comes out as 3
    // * f, not half of that.
    const RGBAColor given{0, 1, 0, 1};
    light.shadeContribution(result, Vector3(0, 0, 10), Vector3(), normal, 1, &given);
    EXPECT_EQ(result.r, 0);
    EXPECT_NEAR(result.g, 3 * f, 1e-6);
    // The result still holds an alpha of 3 * f from the call before, so zero here shows that it is
    // overwritten even when the surface faces away.
    light.shadeContribution(result, Vector3(0, 0, 10), Vector3(), Vector3(0, 0, -1), 20, nullptr);
    EXPECT_EQ(result.r, 0);
    EXPECT_EQ(result.a, 0);
}

using lightingtest::FlatShadowMap;

TEST(Light, ShadowFactorDarkensByTheLightsDarkness) {
    SceneX scene;
    LightX light(&scene, "L");
    light.setType(Light::kDirectional);
    light.setShadowDarkness(0.8);
    FlatShadowMap map(0.25f);
    light.setCastsShadows(true);
    // A quarter of the light arrives, so 0.75 is blocked, and a darkness of 0.8 takes away 0.75 *
    // 0.8 = 0.6, leaving 0.4.
    EXPECT_NEAR(light.shadowFactor(&map, Vector3(0, 0, -5), Vector3(0, 0, 1)), 1 - 0.75 * 0.8, 1e-6);
    EXPECT_EQ(light.shadowFactor(&map, Vector3(50, 0, -5), Vector3(0, 0, 1)), 1.0f); // off the map: lit
    // With no map, or with shadows switched off, the factor is 1 and the light counts in full.
    EXPECT_EQ(light.shadowFactor(nullptr, Vector3(0, 0, -5), Vector3(0, 0, 1)), 1.0f);
    light.setCastsShadows(false);
    EXPECT_EQ(light.shadowFactor(&map, Vector3(0, 0, -5), Vector3(0, 0, 1)), 1.0f);
}

TEST(Light, BlocksRoundTripByteForByte) {
    SceneX scene;
    // The types write different sets of lines, so each goes through the round trip on its own.
    for (int type : {Light::kPoint, Light::kDirectional, Light::kSpot, Light::kAmbient}) {
        LightX light(&scene, "Key");
        light.setType(type);
        light.setColor(RGBAColor{0.9f, 0.8f, 0.25f, 1});
        light.setIntensity(1.5);
        light.setFalloff(LightX::kLinear);
        light.setDistance(750);
        // These angles differ from the default 15 and 30, so a copy that never read them is not
        // equivalent to its source.
        light.setConeAngles(0, 12, 33);
        light.setCastsShadows(true);
        light.setShadowSoftness(4);
        light.setShadowDarkness(0.5);
        light.setShadowMapXRes(1024);
        light.DAGNode::transform().setTranslate(Vector3(10, 20, 30));
        const std::string text = blockText(light);
        SceneX other;
        LightX copy(&other, "Copy");
        ASSERT_EQ(readBlock(copy, text), 0) << text;
        EXPECT_EQ(blockText(copy), text);
        EXPECT_EQ(copy.lightType(), type);
        if (type == Light::kAmbient) {
            EXPECT_EQ(text.find("falloff"), std::string::npos);
            EXPECT_EQ(text.find("shadow"), std::string::npos);
            EXPECT_EQ(copy.distance(), 100); // the camera's orbit distance line
        } else {
            EXPECT_EQ(copy.isEquivalentTo(&light), type == Light::kSpot); // only a spot writes its cone
            EXPECT_EQ(copy.shadowMapXRes(), 1024);
        }
    }
}

TEST(Light, ReaderRefusesShortAndUnknownValues) {
    SceneX scene;
    for (const char* cut : {"color 1 0.5", "angles 10"}) {
        LightX light(&scene, "L");
        // A line that ends before its values do makes the read fail, in contrast to the unreadable
        // values further down.
        EXPECT_NE(readBlock(light, std::string("begin LightX\n") + cut + "\nend LightX\n"), 0) << cut;
        EXPECT_EQ(light.color().b, 1.0f) << cut;
    }
    const char* bad[] = {"color 1 0.5 x", "type LASER", "falloff CUBIC", "intensity bright", "angles 10 wide"};
    for (const char* line : bad) {
        LightX light(&scene, "L");
        // The value keeps its default, the read goes on and the damage is reported.
        EXPECT_EQ(readBlock(light, std::string("begin LightX\n") + line + "\nend LightX\n"), 0) << line;
        EXPECT_EQ(std::string(lastErrorText()).find("Warning: 1 unreadable value"), 0u) << line;
        EXPECT_EQ(light.color().r, 1.0f) << line;
        EXPECT_EQ(light.color().b, 1.0f) << line;
        EXPECT_EQ(light.intensity(), 1) << line;
    }
    LightX light(&scene, "L");
    // With the inner angle larger than the outer one, both cosines end up equal: the cone gets a
    // hard edge instead of an inverted one.
    ASSERT_EQ(readBlock(light, "begin LightX\nangles 40 20\nend LightX\n"), 0);
    EXPECT_EQ(light.coneOuterCos(), light.coneInnerCos());
    // Here the angles go beyond 90 degrees, and a shadow value of 2 does not switch shadows on;
    // the read itself still succeeds.
    ASSERT_EQ(readBlock(light, "begin LightX\nangles 120 150\nshadow 2\nend LightX\n"), 0);
    EXPECT_NEAR(light.coneInnerCos(), 0, 1e-7); // limited to a right angle
    EXPECT_FALSE(light.castsShadows());
}

TEST(Light, EquivalenceIgnoresPlacementAndMapSize) {
    SceneX scene;
    LightX a(&scene, "A"), b(&scene, "B");
    b.setShadowMapXRes(2048);
    // A difference of 0.0005 in intensity is within the comparison's tolerance, while 0.01 in one
    // colour channel below is not.
    b.setIntensity(1.0005);
    b.DAGNode::transform().setTranslate(Vector3(1, 1, 1));
    EXPECT_TRUE(a.isEquivalentTo(&b));
    b.setColor(RGBAColor{1, 1, 0.99f, 1});
    EXPECT_FALSE(a.isEquivalentTo(&b));
    LightX c(&scene, "C", &a);
    EXPECT_TRUE(c.isEquivalentTo(&a));
}

} // namespace
