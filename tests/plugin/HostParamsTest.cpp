// Values the effect reads from the host one at a time: parameters, layer sizes, the active layer maps and the
// panel colour; and the flat copy of the project the set-up window runs on.
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/LayerMaps.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"
#include "plugin/effect/OrvalisPlug.h"
#include "plugin/effect/ParamReaders.h"
#include "tests/plugin/EffectHostFixture.h"

#include <cstring>

using namespace effecttest;

namespace {

OrvalisPlug* livePlug(TestHost& host) {
    const std::vector<unsigned char> live = host.handles().bytesOf(host.sequenceData());
    OrvalisPlug* plug = nullptr;
    if (live.size() == 16) std::memcpy(&plug, live.data() + 8, sizeof plug);
    return plug;
}

TEST(HostParams, EachReaderChecksOneValueOutAndBackIn) {
    Composition composition = titleComposition();
    composition.layers.front().params = {{10, 2.5}, {11, 1.0}, {12, 1.0}};
    auto host = std::make_unique<TestHost>(effectMain, composition);
    host->setRenderEngine(true);
    openTitle(*host);
    ASSERT_EQ(host->render(0), 0);
    const hostsdk::HostCallData* inData = &host->callData();
    host->journal().clear();
    EXPECT_DOUBLE_EQ(readSliderParam(inData, 10, 0), 2.5);
    EXPECT_TRUE(readCheckboxParam(inData, 11, -5));
    EXPECT_FALSE(readCheckboxParam(inData, 13, 0));
    EXPECT_EQ(readPopupParam(inData, 12, 0), 0); // the first entry
    const RGBAColor color = readColorParam(inData, 14, 0);
    EXPECT_EQ(color.r + color.g + color.b, 0.0f);
    EXPECT_EQ(color.a, 1.0f);
    // A negative time reads at 0, and every checkout is given back.
    EXPECT_EQ(host->journal()[2], "checkout param 11 at 0");
    int checkouts = 0, checkins = 0;
    for (const std::string& line : host->journal()) {
        checkouts += line.rfind("checkout param", 0) == 0;
        checkins += line == "checkin param";
    }
    EXPECT_EQ(checkouts, 5);
    EXPECT_EQ(checkins, 5);
    hostsdk::HostColor16 panel;
    ASSERT_EQ(hostBackgroundColor(inData, panel), 0);
    EXPECT_EQ(panel.blue, 0x5050);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(HostParams, OnlyMapsWhoseLayerHasPixelsAreActive) {
    auto host = makeHost();
    openTitle(*host);
    ASSERT_EQ(host->render(0), 0);
    const std::vector<LayerMapEntry> maps = {
        {0, "|ExtMap3", 0.0, 0.0},                         // the input layer
        {-1, "|ExtMap4", 0.0, 0.0},                        // no parameter
        {7, "|ExtMap5", 0.0, 0.0},                         // no layer chosen
        {0, "|ExtMap10", 0.0, 0.0}, {0, "|Ext", 0.0, 0.0}, // shorter than the prefix: no map
        {0, "|ExtMap", 0.0, 0.0},                          // the prefix alone: no map
    };
    EXPECT_EQ(collectActiveLayerMaps(&host->callData(), maps), (std::vector<int>{3, 10}));
    OrvalisPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    CommandContext context;
    context.inData = &host->callData();
    plug->setCommandContext(context);
    int width = -1, height = -1;
    EXPECT_TRUE(plug->layerParamFrameSize(0, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_FALSE(plug->layerParamFrameSize(7, width, height));
    EXPECT_EQ(width, 0);
    plug->setCommandContext(CommandContext());
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(HostParams, TheSetUpWindowRunsOnAFlatCopyAndTheLiveDataComesBack) {
    auto host = makeHost();
    openTitle(*host);
    const hostsdk::HostHandle live = host->sequenceData();
    // Bound as a command of the host binds it, so that its application and the call are current.
    hostsdk::HostReply reply;
    effectLibraryState().currentCallData = &host->callData();
    CommandContext context;
    context.command = hostsdk::kCmdDoDialog;
    context.inData = &host->callData();
    context.outData = &reply;
    OrvalisPlug* plug = bindPlugForCommand(context);
    ASSERT_NE(plug, nullptr);
    ASSERT_EQ(plug->swapInFlatSequenceData(), 0);
    const hostsdk::HostHandle flatCopy = host->sequenceData();
    EXPECT_NE(flatCopy, live);
    const std::vector<unsigned char> flat = host->handles().bytesOf(flatCopy);
    ASSERT_GE(flat.size(), 8u);
    EXPECT_EQ(std::memcmp(flat.data(), "FLAT", 4), 0);
    ASSERT_EQ(plug->restoreSequenceData(), 0);
    EXPECT_EQ(host->sequenceData(), live);
    unbindPlug(plug, context);
    effectLibraryState().currentCallData = nullptr;
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(HostParams, ChosenLayersBecomeTheScenesExternalMaps) {
    auto host = makeHost();
    openTitle(*host);
    ASSERT_EQ(host->render(0), 0);
    hostsdk::HostReply reply;
    effectLibraryState().currentCallData = &host->callData();
    CommandContext context;
    context.command = hostsdk::kCmdRender;
    context.inData = &host->callData();
    context.outData = &reply;
    OrvalisPlug* plug = bindPlugForCommand(context);
    ASSERT_NE(plug, nullptr);
    const std::vector<LayerMapEntry> maps = {
        {0, "|ExtMap3", 0.25, 0.0}, // the input layer
        {-1, "|ExtMap4", 0.0, 0.0}, // no parameter
        {7, "|ExtMap5", 0.0, 0.0},  // no layer chosen
        {0, "|ExtMap6", 0.0, 0.0},  // the background
    };
    std::vector<bool> loaded;
    EXPECT_EQ(plug->fetchLayerMapImages(maps, loaded, 3, false), 0);
    EXPECT_EQ(loaded, (std::vector<bool>{true, false, false, true}));
    SceneX* scene = plug->plugApp()->sceneManager().currentScene();
    EXPECT_NE(scene->findImageMap("|ExtMap3"), nullptr);
    EXPECT_NE(scene->findImageMap("|ExtMapBGMedia"), nullptr);
    EXPECT_EQ(scene->findImageMap("|ExtMap5"), nullptr);
    unbindPlug(plug, context);
    effectLibraryState().currentCallData = nullptr;
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

} // namespace
