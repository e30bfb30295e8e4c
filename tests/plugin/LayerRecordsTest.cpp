// The layer readers against the test host's composition: what the selection and composition collectors keep
// and name, where they place layers (numpy and scipy as the oracle), the small readers and what they give back.
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/layer_utilities/LayerCollectors.h"
#include "plugin/effect/layer_utilities/LayerReaders.h"
#include "plugin/effect/layer_utilities/LayerRecord.h"
#include "plugin/effect/layer_utilities/LayerStreams.h"
#include "testhost/TestHost.h"

#include "../support/CommandOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace hostsdk;

namespace {

// Sets up compositions by hand, runs the collectors and small layer readers on a test host, and
// compares what they return with fixed numbers, with a script's output or with a slower general
// computation. LayerHost ties these together: it owns the host and supplies the suites, call data
// and layer handles that the functions ask for. The collectors refill a LayerRecords array passed
// by the caller, so several tests run them on the same array on purpose. The last tests need no
// host and hold two matrix shortcuts to the general road they replace, down to the bit for the
// anchor correction.
constexpr int32_t kPluginId = 7;

// Layers are 3D unless told otherwise, because selectionOptions() asks for 3D layers only; passing
// false makes a layer that such a collection must drop.
CompositionLayer solidLayer(const std::string& name, bool threeD = true) {
    CompositionLayer layer;
    layer.name = name;
    layer.kind = "solid";
    layer.threeD = threeD;
    return layer;
}

CompositionLayer kindLayer(const std::string& name, const std::string& kind) {
    CompositionLayer layer;
    layer.name = name;
    layer.kind = kind;
    layer.threeD = true;
    return layer;
}

// basic() pairs the host's suite table with the host's own address, and inData() points into the
// host. Both are valid only as long as this struct lives.
struct LayerHost {
    explicit LayerHost(Composition comp) : host(effectMain, std::move(comp)) {}
    HostBasicSuite basic() { return HostBasicSuite{host.callData().suites, &host}; }
    const HostCallData* inData() { return &host.callData(); }
    // Index plus one, so that the first layer's handle is not null.
    HostLayerH layerHandle(int index) { return reinterpret_cast<HostLayerH>(static_cast<uintptr_t>(index) + 1); }
    TestHost host;
};

LayerCollectOptions selectionOptions(bool cameras, bool lights) {
    LayerCollectOptions options;
    options.only3D = true;
    options.includeCameras = cameras;
    options.includeLights = lights;
    return options;
}

// Both collections fill the same array. The second gives 3 records and not 4, so a collector
// starts the array again instead of appending to it.
TEST(LayerRecords, CamerasAndLightsAreCollectedOnlyWhenAsked) {
    Composition comp;
    comp.layers = {solidLayer("Plate"), kindLayer("Cam", "camera"), kindLayer("Sun", "light")};
    comp.selection = {0, 1, 2};
    LayerHost h(comp);
    LayerRecords records;
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(false, false)), 0);
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(records[0].kind, LayerRecord::kOrdinary);
    EXPECT_EQ(records[0].fromSelection, 1);
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(true, true)), 0);
    ASSERT_EQ(records.count(), 3);
    EXPECT_EQ(records[1].kind, LayerRecord::kCamera);
    EXPECT_EQ(records[2].kind, LayerRecord::kLight);
    EXPECT_STREQ(records[2].name, "Sun");
    EXPECT_TRUE(h.host.layerState().balanced());
}

// The selection collector gives the bare source name, while the composition collector puts the
// layer's place before it. Places count from 1 over all layers, so index 2 becomes "3. " although
// the two layers before it give no record.
TEST(LayerRecords, NamelessLayersTakeTheirSourceNameAndTheirPlaceInTheComposition) {
    Composition comp;
    comp.layers = {kindLayer("Cam", "camera"), kindLayer("Sun", "light"), solidLayer("")};
    comp.layers[2].sourceName = "Backdrop";
    comp.selection = {2};
    LayerHost h(comp);
    LayerRecords records;
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(false, false)), 0);
    ASSERT_EQ(records.count(), 1);
    EXPECT_STREQ(records[0].name, "Backdrop");
    ASSERT_EQ(collectCompLayers(h.basic(), kPluginId, records, LayerCollectOptions{}), 0);
    ASSERT_EQ(records.count(), 1); // the camera and the light are skipped but counted
    EXPECT_STREQ(records[0].name, "3. Backdrop");
    EXPECT_EQ(records[0].fromSelection, 0);
}

// Cutting must not leave half a character. 63 bytes would fit, but byte 63 is the first half of
// the 32nd character, so the cut falls back to 62.
TEST(LayerRecords, LongNamesAreCutAtACharacterBoundary) {
    // 31 two-byte characters and one more: 64 bytes, one past what the record holds with its terminator.
    std::string name;
    for (int i = 0; i < 32; ++i) name += "\xC3\xA9";
    Composition comp;
    comp.layers = {solidLayer(name)};
    comp.selection = {0};
    LayerHost h(comp);
    LayerRecords records;
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(false, false)), 0);
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(std::string(records[0].name), name.substr(0, 62));
    ASSERT_EQ(collectCompLayers(h.basic(), kPluginId, records, LayerCollectOptions{}), 0);
    ASSERT_EQ(records.count(), 1);
    // The prefix takes 3 bytes of the 63, which leaves 60: exactly 30 whole characters, so nothing
    // more is lost at this cut.
    EXPECT_EQ(std::string(records[0].name), "1. " + name.substr(0, 60));
}

// The anchor (100, 50) is half of 200 x 100. The offset has to be exactly zero, with no rounding
// left over, which is why the comparison has no tolerance.
TEST(LayerRecords, AnAnchorAtTheSourceCentreGivesNoCentreOffset) {
    Composition comp;
    comp.layers = {solidLayer("Card")};
    comp.layers[0].sourceWidth = 200;
    comp.layers[0].sourceHeight = 100;
    comp.layers[0].streams[kLayerStreamAnchor] = {100.0, 50.0, 0.0};
    comp.selection = {0};
    LayerHost h(comp);
    LayerRecords records;
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(false, false)), 0);
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(records[0].centreOffset.x, 0.0);
    EXPECT_EQ(records[0].centreOffset.y, 0.0);
    EXPECT_EQ(records[0].centreOffset.z, 0.0);
    EXPECT_EQ(records[0].width, 200.0);
    EXPECT_EQ(records[0].height, 100.0);
}

TEST(LayerRecords, ACompositionWithoutCamerasGivesTheDefaultCamera) {
    Composition comp;
    comp.layers = {solidLayer("Card")};
    LayerHost h(comp);
    LayerRecords records;
    ASSERT_EQ(collectCompCameras(h.basic(), kPluginId, records), 0);
    ASSERT_EQ(records.count(), 1);
    EXPECT_STREQ(records[0].name, "Default Camera");
    EXPECT_EQ(records[0].kind, LayerRecord::kCamera);
    EXPECT_EQ(records[0].layer, nullptr);
    EXPECT_EQ(records[0].is3D, 1);
    EXPECT_EQ(records[0].transform.translate().z, 900.0);
    EXPECT_EQ(records[0].transform.translate().x, 0.0);
}

// A failed collection also empties the array. The record appended beforehand shows it: a caller
// that overlooks the -1 finds no old records to work with.
TEST(LayerRecords, WithoutAnActiveCompositionTheCollectorsGiveMinusOne) {
    Composition comp;
    comp.layers = {solidLayer("Card")};
    comp.selection = {0};
    comp.activeComp = false;
    LayerHost h(comp);
    LayerRecords records;
    records.append(LayerRecord());
    EXPECT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(true, true)), -1);
    EXPECT_EQ(records.count(), 0);
    EXPECT_EQ(collectCompLayers(h.basic(), kPluginId, records, LayerCollectOptions{}), -1);
    int width = 0, height = 0;
    EXPECT_EQ(layerSourceSize(h.inData(), h.layerHandle(0), width, height), -1);
}

// The host's layer-to-world matrix of a turned, scaled layer (generated with scipy).
constexpr double kTurnedLayer[16] = {1.04140806602,
                                     0.386159079927,
                                     1.00814205597,
                                     0,
                                     -0.258995496774,
                                     0.756588216474,
                                     -0.0222621504784,
                                     0,
                                     -0.771345131624,
                                     -0.237920269529,
                                     0.887930534033,
                                     0,
                                     400,
                                     180,
                                     -250,
                                     1};

// Doubles are compared without a tolerance: both records come from the same input through the same
// code, so any difference is something left behind in the slot. EXPECT is used throughout, so one
// run reports all the fields that differ.
void expectSameRecord(const LayerRecord& got, const LayerRecord& expected) {
    EXPECT_EQ(got.kind, expected.kind);
    EXPECT_EQ(got.layer, expected.layer);
    EXPECT_EQ(got.layerId, expected.layerId);
    EXPECT_STREQ(got.name, expected.name);
    EXPECT_EQ(got.pixelAspect, expected.pixelAspect);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_EQ(got.fromSelection, expected.fromSelection);
    EXPECT_EQ(got.is3D, expected.is3D);
    EXPECT_TRUE(got.transform.equals(expected.transform)) << got.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got.centreOffset[i], expected.centreOffset[i]);
}

// Records are filled in the array's own slots: an array that held records before, changed by its owner, or whose
// slot a skipped layer filled part way, must give what a fresh array gives.
TEST(LayerRecords, CollectingIntoAUsedArrayGivesWhatAFreshArrayGives) {
    Composition comp;
    // The order matters: the light comes before the first kept layer and the flat solid between
    // the two kept ones, so skipped layers have touched a slot before a kept one needs it.
    comp.layers = {kindLayer("Sun", "light"), solidLayer("Plate"), solidLayer("Flat", false), solidLayer("Card")};
    comp.layers[1].sourceWidth = 200;
    comp.layers[1].sourceHeight = 100;
    // An aspect, a size and an anchor away from their defaults make Plate differ from Card in
    // these fields, so values carried from one slot to the next would show.
    comp.layers[1].sourceAspectNum = 2;
    comp.layers[1].streams[kLayerStreamAnchor] = {30.0, 20.0, 5.0};
    comp.layers[1].matrices.push_back({0, {}});
    std::memcpy(comp.layers[1].matrices[0].m, kTurnedLayer, sizeof kTurnedLayer);
    // Card has no matrix key and no anchor of its own. Its record must come out with defaults in
    // those places, not with what another layer or the owner left there.
    comp.layers[3].streams[kLayerStreamRotationZ] = {15.0, 0.0, 0.0};
    comp.selection = {0, 1, 2, 3};
    LayerHost h(comp);
    LayerRecords fresh;
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, fresh, selectionOptions(false, false)), 0);
    ASSERT_EQ(fresh.count(), 2);

    // Room for exactly the selection, every slot filled and then changed by the array's owner.
    LayerRecords used;
    // With cameras and lights allowed, the light, Plate and Card are kept; Flat is still dropped
    // because it is not 3D.
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, used, selectionOptions(true, true)), 0);
    ASSERT_EQ(used.count(), 3);
    for (LayerRecord& r : used) {
        // The pivot is the most telling change: a collector that sets only translation, rotation
        // and scale would leave it in place, and the matrix would come out shifted.
        r.transform.setPivot({5.0, 6.0, 7.0});
        r.pixelAspect = 3.0;
        r.width = r.height = 1.0;
        r.fromSelection = 0;
    }
    // The fourth record fills the array to its capacity. The collector then has room for the whole
    // selection without allocating and must write over these used slots.
    used.append(used[0]);
    ASSERT_EQ(used.capacity(), 4);
    // The first pass meets the owner's changes, the second the state the collector itself left:
    // two live records, and older ones in the slots behind them.
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "second time" : "first time");
        ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, used, selectionOptions(false, false)), 0);
        ASSERT_EQ(used.count(), 2);
        for (int i = 0; i < 2; ++i) expectSameRecord(used[i], fresh[i]);
    }
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Hands the script the size, pixel aspect, anchor and turned matrix, and returns its printed lines
// as rows of numbers. The tests read row 0 as the anchor-corrected matrix, row 1 as the matrix of
// the call's own conversion and row 2 as its three angles. With no output the result is empty.
std::vector<std::vector<double>> oracle(double width, double height, double aspect, const double anchor[3]) {
    std::ostringstream command;
    // 17 digits are enough for a double to be read back as the same value, so the script and the
    // code work from identical input.
    command.precision(17);
    command << "/usr/bin/python3 " << KINEMORA_SOURCE_DIR << "/tests/plugin/layer_placement_oracle.py " << width << ' '
            << height << ' ' << aspect << ' ' << anchor[0] << ' ' << anchor[1] << ' ' << anchor[2];
    for (double v : kTurnedLayer) command << ' ' << v;
    std::istringstream out(commandOutput(command.str()));
    std::vector<std::vector<double>> lines;
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream values(line);
        lines.emplace_back();
        double v = 0.0;
        while (values >> v) lines.back().push_back(v);
    }
    return lines;
}

// The expected numbers are in row order: entry 13 is row 3, column 1, the y of the translation.
// The ASSERT leaves only this helper, not the test that called it.
void expectMatrix(const Matrix4& m, const std::vector<double>& expected) {
    ASSERT_EQ(expected.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i / 4][i % 4], expected[static_cast<size_t>(i)], 1e-9) << i;
}

// Covers two roads to a placement. The collector takes size and pixel aspect from the composition
// and the angles from the streams, while layerTransformAt() works from the call data and takes the
// angles out of the matrix.
TEST(LayerRecords, PlacementsMatchNumpyAndScipy) {
    Composition comp;
    comp.width = 720;
    comp.height = 480;
    comp.aspectNum = 10;
    comp.aspectDen = 11;
    comp.layers = {solidLayer("Card")};
    CompositionLayer::MatrixKey key;
    // The matrix is already turned, and the rotation streams set below do not agree with it. That
    // is on purpose: it shows which of the two sources the record's angles come from.
    std::memcpy(key.m, kTurnedLayer, sizeof key.m);
    comp.layers[0].matrices = {key};
    const double anchor[3] = {30.0, -12.5, 4.0};
    comp.layers[0].streams[kLayerStreamAnchor] = {anchor[0], anchor[1], anchor[2]};
    comp.layers[0].streams[kLayerStreamRotationX] = {10.0};
    comp.layers[0].streams[kLayerStreamOrientation] = {1.0, 2.0, 3.0};
    comp.selection = {0};
    LayerHost h(comp);
    // The aspect is 10 / 11, the composition's numerator over its denominator, and must be the
    // same quotient the collector works out.
    const auto expected = oracle(720, 480, 10.0 / 11.0, anchor);
    ASSERT_EQ(expected.size(), 3u) << "numpy and scipy are needed";

    LayerRecords records;
    CompositionFrame frame;
    ASSERT_EQ(collectSelectedLayers(h.basic(), kPluginId, records, selectionOptions(false, false), &frame), 0);
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(frame.width, 720);
    EXPECT_NEAR(frame.pixelAspect, 10.0 / 11.0, 1e-15);
    // The anchor-corrected placement; its angles are then the host's own: orientation plus the rotation streams.
    const Vector3 at = records[0].transform.translate();
    EXPECT_NEAR(at.x, expected[0][12], 1e-9);
    EXPECT_NEAR(at.y, expected[0][13], 1e-9);
    EXPECT_NEAR(at.z, expected[0][14], 1e-9);
    // Orientation 1 plus the X rotation stream's 10. The Y and Z streams are not set, so those
    // angles are the orientation alone.
    EXPECT_EQ(records[0].transform.rotate().x, 11.0);
    EXPECT_EQ(records[0].transform.rotate().y, 2.0);
    EXPECT_EQ(records[0].transform.rotate().z, 3.0);

    // Square pixels for the call's own conversion: a pixel aspect shears the turned axes, and Euler angles of a
    // sheared matrix depend on how it is taken apart.
    h.host.callData().pixelAspectRatio = HostRatio{1, 1};
    const auto square = oracle(720, 480, 1.0, anchor);
    ASSERT_EQ(square.size(), 3u);
    Transform placed;
    // The time lies before zero, by half a frame at 100 units a frame. With a single matrix on the
    // layer the placement must still be that matrix.
    ASSERT_EQ(layerTransformAt(h.inData(), h.layerHandle(0), HostTime{-50, 2400}, placed), 0);
    const std::vector<std::vector<double>>& expectedSquare = square;
    expectMatrix(placed.matrix(), expectedSquare[1]);
    ASSERT_EQ(square[2].size(), 3u);
    EXPECT_NEAR(placed.rotate().x, square[2][0], 1e-9);
    EXPECT_NEAR(placed.rotate().y, square[2][1], 1e-9);
    EXPECT_NEAR(placed.rotate().z, square[2][2], 1e-9);
    EXPECT_TRUE(h.host.layerState().balanced());
}

// The Y row of the matrix is all zeros, so it has no length to divide by and no direction of its
// own. The placement must still keep X at 2 and Y at exactly 0, not turn into NaN or fall back to
// a scale of 1.
TEST(LayerRecords, AZeroScaleKeepsTheScaleInThePlacement) {
    Composition comp;
    comp.layers = {solidLayer("Flat")};
    CompositionLayer::MatrixKey key;
    const double flat[16] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 320, 240, 0, 1};
    std::memcpy(key.m, flat, sizeof key.m);
    comp.layers[0].matrices = {key};
    LayerHost h(comp);
    Transform placed;
    ASSERT_EQ(layerTransformAt(h.inData(), h.layerHandle(0), HostTime{0, 2400}, placed), 0);
    EXPECT_EQ(placed.matrix().m[0][0], 2.0);
    EXPECT_EQ(placed.matrix().m[1][1], 0.0);
}

// All keys hold the same value, since the tests that use them look at times and counts.
CompositionLayer::Keyframe keyAt(int frame) {
    CompositionLayer::Keyframe key;
    key.frame = frame;
    key.value = {1.0, 2.0, 3.0};
    return key;
}

// A layer with a single key has no separate last key: the answer is a time with scale 0, which
// callers must test before dividing by it. With three keys the last is at frame 9, which is 900 at
// 100 units a frame.
TEST(LayerRecords, PositionKeyframeTimesAndTheirStreamsGivenBack) {
    Composition comp;
    comp.layers = {solidLayer("One key"), solidLayer("Three keys")};
    comp.layers[0].keys[kLayerStreamPosition] = {keyAt(6)};
    comp.layers[1].keys[kLayerStreamPosition] = {keyAt(2), keyAt(5), keyAt(9)};
    LayerHost h(comp);
    const HostTime lastOfOne = positionLastKeyTime(h.inData(), kPluginId, h.layerHandle(0));
    EXPECT_EQ(lastOfOne.value, 0);
    EXPECT_EQ(lastOfOne.scale, 0u);
    // The same single key is still found by this reader, so the zero time above does not mean that
    // the layer has no keys.
    EXPECT_EQ(positionKeyTime(h.inData(), kPluginId, h.layerHandle(0), false).value, 6 * 100);
    EXPECT_EQ(positionKeyCount(h.inData(), kPluginId, h.layerHandle(1)), 3);
    EXPECT_EQ(positionLastKeyTime(h.inData(), kPluginId, h.layerHandle(1)).value, 9 * 100);
    EXPECT_TRUE(h.host.layerState().balanced());

    // Without the keyframe suite the reader ends, and the stream it made is still given back.
    h.host.withholdSuite(kKeyframeSuite, kKeyframeSuiteVersion);
    EXPECT_THROW(positionKeyCount(h.inData(), kPluginId, h.layerHandle(1)), HostSuiteUnavailable);
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Places count from 0 here, unlike the numbers in the record names. One past the last layer and a
// negative place both give null.
TEST(LayerRecords, LayersByPlaceNameAndLayerParameter) {
    Composition comp;
    comp.layers = {solidLayer("Back"), solidLayer(""), solidLayer("Front")};
    comp.layers[1].sourceName = "Middle";
    // The id is unlike the layer's place, 2, and its handle, 3, so a layer parameter that was
    // resolved by either of them would miss this layer.
    comp.layers[2].id = 42;
    comp.layers[0].effect = "Kinemora";
    comp.layers[0].layerParamIds[3] = 42;
    LayerHost h(comp);
    LayerSuiteHandler suites(h.basic());
    HostCompH compHandle = nullptr;
    ASSERT_EQ(suites.layers().parentComp(suites.ref(), h.layerHandle(0), &compHandle), 0);
    EXPECT_EQ(compLayerAt(suites, compHandle, 3), nullptr);
    EXPECT_EQ(compLayerAt(suites, compHandle, -1), nullptr);
    EXPECT_EQ(compLayerAt(suites, compHandle, 2), h.layerHandle(2));
    EXPECT_EQ(compLayerIndex(suites, compHandle, h.layerHandle(2)), 2);
    EXPECT_EQ(findCompLayerByName(suites, kPluginId, compHandle, "Front", ""), h.layerHandle(2));
    // With a second name given, the search also finds the nameless layer by its source name.
    EXPECT_EQ(findCompLayerByName(suites, kPluginId, compHandle, "Front", "Middle"), h.layerHandle(1));
    // An empty name finds nothing, even though layer 1's own name is empty, and the comparison
    // minds the case: "front" is not "Front".
    EXPECT_EQ(findCompLayerByName(suites, kPluginId, compHandle, "", "front"), nullptr);

    EXPECT_EQ(layerFromLayerParam(h.inData(), kPluginId, 3), h.layerHandle(2));
    // Parameter 4 has no layer set, which gives null and not an error.
    EXPECT_EQ(layerFromLayerParam(h.inData(), kPluginId, 4), nullptr);
    EXPECT_EQ(layerFromLayerParamById(suites, kPluginId, h.inData(), HostTime{0, 2400}, 3), h.layerHandle(2));
    EXPECT_TRUE(isLayerParam3D(h.inData(), kPluginId, 3));
    EXPECT_TRUE(h.host.layerState().balanced());
}

// Scaling touches flat solids, while hiding takes flat layers of any kind used here: the solid and
// the text go dark and the 3D solid stays visible.
TEST(LayerRecords, FlatLayersAreHiddenAndFlatSolidsScaled) {
    Composition comp;
    comp.layers = {solidLayer("Flat solid", false), solidLayer("Deep solid"), kindLayer("Words", "text")};
    comp.layers[0].sourceWidth = 101;
    comp.layers[0].sourceHeight = 50;
    comp.layers[2].threeD = false;
    LayerHost h(comp);
    LayerSuiteHandler suites(h.basic());
    HostCompH compHandle = nullptr;
    ASSERT_EQ(suites.layers().parentComp(suites.ref(), h.layerHandle(0), &compHandle), 0);
    EXPECT_EQ(scaleFlatSolids(suites, compHandle, 1.5), 0);
    // 101 x 1.5 is 151.5 and the fraction is dropped; rounding would give 152. The height, 50 x
    // 1.5, is exactly 75.
    EXPECT_EQ(h.host.composition().layers[0].sourceWidth, 151);
    EXPECT_EQ(h.host.composition().layers[0].sourceHeight, 75);
    EXPECT_EQ(hideFlatLayers(suites, compHandle), 0);
    EXPECT_FALSE(h.host.composition().layers[0].videoOn);
    EXPECT_TRUE(h.host.composition().layers[1].videoOn);
    EXPECT_FALSE(h.host.composition().layers[2].videoOn);
}

// The rotation reader has to look at both sources: the first layer is turned by a rotation stream,
// the second by its orientation.
TEST(LayerRecords, SmallReaders) {
    Composition comp;
    comp.layers = {solidLayer("Turned"), solidLayer("Oriented")};
    comp.layers[0].streams[kLayerStreamRotationY] = {30.0};
    comp.layers[1].streams[kLayerStreamOrientation] = {5.0, 6.0, 7.0};
    comp.layers[1].inPoint = 4;
    comp.layers[1].length = 10;
    LayerHost h(comp);
    const Vector3 turned = layerRotationAt(h.inData(), kPluginId, h.layerHandle(0), HostTime{0, 2400});
    EXPECT_EQ(turned.y, 30.0);
    const Vector3 oriented = layerRotationAt(h.inData(), kPluginId, h.layerHandle(1), HostTime{0, 2400});
    EXPECT_EQ(oriented.z, 7.0);
    HostTime in, out;
    EXPECT_EQ(layerOutPoint(h.inData(), h.layerHandle(1), in, out), 0);
    EXPECT_EQ(in.value, 400);
    // The out point is the in point plus the length, not the length alone: (4 + 10) x 100 = 1400.
    EXPECT_EQ(out.value, 1400);
    EXPECT_EQ(bytesPerHostPixel(0x32336561), 16);
    EXPECT_EQ(bytesPerHostPixel(0x62677261), 4);
    EXPECT_TRUE(h.host.layerState().balanced());
}

// The room counts the terminator, and the returned length does not. A character that does not fit
// is left out whole, never cut in its middle.
TEST(LayerRecords, Utf16NamesBecomeUtf8) {
    struct Case {
        std::vector<uint16_t> text;
        int room;
        std::string expected;
    };
    // The cases go through one to four bytes a character. The pair D83D DE00 joins to U+1F600:
    // 0x3D shifted left by ten plus 0x200 plus 0x10000. A low surrogate standing alone becomes the
    // replacement character U+FFFD, and the text after it goes on.
    const std::vector<Case> cases = {
        {{'A', 'b', 0}, 16, "Ab"},
        {{0x00E9, 't', 0x00E9, 0}, 16, "\xC3\xA9t\xC3\xA9"},
        {{0x20AC, 0}, 16, "\xE2\x82\xAC"},
        {{0xD83D, 0xDE00, 0}, 16, "\xF0\x9F\x98\x80"},
        {{0xDC00, 'x', 0}, 16, "\xEF\xBF\xBDx"},
        {{'a', 0x20AC, 0}, 4, "a"}, // the euro sign needs 3 bytes and only 2 are left before the terminator
        {{0}, 4, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        // Filling the buffer with a letter makes a missing terminator visible: the string read
        // back would run on into the Zs.
        std::memset(out, 'Z', sizeof out);
        const int written = copyUtf16ToNarrow(c.text.data(), out, c.room);
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_EQ(written, static_cast<int>(c.expected.size()));
    }
}

} // namespace

namespace {

// A placement as the collectors build it: scaled (a zero or reflected axis included), turned, moved.
Matrix4 placementMatrix(const Vector3& scale, const Vector3& turn, const Vector3& move) {
    // The orders have to be those of the transforms in the test below, or a matrix built here
    // would be taken apart under another convention.
    Transform t("trs", "xyz");
    t.setScale(scale);
    t.setRotate(turn);
    t.setTranslate(move);
    return t.matrix();
}

// The shortcut is given the rotation from the start, so it has no need to work angles out of the
// matrix. The results must still be equal without a tolerance, also for a zero axis, a reflected
// one and rows of almost no length: 1e-155 squared is the denormal 1e-310, and 1e-170 squared
// falls to 0.
TEST(LayerRecords, PlacingWithARotationEqualsSettingTheMatrixThenTheRotation) {
    const Matrix4 placements[] = {
        placementMatrix({1, 1, 1}, {0, 0, 0}, {0, 0, 0}),
        placementMatrix({2, 0.5, 3}, {10, -20, 30}, {320, -240, 900}),
        placementMatrix({0, 1, 1}, {45, 45, 45}, {1e-3, 5, -7}),
        placementMatrix({1.1, 1.1, 1}, {-170, 89.9, 0.5}, {-1e4, 2e4, 3}),
        placementMatrix({-1, 1, 1}, {0, 180, 0}, {12.5, 0, -0.25}),
        // Rows whose squared lengths reach the denormals or fall to zero.
        placementMatrix({1e-155, 1e-170, 2}, {0, 0, 30}, {1, 2, 3}),
    };
    const Vector3 rotation{12.0, -33.0, 270.0};
    for (const Matrix4& placed : placements) {
        Transform general("trs", "xyz"), shortcut("trs", "xyz");
        // The matrix has to be set first, because taking it apart also sets the rotation and would
        // overwrite the angles given.
        general.setMatrix(placed);
        general.setRotate(rotation);
        placeWithRotation(shortcut, placed, rotation);
        // Both the parts and the finished matrix are compared, since equal parts alone would not
        // show a matrix that was left out of date.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shortcut.translate()[i], general.translate()[i]);
            EXPECT_EQ(shortcut.rotate()[i], general.rotate()[i]);
            EXPECT_EQ(shortcut.scale()[i], general.scale()[i]);
        }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(shortcut.matrix().m[r][c], general.matrix().m[r][c]);
    }
    // A transform with a pivot takes the general road.
    Transform pivoted("trs", "xyz");
    pivoted.setPivot({5, 6, 7});
    // The copy is made while neither transform has been placed, so both start from the same pivot
    // and differ only in the road they take.
    Transform expected = pivoted;
    placeWithRotation(pivoted, placements[1], rotation);
    expected.setMatrix(placements[1]);
    expected.setRotate(rotation);
    EXPECT_TRUE(pivoted.equals(expected));
}

// The anchor correction skips building the translation and multiplying it out; every element must still be the
// general product's bit for bit: the sign of each zero, and a NaN or an infinity spreading down its column.
TEST(LayerRecords, TheAnchorCorrectionEqualsTheGeneralProductBitForBit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows are chosen for the places where leaving out a product by zero changes the answer:
    // -0.0 plus 0.0 is 0.0, and zero times infinity or NaN is NaN.
    const double rows[][4] = {
        {0.0, -0.0, 0.0, 0.0}, {-0.0, -0.0, -0.0, -0.0}, {0.25, -0.0, 0.5, -0.0},       {1e-310, -3.5, 7.0, 0.0},
        {inf, 0.0, -0.0, 1.0}, {0.0, nan, 0.0, 0.0},     {-320.5, 240.25, -800.0, 1.0},
    };
    const Vector3 anchors[] = {{0.0, 0.0, 0.0}, {-0.0, 0.0, -0.0}, {100.0, 50.0, 0.0}, {-7.5, -0.0, 1e300}};
    int tried = 0;
    for (const auto& first : rows)
        for (const auto& second : rows)
            for (const Vector3& anchor : anchors) {
                // Rows 0 and 3 share one pattern, 1 and 2 the other. The last column is not kept
                // at 0, 0, 0, 1, so the shortcut may not assume a plain placement matrix there.
                Matrix4 world;
                std::memcpy(world.m[0], first, sizeof first);
                std::memcpy(world.m[1], second, sizeof second);
                std::memcpy(world.m[2], second, sizeof second);
                std::memcpy(world.m[3], first, sizeof first);
                Matrix4 expected;
                // The translation stands on the left: points are row vectors, as the move in the
                // last row of the matrices shows, so the anchor acts before the layer's placement.
                Matrix4::multiply(expected, anchorTranslation(anchor), world);
                const Matrix4 got = anchoredMatrix(anchor, world);
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c) {
                        // The sign and payload of a NaN may differ between two ways of computing
                        // it, so two NaNs count as equal. A NaN on one side alone still goes on to
                        // the comparison and fails.
                        if (std::isnan(got.m[r][c]) && std::isnan(expected.m[r][c])) continue;
                        // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
                        EXPECT_EQ(std::memcmp(&got.m[r][c], &expected.m[r][c], sizeof(double)), 0)
                            << "element " << r << c << ": " << got.m[r][c] << " against " << expected.m[r][c];
                    }
                ++tried;
            }
    // 196 combinations; the count makes sure that the loops ran over the whole table.
    EXPECT_EQ(tried, 7 * 7 * 4);
}

} // namespace
