// The test host's streams as an import uses them: keys on two streams taken in turn land on their own layer
// streams, and a stream handed back is refused at once, also the one the host looked up last.
#include "platform/hostsdk/HostCodes.h"
#include "platform/hostsdk/ImporterSuites.h"
#include "testhost/ImportHost.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace hostsdk;

template <typename Suite>
const Suite* acquired(ImportHost& host, const char* name, int32_t version) {
    const void* suite = nullptr;
    EXPECT_EQ(host.acquire(name, version, &suite), 0) << name;
    return static_cast<const Suite*>(suite);
}

int writeKey(const KeyframeSuiteV3& keys, const StreamSuiteV7& streams, void* stream, int32_t time, double x) {
    const ImportTime t{time, 2997};
    int32_t index = -1;
    if (int error = keys.insertKeyframe(stream, 0, &t, &index)) return error;
    HostStreamValue held;
    if (int error = keys.getNewKeyframeValue(0, stream, index, &held)) return error;
    held.value[0] = x;
    if (int error = keys.setKeyframeValue(stream, index, &held)) return error;
    return streams.disposeStreamValue(&held);
}

TEST(ImportHostStreams, KeysTakenInTurnLandOnTheirStreamsAndAHandedBackStreamIsRefused) {
    ImportHost host;
    ImportHost::Comp* comp = host.addComp();
    comp->folder = host.rootFolder();
    ImportHost::Layer* layer = host.addLayer(*comp);
    const auto* streams = acquired<StreamSuiteV7>(host, kStreamSuite, kStreamSuiteVersion);
    const auto* keys = acquired<KeyframeSuiteV3>(host, kKeyframeSuite, kKeyframeSuiteVersion);
    ASSERT_NE(streams, nullptr);
    ASSERT_NE(keys, nullptr);
    void *position = nullptr, *scale = nullptr, *unused = nullptr;
    ASSERT_EQ(streams->getNewLayerStream(0, layer, kLayerStreamPosition, &position), 0);
    ASSERT_EQ(streams->getNewLayerStream(0, layer, kLayerStreamScale, &scale), 0);
    ASSERT_EQ(streams->getNewLayerStream(0, layer, kLayerStreamOrientation, &unused), 0);
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(writeKey(*keys, *streams, position, f * 100, 10.0 + f), 0);
        ASSERT_EQ(writeKey(*keys, *streams, scale, f * 100, 100.0 + f), 0);
    }
    ASSERT_EQ(layer->streams.at(kLayerStreamPosition).keys.size(), 3u);
    ASSERT_EQ(layer->streams.at(kLayerStreamScale).keys.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(layer->streams.at(kLayerStreamPosition).keys[f].value[0], 10.0 + f);
        EXPECT_EQ(layer->streams.at(kLayerStreamScale).keys[f].time.value, f * 100);
        EXPECT_EQ(layer->streams.at(kLayerStreamScale).keys[f].value[0], 100.0 + f);
    }

    // The scale stream was the last one looked up: handed back, it takes no key, no value and no second return.
    EXPECT_EQ(streams->disposeStream(scale), 0);
    EXPECT_EQ(writeKey(*keys, *streams, scale, 300, 1.0), kErrBadCallbackParam);
    HostStreamValue value{scale, {1.0, 0.0, 0.0}};
    EXPECT_EQ(streams->setStreamValue(0, scale, &value), kErrBadCallbackParam);
    EXPECT_EQ(streams->disposeStream(scale), kErrBadCallbackParam);
    EXPECT_EQ(layer->streams.at(kLayerStreamScale).keys.size(), 3u);
    // A pointer the host never gave is no stream either.
    int notAStream = 0;
    EXPECT_EQ(writeKey(*keys, *streams, &notAStream, 0, 1.0), kErrBadCallbackParam);
    EXPECT_EQ(writeKey(*keys, *streams, position, 300, 13.0), 0);
    EXPECT_EQ(layer->streams.at(kLayerStreamPosition).keys.size(), 4u);

    EXPECT_EQ(streams->disposeStream(position), 0);
    EXPECT_EQ(streams->disposeStream(unused), 0);
    EXPECT_EQ(host.openStreams(), 0);
    EXPECT_EQ(host.openValues(), 0);
    // A stream opened and given back without a key or a value shows nothing in the description.
    std::ostringstream description;
    host.describe(description);
    EXPECT_EQ(description.str().find("key 10 "), std::string::npos);
    EXPECT_NE(description.str().find("key 1 300/2997 13 0 0"), std::string::npos);
    host.release(kStreamSuite, kStreamSuiteVersion);
    host.release(kKeyframeSuite, kKeyframeSuiteVersion);
}

} // namespace
