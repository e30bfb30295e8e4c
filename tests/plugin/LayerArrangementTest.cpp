// The layer arrangement tools on the test host's composition: faces turned, layers fitted (numpy as the
// oracle), spread in depth, moved, snapshotted and restored, and every undo group closed.
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/layer_utilities/DepthDistribution.h"
#include "plugin/effect/layer_utilities/FaceFitting.h"
#include "plugin/effect/layer_utilities/LayerCollectors.h"
#include "plugin/effect/layer_utilities/LayerManipulation.h"
#include "testhost/TestHost.h"
#include "toolkit/ovTickSource.h"

#include "../support/CommandOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace hostsdk;

namespace {

constexpr int32_t kPluginId = 9;

// A 3D solid of the source size at the host position (640 x 480 composition), its anchor at its top left
// corner, so that its scene placement is the position's.
CompositionLayer placedSolid(const std::string& name, double x, double y, double z, int width = 200, int height = 100) {
    CompositionLayer layer;
    layer.name = name;
    layer.threeD = true;
    layer.sourceWidth = width;
    layer.sourceHeight = height;
    layer.transforms = {{0, x, y, z}};
    layer.streams[kLayerStreamPosition] = {x, y, z};
    return layer;
}

struct ToolHost {
    explicit ToolHost(Composition comp) : host(effectMain, std::move(comp)) {}
    HostBasicSuite basic() { return HostBasicSuite{host.callData().suites, &host}; }
    std::vector<double> stream(int layer, int number) {
        const auto& streams = host.composition().layers[static_cast<size_t>(layer)].streams;
        const auto found = streams.find(number);
        return found != streams.end() ? found->second : std::vector<double>{};
    }
    size_t writes() {
        return static_cast<size_t>(std::count_if(host.journal().begin(), host.journal().end(),
                                                 [](const std::string& l) { return l.rfind("set stream", 0) == 0; }));
    }
    void expectGroups(const std::vector<std::string>& names) {
        EXPECT_EQ(host.layerState().undoGroups, names);
        EXPECT_EQ(host.layerState().openUndoGroups, 0);
        EXPECT_TRUE(host.layerState().streams.empty());
        EXPECT_EQ(host.layerState().liveValues, 0);
    }
    TestHost host;
};

Composition selectedComp(std::vector<CompositionLayer> layers) {
    Composition comp;
    comp.layers = std::move(layers);
    for (size_t i = 0; i < comp.layers.size(); ++i) comp.selection.push_back(static_cast<int>(i));
    return comp;
}

LayerRecord referenceAt(const Vector3& at) {
    LayerRecord r;
    r.transform.setTranslate(at);
    return r;
}

TEST(LayerArrangement, ALayerFacingItsOwnPositionIsLeftAsItWas) {
    ToolHost h(selectedComp({placedSolid("Card", 320, 240, 0)}));
    const LayerRecord reference = referenceAt(Vector3{0.0, 0.0, 0.0});
    EXPECT_EQ(turnLayersToFace(h.basic(), kPluginId, true, &reference), 0);
    EXPECT_EQ(h.writes(), 0u);
    h.expectGroups({"FitFace"});
}

TEST(LayerArrangement, ATargetStraightAboveTurnsTheLayerUp) {
    Vector3 angles;
    ASSERT_TRUE(rotationToFace(Vector3{0.0, 0.0, 0.0}, Vector3{0.0, 10.0, 0.0}, angles));
    EXPECT_EQ(angles.x, -90.0);
    EXPECT_EQ(angles.y, 0.0);
    EXPECT_EQ(angles.z, 0.0);
    // Through the tool: the layer at the centre, the reference 100 pixels above it (scene y up).
    ToolHost h(selectedComp({placedSolid("Card", 320, 240, 0)}));
    const LayerRecord reference = referenceAt(Vector3{0.0, 100.0, 0.0});
    ASSERT_EQ(turnLayersToFace(h.basic(), kPluginId, true, &reference), 0);
    EXPECT_EQ(h.stream(0, kLayerStreamRotationX).at(0), -90.0);
    EXPECT_EQ(h.stream(0, kLayerStreamRotationY).at(0), 0.0);
    ASSERT_EQ(turnLayersToFace(h.basic(), kPluginId, false, &reference), 0);
    EXPECT_EQ(h.stream(0, kLayerStreamOrientation), (std::vector<double>{-90.0, 0.0, 0.0}));
    h.expectGroups({"FitFace", "FitFace"});
}

LayerRecords recordsOfAreas(const std::vector<double>& areas) {
    LayerRecords records;
    for (double area : areas) {
        LayerRecord r;
        r.width = area;
        r.height = 1.0;
        records.append(r);
    }
    return records;
}

TEST(LayerArrangement, DepthsOfTheModes) {
    struct Case {
        const char* mode;
        std::vector<double> areas;
        std::vector<double> depths;
    };
    const std::vector<Case> cases = {
        {"Even Spread - Selection Order", {1, 1, 1}, {0, 150, 300}},
        {"Even Spread - Selection Order", {1}, {300}},
        // Thresholds 100 + 900 x 0.15 = 235 and 100 + 900 x 0.8 = 820.
        {"Fore-Mid-Background", {100, 500, 1000}, {0, 150, 300}},
        {"Fore-Mid-Background", {100, 234, 236, 819, 821, 1000}, {0, 0, 150, 150, 300, 300}},
        // Threshold 100 + 900 x 0.3 = 370.
        {"Foreground Background", {100, 369, 371, 1000}, {0, 0, 300, 300}},
        {"Sideways", {1, 2}, {300, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(depthsForMode(recordsOfAreas(c.areas), 300.0, c.mode), c.depths) << c.mode;
}

TEST(LayerArrangement, RandomModesDrawFromTheTickCount) {
    ovSetTickSource([]() -> uint32_t { return 4242; });
    const LayerRecords records = recordsOfAreas({1, 1, 1, 1, 1});
    const std::vector<double> first = depthsForMode(records, 300.0, "Random Spread - Selection Order");
    EXPECT_EQ(depthsForMode(records, 300.0, "Random Spread - Selection Order"), first);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    for (double d : first) EXPECT_TRUE(d >= 0.0 && d < 300.0);
    const std::vector<double> even = depthsForMode(records, 300.0, "Even Spread - Random Order");
    std::vector<double> sorted = even;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{0, 75, 150, 225, 300}));
    EXPECT_EQ(depthsForMode(records, 300.0, "Random Spread - Bottom At Back").back(), 300.0);
    ovSetTickSource(nullptr);
}

TEST(LayerArrangement, WithoutACameraLayersMoveBackAlongTheHostDepth) {
    ToolHost h(
        selectedComp({placedSolid("A", 320, 240, 0), placedSolid("B", 100, 50, 10), placedSolid("C", 0, 0, 20)}));
    ASSERT_EQ(distributeLayersInDepth(h.basic(), kPluginId, nullptr, 300.0, "Even Spread - Selection Order", true), 0);
    EXPECT_EQ(h.stream(0, kLayerStreamPosition), (std::vector<double>{320, 240, 0}));
    EXPECT_EQ(h.stream(1, kLayerStreamPosition), (std::vector<double>{100, 50, 160}));
    EXPECT_EQ(h.stream(2, kLayerStreamPosition), (std::vector<double>{0, 0, 320}));
    EXPECT_TRUE(h.stream(1, kLayerStreamScale).empty()); // keep size changes nothing without a camera
    // After the tool the host shows the layers' streams.
    const auto& journal = h.host.journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "layer 3 \"C\" stream 1: 0 0 320"), journal.end());
    // An unknown mode pushes every layer by the whole range.
    ASSERT_EQ(distributeLayersInDepth(h.basic(), kPluginId, nullptr, 50.0, "No Such Spread", false), 0);
    EXPECT_EQ(h.stream(0, kLayerStreamPosition).at(2), 50.0);
    EXPECT_EQ(h.stream(2, kLayerStreamPosition).at(2), 370.0);
    h.expectGroups({"ZDistribution", "ZDistribution"});
}

TEST(LayerArrangement, WithACameraLayersMoveAwayFromItAndKeepTheirSize) {
    ToolHost h(selectedComp({placedSolid("A", 320, 240, 0)}));
    // The camera 500 in front of the layer (scene z towards the viewer).
    const LayerRecord camera = referenceAt(Vector3{0.0, 0.0, 500.0});
    ASSERT_EQ(distributeLayersInDepth(h.basic(), kPluginId, &camera, 250.0, "Anything", true), 0);
    EXPECT_EQ(h.stream(0, kLayerStreamPosition), (std::vector<double>{320, 240, 250}));
    EXPECT_EQ(h.stream(0, kLayerStreamScale), (std::vector<double>{150, 150, 100}));
}

TEST(LayerArrangement, SnapshotsComeBackAndARestoreWithoutLayersWritesNothing) {
    ToolHost h(selectedComp({placedSolid("A", 320, 240, 0), placedSolid("B", 10, 20, 30)}));
    h.host.editableComposition().layers[1].streams[kLayerStreamRotationY] = {12.0};
    LayerSnapshots snapshots;
    ASSERT_EQ(snapshotSelectedLayers(h.basic(), kPluginId, snapshots), 0);
    ASSERT_EQ(snapshots.count(), 2);
    ASSERT_EQ(resetSelectedLayers(h.basic(), kPluginId, LayerResetParts{true, true, true, true}), 0);
    EXPECT_EQ(h.stream(1, kLayerStreamPosition), (std::vector<double>{320, 240, 0}));
    EXPECT_EQ(h.stream(1, kLayerStreamRotationY), (std::vector<double>{0, 0, 0}));
    ASSERT_EQ(restoreSelectedLayers(h.basic(), kPluginId, snapshots), 0);
    EXPECT_EQ(h.stream(1, kLayerStreamPosition), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(h.stream(1, kLayerStreamRotationY).at(0), 12.0);
    EXPECT_EQ(h.stream(1, kLayerStreamScale), (std::vector<double>{100, 100, 100}));

    h.host.editableComposition().selection.clear();
    const size_t before = h.writes();
    ASSERT_EQ(restoreSelectedLayers(h.basic(), kPluginId, snapshots), 0);
    EXPECT_EQ(h.writes(), before);
    h.expectGroups({"LayerManipulator", "LayerManipulator", "LayerManipulator", "LayerManipulator"});
}

TEST(LayerArrangement, UndoGroupsCloseWhenASuiteIsWithheld) {
    ToolHost h(selectedComp({placedSolid("A", 320, 240, 0)}));
    h.host.withholdSuite(kStreamSuite, kStreamSuiteVersion);
    LayerSnapshots snapshots;
    EXPECT_THROW(restoreSelectedLayers(h.basic(), kPluginId, snapshots), HostSuiteUnavailable);
    EXPECT_THROW(snapshotSelectedLayers(h.basic(), kPluginId, snapshots), HostSuiteUnavailable);
    h.expectGroups({"LayerManipulator", "LayerManipulator"});
    // Without the utility suite no group is opened at all.
    ToolHost bare(selectedComp({placedSolid("A", 320, 240, 0)}));
    bare.host.withholdSuite(kLayerUtilitySuite, kLayerUtilitySuiteVersion);
    EXPECT_THROW(distributeLayersInDepth(bare.basic(), kPluginId, nullptr, 10.0, "x", false), HostSuiteUnavailable);
    bare.expectGroups({});
}

TEST(LayerArrangement, ManipulationMovesAboutTheMeanAndScales) {
    ToolHost h(selectedComp({placedSolid("A", 320, 240, 0), placedSolid("B", 420, 240, 0)}));
    LayerMove move;
    move.translate = Vector3{10.0, 20.0, 30.0};
    move.scale = Vector3{2.0, 1.0, 1.0};
    ASSERT_EQ(manipulateSelectedLayers(h.basic(), kPluginId, LayerRecords(), -1, move), 0);
    // Scaling by 2 in x about the mean (scene x 50) moves A to -50 - 50 and B to 150 + 50; then the move.
    const std::vector<double> a = h.stream(0, kLayerStreamPosition);
    const std::vector<double> b = h.stream(1, kLayerStreamPosition);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0], 320 - 50 + 10, 1e-9);
    EXPECT_NEAR(b[0], 420 + 50 + 10, 1e-9);
    EXPECT_NEAR(a[1], 240 - 20, 1e-9);
    EXPECT_NEAR(a[2], 30, 1e-9);
    EXPECT_EQ(h.stream(0, kLayerStreamScale), (std::vector<double>{200, 100, 100}));
    // A pivot index past the given records is refused before anything is opened.
    EXPECT_EQ(manipulateSelectedLayers(h.basic(), kPluginId, LayerRecords(), 0, move), -1);
    h.expectGroups({"LayerManipulator"});
}

std::vector<double> fitOracle(const char* worker, int mode, const LayerRecord& face) {
    std::ostringstream command;
    command.precision(17);
    const Vector3 t = face.transform.translate(), o = face.centreOffset, s = face.transform.scale();
    command << "/usr/bin/python3 " << KINEMORA_SOURCE_DIR << "/tests/plugin/fit_face_oracle.py " << worker << ' '
            << mode << " 640 480 1 0 0 900 " << t.x << ' ' << t.y << ' ' << t.z << ' ' << o.x << ' ' << o.y << ' '
            << o.z << ' ' << s.x << ' ' << s.y << ' ' << s.z << ' ' << face.width << ' ' << face.height;
    std::istringstream out(commandOutput(command.str()));
    std::vector<double> values;
    double v = 0.0;
    while (out >> v) values.push_back(v);
    return values;
}

TEST(LayerArrangement, FitWorkersMatchNumpy) {
    CompositionLayer card = placedSolid("Card", 370, 210, 100);
    card.streams[kLayerStreamAnchor] = {80.0, 40.0, 0.0};
    card.streams[kLayerStreamScale] = {100.0, 100.0, 100.0};
    struct Case {
        const char* worker;
        int mode;
    };
    for (const Case c : {Case{"scaling", 0}, Case{"scaling", 1}, Case{"scaling", 2}, Case{"distance", 0},
                         Case{"distance", 1}, Case{"distance", 2}}) {
        ToolHost h(selectedComp({card}));
        LayerRecords records;
        LayerCollectOptions options;
        options.only3D = true;
        ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, options), 0);
        ASSERT_EQ(records.count(), 1);
        const std::vector<double> expected = fitOracle(c.worker, c.mode, records[0]);
        ASSERT_EQ(expected.size(), 5u) << "numpy is needed";
        LayerRecords cameras;
        ASSERT_EQ(collectCompCameras(h.basic(), kPluginId, cameras), 0);
        const int result = std::string(c.worker) == "scaling"
                               ? fitLayersByScaling(h.basic(), kPluginId, true, &cameras[0], c.mode)
                               : fitLayersByDistance(h.basic(), kPluginId, true, &cameras[0], c.mode);
        ASSERT_EQ(result, 0);
        const Vector3 before = records[0].transform.translate();
        const std::vector<double> position = h.stream(0, kLayerStreamPosition);
        const std::vector<double> scale = h.stream(0, kLayerStreamScale);
        ASSERT_EQ(position.size(), 3u);
        EXPECT_NEAR(position[0], 370 + (expected[2] - before.x), 1e-9) << c.worker << c.mode;
        EXPECT_NEAR(position[1], 210 - (expected[3] - before.y), 1e-9) << c.worker << c.mode;
        EXPECT_NEAR(position[2], 100 - (expected[4] - before.z), 1e-9) << c.worker << c.mode;
        EXPECT_NEAR(scale[0], 100 * expected[0], 1e-9) << c.worker << c.mode;
        EXPECT_NEAR(scale[1], 100 * expected[1], 1e-9) << c.worker << c.mode;
        h.expectGroups({"FitFace"});
    }
}

TEST(LayerArrangement, UnknownFitModesAreRefused) {
    ToolHost h(selectedComp({placedSolid("Card", 320, 240, 0)}));
    LayerRecords cameras;
    ASSERT_EQ(collectCompCameras(h.basic(), kPluginId, cameras), 0);
    EXPECT_EQ(fitLayersByScaling(h.basic(), kPluginId, true, &cameras[0], 3), -1);
    EXPECT_EQ(fitLayersByDistance(h.basic(), kPluginId, true, &cameras[0], 7), -1);
    EXPECT_EQ(frameLayersWithCamera(h.basic(), kPluginId, true, &cameras[0], 3), -1);
    EXPECT_EQ(h.writes(), 0u);
    h.expectGroups({});
}

TEST(LayerArrangement, ACombinedFaceNeedsTwoRecordsAndAnInvertibleFrame) {
    LayerRecords one = recordsOfAreas({10});
    LayerRecord face;
    EXPECT_EQ(computeCombinedFace(one, face), CombinedFace::Single);
    LayerRecords two;
    for (double x : {-100.0, 100.0}) {
        LayerRecord r;
        r.width = 50;
        r.height = 20;
        r.transform.setTranslate(Vector3{x, 0.0, 0.0});
        two.append(r);
    }
    ASSERT_EQ(computeCombinedFace(two, face), CombinedFace::Built);
    EXPECT_NEAR(face.width, 250.0, 1e-9);
    EXPECT_NEAR(face.height, 20.0, 1e-9);
    EXPECT_NEAR(face.transform.translate().x, 0.0, 1e-9);
}

} // namespace
