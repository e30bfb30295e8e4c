// The memory classes over the host's handles: the stream writes a project into a host handle growing by
// doubling (a few resizes however long the text) and leaves the same bytes as over global memory; a block
// holder takes and gives back host handles.
#include "EffectHostFixture.h"

#include "foundation/GlobalBlock.h"
#include "foundation/MemCmdIO.h"
#include "plugin/effect/HostHandles.h"

#include <cstring>

using namespace effecttest;

namespace {

// Writes `lines` keyword lines from offset 8 into the handle of the memory and answers the bytes.
std::vector<unsigned char> writeLines(const MovableMemory& memory, void* handle, int lines) {
    {
        MemCmdIO io(nullptr, memory);
        io.setOutputHandle(handle, 8);
        char line[64];
        for (int i = 0; i < lines; ++i) {
            std::snprintf(line, sizeof line, "keyword %d \"a value of the line\"", i);
            io.writeBytes(line, static_cast<int>(std::strlen(line)));
            io.writeBytes("\n", 1);
        }
        io.finishOutput();
    }
    auto* bytes = static_cast<unsigned char*>(memory.lock(memory.owner, handle));
    std::vector<unsigned char> out(bytes + 8, bytes + memory.size(memory.owner, handle));
    memory.unlock(memory.owner, handle);
    return out;
}

int resizes(const std::vector<std::string>& journal) {
    int count = 0;
    for (const std::string& line : journal) count += line.rfind("resize handle", 0) == 0;
    return count;
}

} // namespace

TEST(HostMemory, AStreamIntoAHostHandleGrowsByDoubling) {
    auto host = makeHost();
    const MovableMemory memory = hostMovableMemory(&host->callData());
    void* handle = memory.create(memory.owner, 50000);
    // About 2.4 MB of text: 49,992-byte steps would resize some fifty times.
    const std::vector<unsigned char> hostBytes = writeLines(memory, handle, 60000);
    EXPECT_GT(hostBytes.size(), 2000000u);
    EXPECT_LE(resizes(host->journal()), 8);
    EXPECT_EQ(host->handles().lockCount(static_cast<hostsdk::HostHandle>(handle)), 0);
    memory.dispose(memory.owner, handle);

    void* global = globalMemory().create(nullptr, 50000);
    EXPECT_EQ(writeLines(globalMemory(), global, 60000), hostBytes);
    globalMemory().dispose(nullptr, global);
    expectCleanHandles(*host);
}

TEST(HostMemory, ABlockHolderTakesAndGivesBackHostHandles) {
    auto host = makeHost();
    const MovableMemory memory = hostMovableMemory(&host->callData());
    {
        GlobalBlock block(memory);
        auto* bytes = static_cast<unsigned char*>(block.allocateZeroed(100, 8));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(block.size(), 800u);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[799], 0);
        EXPECT_EQ(host->handles().liveCount(), 1u);
        EXPECT_EQ(host->handles().lockCount(static_cast<hostsdk::HostHandle>(block.movableHandle())), 1);
        // A new allocation gives the old handle back first.
        ASSERT_NE(block.allocate(16), nullptr);
        EXPECT_EQ(host->handles().liveCount(), 1u);
        // More than the host lends is no memory.
        EXPECT_EQ(block.allocate(uint64_t{1} << 40), nullptr);
        EXPECT_EQ(host->handles().liveCount(), 0u);
        ASSERT_NE(block.allocate(16), nullptr);
    }
    expectCleanHandles(*host);
}
