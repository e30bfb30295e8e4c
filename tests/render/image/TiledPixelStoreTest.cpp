// The tiled pixel store: tile arithmetic, least-recently-used eviction with write-back, the swap file's life,
// swap failures, and a picture far larger than its memory limit.
#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"
#include "render/image/TiledPixelStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

void writeValue(TiledPixelStore& store, int x, int y, float value) {
    const float pixel[4] = {value, value, value, 1.0f};
    store.writePixel(x, y, pixel);
}

float readValue(TiledPixelStore& store, int x, int y) {
    float pixel[4];
    const uint8_t* bytes = store.pixelAddress(x, y);
    if (bytes == nullptr) return -1.0f;
    std::memcpy(pixel, bytes, sizeof pixel);
    return pixel[0];
}

} // namespace

TEST(TiledPixelStore, TileArithmetic) {
    TiledPixelStore store(120, 70, 50, 50, 16, 4);
    EXPECT_EQ(store.tilesAcross(), 3);
    EXPECT_EQ(store.tilesDown(), 2);
    EXPECT_EQ(store.tileOf(119, 69), 5);
    EXPECT_EQ(store.offsetInTile(119, 69), static_cast<size_t>((19 * 50 + 19) * 16));
}

TEST(TiledPixelStore, EvictsLeastRecentlyUsedAndWritesBackChangedTiles) {
    TiledPixelStore store(120, 70, 50, 50, 16, 1);
    EXPECT_EQ(readValue(store, 0, 0), 0.0f); // never used: zeros without a read
    EXPECT_EQ(readValue(store, 60, 0), 0.0f);
    EXPECT_FALSE(store.isResident(0));
    EXPECT_TRUE(store.isResident(1));
    writeValue(store, 0, 0, 0.75f);
    EXPECT_EQ(readValue(store, 60, 0), 0.0f);
    EXPECT_EQ(readValue(store, 0, 0), 0.75f); // came back from the swap file
    EXPECT_EQ(store.residentCount(), 1);

    TiledPixelStore three(120, 70, 50, 50, 16, 3);
    for (const int x : {0, 60, 110}) writeValue(three, x, 0, x / 1000.0f);
    readValue(three, 0, 0);         // tile 0 is now the most recent
    writeValue(three, 0, 60, 0.5f); // evicts tile 1, the oldest
    EXPECT_FALSE(three.isResident(1));
    EXPECT_TRUE(three.isResident(0));
    EXPECT_FLOAT_EQ(readValue(three, 60, 0), 0.06f);
    EXPECT_FLOAT_EQ(readValue(three, 110, 0), 0.11f);
    EXPECT_FLOAT_EQ(readValue(three, 0, 60), 0.5f);
    EXPECT_FALSE(three.swapFailed());
}

TEST(TiledPixelStore, RectanglesCrossTiles) {
    TiledPixelStore store(120, 70, 50, 50, 4, 2);
    std::vector<uint8_t> pixels(120 * 70 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 480);
    ASSERT_EQ(store.writeRect(0, 0, 119, 69, pixels.data()), 0);
    std::vector<uint8_t> back(30 * 20 * 4);
    ASSERT_EQ(store.readRect(40, 45, 69, 64, back.data()), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(std::memcmp(&back[(y * 30 + x) * 4], &pixels[((45 + y) * 120 + 40 + x) * 4], 4), 0);
}

TEST(TiledPixelStore, SwapFileIsPrivateAndRemoved) {
    std::string path;
    {
        TiledPixelStore store(100, 100, 50, 50, 16, 1);
        path = store.swapPath();
        ASSERT_TRUE(fileExists(path));
        struct stat info;
        stat(path.c_str(), &info);
        EXPECT_EQ(info.st_mode & 077, 0u);
    }
    EXPECT_FALSE(fileExists(path));
}

TEST(TiledPixelStore, ShortSwapReadIsReportedNotCrashed) {
    // 8 x 8 tiles, two of them in memory.
    ImageBuffer image(400, 400, ImageBuffer::kFloat, nullptr, 1024000 + 2 * 40000);
    TiledPixelStore* tiles = image.store()->tiles();
    ASSERT_NE(tiles, nullptr);
    image.setPixel(0, 0, RGBAColor{0.5f, 0.5f, 0.5f, 1.0f});
    RGBAColor c;
    image.getPixel(60, 0, c);
    image.getPixel(110, 0, c); // tile 0 goes to the file; the two resident tiles are clean
    EXPECT_EQ(image.storeFailure(), nullptr);
    // The file loses its tiles behind the store's back, as when the disk goes away.
    ASSERT_EQ(truncate(tiles->swapPath(), 0), 0);
    c = RGBAColor{1, 1, 1, 1};
    image.getPixel(0, 0, c);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_NE(image.storeFailure(), nullptr);
    const std::string path = tiles->swapPath();
    image.release();
    EXPECT_FALSE(fileExists(path));
}

TEST(TiledPixelStore, FullDiskOnWriteBackIsReported) {
    ImageBuffer image(400, 400, ImageBuffer::kFloat, nullptr, 1024000 + 2 * 40000);
    image.fill(RGBAColor{0.5f, 0.5f, 0.5f, 1.0f}); // the last two tiles stay in memory, changed
    ASSERT_EQ(truncate(image.store()->tiles()->swapPath(), 0), 0);
    // A file size limit makes every write past it fail, as a full disk does.
    struct rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    tiny.rlim_cur = 1;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    RGBAColor c;
    image.setPixel(0, 0, RGBAColor{1, 1, 1, 1});
    image.getPixel(0, 0, c);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    EXPECT_NE(image.storeFailure(), nullptr);
}

TEST(TiledPixelStore, SwapFileGoesWhenAPassThrows) {
    std::string path;
    try {
        ImageBuffer image(300, 300, ImageBuffer::kFloat, nullptr, 1024000 + 40000);
        path = image.store()->tiles()->swapPath();
        throw 3; // a render failing half way
    } catch (int) {}
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(fileExists(path));
}

// 6000 x 6000 floats (576 MB) under a 2 MB limit: every pass must bring each tile in about once.
TEST(TiledPixelStore, LargePictureUnderSmallLimit) {
    constexpr size_t kLimit = 2 * 1024 * 1024;
    ImageBuffer image(6000, 6000, ImageBuffer::kFloat, nullptr, kLimit);
    ASSERT_NE(image.store()->tiles(), nullptr);
    EXPECT_LE(static_cast<size_t>(image.store()->tiles()->maxResident()) * 40000, kLimit);
    image.fill(RGBAColor{0.25f, 0.5f, 0.75f, 1.0f});
    image.setPixel(5999, 5999, RGBAColor{1.0f, 0.0f, 0.0f, 0.5f});
    image.setPixel(3000, 10, RGBAColor{0.0f, 1.0f, 0.0f, 1.0f});

    const auto corner = image.crop(5900, 5900, 100, 100, false);
    RGBAColor c;
    corner->getPixel(99, 99, c);
    EXPECT_EQ(c.r, 1.0f);
    corner->getPixel(0, 0, c);
    EXPECT_EQ(c.b, 0.75f);

    const std::string path = image.store()->tiles()->swapPath();
    {
        ImageBuffer copy(image);
        ASSERT_NE(copy.store()->tiles(), nullptr);
        EXPECT_TRUE(copy.hasTransparency());
        copy.getPixel(3000, 10, c);
        EXPECT_EQ(c.g, 1.0f);
        copy.getPixel(1234, 4321, c);
        EXPECT_EQ(c.g, 0.5f);
        EXPECT_EQ(copy.storeFailure(), nullptr);
    }
    image.getPixel(5999, 5999, c);
    EXPECT_EQ(c.a, 0.5f);
    image.release();
    EXPECT_FALSE(fileExists(path));
}
