// The effect's entry point linked into the test program and driven by the test host over the title project's
// composition; the host claims to be a render engine unless a test wants the alerts (no splash, no questions).
#pragma once

#include "plugin/effect/EffectMain.h"
#include "testhost/Composition.h"
#include "testhost/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace effecttest {

inline Composition titleComposition() {
    Composition composition;
    std::string error;
    EXPECT_TRUE(readCompositionFile(std::string(KINEMORA_TEST_DATA) + "/plugin/title.comp", composition, error))
        << error;
    return composition;
}

inline std::unique_ptr<TestHost> makeHost(bool renderEngine = true) {
    auto host = std::make_unique<TestHost>(effectMain, titleComposition());
    host->setRenderEngine(renderEngine);
    return host;
}

// The title project as the host project hands it over.
inline std::vector<unsigned char> titleFlatData(const TestHost& host) {
    std::string error;
    std::vector<unsigned char> bytes = host.handedOverSequenceData(error);
    EXPECT_TRUE(error.empty()) << error;
    return bytes;
}

// Global set-up and an instance of the title project.
inline void openTitle(TestHost& host) {
    ASSERT_EQ(host.globalSetup(), 0) << host.reply().returnMessage;
    ASSERT_EQ(host.resetupFrom(titleFlatData(host)), 0) << host.reply().returnMessage;
}

// The output world's pixels without the rows' padding.
inline std::vector<unsigned char> outputRows(const TestHost& host) {
    const hostsdk::HostWorld& world = host.output();
    std::vector<unsigned char> rows;
    const size_t used = static_cast<size_t>(world.width) * hostsdk::bytesPerPixel(world.format);
    for (int y = 0; y < world.height; ++y) {
        const unsigned char* row = host.outputPixels().data() + y * world.rowBytes;
        rows.insert(rows.end(), row, row + used);
    }
    return rows;
}

// The host has no handle left and saw no fault.
inline void expectCleanHandles(TestHost& host) {
    EXPECT_EQ(host.handles().liveCount(), 0u);
    for (const std::string& fault : host.handles().faults()) ADD_FAILURE() << fault;
}

} // namespace effecttest
