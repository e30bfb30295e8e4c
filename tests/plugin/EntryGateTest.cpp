// One host call at a time: while an alert holds the interface, another thread's render is turned away with 517
// and its other commands answer 0 without effect, while a call nested in the alert's loop runs with its own
// call data and reply.
#include "EffectHostFixture.h"

#include "platform/hostsdk/HostCodes.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

#include <thread>

using namespace effecttest;
namespace kw = kinemora::win;

TEST(EntryGate, AnAlertTurnsOtherThreadsAwayAndLetsNestedCallsIn) {
    auto other = makeHost(false);
    ASSERT_EQ(other->globalSetup(), 0);
    ASSERT_EQ(other->sequenceSetup(), 0);
    const std::vector<unsigned char> live = other->handles().bytesOf(other->sequenceData());
    auto old = makeHost(false);
    old->setVersion(12, 11);
    int fromThread = -1, flattenFromThread = -1, nested = -1, alerts = 0;
    hostsdk::HostHandle flatFromThread = nullptr;
    int32_t nestedFlags = 0;
    kw::setDialogResponder([&](HWND) {
        ++alerts;
        std::thread render([&] { fromThread = other->render(0); });
        render.join();
        std::thread flatten([&] {
            flattenFromThread = other->command(hostsdk::kCmdSequenceFlatten);
            flatFromThread = other->reply().sequenceData;
        });
        flatten.join();
        nested = other->render(0);
        nestedFlags = other->reply().outFlags;
        kw::injectKeyStroke(VK_RETURN);
    });
    EXPECT_EQ(old->globalSetup(), hostsdk::kErrInternalStructDamaged);
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(fromThread, hostsdk::kErrInterruptCancel);
    EXPECT_EQ(flattenFromThread, 0);
    // Turned away, the flatten made nothing: the reply still holds the live data the host put there.
    EXPECT_EQ(flatFromThread, other->sequenceData());
    EXPECT_EQ(nested, 0);
    EXPECT_NE(nestedFlags & hostsdk::kOutFlagRefreshUI, 0);
    // The outer call's reply is its own.
    EXPECT_EQ(old->reply().outFlags, 0);
    EXPECT_EQ(other->handles().bytesOf(other->sequenceData()), live);
    // Once the alert is gone another thread's render runs.
    int after = -1;
    std::thread render([&] { after = other->render(0); });
    render.join();
    EXPECT_EQ(after, 0);
    ASSERT_EQ(other->sequenceSetdown(), 0);
    ASSERT_EQ(other->globalSetdown(), 0);
    ASSERT_EQ(old->globalSetdown(), 0);
    expectCleanHandles(*other);
    expectCleanHandles(*old);
}
