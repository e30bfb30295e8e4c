// The pool of picture and table memory: which kept block a table takes, and that what is built or decoded into
// kept memory is bit for bit what fresh memory gives, whatever the memory held before.
#include "render/image/ImageBuffer.h"
#include "render/image/PictureMemoryPool.h"
#include "render/image/SummedAreaTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

GlobalBlock blockOf(size_t bytes) {
    GlobalBlock block;
    EXPECT_NE(block.allocate(bytes), nullptr);
    return block;
}

TEST(PictureMemoryPool, ATableTakesTheSmallestKeptBlockThatFitsWithoutWastingHalf) {
    struct Case {
        std::vector<size_t> kept;
        size_t wanted;
        size_t taken; // 0: none fits
    } cases[] = {
        {{1000}, 1000, 1000},
        {{1000}, 500, 1000},
        {{1000}, 499, 0},
        {{1000}, 1001, 0},
        {{4000, 1500, 1200}, 1100, 1200},
        {{900, 3000}, 1000, 0},
        {{}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        PictureMemoryPool pool;
        for (size_t bytes : c.kept) pool.keepTableBlock(blockOf(bytes));
        GlobalBlock block;
        EXPECT_EQ(pool.takeTableBlock(c.wanted, block), c.taken != 0);
        EXPECT_EQ(block.size(), c.taken);
    }
}

TEST(PictureMemoryPool, KeepsAFewBlocksAndLetsTheOldestGo) {
    PictureMemoryPool pool;
    for (size_t bytes : {100, 200, 300}) pool.keepTableBlock(blockOf(bytes));
    EXPECT_EQ(pool.keptBytes(), 200u + 300u);
    GlobalBlock empty;
    pool.keepTableBlock(std::move(empty));
    EXPECT_EQ(pool.keptBytes(), 200u + 300u);
    GlobalBlock block;
    // The first block, which alone would have fitted, is gone.
    EXPECT_FALSE(pool.takeTableBlock(60, block));
    pool.release();
    EXPECT_EQ(pool.keptBytes(), 0u);
}

// width x height with the given alpha everywhere and colours from the position.
std::unique_ptr<ImageBuffer> picture(int width, int height, float alpha) {
    auto image = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kFloat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(x, y, RGBAColor{x / float(width), y / float(height), ((x * 7 + y) % 13) / 12.0f, alpha});
    image->setHasAlpha(alpha < 1.0f);
    return image;
}

bool sameEntries(const SummedAreaTable& a, const SummedAreaTable& b) {
    return a.storageBytes() == b.storageBytes() && a.storageBytes() > 0 &&
           std::memcmp(a.storage(), b.storage(), a.storageBytes()) == 0;
}

// Opaque tables keep three sums a texel and others four: a block kept from one kind serves the next table only
// where it is big enough, and the entries of a table built over old sums are those of a fresh build.
TEST(PictureMemoryPool, TablesBuiltInKeptBlocksHoldTheSumsOfFreshOnes) {
    PictureMemoryPool pool;
    struct Step {
        float alpha;
        bool reusesBlockBefore;
    } steps[] = {{1.0f, false}, {0.5f, false}, {1.0f, true}, {1.0f, true}, {0.25f, true}};
    const void* before = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.alpha);
        const auto image = picture(61, 37, step.alpha);
        SummedAreaTable fresh(image.get(), nullptr, false);
        SummedAreaTable pooled(image.get(), nullptr, false, &pool);
        EXPECT_TRUE(sameEntries(fresh, pooled));
        // A fresh block may well lie where a freed one lay, so only reuse is told by the address.
        if (step.reusesBlockBefore) {
            EXPECT_EQ(pooled.storage(), before);
        }
        EXPECT_EQ(pool.keptBytes(), 0u) << "a table taking fresh memory lets the kept blocks go";
        before = pooled.storage();
    }
    EXPECT_GT(pool.keptBytes(), 0u);
}

TEST(PictureMemoryPool, AKeptBytePictureIsDecodedIntoWhenItHasTheFilesSize) {
    namespace fs = std::filesystem;
    const std::string stem = (fs::temp_directory_path() / ("kinemora-pool-" + std::to_string(::getpid()))).string();
    const std::string big = stem + "-big.jpg", small = stem + "-small.jpg", other = stem + "-other.jpg";
    ASSERT_EQ(picture(45, 30, 1.0f)->saveFile(big.c_str(), false), 0);
    ASSERT_EQ(picture(20, 30, 1.0f)->saveFile(small.c_str(), false), 0);
    auto flipped = picture(45, 30, 1.0f);
    flipped->flipVertical();
    ASSERT_EQ(flipped->saveFile(other.c_str(), false), 0);

    PictureMemoryPool pool;
    pool.keepBytePicture(ImageBuffer::fromFileBytes(big.c_str()));
    EXPECT_EQ(pool.keptBytes(), 45u * 30u * 4u);
    for (const auto& [path, sameMemory] : {std::pair{other, true}, {small, false}, {big, false}}) {
        SCOPED_TRACE(path);
        std::unique_ptr<ImageBuffer> kept = pool.takeBytePicture();
        ASSERT_NE(kept, nullptr);
        const void* memory = kept->pixelData();
        auto reloaded = ImageBuffer::fromFileBytes(path.c_str(), std::move(kept));
        const auto fresh = ImageBuffer::fromFileBytes(path.c_str());
        ASSERT_EQ(reloaded->width(), fresh->width());
        ASSERT_EQ(reloaded->height(), fresh->height());
        EXPECT_EQ(reloaded->pixelData() == memory, sameMemory);
        EXPECT_EQ(std::memcmp(reloaded->pixelData(), fresh->pixelData(), size_t(fresh->width()) * fresh->height() * 4),
                  0);
        EXPECT_STREQ(reloaded->name(), fresh->name());
        EXPECT_STREQ(reloaded->path().text(), fresh->path().text());
        EXPECT_EQ(reloaded->hasTransparency(), fresh->hasTransparency());
        pool.keepBytePicture(std::move(reloaded));
    }
    // Float pictures are no decode's to fill again.
    pool.release();
    pool.keepBytePicture(picture(4, 4, 1.0f));
    EXPECT_EQ(pool.takeBytePicture(), nullptr);
    for (const std::string& path : {big, small, other}) std::remove(path.c_str());
}

} // namespace
