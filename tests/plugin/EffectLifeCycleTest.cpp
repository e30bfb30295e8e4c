// The life of an effect instance in a host: set-up, a frame, the project saved into the host project, set-down,
// reopening from the saved bytes and the same frame again; and the commands the effect ignores.
#include "EffectHostFixture.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "platform/hostsdk/HostCodes.h"
#include "plugin/effect/OrvalisPlug.h"
#include "plugin/effect/SequenceData.h"

#include <cstring>

using namespace effecttest;

namespace {

// Takes the effect's entry point through complete host sessions and checks what a command leaves
// behind in the reply, the journal, the handles and the output pixels. The test host keeps that
// state from one command to the next, so a test that judges later journal lines clears the journal
// first. Sessions nest: global set-up comes before the instance, sequence set-down before global
// set-down, and the handle check comes last because a handle still live would be reported there.
uint32_t littleEndianLength(const std::vector<unsigned char>& bytes) {
    uint32_t length = 0;
    // The length field is bytes 4 to 7, lowest first: 10 02 00 00 in hex gives 16 + 2 * 256 = 528.
    // The cast comes before the shift so that a top byte of 128 or more does not overflow a signed
    // int. The caller must have at least eight bytes.
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(bytes[4 + i]) << (8 * i);
    return length;
}

// Expects rows of 8-bit pixels, four bytes each with alpha first, so a step of 4 lands on alpha
// alone. Alpha of exactly 128 does not count.
int opaquePixels(const std::vector<unsigned char>& argbRows) {
    int count = 0;
    for (size_t i = 0; i < argbRows.size(); i += 4) count += argbRows[i] > 128;
    return count;
}

} // namespace

TEST(EffectLifeCycle, AReopenedHostProjectRendersTheSameFrame) {
    auto host = makeHost();
    ASSERT_NO_FATAL_FAILURE(openTitle(*host));
    EXPECT_EQ(host->reply().outFlags, 0);
    ASSERT_EQ(host->render(0), 0) << host->reply().returnMessage;
    const std::vector<unsigned char> first = outputRows(*host);
    // The title covers part of the layer.
    EXPECT_GT(opaquePixels(first), 640 * 480 / 50);
    // The two bounds are 6144 and 153600 of the layer's 307200 pixels, so both an empty and a
    // filled frame fail.
    EXPECT_LT(opaquePixels(first), 640 * 480 / 2);
    EXPECT_NE(host->reply().outFlags & hostsdk::kOutFlagRefreshUI, 0);

    std::vector<unsigned char> flat;
    ASSERT_EQ(host->flatten(flat), 0);
    ASSERT_GT(flat.size(), 100u);
    EXPECT_EQ(std::memcmp(flat.data(), "FLAT", 4), 0);
    EXPECT_EQ(littleEndianLength(flat), flat.size());
    // The array is 17 bytes, 16 characters and the closing zero. The comparison therefore starts
    // 17 bytes before the end and covers 16, while the zero in last place is checked by itself.
    const char end[] = "**EndOfStream**\n";
    ASSERT_EQ(flat.back(), 0);
    EXPECT_EQ(std::memcmp(flat.data() + flat.size() - sizeof end, end, sizeof end - 1), 0);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    // With the host's handle gone, the reopening below has only the flat bytes to work from.
    EXPECT_EQ(host->sequenceData(), nullptr);

    ASSERT_EQ(host->resetupFrom(flat), 0) << host->reply().returnMessage;
    ASSERT_EQ(host->render(0), 0) << host->reply().returnMessage;
    EXPECT_EQ(outputRows(*host), first);
    // Saving the reopened project gives the same bytes.
    std::vector<unsigned char> again;
    ASSERT_EQ(host->flatten(again), 0);
    EXPECT_EQ(again, flat);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectLifeCycle, LiveDataIsSixteenBytesNamingThePlug) {
    auto host = makeHost();
    ASSERT_EQ(host->globalSetup(), 0);
    ASSERT_EQ(host->sequenceSetup(), 0) << host->reply().returnMessage;
    const std::vector<unsigned char> live = host->handles().bytesOf(host->sequenceData());
    ASSERT_EQ(live.size(), 16u);
    // The tag contains zeros, so it is compared by length; a string comparison would stop after
    // LIVE.
    EXPECT_EQ(std::memcmp(live.data(), "LIVE\0\0\0\0", 8), 0);
    // A lock count of zero shows that the set-up command released the handle it filled.
    EXPECT_EQ(host->handles().lockCount(host->sequenceData()), 0);
    // Re-set-up with its own live data changes nothing.
    hostsdk::HostHandle before = host->sequenceData();
    ASSERT_EQ(host->resetup(), 0);
    EXPECT_EQ(host->sequenceData(), before);
    EXPECT_EQ(host->handles().bytesOf(before), live);
    // A new scene renders, empty: the layer stays transparent.
    ASSERT_EQ(host->render(3), 0) << host->reply().returnMessage;
    EXPECT_EQ(opaquePixels(outputRows(*host)), 0);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectLifeCycle, GlobalSetUpRegistersAndReportsTheEffect) {
    auto host = makeHost();
    ASSERT_EQ(host->globalSetup(), 0);
    EXPECT_EQ(host->reply().myVersion, 0x100000u);
    EXPECT_EQ(host->reply().outFlags, 0x04008437);
    EXPECT_EQ(host->reply().outFlags2, 0x0000148E);
    ASSERT_NE(host->callData().globalData, nullptr);
    const std::vector<unsigned char> global = host->handles().bytesOf(host->callData().globalData);
    ASSERT_EQ(global.size(), 4u);
    int32_t id = 0;
    // Copied out because a byte vector gives no typed int32_t to read in place.
    std::memcpy(&id, global.data(), 4);
    EXPECT_EQ(id, 1001);
    bool registered = false;
    for (const std::string& line : host->journal()) registered |= line == "register Orvalis_Kinemora";
    EXPECT_TRUE(registered);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectLifeCycle, CommandsWithoutACaseTouchNothing) {
    auto host = makeHost();
    ASSERT_EQ(host->globalSetup(), 0);
    ASSERT_EQ(host->sequenceSetup(), 0);
    const std::vector<unsigned char> live = host->handles().bytesOf(host->sequenceData());
    host->journal().clear();
    for (int command : {2, 10, 12, 16, 17, 18, 19, 20, 21, 22, 25, 99, -1}) {
        EXPECT_EQ(host->command(command), 0) << command;
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty journal.
        EXPECT_TRUE(host->journal().empty()) << command << ": " << host->journal().front();
        EXPECT_EQ(host->reply().outFlags, 0) << command;
        EXPECT_EQ(host->reply().returnMessage[0], 0) << command;
    }
    EXPECT_EQ(host->handles().bytesOf(host->sequenceData()), live);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectLifeCycle, TheHostStopsARenderThroughItsProgressCallback) {
    auto host = makeHost();
    ASSERT_NO_FATAL_FAILURE(openTitle(*host));
    // The host's answer to the progress call must come back unchanged as the result of the render
    // command.
    host->setProgressAnswer(hostsdk::kErrInterruptCancel);
    host->journal().clear();
    EXPECT_EQ(host->render(0), hostsdk::kErrInterruptCancel);
    bool asked = false;
    // rfind with position 0 tests for a prefix, whatever progress figures follow it.
    for (const std::string& line : host->journal()) asked |= line.rfind("progress ", 0) == 0;
    EXPECT_TRUE(asked);
    // The next render is not stopped by the last one's request.
    host->setProgressAnswer(0);
    EXPECT_EQ(host->render(0), 0);
    EXPECT_GT(opaquePixels(outputRows(*host)), 0);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectLifeCycle, EachRenderMovesTheSceneToTheHostsFrame) {
    auto host = makeHost();
    ASSERT_NO_FATAL_FAILURE(openTitle(*host));
    const std::vector<unsigned char> live = host->handles().bytesOf(host->sequenceData());
    // The plug is looked up by the address held in the live bytes. The pointer is borrowed and
    // serves only until sequence set-down.
    OrvalisPlug* plug = LivePlugRegistry::instance().find(liveRecordAddress(live.data())).plug;
    ASSERT_NE(plug, nullptr);
    ASSERT_NE(plug->plugApp(), nullptr);
    // The frames go backwards as well as forwards, so a scene that could only advance would fail
    // at 0 and at 24.
    for (int frame : {12, 0, 47, 24}) {
        ASSERT_EQ(host->render(frame), 0) << frame;
        EXPECT_DOUBLE_EQ(plug->plugApp()->trackManager().currentFrame(), frame) << frame;
    }
    // Outside a host call no application of the effect is current.
    EXPECT_EQ(OrvalisApp::instance(), nullptr);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}
