// The gradient wipe rendered over a picture, against cairo's linear and radial patterns, and the sampler's
// shapes and settings worked out by hand.
#include "document/VellGradientManager.h"
#include "shading/Gradient.h"
#include "shading/GradientSampler.h"
#include "shading/GradientUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 176;
constexpr int kHeight = 142;
// Per channel, in 8-bit steps: cairo's gradients are computed in 8 bits, ours in 16.
constexpr double kCairoTolerance = 2.0;

void setStops(Gradient& gradient, const std::vector<std::pair<double, std::array<int, 3>>>& stops) {
    gradient.reset();
    gradient.interpType = Gradient::kRGB;
    // Straight blends between the stops, as cairo draws them.
    gradient.interpSmoothness = 0.0;
    for (const auto& [position, rgb] : stops) {
        gradient.addStop(false, ColorStop(position, rgb[0] * 257, rgb[1] * 257, rgb[2] * 257));
    }
    gradient.addStop(true, ColorStop(0.0, 65535, 65535, 65535));
    gradient.addStop(true, ColorStop(1.0, 65535, 65535, 65535));
}

// A unit that paints its gradient everywhere at full strength.
GradientUnit plainUnit(int type, int edges) {
    GradientUnit unit;
    unit.TargetType = GradientUnit::kTargetNone;
    unit.Boost = 1.0;
    unit.OuterEdges = edges;
    unit.setStartPosition(60.25, 50.5);
    unit.Size = 37.5;
    unit.Rotation = 90.0;
    setStops(unit.gradient, {{0.0, {255, 0, 0}}, {0.5, {0, 255, 0}}, {1.0, {0, 0, 255}}});
    unit.gradient.type = type;
    return unit;
}

std::vector<RGBAColor> render(GradientUnit& unit, bool singleSample, int* result = nullptr) {
    const std::vector<RGBAColor> source(kWidth * kHeight, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<RGBAColor> out(kWidth * kHeight, RGBAColor{0.5f, 0.5f, 0.5f, 0.5f});
    VellGradientManager manager;
    manager.setSettings(&unit);
    const int answer = manager.renderWipe(source.data(), 0, out.data(), 0, kWidth, kHeight, 1.0, singleSample);
    if (result != nullptr) *result = answer;
    return out;
}

int edgeCode(const std::string& name) {
    if (name == "Mirror") return Gradient::kEdgeMirror;
    if (name == "Clamp") return Gradient::kEdgeClamp;
    if (name == "None") return Gradient::kEdgeNone;
    return Gradient::kEdgeRepeat;
}

TEST(GradientWipe, SingleSamplesMatchCairosLinearAndRadialPatterns) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/gradient_wipe_reference.txt");
    ASSERT_TRUE(in);
    std::string kind, edges, lastCase;
    int x, y, r, g, b, a, checked = 0, wrong = 0;
    std::vector<RGBAColor> picture;
    while (in >> kind >> edges >> x >> y >> r >> g >> b >> a) {
        if (kind + edges != lastCase) {
            GradientUnit unit = plainUnit(kind == "Linear" ? Gradient::kLinear : Gradient::kCircle, edgeCode(edges));
            picture = render(unit, true);
            lastCase = kind + edges;
        }
        const RGBAColor& p = picture[static_cast<size_t>(y) * kWidth + x];
        const double got[4] = {p.r * p.a * 255.0, p.g * p.a * 255.0, p.b * p.a * 255.0, p.a * 255.0};
        const int want[4] = {r, g, b, a};
        bool close = true;
        for (int i = 0; i < 4; ++i) close = close && std::fabs(got[i] - want[i]) <= kCairoTolerance;
        ++checked;
        if (!close && ++wrong <= 5)
            ADD_FAILURE() << kind << " " << edges << " at " << x << "," << y << ": " << got[0] << " " << got[1] << " "
                          << got[2] << " " << got[3] << " vs " << r << " " << g << " " << b << " " << a;
    }
    EXPECT_EQ(checked, 4000);
    EXPECT_EQ(wrong, 0);
}

// The raw value of each shape at an offset from the start, worked out by hand, through a black-to-white ramp
// that clamps: the grey is the position along the gradient.
TEST(GradientWipe, ShapesPlaceTheirValuesAsWorkedOutByHand) {
    struct Case {
        int type;
        double rotation;
        double x, y;
        double position;
    };
    const double s3 = std::sqrt(3.0);
    const Case cases[] = {
        // Circle: distance over the size.
        {Gradient::kCircle, 0.0, 30.0, 40.0, 0.5},
        // Square: the larger coordinate.
        {Gradient::kSquare, 0.0, -20.0, 35.0, 0.35},
        {Gradient::kSquare, 90.0, 10.0, -5.0, 0.1},
        // Triangle: half the largest of 2y, -y - sqrt(3) x, sqrt(3) x - y (y upward after the flip).
        {Gradient::kTriangle, 0.0, 0.0, -40.0, 0.4},
        {Gradient::kTriangle, 0.0, 20.0, 0.0, 0.5 * s3 * 20.0 / 100.0},
        // Radial: the direction turned half a turn, over the angle (360.001 for a whole turn).
        {Gradient::kRadial, 0.0, 0.0, 50.0, 0.0},
        {Gradient::kRadial, 0.0, -50.0, 0.0, 90.0 / 360.0},
        {Gradient::kRadial, 0.0, 0.0, -50.0, 180.0 / 360.0},
        // MirrorWrap: the angle (after the half turn) folded at 180 degrees, over the angle, times 1.999.
        {Gradient::kMirrorWrap, 0.0, -50.0, 0.0, 90.0 / 360.001 * 1.999},
        {Gradient::kMirrorWrap, 0.0, 50.0, 0.0, 90.0 / 360.001 * 1.999},
        {Gradient::kMirrorWrap, 0.0, 50.0, 50.0, 45.0 / 360.001 * 1.999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.x << "," << c.y);
        GradientUnit unit;
        unit.Size = 100.0;
        unit.Rotation = c.rotation;
        unit.OuterEdges = Gradient::kEdgeClamp;
        setStops(unit.gradient, {{0.0, {0, 0, 0}}, {1.0, {255, 255, 255}}});
        unit.gradient.type = c.type;
        const GradientSampler sampler = GradientSampler::forUnit(unit, kWidth, kHeight);
        const RGBAColor got = sampleGradient(unit.gradient, c.x, c.y, true, Gradient::kEdgeClamp, sampler, false);
        EXPECT_NEAR(got.r, std::min(1.0, c.position), 0.003);
        EXPECT_NEAR(got.a, 1.0f, 1e-4);
    }
}

TEST(GradientWipe, SettingsAtTheirEdges) {
    GradientUnit unit;
    unit.Angle = 90.0;
    EXPECT_DOUBLE_EQ(GradientSampler::forUnit(unit, kWidth, kHeight).inverseAngle, 1.0 / 90.001);
    unit.Angle = 0.0;
    EXPECT_EQ(GradientSampler::forUnit(unit, kWidth, kHeight).inverseAngle, 1.0);
    unit.Angle = 100.0;
    EXPECT_DOUBLE_EQ(GradientSampler::forUnit(unit, kWidth, kHeight).inverseAngle, 0.01);
    for (double stretch : {0.0, 100.0}) {
        unit.Stretch = stretch;
        const GradientSampler sampler = GradientSampler::forUnit(unit, kWidth, kHeight);
        EXPECT_FALSE(sampler.stretchOn) << stretch;
        EXPECT_EQ(sampler.stretch, 1.0) << stretch;
    }
    unit.Stretch = 50.0;
    EXPECT_TRUE(GradientSampler::forUnit(unit, kWidth, kHeight).stretchOn);
    unit.Size = 0.0;
    EXPECT_DOUBLE_EQ(GradientSampler::forUnit(unit, kWidth, kHeight).inverseSize, 1000.0);
}

// Repeats that shrink end somewhere: beyond the last one the wipe is transparent; without repeats the edge mode
// decides and nothing is outside.
TEST(GradientWipe, APointBeyondTheLastRepeatIsTransparent) {
    GradientUnit unit = plainUnit(Gradient::kCircle, Gradient::kEdgeRepeat);
    unit.ScaleRepeats = 50.0;
    const GradientSampler repeats = GradientSampler::forUnit(unit, kWidth, kHeight);
    ASSERT_GE(repeats.ends.size(), 2u);
    const double last = repeats.ends.back();
    EXPECT_EQ(sampleGradient(unit.gradient, last + 1.0, 0.0, true, unit.OuterEdges, repeats, false).a, 0.0f);
    EXPECT_EQ(sampleGradient(unit.gradient, last - 0.5, 0.0, true, unit.OuterEdges, repeats, false).a, 1.0f);
    unit.ScaleRepeats = 100.0;
    const GradientSampler none = GradientSampler::forUnit(unit, kWidth, kHeight);
    EXPECT_TRUE(none.ends.empty());
    EXPECT_EQ(sampleGradient(unit.gradient, 10 * last, 0.0, true, unit.OuterEdges, none, false).a, 1.0f);
}

TEST(GradientWipe, NoBoostLeavesTransparentBlackAndAbortsStopAtOnce) {
    GradientUnit unit = plainUnit(Gradient::kLinear, Gradient::kEdgeRepeat);
    unit.Boost = 0.0;
    int result = -1;
    for (const RGBAColor& p : render(unit, false, &result)) {
        ASSERT_EQ(p.a, 0.0f);
        ASSERT_EQ(p.r + p.g + p.b, 0.0f);
    }
    EXPECT_EQ(result, 0);

    unit.Boost = 1.0;
    const std::vector<RGBAColor> source(kWidth * kHeight, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<RGBAColor> out(kWidth * kHeight, RGBAColor{0.5f, 0.5f, 0.5f, 0.5f});
    VellGradientManager manager;
    manager.setSettings(&unit);
    manager.setAbortCallback(
        [](uint32_t, int, int, int& value) {
            value = -7;
            return true;
        },
        0);
    EXPECT_EQ(manager.renderWipe(source.data(), 0, out.data(), 0, kWidth, kHeight, 1.0, false), -7);
    EXPECT_EQ(out[0].a, 0.5f);
}

// Refining keeps the coarse samples' picture where they agree and stays within 1/255 of sampling every pixel
// finely; a sharp edge gets in-between values.
TEST(GradientWipe, OversamplingRefinesOnlyWhereCornersDiffer) {
    GradientUnit unit = plainUnit(Gradient::kLinear, Gradient::kEdgeRepeat);
    setStops(unit.gradient, {{0.0, {0, 0, 0}}, {0.5, {0, 0, 0}}, {0.5, {255, 255, 255}}, {1.0, {255, 255, 255}}});
    const std::vector<RGBAColor> coarse = render(unit, false);
    unit.Oversampling = 3;
    const std::vector<RGBAColor> fine = render(unit, false);
    int between = 0, differ = 0;
    for (size_t i = 0; i < fine.size(); ++i) {
        if (fine[i].r > 0.05f && fine[i].r < 0.95f && std::fabs(fine[i].r - 0.5f) > 0.1f) ++between;
        if (std::fabs(fine[i].r - coarse[i].r) > 1e-6f) ++differ;
    }
    EXPECT_GT(differ, 0);
    EXPECT_LT(differ, static_cast<int>(fine.size()) / 4);
    EXPECT_GT(between, 0);
}

// Every pixel sampled on the finest grid (3 x 3 points from corner to corner at the highest setting), the
// picture adaptive refinement must stay close to.
std::vector<RGBAColor> refinedEverywhere(const GradientUnit& unit) {
    const GradientSampler sampler = GradientSampler::forUnit(unit, kWidth, kHeight);
    constexpr int kLevel = 2;
    std::vector<RGBAColor> out(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            RGBAColor sum{0, 0, 0, 0};
            int shown = 0;
            for (int j = 0; j <= kLevel; ++j)
                for (int i = 0; i <= kLevel; ++i) {
                    const RGBAColor c = sampleGradient(unit.gradient, x + double(i) / kLevel - unit.StartPosition[0],
                                                       y + double(j) / kLevel - unit.StartPosition[1], true,
                                                       unit.OuterEdges, sampler, false);
                    if (c.a > 0.0f) sum.r += c.r, sum.g += c.g, sum.b += c.b, ++shown;
                    sum.a += c.a;
                }
            if (shown > 0) sum.r /= shown, sum.g /= shown, sum.b /= shown;
            sum.a /= (kLevel + 1) * (kLevel + 1);
            out[static_cast<size_t>(y) * kWidth + x] = sum;
        }
    return out;
}

// Refining only where a pixel's corners differ by more than one 8-bit step leaves the picture within one step of
// refining every pixel, for smooth ramps, every edge mode and a hard edge between stops.
TEST(GradientWipe, AdaptiveRefinementStaysWithinOneStepOfRefiningEveryPixel) {
    const std::vector<std::pair<double, std::array<int, 3>>> hardEdge = {
        {0.0, {0, 0, 0}}, {0.5, {0, 0, 0}}, {0.5, {255, 255, 255}}, {1.0, {255, 255, 255}}};
    for (int type : {Gradient::kLinear, Gradient::kCircle})
        for (const char* edges : {"Repeat", "Mirror", "Clamp", "None"})
            for (bool hard : {false, true}) {
                GradientUnit unit = plainUnit(type, edgeCode(edges));
                if (hard) setStops(unit.gradient, hardEdge);
                unit.gradient.type = type;
                unit.Oversampling = 3;
                const std::vector<RGBAColor> adaptive = render(unit, false);
                const std::vector<RGBAColor> full = refinedEverywhere(unit);
                double worst = 0.0;
                for (size_t i = 0; i < full.size(); ++i) {
                    const RGBAColor& a = adaptive[i];
                    const RGBAColor& f = full[i];
                    const double differences[4] = {a.r * a.a - f.r * f.a, a.g * a.a - f.g * f.a, a.b * a.a - f.b * f.a,
                                                   a.a - f.a};
                    for (double d : differences) worst = std::max(worst, std::fabs(d) * 255.0);
                }
                EXPECT_LE(worst, 1.0 + 1e-3)
                    << (type == Gradient::kLinear ? "Linear " : "Circle ") << edges << (hard ? " hard edge" : " ramp");
            }
}

// The manager keeps its working pictures between renders; one that drew a larger picture, and another setting,
// paints a smaller one exactly as a fresh manager does.
TEST(GradientWipe, AManagerThatRenderedBeforePaintsAsAFreshOne) {
    GradientUnit large = plainUnit(Gradient::kCircle, edgeCode("Mirror"));
    large.Oversampling = 3;
    GradientUnit small = plainUnit(Gradient::kLinear, edgeCode("Repeat"));
    small.setStartPosition(20.25, 10.5);
    small.Size = 9.5;
    constexpr int kSmallWidth = 61, kSmallHeight = 33;
    const std::vector<RGBAColor> source(kWidth * kHeight, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    for (int oversampling : {0, 3}) {
        small.Oversampling = oversampling;
        std::vector<RGBAColor> fresh(kSmallWidth * kSmallHeight), reused(kSmallWidth * kSmallHeight);
        std::vector<RGBAColor> first(kWidth * kHeight);
        VellGradientManager freshManager, reusedManager;
        freshManager.setSettings(&small);
        freshManager.renderWipe(source.data(), 0, fresh.data(), 0, kSmallWidth, kSmallHeight, 1.0, false);
        reusedManager.setSettings(&large);
        reusedManager.renderWipe(source.data(), 0, first.data(), 0, kWidth, kHeight, 1.0, false);
        reusedManager.setSettings(&small);
        reusedManager.renderWipe(source.data(), 0, reused.data(), 0, kSmallWidth, kSmallHeight, 1.0, false);
        EXPECT_EQ(std::memcmp(fresh.data(), reused.data(), fresh.size() * sizeof(RGBAColor)), 0) << oversampling;
    }
}

} // namespace

namespace {

int transferCode(const std::string& name) {
    const char* const names[] = {"Normal", "Screen", "Multiply", "Overlay", "Add"};
    for (int i = 0; i < 5; ++i)
        if (name == names[i]) return i + 1;
    return 0;
}

// A constant wipe colour of some opacity composited onto an opaque picture colour by each transfer mode, against
// cairo's operators of those names.
TEST(GradientWipe, TransferModesMatchCairosOperators) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/gradient_transfer_reference.txt");
    ASSERT_TRUE(in);
    std::string mode;
    double alpha, wipe[3], picture[3];
    int want[4], checked = 0;
    while (in >> mode >> alpha >> wipe[0] >> wipe[1] >> wipe[2] >> picture[0] >> picture[1] >> picture[2] >> want[0] >>
           want[1] >> want[2] >> want[3]) {
        SCOPED_TRACE(testing::Message() << mode << " " << alpha << " wipe " << wipe[0] << "," << wipe[1] << ","
                                        << wipe[2] << " picture " << picture[0] << "," << picture[1] << ","
                                        << picture[2]);
        GradientUnit unit;
        unit.TargetType = GradientUnit::kTargetNone;
        unit.CompositeOnOriginal = true;
        unit.TransferMode = transferCode(mode);
        unit.Boost = alpha;
        const std::array<int, 3> rgb{static_cast<int>(std::lround(wipe[0] * 255)),
                                     static_cast<int>(std::lround(wipe[1] * 255)),
                                     static_cast<int>(std::lround(wipe[2] * 255))};
        setStops(unit.gradient, {{0.0, rgb}, {1.0, rgb}});
        const RGBAColor from{static_cast<float>(picture[0]), static_cast<float>(picture[1]),
                             static_cast<float>(picture[2]), 1.0f};
        const std::vector<RGBAColor> source(16, from);
        std::vector<RGBAColor> out(16);
        VellGradientManager manager;
        manager.setSettings(&unit);
        ASSERT_EQ(manager.renderWipe(source.data(), 0, out.data(), 0, 4, 4, 1.0, true), 0);
        const RGBAColor& p = out[5];
        const double got[4] = {p.r * p.a * 255.0, p.g * p.a * 255.0, p.b * p.a * 255.0, p.a * 255.0};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], kCairoTolerance) << "channel " << i;
        ++checked;
    }
    EXPECT_EQ(checked, 160);
}

} // namespace
