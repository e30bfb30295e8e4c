// Tests of PortValue: a port's value made on first use is one value at one address, whichever threads ask first.
#include "geometry/PackedObjDB.h"
#include "scene/PortValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Lets eight threads race for the first use of a PortValue, then checks on one thread that the
// value stays put while it is filled. ifMade only looks, and gives null until a first use has made
// the value. The go flag holds the threads back so that they ask close together. Each thread
// writes its own slot of seen, and the slots are read after the joins.
TEST(PortValue, ThreadsAskingAtOnceAllGetTheOneValueThatStays) {
    for (int round = 0; round < 50; ++round) {
        PortValue<PackedObjDB> value;
        ASSERT_EQ(value.ifMade(), nullptr);
        std::atomic<bool> go{false};
        std::vector<PackedObjDB*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&, t] {
                while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
                seen[t] = &value.get();
            });
        go.store(true, std::memory_order_release);
        for (std::thread& thread : threads) thread.join();
        for (PackedObjDB* each : seen) EXPECT_EQ(each, value.ifMade());
    }
}

TEST(PortValue, AMadeValueKeepsItsAddressAndContents) {
    PortValue<PackedObjDB> value;
    PackedObjDB& made = *value;
    EXPECT_EQ(made.vertexCount(), 0);
    made.appendVertex(1, 2, 3, 0, 0, 0, 0, 1);
    EXPECT_EQ(&value.get(), &made);
    // The vertex went in through the first reference, so finding it here shows that later uses do
    // not make a new, empty value.
    EXPECT_EQ(value->vertexCount(), 1);
    EXPECT_EQ(value.ifMade(), &made);
}
