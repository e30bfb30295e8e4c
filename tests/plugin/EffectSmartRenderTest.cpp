// Smart rendering driven by the test host inside this process: the checkouts, a composite over an input layer
// smaller than the output, and the about command.
#include "tests/plugin/EffectHostFixture.h"

#include <cstring>

using namespace effecttest;
using hostsdk::kCmdAbout;

namespace {

// The alpha byte of every output pixel.
std::vector<int> outputAlpha(const TestHost& host) {
    const hostsdk::HostWorld& world = host.output();
    std::vector<int> alpha;
    for (int y = 0; y < world.height; ++y)
        for (int x = 0; x < world.width; ++x) alpha.push_back(host.outputPixels()[y * world.rowBytes + x * 4]);
    return alpha;
}

TEST(EffectSmartRender, ThePreRenderChecksTheInputOutForEachUse) {
    auto host = makeHost();
    openTitle(*host);
    host->setSmart(true);
    ASSERT_EQ(host->render(12), 0) << host->reply().returnMessage;
    EXPECT_EQ(host->checkouts(), (std::vector<int32_t>{100000, 100001, 100002}));
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectSmartRender, AnInputSmallerThanTheOutputIsReadOnlyInsideItself) {
    Composition composition = titleComposition();
    CompositionLayer& layer = composition.layers.front();
    for (float& channel : layer.color) channel = 1.0f;
    auto plain = std::make_unique<TestHost>(effectMain, composition);
    layer.params[39] = 1.0; // Composite On Original
    auto composited = std::make_unique<TestHost>(effectMain, composition);
    std::vector<int> renderAlpha;
    for (TestHost* host : {plain.get(), composited.get()}) {
        host->setRenderEngine(true);
        openTitle(*host);
        host->setSmart(true);
        host->setSmartInputSize(100, 50);
        ASSERT_EQ(host->render(12), 0) << host->reply().returnMessage;
        if (host == plain.get()) renderAlpha = outputAlpha(*host);
    }
    const std::vector<int> alpha = outputAlpha(*composited);
    const int width = composited->output().width;
    ASSERT_EQ(alpha.size(), renderAlpha.size());
    size_t covered = 0;
    for (size_t i = 0; i < alpha.size(); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        if (x < 100 && y < 50) {
            EXPECT_EQ(alpha[i], 255) << x << "," << y; // over the opaque input
        } else {
            EXPECT_NEAR(alpha[i], renderAlpha[i], 1) << x << "," << y; // over nothing
            if (renderAlpha[i] > 0) ++covered;
        }
    }
    EXPECT_GT(covered, 0u) << "the title never reaches past the small input";
    for (TestHost* host : {plain.get(), composited.get()}) {
        ASSERT_EQ(host->sequenceSetdown(), 0);
        ASSERT_EQ(host->globalSetdown(), 0);
        expectCleanHandles(*host);
    }
}

TEST(EffectSmartRender, TheAboutCommandAnswersTheAboutText) {
    auto host = makeHost();
    ASSERT_EQ(host->globalSetup(), 0);
    ASSERT_EQ(host->command(kCmdAbout), 0);
    const char* text = host->reply().returnMessage;
    EXPECT_EQ(std::strncmp(text, "Kinemora, v", 11), 0) << text;
    EXPECT_NE(std::strstr(text, "\r\rPlug-in Name: plugin_tests"), nullptr) << text;
    ASSERT_EQ(host->globalSetdown(), 0);
}

} // namespace
