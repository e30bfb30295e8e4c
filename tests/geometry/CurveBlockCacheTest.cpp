// The recycled blocks behind curve points and path curves: every block holds what was asked for, whatever
// sizes were freed before it, on whichever thread.

#include "geometry/CompositeCurve2.h"
#include "geometry/CurveBlockCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Block {
    unsigned char* data;
    std::size_t size;
    unsigned char fill;
};

Block makeBlock(std::size_t size, unsigned char fill) {
    auto* data = static_cast<unsigned char*>(allocateCurveBlock(size));
    if (data) std::memset(data, fill, size);
    return {data, size, fill};
}

bool keptFill(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.data[i] != b.fill) return false;
    return true;
}

} // namespace

TEST(CurveBlockCache, EveryReusedBlockHoldsItsWholeSize) {
    // Sizes across every cached class and past the largest, freed and asked for again in another order, so
    // that a block freed at one size is handed out for the largest size of its class.
    std::vector<Block> live;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 1 + std::size_t(round); size < 4200; size += 7)
            live.push_back(makeBlock(round == 1 ? 4201 - size : size, static_cast<unsigned char>(size + round)));
        for (std::size_t i = 0; i < live.size(); ++i) {
            ASSERT_NE(live[i].data, nullptr);
            ASSERT_TRUE(keptFill(live[i])) << "block of " << live[i].size << " bytes";
        }
        // Free every other block; the rest stay live through the next round.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == 0)
                releaseCurveBlock(live[i].data, live[i].size);
            else
                kept.push_back(live[i]);
        }
        live.swap(kept);
    }
    for (const Block& b : live) {
        EXPECT_TRUE(keptFill(b));
        releaseCurveBlock(b.data, b.size);
    }
}

TEST(CurveBlockCache, BlocksMoveBetweenThreads) {
    // Blocks made on a worker and freed here, made here and freed on a worker that then ends.
    std::vector<Block> made;
    std::thread maker([&made] {
        for (std::size_t size = 8; size < 3000; size += 40)
            made.push_back(makeBlock(size, static_cast<unsigned char>(size)));
    });
    maker.join();
    for (const Block& b : made) {
        EXPECT_TRUE(keptFill(b));
        releaseCurveBlock(b.data, b.size);
    }
    std::vector<Block> mine;
    for (std::size_t size = 8; size < 3000; size += 40)
        mine.push_back(makeBlock(size, static_cast<unsigned char>(size + 1)));
    std::thread freer([&mine] {
        for (const Block& b : mine) releaseCurveBlock(b.data, b.size);
    });
    freer.join();
    Block after = makeBlock(200, 9);
    EXPECT_TRUE(keptFill(after));
    releaseCurveBlock(after.data, after.size);
}

TEST(CurveBlockCache, CurvesSurviveCopiesGrowthAndThreads) {
    // Curve arrays and point arrays built, grown and copied over recycled blocks keep their values; a copy
    // made on a worker thread outlives it.
    auto buildPath = [](int curves, int salt) {
        CurveList2 path;
        for (int c = 0; c < curves; ++c) {
            Curve2 curve;
            curve.type = c % 2 ? Curve2::Bezier : Curve2::Linear;
            for (int k = 0; k < 2 + c % 5; ++k) curve.appendPoint(c * 100 + k, salt);
            path.append(curve);
        }
        return path;
    };
    auto matches = [](const CurveList2& path, int curves, int salt) {
        if (path.count() != curves) return false;
        for (int c = 0; c < curves; ++c) {
            const Curve2& curve = path[c];
            if (curve.pointCount() != 2 + c % 5 || curve.type != (c % 2 ? Curve2::Bezier : Curve2::Linear))
                return false;
            for (int k = 0; k < curve.pointCount(); ++k)
                if (curve.points[k].x != c * 100 + k || curve.points[k].y != salt) return false;
        }
        return true;
    };
    std::vector<CurveList2> paths;
    for (int i = 0; i < 200; ++i) paths.push_back(buildPath(1 + i % 40, i));
    paths.erase(paths.begin(), paths.begin() + 100);
    CurveList2 fromWorker;
    std::thread worker([&] { fromWorker = buildPath(33, -1); });
    worker.join();
    for (int i = 0; i < 100; ++i) paths.push_back(buildPath(1 + i % 17, 1000 + i));
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(matches(paths[size_t(i)], 1 + (i + 100) % 40, i + 100)) << i;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(matches(paths[size_t(100 + i)], 1 + i % 17, 1000 + i)) << i;
    EXPECT_TRUE(matches(fromWorker, 33, -1));
}
