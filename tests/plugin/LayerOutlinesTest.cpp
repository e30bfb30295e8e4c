// Mask and text outlines into profiles (numpy as the oracle of the handles), animated masks, and keyframes
// added and copied on the test host's streams, and the pictures of layer parameters.
#include "extrude/ProfileI.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/layer_utilities/LayerKeyframes.h"
#include "plugin/effect/layer_utilities/LayerOutlines.h"
#include "plugin/effect/layer_utilities/LayerParamImages.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "testhost/TestHost.h"

#include "../support/CommandOutput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace hostsdk;

namespace {

// Builds small compositions in memory, runs the layer utilities on a test host that serves them,
// and checks both the results and what was given back to the host. A test makes its layers, wraps
// them with compOf() and keeps the host alive in an OutlineHost, whose call data and layer handles
// go to the code under test. The outline tests append to a shape list and look behind what it
// already held. The keyframe tests write through streams and then read the host's composition
// directly, and the picture test repeats its fetch into the same vectors under different options.
constexpr int32_t kPluginId = 11;

// The pointer from inData() and the layer handles mean something only to the host held here, so
// the struct has to outlive the calls that use them. The composition is moved into the host, and
// tests read changes back through host.composition().
struct OutlineHost {
    explicit OutlineHost(Composition comp) : host(effectMain, std::move(comp)) {}
    const HostCallData* inData() { return &host.callData(); }
    // A handle is the layer's index plus one, so layer 0 becomes the value 1 and is not taken for
    // a null handle. The test host has to number its layers the same way.
    HostLayerH layer(int index) { return reinterpret_cast<HostLayerH>(static_cast<uintptr_t>(index) + 1); }
    TestHost host;
};

CompositionLayer card(int width, int height) {
    CompositionLayer layer;
    layer.name = "Card";
    layer.threeD = true;
    layer.sourceWidth = width;
    layer.sourceHeight = height;
    return layer;
}

// Fields not set here keep the composition's defaults, among them the 640 x 480 size that the text
// test's coordinates rest on.
Composition compOf(std::vector<CompositionLayer> layers) {
    Composition comp;
    comp.layers = std::move(layers);
    return comp;
}

// A diamond mask of relative tangents on a 200 x 100 layer.
const std::vector<std::vector<double>> kDiamond = {
    {100, 0, -20, 0, 20, 0}, {200, 50, 0, -10, 0, 10}, {100, 100, 20, 0, -20, 0}, {0, 50, 0, 10, 0, -10}};

// The width and height passed are 0, so the rectangle has to come from the layer's own size: 200 x
// 100 gives corners at plus and minus 100 and 50 around the centre. It is one curve of five
// points, the first corner repeated to close it.
TEST(LayerOutlines, ALayerWithoutMasksGivesItsRectangle) {
    OutlineHost h(compOf({card(200, 100)}));
    SceneX scene("scene");
    auto* profile = new ProfileI(&scene, "Card outline");
    // New shapes are found by counting from here, so the test holds whatever shapes a new profile
    // starts with.
    const int before = profile->outline().shapeCount();
    readLayerOutlinesIntoProfile(h.inData(), kPluginId, h.layer(0), HostTime{0, 2400}, *profile, 0, 0);
    ASSERT_EQ(profile->outline().shapeCount(), before + 1);
    const CompositeCurve2& shape = profile->outline().shapes[before];
    ASSERT_EQ(shape.curves.count(), 1);
    const Curve2& edge = shape.curves[0];
    const double expected[5][2] = {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}, {-100, -50}};
    ASSERT_EQ(edge.pointCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(edge.points[i].x, expected[i][0]);
        EXPECT_EQ(edge.points[i].y, expected[i][1]);
    }
    EXPECT_TRUE(shape.isClosed());
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Passes the layer size and the 24 numbers of the diamond to the script, and reads one segment
// from each line it prints: eight numbers, the x and y of four points. When nothing is printed the
// result is empty, so callers must check the size before indexing.
std::vector<std::vector<double>> diamondOracle() {
    std::ostringstream command;
    command << "/usr/bin/python3 " << KINEMORA_SOURCE_DIR << "/tests/plugin/mask_curves_oracle.py 200 100";
    // The default stream precision is enough because these vertices are whole numbers; fractions
    // could be rounded to six digits on the way to the script.
    for (const auto& v : kDiamond)
        for (double x : v) command << ' ' << x;
    std::istringstream out(commandOutput(command.str()));
    std::vector<std::vector<double>> segments;
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream values(line);
        segments.emplace_back();
        double x = 0.0;
        while (values >> x) segments.back().push_back(x);
    }
    return segments;
}

// Reading is an append: the line stays shape 0 and the diamond becomes shape 1. The profile no
// longer describes a plain line afterwards, so its shape source must change from line to other.
TEST(LayerOutlines, ReadOutlinesFollowTheProfilesShapesAndMarkItsShapeSource) {
    CompositionLayer layer = card(200, 100);
    layer.masks.push_back(CompositionLayer::Path{kDiamond, false, {}});
    OutlineHost h(compOf({layer}));
    SceneX scene("scene");
    auto* profile = new ProfileI(&scene, "Line and diamond");
    profile->setShape(2, 40, 100);
    ASSERT_EQ(profile->shapeSource(), ProfileI::kShapeSourceLine);
    // This has to be a copy taken before the read. A reference would compare the shape with
    // itself, and could dangle once the shape list grows.
    const CompositeCurve2 line = profile->outline().shapes[0];
    readLayerOutlinesIntoProfile(h.inData(), kPluginId, h.layer(0), HostTime{0, 2400}, *profile, 200, 100);
    EXPECT_EQ(profile->shapeSource(), ProfileI::kShapeSourceOther);
    // Nothing the profile had is removed or changed.
    ASSERT_EQ(profile->outline().shapeCount(), 2);
    const CompositeCurve2& kept = profile->outline().shapes[0];
    // Counts are asserted before indexing, here and for the points below, so a lost curve ends the
    // test instead of reading past the end.
    ASSERT_EQ(kept.curves.count(), line.curves.count());
    for (int c = 0; c < kept.curves.count(); ++c) {
        ASSERT_EQ(kept.curves[c].pointCount(), line.curves[c].pointCount());
        for (int p = 0; p < kept.curves[c].pointCount(); ++p) {
            EXPECT_EQ(kept.curves[c].points[p].x, line.curves[c].points[p].x);
            EXPECT_EQ(kept.curves[c].points[p].y, line.curves[c].points[p].y);
        }
    }
    // Four vertices of a closed mask give four segments, the last one leading back to the first
    // vertex.
    EXPECT_EQ(profile->outline().shapes[1].curves.count(), 4);
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Coordinates move from a top left origin with y down to the layer's centre with y up: on 200 x
// 100 the vertex (100, 0) lands at (0, 50), and (200, 50) at (100, 0). The relative tangents
// become the two inner points of each segment.
TEST(LayerOutlines, AMaskGivesBezierSegmentsWithItsHandles) {
    CompositionLayer layer = card(200, 100);
    layer.masks.push_back(CompositionLayer::Path{kDiamond, false, {}});
    OutlineHost h(compOf({layer}));
    SceneX scene("scene");
    auto* profile = new ProfileI(&scene, "Diamond");
    const int before = profile->outline().shapeCount();
    readLayerOutlinesIntoProfile(h.inData(), kPluginId, h.layer(0), HostTime{0, 2400}, *profile, 200, 100);
    ASSERT_EQ(profile->outline().shapeCount(), before + 1);
    const CompositeCurve2& shape = profile->outline().shapes[before];
    const auto expected = diamondOracle();
    ASSERT_EQ(expected.size(), 4u) << "numpy is needed";
    ASSERT_EQ(shape.curves.count(), 4);
    for (int s = 0; s < 4; ++s) {
        const Curve2& segment = shape.curves[s];
        EXPECT_EQ(segment.type, Curve2::Bezier);
        ASSERT_EQ(segment.pointCount(), 4);
        for (int p = 0; p < 4; ++p) {
            // A row of the oracle holds x and y in turn, so point 2 is compared with entries 4 and
            // 5.
            EXPECT_NEAR(segment.points[p].x, expected[static_cast<size_t>(s)][static_cast<size_t>(2 * p)], 1e-12);
            EXPECT_NEAR(segment.points[p].y, expected[static_cast<size_t>(s)][static_cast<size_t>(2 * p + 1)], 1e-12);
            // Points 0 and 3 are the anchors; 1 and 2 are broken handles, which lets the two sides
            // of a vertex bend independently.
            EXPECT_EQ(segment.points[p].pType, p == 1 || p == 2 ? CurvePoint::HANDLE_BROKEN : CurvePoint::ANCHOR);
        }
    }
    EXPECT_TRUE(shape.isClosed());
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Calls the path reader directly, below the profile level, to show its two answers to bad input: a
// count of zero or less is a success that appends nothing, while vertices that cannot be read give
// an error and still leave the good segments.
TEST(LayerOutlines, NoVerticesMakeNoShapeAndFailingVerticesAreSkipped) {
    CompositionLayer layer = card(200, 100);
    layer.masks.push_back(CompositionLayer::Path{kDiamond, true, {}});
    OutlineHost h(compOf({layer}));
    PathList2 shapes;
    // The handle is written as a number instead of being asked from the host, so the test depends
    // on how the test host numbers its mask outlines.
    const auto outline = reinterpret_cast<HostMaskOutlineH>(uintptr_t{0x73000000});
    EXPECT_EQ(appendPathShape(h.inData(), shapes, 0, 200, 100, outline, PathSource::Mask), 0);
    EXPECT_EQ(appendPathShape(h.inData(), shapes, -3, 200, 100, outline, PathSource::Mask), 0);
    EXPECT_EQ(shapes.count(), 0);
    // An open diamond has 3 segments; asking for 6 vertices fails on the last two, which are skipped.
    EXPECT_NE(appendPathShape(h.inData(), shapes, 6, 200, 100, outline, PathSource::Mask), 0);
    // A non-zero result therefore does not mean an empty list: callers that stop on the error
    // still find this shape appended.
    ASSERT_EQ(shapes.count(), 1);
    EXPECT_EQ(shapes[0].curves.count(), 3);
    EXPECT_FALSE(shapes[0].isClosed());
}

// Text outlines carry absolute tangents where masks carry relative ones, and they are used in
// place of the layer's masks.
TEST(LayerOutlines, TextLayersGiveTheirCharacterOutlines) {
    CompositionLayer text;
    text.name = "Words";
    text.kind = "text";
    // A triangle with absolute tangents on the vertices themselves (straight sides).
    text.textOutlines.push_back(CompositionLayer::Path{
        {{10, 10, 10, 10, 10, 10}, {30, 10, 30, 10, 30, 10}, {20, 40, 20, 40, 20, 40}}, false, {}});
    // This mask is here to be passed over. Its keyframe would make another kind of layer count as
    // animated, and its four sides would show in the curve count.
    text.masks.push_back(CompositionLayer::Path{kDiamond, false, {{}}});
    OutlineHost h(compOf({text}));
    SceneX scene("scene");
    auto* profile = new ProfileI(&scene, "Words");
    const int before = profile->outline().shapeCount();
    readLayerOutlinesIntoProfile(h.inData(), kPluginId, h.layer(0), HostTime{0, 2400}, *profile, 0, 0);
    ASSERT_EQ(profile->outline().shapeCount(), before + 1);
    const CompositeCurve2& shape = profile->outline().shapes[before];
    // Three curves are the triangle's sides; reading the mask as well would add a shape or more
    // curves.
    ASSERT_EQ(shape.curves.count(), 3);
    // The text layer has no source: the composition's 640 x 480.
    EXPECT_EQ(shape.curves[0].points[0].x, 10 - 320.0);
    EXPECT_EQ(shape.curves[0].points[0].y, 240 - 10.0);
    // The first handle lies on its vertex. Were the tangent taken as relative, 10 would be added
    // to 10 and x would be 20 - 320 = -300 instead of -310.
    EXPECT_EQ(shape.curves[0].points[1].x, 10 - 320.0);
    EXPECT_TRUE(shape.isClosed());
    // A text layer never counts as having an animated mask.
    EXPECT_FALSE(layerHasAnimatedMask(h.inData(), kPluginId, h.layer(0)));
    EXPECT_TRUE(h.host.layerState().balanced());
}

// The moving layer has a still mask first and the animated one second, so the search must go past
// the first. The balance check covers both ways out: all masks looked at, and one found.
TEST(LayerOutlines, AnAnimatedMaskIsFoundAndEveryMaskGivenBack) {
    CompositionLayer still = card(200, 100);
    still.masks.push_back(CompositionLayer::Path{kDiamond, false, {}});
    CompositionLayer moving = still;
    moving.masks.push_back(CompositionLayer::Path{kDiamond, false, {CompositionLayer::Keyframe()}});
    OutlineHost h(compOf({still, moving}));
    EXPECT_FALSE(layerHasAnimatedMask(h.inData(), kPluginId, h.layer(0)));
    EXPECT_TRUE(layerHasAnimatedMask(h.inData(), kPluginId, h.layer(1)));
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Kept outside the test so that the hook, a lambda without captures, can count into it. It has to
// be set to zero before the hook is installed.
int cursorSteps = 0;

TEST(LayerKeyframes, AddingManyKeyframesStepsTheBusyCursorEveryThousand) {
    OutlineHost h(compOf({card(200, 100)}));
    LayerSuiteHandler suites(HostBasicSuite{h.host.callData().suites, &h.host});
    HostStreamH stream = nullptr;
    ASSERT_EQ(suites.streams().newLayerStream(suites.ref(), kPluginId, h.layer(0), kLayerStreamRotationZ, &stream), 0);
    constexpr int kCount = 2500;
    std::vector<HostTime> times;
    std::vector<double> values;
    for (int i = 0; i < kCount; ++i) {
        // A frame is 100 units at scale 2400, so key i falls on frame i: the last one, 2499, is at
        // 249900 and has the value 1249.5.
        times.push_back(HostTime{i * 100, 2400});
        values.push_back(i * 0.5);
    }
    cursorSteps = 0;
    installCursorHook([](int) { ++cursorSteps; });
    BusyCursor cursor(false, false);
    EXPECT_EQ(addScalarKeyframes(cursor, suites, stream, kCount, times.data(), values.data()), 0);
    // The hook is removed before the results are checked, so that later cursors do not count. The
    // call above uses EXPECT, which lets the test reach this line even when it fails.
    installCursorHook(nullptr);
    // 2500 keys at one step per thousand, rounded up.
    EXPECT_EQ(cursorSteps, 3);
    const auto& keys = h.host.composition().layers[0].keys.at(kLayerStreamRotationZ);
    ASSERT_EQ(keys.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(keys[2499].frame, 2499);
    EXPECT_EQ(keys[2499].value[0], 1249.5);

    // These two keys reuse times 0 and 100, where scalar keys already stand, and must replace
    // them: entry 1 changes from 0.5 to (4, 5, 6) and no key is put beside it.
    const std::vector<Vector3> points = {{1, 2, 3}, {4, 5, 6}};
    BusyCursor quiet(false, false);
    EXPECT_EQ(addVectorKeyframes(quiet, suites, stream, 2, times.data(), points.data()), 0);
    EXPECT_EQ(h.host.composition().layers[0].keys.at(kLayerStreamRotationZ)[1].value, (std::vector<double>{4, 5, 6}));
    suites.streams().disposeStream(suites.ref(), stream);
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Each key gets values of its own, at frames 1, 5 and 9, so that keys copied in the wrong order or
// onto the wrong frame would show. The second layer starts with no keys on its position stream.
TEST(LayerKeyframes, CopiesReproduceValuesFlagsInterpolationAndTangents) {
    CompositionLayer source = card(200, 100);
    for (int i = 0; i < 3; ++i) {
        CompositionLayer::Keyframe key;
        key.frame = 4 * i + 1;
        key.value = {10.0 * i, 20.0 * i, 1.0};
        // The in tangent lies along x and the out tangent along y, so a copy that swapped them
        // would not compare equal.
        key.inTangent = {1.0 + i, 0.0, 0.0};
        key.outTangent = {0.0, 2.0 + i, 0.0};
        key.easeIn[0][0] = 3.0 + i;
        key.easeIn[0][1] = 33.0;
        key.easeOut[0][1] = 66.0;
        // The middle key has two flag bits set and its neighbours a single different one, so flags
        // have to be copied per key and as a whole.
        key.flags = i == 1 ? (1 | 8) : 16;
        key.inInterpolation = 2 + i;
        key.outInterpolation = 3;
        source.keys[kLayerStreamPosition].push_back(key);
    }
    OutlineHost h(compOf({source, card(200, 100)}));
    LayerSuiteHandler suites(HostBasicSuite{h.host.callData().suites, &h.host});
    HostStreamH from = nullptr, to = nullptr;
    ASSERT_EQ(suites.streams().newLayerStream(suites.ref(), kPluginId, h.layer(0), kLayerStreamPosition, &from), 0);
    ASSERT_EQ(suites.streams().newLayerStream(suites.ref(), kPluginId, h.layer(1), kLayerStreamPosition, &to), 0);
    copyKeyframes(suites, kPluginId, from, to, true);
    const auto& copied = h.host.composition().layers[1].keys.at(kLayerStreamPosition);
    const auto& original = h.host.composition().layers[0].keys.at(kLayerStreamPosition);
    ASSERT_EQ(copied.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copied[i].frame, original[i].frame);
        EXPECT_EQ(copied[i].value, original[i].value);
        EXPECT_EQ(copied[i].flags, original[i].flags);
        EXPECT_EQ(copied[i].inInterpolation, original[i].inInterpolation);
        EXPECT_EQ(copied[i].outInterpolation, original[i].outInterpolation);
        EXPECT_EQ(copied[i].inTangent, original[i].inTangent);
        EXPECT_EQ(copied[i].outTangent, original[i].outTangent);
        EXPECT_EQ(copied[i].easeIn[0][0], original[i].easeIn[0][0]);
        EXPECT_EQ(copied[i].easeOut[0][1], original[i].easeOut[0][1]);
    }
    suites.streams().disposeStream(suites.ref(), from);
    suites.streams().disposeStream(suites.ref(), to);
    EXPECT_TRUE(h.host.layerState().balanced());
}

} // namespace

namespace {

// Parameter 2 holds a picture, 3 holds no layer, and the third entry names no parameter.
std::vector<LayerMapEntry> layerParamEntries() {
    return {{2, "|ExtMap1", 0.0, 0.0}, {3, "|ExtMap2", 0.0, 0.0}, {-1, "|ExtMap3", 0.0, 0.0}};
}

// Parameter 3 is left out of the map, which is how it comes to have no layer.
Composition compWithLayerPicture() {
    CompositionLayer layer = card(64, 48);
    layer.effect = "Kinemora";
    layer.layerParams[2] = std::string(KINEMORA_TEST_DATA) + "/plugin/layer_map.png";
    return compOf({layer});
}

TEST(LayerParamImages, OnlyParametersWithPixelsAreListedAndFetched) {
    OutlineHost h(compWithLayerPicture());
    // The old entry shows that the list is replaced, not added to.
    std::vector<std::string> names{"stale"};
    listFilledLayerParams(h.inData(), layerParamEntries(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"|ExtMap1"}));

    SceneX scene("scene");
    std::vector<std::unique_ptr<ImageBuffer>> images;
    names.clear();
    fetchLayerParamImages(h.inData(), &scene, layerParamEntries(), images, names, LayerImageFetch{});
    ASSERT_EQ(images.size(), 1u);
    ASSERT_NE(images[0], nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"|ExtMap1"}));
    // With blanks recorded the parameter without a layer leaves a null picture; the entry without one nothing.
    fetchLayerParamImages(h.inData(), &scene, layerParamEntries(), images, names, LayerImageFetch{false, true});
    // The vector still held a picture from the fetch before; a size of 2 and not 3 shows that each
    // fetch starts it afresh.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NE(images[0], nullptr);
    EXPECT_EQ(images[1], nullptr);
    // Only used: no material of the scene uses the map, so the picture counts as a blank.
    fetchLayerParamImages(h.inData(), &scene, layerParamEntries(), images, names, LayerImageFetch{true, false});
    EXPECT_TRUE(images.empty());
    // Pictures own their pixels by now, so no host handle may still be alive after the three
    // fetches.
    EXPECT_EQ(h.host.handles().liveCount(), 0u);
}

} // namespace
