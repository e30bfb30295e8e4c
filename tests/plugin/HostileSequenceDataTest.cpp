// Sequence data the effect did not make, or made for another instance: nothing is read past a handle, no
// address is followed that names no live plug, a copied instance gets a plug of its own, and every handle is
// given back by global set-down.
#include "EffectHostFixture.h"

#include "platform/hostsdk/HostCodes.h"
#include "plugin/effect/SequenceData.h"

#include <cstring>
#include <random>

using namespace effecttest;

namespace {

std::vector<unsigned char> flatWith(const std::vector<unsigned char>& flat, uint32_t storedLength) {
    std::vector<unsigned char> bytes = flat;
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<unsigned char>(storedLength >> (8 * i));
    return bytes;
}

int opaquePixels(const TestHost& host) {
    int count = 0;
    const std::vector<unsigned char> rows = outputRows(host);
    for (size_t i = 0; i < rows.size(); i += 4) count += rows[i] > 128;
    return count;
}

} // namespace

TEST(HostileSequenceData, DataOfNoProjectOrAForeignLengthIsNeverReadPastItsHandle) {
    auto host = makeHost();
    ASSERT_EQ(host->globalSetup(), 0);
    const std::vector<unsigned char> flat = titleFlatData(*host);
    const uint32_t size = static_cast<uint32_t>(flat.size());
    std::mt19937 random(118);
    std::vector<unsigned char> randomLive = {'L', 'I', 'V', 'E', 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) randomLive.push_back(static_cast<unsigned char>(random()));
    std::vector<unsigned char> withoutEndLine = flat;
    const char end[] = "**EndOfStream**";
    for (size_t at = 0; at + sizeof end - 1 <= withoutEndLine.size(); ++at)
        if (std::memcmp(withoutEndLine.data() + at, end, sizeof end - 1) == 0) withoutEndLine[at] = '#';
    std::vector<unsigned char> withoutNul = flat;
    withoutNul.back() = '\n';
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int result;
        bool project;
    } cases[] = {
        {"a live record of a random address", randomLive, 0, false},
        {"a live record cut short", {'L', 'I', 'V', 'E', 0, 0}, 0, false},
        {"three bytes", {'F', 'L', 'A'}, 0, false},
        {"no bytes", {}, 0, false},
        {"an unknown tag", {'X', 'Y', 'Z', 'W', 1, 2, 3, 4}, 0, false},
        {"a flat header alone", flatWith({'F', 'L', 'A', 'T', 0, 0, 0, 0}, 8), hostsdk::kErrInterruptCancel, false},
        {"a length beyond the handle", flatWith(flat, size + 1), hostsdk::kErrInterruptCancel, false},
        {"a length short of the handle", flatWith(flat, size - 1), hostsdk::kErrInterruptCancel, false},
        {"the largest length", flatWith(flat, 0xFFFFFFFFu), hostsdk::kErrInterruptCancel, false},
        {"no end line", withoutEndLine, hostsdk::kErrInterruptCancel, false},
        {"no final NUL", withoutNul, hostsdk::kErrInterruptCancel, false},
        {"the whole project", flat, 0, true},
    };
    for (const Case& c : cases) {
        if (c.bytes.empty()) {
            host->setSequenceData(host->handles().create(0));
            EXPECT_EQ(host->resetup(), c.result) << c.what;
        } else {
            EXPECT_EQ(host->resetupFrom(c.bytes), c.result) << c.what;
        }
        // Whatever came in, the host now holds fresh live data of a plug of its own.
        ASSERT_NE(host->sequenceData(), nullptr) << c.what;
        const std::vector<unsigned char> live = host->handles().bytesOf(host->sequenceData());
        ASSERT_EQ(live.size(), kLiveRecordSize) << c.what;
        EXPECT_EQ(std::memcmp(live.data(), "LIVE", 4), 0) << c.what;
        // An instance whose project could not be read renders nothing; the others render their scene.
        const int rendered = host->render(0);
        EXPECT_EQ(rendered, c.result == 0 ? 0 : hostsdk::kErrInterruptCancel) << c.what;
        if (rendered == 0) {
            EXPECT_EQ(opaquePixels(*host) > 0, c.project) << c.what;
        }
        ASSERT_EQ(host->sequenceSetdown(), 0) << c.what;
    }
    EXPECT_EQ(LivePlugRegistry::instance().size(), 0u);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(HostileSequenceData, ACopiedLiveRecordGetsAPlugOfItsOwn) {
    auto host = makeHost();
    ASSERT_NO_FATAL_FAILURE(openTitle(*host));
    hostsdk::HostHandle original = host->sequenceData();
    ASSERT_EQ(host->render(0), 0);
    const std::vector<unsigned char> title = outputRows(*host);
    // The host copies the instance by copying its live data, once through re-set-up and once not at all.
    for (bool resetupFirst : {true, false}) {
        hostsdk::HostHandle copy = host->handles().adopt(host->handles().bytesOf(original));
        host->setSequenceData(copy);
        if (resetupFirst) {
            const hostsdk::HostHandle copied = copy;
            ASSERT_EQ(host->resetup(), 0);
            copy = host->sequenceData();
            // The copied record was given back and replaced by the new plug's own.
            EXPECT_FALSE(host->handles().isLive(copied));
        }
        ASSERT_EQ(host->render(0), 0) << resetupFirst;
        EXPECT_EQ(outputRows(*host), title) << resetupFirst;
        // Two plugs now: the copy's and the original's.
        EXPECT_EQ(LivePlugRegistry::instance().size(), 2u) << resetupFirst;
        EXPECT_NE(host->handles().bytesOf(copy), host->handles().bytesOf(original)) << resetupFirst;
        ASSERT_EQ(host->sequenceSetdown(), 0) << resetupFirst;
        host->setSequenceData(original);
        ASSERT_EQ(host->render(0), 0) << resetupFirst;
        EXPECT_EQ(outputRows(*host), title) << resetupFirst;
    }
    ASSERT_EQ(host->sequenceSetdown(), 0);
    EXPECT_EQ(LivePlugRegistry::instance().size(), 0u);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}
