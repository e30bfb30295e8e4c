// The texture cache: shared entries, domains, host layers, thumbnails, stand-ins and movie frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/movie/MovieReader.h"
#include "render/image/ImageBuffer.h"
#include "render/image/SummedAreaTable.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/TextureGL.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "shading/CameraX.h"
#include "animation/MediaTime.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "scene/MaterialStack.h"
#include "shading/ImageMap.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"
#include "toolkit/ovPicture.h"
#include "../shading/ShadingTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own below the temporary folder, removed with the fixture.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "kinemora-textures-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The frame FFmpeg itself shows at the time, as RGBA bytes.
std::vector<uint8_t> ffmpegFrame(const std::string& movie, double seconds, const std::string& scratch) {
    char command[1024];
    std::snprintf(command, sizeof command,
                  "ffmpeg -v error -y -ss %.4f -i '%s' -frames:v 1 -f rawvideo -pix_fmt rgba '%s'", seconds,
                  movie.c_str(), scratch.c_str());
    if (!run(command)) return {};
    std::ifstream in(scratch, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The share of pixels whose colour differs from the reference by more than a few levels in some channel. The
// reference runs top row first as FFmpeg gives it, the entry's picture bottom row first.
double differingShare(const ImageBuffer& picture, const std::vector<uint8_t>& reference) {
    const int w = picture.width(), h = picture.height();
    if (reference.size() != static_cast<size_t>(w) * h * 4) return 1.0;
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            RGBAColor c;
            picture.getPixel(x, y, c);
            const uint8_t* r = &reference[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            const float channels[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                if (std::abs(static_cast<int>(channels[k] * 255.0f + 0.5f) - r[k]) > 12) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return double(differing) / (w * h);
}

class TextureCache : public ::testing::Test {
protected:
    void SetUp() override { MapTextureCache::install(&cache); }
    void TearDown() override { MapTextureCache::install(nullptr); }

    // A picture of four coloured quarters.
    std::string writeQuarters(const char* name) {
        ImageBuffer picture(4, 4, ImageBuffer::kFloat);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, RGBAColor{x < 2 ? 1.0f : 0.0f, y < 2 ? 1.0f : 0.0f, 0.0f, 1.0f});
        const std::string path = folder.file(name);
        EXPECT_EQ(picture.saveFile(path.c_str(), false), 0);
        return path;
    }

    ScratchFolder folder;
    SceneX scene;
    TextureCacheGL cache;
};

TEST_F(TextureCache, MapsOfOnePictureShareOneEntry) {
    const std::string path = writeQuarters("quarters.png");
    auto* first = new ImageMap(&scene, "First");
    auto* second = new ImageMap(&scene, "Second");
    first->setImagePath(path.c_str());
    second->setImagePath(path.c_str());
    MapTexture* a = cache.textureFor(first, 0.0, true, true);
    MapTexture* b = cache.textureFor(second, 0.0, true, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.entryCount(), 1);

    // v runs up the picture: (0, 0) is the file's bottom left corner, (1, 1) its top right.
    RGBAColor c;
    bool hit = false;
    ASSERT_EQ(first->sampleBox(0.0, 0.0, 0.0, 0.0, 0.0, &hit, c), 0);
    EXPECT_TRUE(hit);
    EXPECT_NEAR(c.r, 1.0f, 1e-3);
    EXPECT_NEAR(c.g, 0.0f, 1e-3);
    ASSERT_EQ(first->sampleBox(1.0, 1.0, 1.0, 1.0, 0.0, &hit, c), 0);
    EXPECT_NEAR(c.r, 0.0f, 1e-3);
    EXPECT_NEAR(c.g, 1.0f, 1e-3);
    int w = 0, h = 0;
    EXPECT_TRUE(first->imageSize(w, h, true));
    EXPECT_EQ(w, 4);

    // Deleting the file drops its entry from the cache.
    delete first->imageFile();
    EXPECT_EQ(cache.entryCount(), 0);
}

// A JPEG entry keeps the file's bytes until something asks for its float picture; its pixels, its table and the
// picture it finally hands out are those of the float load, bit for bit.
TEST_F(TextureCache, AJpegEntryAnswersAsItsFloatLoad) {
    const std::string path = folder.file("ramp.jpg");
    {
        ImageBuffer ramp(37, 23, ImageBuffer::kFloat);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) ramp.setPixel(x, y, RGBAColor{x / 36.0f, y / 22.0f, (x * y % 7) / 6.0f, 1.0f});
        ASSERT_EQ(ramp.saveFile(path.c_str(), false), 0);
    }
    ImageBuffer floats(path.c_str(), false);
    floats.flipVertical(); // an entry keeps its rows bottom first
    SummedAreaTable expected(&floats, nullptr, false);
    auto same = [](const RGBAColor& a, const RGBAColor& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const bool tableFirst : {true, false}) {
        SCOPED_TRACE(tableFirst);
        TextureGL entry(path.c_str(), true);
        RGBAColor got, want;
        for (const auto& [x, y] : {std::pair{0, 0}, {36, 22}, {-5, 40}, {17, 9}}) {
            ASSERT_TRUE(entry.pixelAt(x, y, got));
            floats.getPixel(x, y, want);
            EXPECT_TRUE(same(got, want)) << x << "," << y;
        }
        if (!tableFirst) {
            ImageBuffer* picture = entry.image(false);
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->format(), ImageBuffer::kFloat);
            EXPECT_EQ(std::memcmp(picture->pixelData(), floats.pixelData(), sizeof(RGBAColor) * 37 * 23), 0);
        }
        SummedAreaTable* table = entry.summedAreaTable();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->storageBytes(), expected.storageBytes());
        EXPECT_EQ(std::memcmp(table->storage(), expected.storage(), expected.storageBytes()), 0);
        EXPECT_TRUE(same(table->averageOver(3.3, 2.1, 30.7, 19.2), expected.averageOver(3.3, 2.1, 30.7, 19.2)));
    }
}

// An entry let go of leaves its table's memory to the cache, and its decoded bytes once its table is built: the
// next JPEG entry of that size decodes and builds in them, with the table a fresh build gives, and an entry of
// another size takes fresh memory and lets the kept memory go. Clearing the cache frees what is kept.
TEST_F(TextureCache, AReplacingEntryBuildsInTheMemoryOfTheOneBefore) {
    auto writeJpeg = [&](const char* name, int width, int height, int seed) {
        ImageBuffer picture(width, height, ImageBuffer::kFloat);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, RGBAColor{((x + seed) % 11) / 10.0f, y / float(height), seed / 9.0f, 1.0f});
        const std::string path = folder.file(name);
        EXPECT_EQ(picture.saveFile(path.c_str(), false), 0);
        return path;
    };
    const std::string paths[] = {writeJpeg("a.jpg", 40, 24, 1), writeJpeg("b.jpg", 40, 24, 5),
                                 writeJpeg("c.jpg", 16, 16, 3)};
    const void* tableBefore = nullptr;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(paths[i]);
        auto* map = new ImageMap(&scene, ("Map" + std::to_string(i)).c_str());
        map->setImagePath(paths[i].c_str());
        auto* texture = static_cast<TextureGL*>(cache.textureFor(map, 0.0, true, true));
        ASSERT_NE(texture, nullptr);
        const SummedAreaTable* table = texture->table();
        ASSERT_NE(table, nullptr);
        ImageBuffer floats(paths[i].c_str(), false);
        floats.flipVertical(); // an entry keeps its rows bottom first
        SummedAreaTable expected(&floats, nullptr, false);
        ASSERT_EQ(table->storageBytes(), expected.storageBytes());
        EXPECT_EQ(std::memcmp(table->storage(), expected.storage(), expected.storageBytes()), 0);
        if (i == 1) {
            EXPECT_EQ(table->storage(), tableBefore);
        }
        EXPECT_EQ(cache.spareMemoryBytes(), size_t(floats.width()) * size_t(floats.height()) * 4);
        tableBefore = table->storage();
        delete map->imageFile();
        EXPECT_GT(cache.spareMemoryBytes(), 0u);
    }
    cache.clear(false);
    EXPECT_EQ(cache.spareMemoryBytes(), 0u);
}

TEST_F(TextureCache, TheDomainStretchesThePicture) {
    auto* map = new ImageMap(&scene, "Wide");
    map->setImagePath(writeQuarters("wide.png").c_str());
    ASSERT_EQ(readBlock(*map, "begin ImageMap\ndomain 0 0 2 2\nend ImageMap\n"), 0);
    RGBAColor c;
    ASSERT_EQ(map->sampleBox(2.0, 2.0, 2.0, 2.0, 0.0, nullptr, c), 0); // u = 2 is the right edge, v = 2 the top
    EXPECT_NEAR(c.r, 0.0f, 1e-3);
    EXPECT_NEAR(c.g, 1.0f, 1e-3);
}

TEST_F(TextureCache, LayerMapsReadTheHostsPicture) {
    auto picture = std::make_unique<ImageBuffer>(2, 2, ImageBuffer::kFloat);
    picture->fill(RGBAColor{0.2f, 0.4f, 0.6f, 1.0f});
    picture->setPath("|ExtMap3");
    cache.addExternalImage(std::move(picture), 0.0, true, nullptr);
    ShaderLayerMap shader;
    shader.setLayerIndex(3);
    RGBAColor out;
    shader.evaluate(out, false, 0.1, 0.1, 0.6, 0.6, 0.0, false);
    EXPECT_NEAR(out.b, 0.6f, 1e-4);
    shader.evaluate(out, true, 0.1, 0.1, 0.6, 0.6, 0.0, false); // luminance 0.299 r + 0.587 g + 0.114 b
    EXPECT_NEAR(out.r, 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.6f, 1e-4);
    shader.setLayerIndex(4);
    shader.evaluate(out, false, 0.1, 0.1, 0.6, 0.6, 0.0, false);
    EXPECT_EQ(out.a, cache.externalTexture(4, true) ? 1.0f : 0.0f); // the stand-in, where the build has one
}

// A frame hands over every layer map, shown or not: a host picture's table is built by its first lookup, not
// when it arrives or when the render binds the scene's maps; the host's next picture of its size is copied into
// the memory of the one it replaces, which lies in the pool until a lookup or the cache's clear.
TEST_F(TextureCache, HostPicturesBuildTheirTablesAtTheFirstLookupAndLeaveTheirMemoryToTheNext) {
    auto picture = std::make_unique<ImageBuffer>(4, 2, ImageBuffer::kFloat);
    picture->fill(RGBAColor{0.2f, 0.4f, 0.6f, 1.0f});
    picture->setPath("|ExtMap3");
    const void* pixels = picture->pixelData();
    cache.addExternalImage(std::move(picture), 0.0, true, &scene);
    auto* entry = static_cast<TextureGL*>(cache.externalTexture(3, false));
    ASSERT_NE(entry, nullptr);
    cache.prepareScene(&scene, 0.0);
    EXPECT_EQ(entry->table(), nullptr);
    EXPECT_EQ(cache.spareMemoryBytes(), 0u);
    ShaderLayerMap shader;
    shader.setLayerIndex(3);
    RGBAColor out;
    shader.evaluate(out, false, 0.1, 0.1, 0.6, 0.6, 0.0, false);
    ASSERT_NE(entry->table(), nullptr);
    EXPECT_NEAR(out.b, 0.6f, 1e-4);
    // The picture stays beside its table, for point lookups and for the next picture.
    EXPECT_TRUE(entry->hasPicture());

    cache.externalClear({.numberedOnly = false, .forgetGL = false, .all = true});
    EXPECT_EQ(cache.externalCount(), 0);
    EXPECT_GE(cache.spareMemoryBytes(), size_t(4 * 2) * sizeof(RGBAColor));
    EXPECT_EQ(cache.takeSpareHostPicture(2, 4), nullptr); // only a picture of the same size serves
    std::unique_ptr<ImageBuffer> spare = cache.takeSpareHostPicture(4, 2);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->pixelData(), pixels);
    EXPECT_EQ(cache.takeSpareHostPicture(4, 2), nullptr);
    cache.clear(false);
    EXPECT_EQ(cache.spareMemoryBytes(), 0u);
}

TEST_F(TextureCache, StacksReportTheirMaterialsPictures) {
    auto* material = new MaterialX(&scene, "Painted");
    auto* shown = new ShaderImage();
    shown->setSource(writeQuarters("painted.png").c_str());
    material->colorChannel().appendLayer(nullptr)->setRgbShader(shown);
    auto* lost = new ShaderImage();
    lost->setSource(folder.file("lost.png").c_str());
    material->transparencyChannel().appendLayer(nullptr)->setRgbShader(lost);
    material->attachChannels();
    MaterialStack stack;
    stack.setMaterialAt(0, material->nameRef());

    int w = -1, h = -1;
    stack.maxTextureSize(w, h, 0);
    EXPECT_EQ(w, 200); // the missing picture shows the 200 x 200 default
    EXPECT_EQ(h, 200);
    EXPECT_TRUE(stack.anyImageMissing());
    DynArray<AString> missing;
    stack.collectMissingFiles(missing);
    ASSERT_EQ(missing.count(), 1);
    EXPECT_EQ(std::string(missing[0].cString()), folder.file("lost.png"));
    stack.maxTextureSize(w, h, 4);
    EXPECT_EQ(w, 0); // no reflection pictures
}

// A found picture gets a 37 x 32 thumbnail of its own in place of the default one: when the file is there, and
// when the locate callback points at it without giving a thumbnail. A thumbnail of its own stays.
TEST_F(TextureCache, FoundPicturesGetThumbnailsOfTheirOwn) {
    const std::string quarters = writeQuarters("found.png");
    auto colourAt = [](const ovPicture& picture, int x, int y) {
        const uint8_t* p = picture.pixelAddress(x, y); // blue, green, red
        return p ? (p[2] > 200 ? 4 : 0) + (p[1] > 200 ? 2 : 0) + (p[0] > 200 ? 1 : 0) : -1;
    };
    auto expectQuarters = [&](const ImageFile& file) {
        ASSERT_NE(file.thumbnail(), nullptr);
        EXPECT_EQ(file.thumbnail()->width(), 37);
        EXPECT_EQ(file.thumbnail()->height(), 32);
        EXPECT_EQ(colourAt(*file.thumbnail(), 0, 0), 6);   // yellow at the picture's top left
        EXPECT_EQ(colourAt(*file.thumbnail(), 36, 31), 0); // black at its bottom right
        EXPECT_EQ(colourAt(*file.thumbnail(), 0, 31), 4);  // red below
    };
    bool changed = false;
    auto* there = new ImageFile(&scene, "There");
    there->setPath(quarters.c_str());
    there->setDefaultThumbnail(); // none where the build has no default picture
    EXPECT_EQ(there->refresh(nullptr, &changed, nullptr), 0);
    EXPECT_FALSE(changed);
    expectQuarters(*there);

    auto* moved = new ImageFile(&scene, "Moved");
    moved->setPath(folder.file("moved-away.png").c_str());
    static std::string locatedPath;
    locatedPath = quarters;
    EXPECT_EQ(moved->refresh(
                  [](ImageFile* file, void*) {
                      file->setPath(locatedPath.c_str());
                      return 0;
                  },
                  &changed, nullptr),
              0);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(moved->isMissing());
    expectQuarters(*moved);

    auto* own = new ImageFile(&scene, "Own");
    own->setPath(quarters.c_str());
    own->setThumbnail(new ovPicture(5, 5, 24), false);
    EXPECT_EQ(own->refresh(nullptr, &changed, nullptr), 0);
    EXPECT_EQ(own->thumbnail()->width(), 5);
}

TEST_F(TextureCache, MissingPicturesShowTheDefaultEntry) {
    auto* map = new ImageMap(&scene, "Gone");
    map->setImagePath(folder.file("not-there.png").c_str());
    EXPECT_EQ(cache.textureFor(map, 0.0, true, true), cache.defaultEntry());
    EXPECT_TRUE(map->imageFile()->isMissing());
    EXPECT_EQ(cache.textureFor(map, 0.0, false, true), nullptr);
    EXPECT_EQ(cache.entryCount(), 0);
    RGBAColor c;
    EXPECT_EQ(map->sampleBox(0.2, 0.2, 0.3, 0.3, 0.0, nullptr, c), 0);
}

TEST_F(TextureCache, UnsuppliedHostLayersShowTheStandIn) {
    auto* map = new ImageMap(&scene, "|ExtMap7");
    map->setImagePath("|ExtMap7");
    EXPECT_EQ(cache.textureFor(map, 0.0, false, true), nullptr);
    auto picture = std::make_unique<ImageBuffer>(2, 2, ImageBuffer::kFloat);
    picture->fill(RGBAColor{0, 0, 1, 1});
    picture->setPath("|ExtMap7");
    cache.addExternalImage(std::move(picture), 0.0, true, &scene);
    EXPECT_EQ(cache.externalTexture(7, false), map->imageFile()->texture());
    RGBAColor c;
    ASSERT_EQ(map->sampleBox(0.5, 0.5, 0.5, 0.5, 0.0, nullptr, c), 0);
    EXPECT_NEAR(c.b, 1.0f, 1e-4);
    cache.externalClear(TextureCacheGL::ExternalClear{}); // only the background medium goes
    EXPECT_EQ(cache.externalCount(), 1);
    EXPECT_EQ(map->imageFile()->texture(), nullptr); // but every owner is detached
    cache.externalClear(TextureCacheGL::ExternalClear{false, false, true});
    EXPECT_EQ(cache.externalCount(), 0);
}

TEST_F(TextureCache, MovieFramesFollowTheSceneTimeAsFfmpegShowsThem) {
    const std::string movie = folder.file("clip.mov");
    if (!MovieReader::isAvailable() ||
        !run("ffmpeg -v error -y -f lavfi -i testsrc=duration=4:size=64x48:rate=10 -pix_fmt yuv420p '" + movie + "'"))
        GTEST_SKIP() << "no FFmpeg to make the movie";

    MovieReader reader;
    ASSERT_TRUE(reader.open(movie.c_str()));
    EXPECT_NEAR(reader.duration(), 4.0, 0.01);
    EXPECT_EQ(reader.width(), 64);

    struct Case {
        double startTime;
        bool loop, holdFirst, holdLast;
        double sceneTime;
        double movieTime; // -1: no frame
    };
    const Case cases[] = {
        {0.0, true, true, false, 0.0, 0.0},    // the first frame at the start
        {1.0, true, true, false, 6.5, 1.5},    // looped
        {1.0, true, true, false, 0.5, 0.0},    // before the start the first frame is held
        {1.0, true, false, false, 0.5, -1.0},  // ... or there is none
        {1.0, true, true, false, 1.0005, 0.0}, // within a millisecond of the start
        {1.0, false, true, true, 6.5, 4.0},    // after the end the last frame is held
        {1.0, false, true, false, 6.5, -1.0},  // ... or there is none
        {0.0, true, true, false, 2.3, 2.3},    // stepping forward from the frames before
        {0.0, true, true, false, 0.7, 0.7},    // and back again
    };
    const std::string raw = folder.file("frame.rgba");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startTime << " loop " << c.loop << " at " << c.sceneTime);
        auto* map = static_cast<ImageMap*>(scene.findImageMap("Clip"));
        if (map == nullptr) {
            map = new ImageMap(&scene, "Clip");
            map->setImagePath(movie.c_str());
        }
        map->startTime = c.startTime;
        map->loop = c.loop;
        map->holdFirstFrame = c.holdFirst;
        map->holdLastFrame = c.holdLast;
        MapTexture* texture = cache.textureFor(map, c.sceneTime, true, false);
        if (c.movieTime < 0.0) {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_NEAR(map->frameTime(c.sceneTime), c.movieTime, 1e-9);
        EXPECT_NEAR(texture->duration(), 4.0, 0.01);
        ImageBuffer* frame = static_cast<TextureGL*>(texture)->image(false);
        ASSERT_NE(frame, nullptr);
        // FFmpeg has no frame at the very end: the last one starts 0.1 s before it.
        const auto reference = ffmpegFrame(movie, std::min(c.movieTime, 3.9), raw);
        EXPECT_LT(differingShare(*frame, reference), 0.002);
        // A neighbouring frame is told apart.
        const auto neighbour = ffmpegFrame(movie, std::min(c.movieTime, 3.9) + (c.movieTime < 3.5 ? 0.2 : -0.2), raw);
        EXPECT_GT(differingShare(*frame, neighbour), 0.002);
    }
    EXPECT_EQ(cache.entryCount(), 1); // the movie's entry steps on, it is not made again

    // Within a millisecond of the frame at hand nothing is decoded again.
    auto* map = static_cast<ImageMap*>(scene.findImageMap("Clip"));
    map->startTime = 0.0;
    MapTexture* at2 = cache.textureFor(map, 2.0, true, false);
    ASSERT_NE(at2, nullptr);
    EXPECT_EQ(cache.textureFor(map, 2.0005, true, false), at2);
    EXPECT_EQ(at2->frameTime(), 2.0);

    // A movie of one picture is a still.
    const std::string still = folder.file("still.mov");
    ASSERT_TRUE(
        run("ffmpeg -v error -y -f lavfi -i testsrc=size=32x32:rate=10 -frames:v 1 -pix_fmt yuv420p '" + still + "'"));
    auto* stillMap = new ImageMap(&scene, "Still");
    stillMap->setImagePath(still.c_str());
    MapTexture* stillTexture = cache.textureFor(stillMap, 1.0, true, true);
    ASSERT_NE(stillTexture, nullptr);
    EXPECT_EQ(stillTexture->duration(), 0.0);
    EXPECT_FALSE(stillTexture->isDynamic());
    EXPECT_EQ(cache.textureFor(stillMap, 3.0, true, true), stillTexture);
}

// Stepping a movie on fills the picture and table of the frame before again, in their own memory, with the
// pixels a fresh entry decodes at that time and the sums a table made afresh from the new frame has.
TEST_F(TextureCache, AMoviesTableFollowsItsFramesInTheSameMemory) {
    const std::string movie = folder.file("steps.mov");
    if (!MovieReader::isAvailable() ||
        !run("ffmpeg -v error -y -f lavfi -i testsrc=duration=4:size=64x48:rate=10 -pix_fmt yuv420p '" + movie + "'"))
        GTEST_SKIP() << "no FFmpeg to make the movie";
    auto* map = new ImageMap(&scene, "Steps");
    map->setImagePath(movie.c_str());
    auto* texture = static_cast<TextureGL*>(cache.textureFor(map, 0.0, true, false));
    ASSERT_NE(texture, nullptr);
    SummedAreaTable* first = texture->summedAreaTable();
    ASSERT_NE(first, nullptr);
    const void* block = first->storage();
    const void* pixels = texture->image(false)->pixelData();
    for (const double time : {2.3, 0.7}) {
        SCOPED_TRACE(time);
        ASSERT_EQ(cache.textureFor(map, time, true, false), texture);
        SummedAreaTable* table = texture->summedAreaTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->storage(), block);
        ImageBuffer* frame = texture->image(false);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pixelData(), pixels);
        TextureGL alone(movie.c_str(), true);
        ASSERT_EQ(alone.loadFrame(time), 0);
        ImageBuffer* freshFrame = alone.image(false);
        ASSERT_NE(freshFrame, nullptr);
        EXPECT_EQ(std::memcmp(frame->pixelData(), freshFrame->pixelData(), sizeof(RGBAColor) * 64 * 48), 0);
        EXPECT_EQ(frame->hasTransparency(), freshFrame->hasTransparency());
        SummedAreaTable fresh(frame, nullptr, false);
        ASSERT_EQ(fresh.width(), table->width());
        ASSERT_EQ(fresh.height(), table->height());
        ASSERT_EQ(fresh.storageBytes(), table->storageBytes());
        EXPECT_EQ(std::memcmp(fresh.storage(), table->storage(), fresh.storageBytes()), 0);
    }
}

// The software road shows a movie map's frame at the render's time: a plane dressed in a moving clip rendered
// at 0 s and at 2 s differs as the clip does, each render matching a still of the clip's frame at that time.
TEST_F(TextureCache, SoftwareRendersShowTheMovieFrameOfTheirTime) {
    const std::string movie = folder.file("moving.mov");
    if (!MovieReader::isAvailable() ||
        !run("ffmpeg -v error -y -f lavfi -i testsrc=duration=4:size=64x48:rate=10 -pix_fmt yuv420p '" + movie + "'"))
        GTEST_SKIP() << "no FFmpeg to make the movie";
    new CameraX(&scene, "dflt_cam");
    auto* material = new MaterialX(&scene, "defaultMtl");
    material->setMaterialStyle(MaterialX::kAbsolute);
    auto* shader = new ShaderImage();
    shader->setSource(movie.c_str());
    material->colorChannel().appendLayer(nullptr)->setRgbShader(shader);
    material->attachChannels();
    ObjectP::createPlaneObject(&scene, "Screen", 80, 60, 0);
    ViewDisplayState state;
    state.viewWidth = state.frameWidth = 48;
    state.viewHeight = state.frameHeight = 48;
    state.quality.antiAliasFactor = 1;
    auto render = [&](double seconds) {
        setMediaTime(seconds);
        auto image = std::make_unique<ImageBuffer>(48, 48, ImageBuffer::kFloat);
        EXPECT_EQ(renderSceneSoftware(image.get(), &scene, state), 0);
        return image;
    };
    auto share = [](const ImageBuffer& a, const ImageBuffer& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                RGBAColor p, q;
                a.getPixel(x, y, p);
                b.getPixel(x, y, q);
                differing += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) > 0.05f;
            }
        return double(differing) / (a.width() * a.height());
    };
    const auto atStart = render(0.0);
    const auto atTwo = render(2.0);
    EXPECT_GT(share(*atStart, *atTwo), 0.05) << "the clip moves between 0 s and 2 s";
    EXPECT_EQ(share(*atStart, *render(0.0)), 0.0);
    // The same plane dressed in stills of the clip's frames.
    for (double seconds : {0.0, 2.0}) {
        const std::string still = folder.file(seconds == 0.0 ? "still0.png" : "still2.png");
        ASSERT_TRUE(run("ffmpeg -v error -y -ss " + std::to_string(seconds) + " -i '" + movie + "' -frames:v 1 '" +
                        still + "'"));
        shader->setSource(still.c_str());
        material->attachChannels();
        const auto reference = render(seconds);
        EXPECT_LT(share(seconds == 0.0 ? *atStart : *atTwo, *reference), 0.02) << seconds;
    }
    setMediaTime(0.0);
}

// An AVI whose headers claim four million frames (400,000 s at 10 frames a second) around ten real ones.
TEST_F(TextureCache, AMovieIsAsLongAsItsIndexAndFileCanHold) {
    const std::string movie = folder.file("liar.avi");
    if (!MovieReader::isAvailable() ||
        !run("ffmpeg -v error -y -f lavfi -i testsrc=duration=1:size=32x32:rate=10 -pix_fmt yuv420p -c:v mpeg4 '" +
             movie + "'"))
        GTEST_SKIP() << "no FFmpeg to make the movie";
    std::string bytes;
    {
        std::ifstream in(movie, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const uint32_t claimed = 4000000;
    const size_t totalFrames = bytes.find("avih") + 8 + 16, streamLength = bytes.find("strh") + 8 + 32;
    ASSERT_LT(streamLength + 4, bytes.size());
    std::memcpy(&bytes[totalFrames], &claimed, 4);
    std::memcpy(&bytes[streamLength], &claimed, 4);
    std::ofstream(movie, std::ios::binary | std::ios::trunc) << bytes;

    MovieReader reader;
    ASSERT_TRUE(reader.open(movie.c_str()));
    EXPECT_NEAR(reader.duration(), 1.0, 0.11);
}

TEST_F(TextureCache, BrokenMoviesFailAsMissingFiles) {
    const std::string movie = folder.file("whole.mov");
    if (!MovieReader::isAvailable() ||
        !run("ffmpeg -v error -y -f lavfi -i testsrc=duration=2:size=64x48:rate=10 -pix_fmt yuv420p '" + movie + "'"))
        GTEST_SKIP() << "no FFmpeg to make the movie";
    std::ifstream in(movie, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t cuts[] = {0, 16, 200, bytes.size() / 2, bytes.size() - 100};
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::string broken = folder.file(("cut" + std::to_string(cut) + ".mov").c_str());
        std::ofstream(broken, std::ios::binary) << bytes.substr(0, cut);
        auto* map = new ImageMap(&scene, "Broken");
        map->setImagePath(broken.c_str());
        MapTexture* texture = cache.textureFor(map, 1.0, true, true);
        // Either some frames decode, or the file shows as missing; nothing else.
        if (texture == cache.defaultEntry()) {
            EXPECT_TRUE(map->imageFile()->isMissing());
        }
        RGBAColor c;
        map->sampleBox(0.1, 0.1, 0.4, 0.4, 1.0, nullptr, c);
        delete map;
    }
}

TEST_F(TextureCache, EachMovieMapGetsItsOwnFile) {
    auto* a = new ImageMap(&scene, "A");
    auto* b = new ImageMap(&scene, "B");
    a->setImagePath("/movies/clip.mov");
    b->setImagePath("/movies/clip.mov");
    EXPECT_NE(a->imageFile(), b->imageFile());
}

} // namespace
