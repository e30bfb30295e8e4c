// Failures reach the host as its codes and texts: a case that fails answers its message and 4 and leaves the
// application and call data as the call found them; a host too old, a withheld suite, values the frame cannot
// be made from; and no alert ever shows in a render engine.
#include "EffectHostFixture.h"

#include "app/OrvalisApp.h"
#include "platform/hostsdk/HostCodes.h"
#include "platform/hostsdk/HostSuites.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "plugin/effect/EffectLibraryState.h"

#include <string>

using namespace effecttest;
namespace kw = kinemora::win;

namespace {

struct Alerts : ::testing::Test {
    void SetUp() override {
        kw::setDialogResponder([this](HWND dialog) {
            // The message is the text of the box's static child.
            std::string message;
            EnumChildWindows(
                dialog,
                [](HWND child, LPARAM into) -> BOOL {
                    char text[512] = {};
                    GetWindowTextA(child, text, sizeof text);
                    char kind[32] = {};
                    GetClassNameA(child, kind, sizeof kind);
                    if (std::string(kind) == "static") *reinterpret_cast<std::string*>(into) = text;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&message));
            shown.push_back(message);
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    void TearDown() override { kw::setDialogResponder(nullptr); }
    std::vector<std::string> shown;
};

// A sequence-data handle naming no plug of the effect.
hostsdk::HostHandle strangeSequenceData(TestHost& host) {
    std::vector<unsigned char> bytes = {'L', 'I', 'V', 'E', 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    return host.handles().adopt(bytes);
}

} // namespace

TEST(EffectFailures, AFailingCaseAnswersItsMessageAndRestoresTheCallState) {
    auto host = makeHost();
    ASSERT_EQ(host->globalSetup(), 0);
    ASSERT_EQ(host->sequenceSetup(), 0);
    hostsdk::HostHandle own = host->sequenceData();
    hostsdk::HostHandle strange = strangeSequenceData(*host);
    struct Case {
        int command;
        const char* message;
        int32_t outFlags;
    } cases[] = {
        {hostsdk::kCmdSequenceFlatten, "Failure during Sequence Flatten.", 0},
        {hostsdk::kCmdRender, "Failure during Render.", 0},
        {hostsdk::kCmdSmartRender, "Failure during Render.", 0},
        {hostsdk::kCmdUserChangedParam, "Failure during Param Changed.", 0},
        {hostsdk::kCmdSmartPreRender, "Failure during Smart Pre-Render.", 0},
        // The set-up window and the interface update have no handler of their own: the call's handler answers.
        {hostsdk::kCmdDoDialog, "Unable to complete the operation. (*4)", hostsdk::kOutFlagDisplayErrorMessage},
        {hostsdk::kCmdUpdateParamsUI, "Unable to complete the operation. (*4)", hostsdk::kOutFlagDisplayErrorMessage},
    };
    OrvalisApp marker(AppRole::PlugIn);
    hostsdk::HostCallData outerCall;
    hostsdk::HostChangedParamExtra changed{2};
    for (const Case& c : cases) {
        OrvalisApp::setInstance(&marker);
        effectLibraryState().currentCallData = &outerCall;
        host->setSequenceData(strange);
        EXPECT_EQ(host->command(c.command, &changed), hostsdk::kErrOutOfMemory) << c.command;
        EXPECT_STREQ(host->reply().returnMessage, c.message) << c.command;
        EXPECT_EQ(host->reply().outFlags & hostsdk::kOutFlagDisplayErrorMessage, c.outFlags) << c.command;
        EXPECT_EQ(OrvalisApp::instance(), &marker) << c.command;
        EXPECT_EQ(effectLibraryState().currentCallData, &outerCall) << c.command;
        EXPECT_EQ(host->handles().lockCount(strange), 0) << c.command;
    }
    OrvalisApp::setInstance(nullptr);
    effectLibraryState().currentCallData = nullptr;
    // Set-down of data naming no plug does nothing more.
    EXPECT_EQ(host->sequenceSetdown(), 0);
    host->handles().dispose(strange);
    host->setSequenceData(own);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectFailures, AWithheldSuiteFailsGlobalSetUpOrIsDoneWithout) {
    {
        auto host = makeHost();
        host->withholdSuite(hostsdk::kUtilitySuite, hostsdk::kUtilitySuiteWindowVersion);
        EXPECT_EQ(host->globalSetup(), hostsdk::kErrOutOfMemory);
        EXPECT_STREQ(host->reply().returnMessage, "Failure during Global Setup.");
        expectCleanHandles(*host);
    }
    {
        // Without the registry the plug-in id stays -1, and the instances still take it.
        auto host = makeHost();
        host->withholdSuite(hostsdk::kUtilitySuite, hostsdk::kUtilitySuiteRegistryVersion);
        ASSERT_EQ(host->globalSetup(), 0);
        const std::vector<unsigned char> global = host->handles().bytesOf(host->callData().globalData);
        ASSERT_EQ(global.size(), 4u);
        EXPECT_EQ(global, std::vector<unsigned char>(4, 0xFF));
        // Without the application suite the host is taken for one with a user interface.
        host->withholdSuite(hostsdk::kAppSuite, hostsdk::kAppSuiteVersion);
        ASSERT_EQ(host->sequenceSetup(), 0);
        EXPECT_FALSE(effectLibraryState().isRenderEngine);
        ASSERT_EQ(host->sequenceSetdown(), 0);
        ASSERT_EQ(host->globalSetdown(), 0);
        expectCleanHandles(*host);
    }
}

TEST_F(Alerts, AHostTooOldIsToldAndRefused) {
    auto host = makeHost(false);
    host->setVersion(12, 11);
    EXPECT_EQ(host->globalSetup(), hostsdk::kErrInternalStructDamaged);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Kinemora requires the compositing host 7.0 and above.");
    EXPECT_EQ(host->reply().outFlags, 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    // 12.12 is new enough.
    host->setVersion(12, 12);
    EXPECT_EQ(host->globalSetup(), 0);
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST_F(Alerts, ARenderEngineShowsNoAlert) {
    auto host = makeHost(true);
    ASSERT_EQ(host->globalSetup(), 0);
    ASSERT_EQ(host->sequenceSetup(), 0);
    EXPECT_TRUE(effectLibraryState().isRenderEngine);
    hostsdk::HostHandle own = host->sequenceData();
    hostsdk::HostHandle strange = strangeSequenceData(*host);
    host->setSequenceData(strange);
    EXPECT_EQ(host->render(0), hostsdk::kErrOutOfMemory);
    EXPECT_TRUE(shown.empty());
    host->handles().dispose(strange);
    host->setSequenceData(own);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectFailures, FramesTheHostCannotDescribeAreRefused) {
    auto host = makeHost();
    ASSERT_NO_FATAL_FAILURE(openTitle(*host));
    struct Case {
        const char* what;
        void (*spoil)(TestHost&);
    } cases[] = {
        {"time step 0", [](TestHost& h) { h.callData().timeStep = 0; }},
        {"downsampling over 0", [](TestHost& h) { h.callData().downsampleX.den = 0; }},
        {"pixel aspect over 0", [](TestHost& h) { h.callData().pixelAspectRatio.den = 0; }},
        {"rows shorter than their pixels", [](TestHost& h) { h.setRowPadding(-8); }},
    };
    for (const Case& c : cases) {
        c.spoil(*host);
        EXPECT_EQ(host->render(0), hostsdk::kErrInternalStructDamaged) << c.what;
        // The host's values are put right again for the next case.
        host->callData().timeStep = 100;
        host->callData().downsampleX.den = 1;
        host->callData().pixelAspectRatio.den = 1;
        host->setRowPadding(24);
    }
    // The layer's size as the host reports it, outside 1 .. 16384.
    host->callData().width = 16385;
    EXPECT_EQ(host->command(hostsdk::kCmdRender), hostsdk::kErrInternalStructDamaged);
    EXPECT_EQ(host->render(0), 0);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}
