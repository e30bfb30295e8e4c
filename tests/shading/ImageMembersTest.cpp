// Image maps, image files, image shaders and layer maps of a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ShadingTestSupport.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/MapTexture.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"

namespace {

// A movie texture of a given length whose decoded frame sits at a given time.
class MovieClock : public MapTexture {
public:
    MovieClock(double duration, double frameTime) : duration_(duration), frameTime_(frameTime) {}
    int textureWidth() const override { return 1; }
    int textureHeight() const override { return 1; }
    double duration() const override { return duration_; }
    double frameTime() const override { return frameTime_; }
    // A length above zero is what makes the texture a movie: a length of 4 is dynamic, a length of
    // 0 is a still.
    bool isDynamic() const override { return duration_ > 0.0; }
    bool averageOver(double, double, double, double, RGBAColor&) const override { return false; }
    bool tableSize(int&, int&) const override { return false; }
    bool channelValue(const RGBAColor&, int, float&) const override { return false; }
    bool hasPicture() const override { return false; }
    bool pictureSize(int&, int&) const override { return false; }
    bool pixelAt(int, int, RGBAColor&) const override { return false; }

private:
    double duration_, frameTime_;
};

// With start 1 and a clip of length 4, scene time 6.5 is 5.5 into the clip: looping gives 5.5 - 4
// = 1.5, no loop gives -1 for no frame, and holding the last frame gives 4. Before the start the
// answer is 0 if the first frame is held, else -1. An offset as small as 0.0005 counts as 0. Scene
// time -2 answers 2, while -10, which exceeds the clip's length, and a negative start both answer
// the texture's own frame time, 3.25.
TEST(ImageMap, FrameTimesFollowStartLoopAndHolds) {
    struct Case {
        double start;
        bool loop, holdFirst, holdLast;
        double sceneTime, movieTime;
    };
    // Infinity has no remainder by the clip's length, so it cannot go through a plain fmod; with
    // loop and hold both set the case expects the clip's end, 4.
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1, true, true, false, 6.5, 1.5},    {1, true, true, false, 0.5, 0.0},
        {1, false, true, false, 6.5, -1.0},  {1, false, true, true, 6.5, 4.0},
        {1, true, true, false, 1.0005, 0.0}, {1, true, false, false, 0.5, -1.0},
        {1, true, true, false, -2.0, 2.0},   {1, true, true, false, -10.0, 3.25},
        {-1, true, true, false, 2.0, 3.25},  {0, true, true, false, 4e15, std::fmod(4e15, 4.0)},
        {0, true, true, true, inf, 4.0},
    };
    SceneX scene;
    auto* map = new ImageMap(&scene, "Clip");
    map->setImagePath("/movies/clip.mov");
    EXPECT_EQ(map->frameTime(2.5), 2.5); // no texture yet: the time as it is
    MovieClock clock(4.0, 3.25);
    map->imageFile()->setTexture(&clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " at " << c.sceneTime);
        map->startTime = c.start;
        map->loop = c.loop;
        map->holdFirstFrame = c.holdFirst;
        map->holdLastFrame = c.holdLast;
        EXPECT_DOUBLE_EQ(map->frameTime(c.sceneTime), c.movieTime);
    }
    // The clock was declared after the scene and so is destroyed before it; detaching it here
    // keeps the image file from holding a pointer to a dead texture.
    map->imageFile()->setTexture(nullptr);
}

// Still pictures of one path share an ImageFile, while each movie map gets its own. The texture
// with its current frame hangs on the file, but start time and looping belong to the map, so two
// maps with different starts would compete for one frame.
TEST(ImageMap, FilesAreSharedButMoviesAreNot) {
    SceneX scene;
    auto* a = new ImageMap(&scene, "A");
    auto* b = new ImageMap(&scene, "B");
    a->setImagePath("/p/wood.png");
    b->setImagePath("/p/wood.png");
    EXPECT_EQ(a->imageFile(), b->imageFile());
    a->setImagePath("/p/clip.mov");
    b->setImagePath("/p/clip.mov");
    EXPECT_NE(a->imageFile(), b->imageFile());

    const std::string text = blockText(*a);
    auto* read = new ImageMap(&scene, "Fresh");
    // The block refers to the file by its name, not its path. Two files now have the path
    // /p/clip.mov, so the name is what leads back to the file of a.
    ASSERT_EQ(readBlock(*read, "begin ImageMap\nimageFile \"" + std::string(a->imageFile()->name()) +
                                   "\"\nstartTime 1.5\nloop 0\nholdLastFrame 1\nend ImageMap\n"),
              0);
    EXPECT_EQ(read->imageFile(), a->imageFile());
    EXPECT_EQ(read->startTime, 1.5);
    EXPECT_FALSE(read->loop);
    EXPECT_TRUE(read->holdLastFrame);
    EXPECT_NE(text.find("holdFirstFrame 1"), std::string::npos);

    auto* dangling = new ImageMap(&scene, "Dangling");
    // An unknown file name does not fail the read: the link stays null, and a null link is left
    // out when the map is written.
    ASSERT_EQ(readBlock(*dangling, "begin ImageMap\nimageFile \"NoSuchFile\"\nend ImageMap\n"), 0);
    EXPECT_EQ(dangling->imageFile(), nullptr);
    EXPECT_EQ(blockText(*dangling).find("imageFile"), std::string::npos);
}

TEST(ImageFile, BrokenThumbnailsAreDroppedAndBuiltInsNeverGoMissing) {
    SceneX scene;
    auto* file = new ImageFile(&scene, "F");
    ASSERT_EQ(readBlock(*file, "begin ImageFile\nimage \"C:\\pics\\a.png\"\nThumbnailSize 4 4\n"
                               "JPEGThumbnail\n8\nDEADBEEF\nend ImageFile\n"),
              0);
    EXPECT_STREQ(file->path(), "C:/pics/a.png");
    // The read answered 0 although the thumbnail data yields no picture. The thumbnail is dropped
    // whole, so neither its size nor its data is written again.
    EXPECT_EQ(file->thumbnail(), nullptr);
    EXPECT_EQ(blockText(*file).find("Thumbnail"), std::string::npos);

    bool changed = false;
    // Without a callback to ask, a path that leads nowhere is no error: refresh answers 0 and
    // reports through the flag that the file has turned missing.
    EXPECT_EQ(file->refresh(nullptr, &changed, nullptr), 0);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(file->isMissing());

    auto* host = new ImageFile(&scene, "H");
    host->setPath("|ExtMap3");
    // The flag still holds true from the refresh above; left uncleared, it would fail the check
    // below whatever refresh did.
    changed = false;
    EXPECT_EQ(host->refresh(nullptr, &changed, nullptr), 0);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(host->isMissing());

    auto* cancelled = new ImageFile(&scene, "C");
    cancelled->setPath("/nowhere/b.png");
    // The callback is asked about the file that cannot be found. Its non-zero answer comes back as
    // the result, and the file is marked missing all the same.
    EXPECT_EQ(cancelled->refresh([](ImageFile*, void*) { return -3; }, &changed, nullptr), -3);
    EXPECT_TRUE(cancelled->isMissing());
}

TEST(ShaderImage, BindsToTheSceneMapOfItsPath) {
    SceneX scene;
    auto* map = new ImageMap(&scene, "Wood");
    map->setImagePath("/p/wood.png");
    ShaderImage shader;
    ASSERT_EQ(readBlock(shader, "begin ShaderImage 0\nimage \"/p/wood.png\"\nend ShaderImage\n"), 0);
    // Counted before attaching, to prove that the existing map of this path is reused and no
    // second one made.
    const int maps = scene.imageMapCount();
    shader.attachToScene(&scene);
    EXPECT_EQ(shader.imageMap(), map);
    EXPECT_EQ(scene.imageMapCount(), maps);

    ShaderImage other;
    other.setSource("\\p\\stone.png");
    EXPECT_STREQ(other.imagePath().text(), "/p/stone.png");
    other.attachToScene(&scene);
    ASSERT_NE(other.imageMap(), nullptr);
    EXPECT_STREQ(other.imageMap()->imagePath(), "/p/stone.png");
    // The two shaders differ in their picture, which equalsValue compares and sameSettings leaves
    // out.
    EXPECT_TRUE(shader.sameSettings(other));
    EXPECT_FALSE(shader.equalsValue(other));
    EXPECT_STREQ(other.editorHint(), "stone.png\rDouble-click to choose a different image");

    // Without a texture cache the shader finds no picture and answers the no-texture colour.
    RGBAColor out;
    shader.evaluate(out, false, 0.1, 0.1, 0.2, 0.2, 0.0, false);
    EXPECT_EQ(out.a, 1.0f);
}

TEST(ShaderLayerMap, IndexGivesKindAndNames) {
    ShaderLayerMap three, two;
    three.setLayerIndex(3);
    two.setLayerIndex(2);
    EXPECT_EQ(three.shaderKind, 11);
    EXPECT_STREQ(three.displayName(), "Layer Map 3");
    EXPECT_STREQ(three.shortName(), "Layer 3");
    EXPECT_FALSE(three.equalsBase(two));
    EXPECT_TRUE(three.usesLayer(3));
    ShaderLayerMap read;
    ASSERT_EQ(readBlock(read, blockText(three, 0)), 0);
    EXPECT_TRUE(read.sameSettings(three));
    std::unique_ptr<Shader> made(Shader::createByClassName("ShaderLayerMap"));
    EXPECT_NE(dynamic_cast<ShaderLayerMap*>(made.get()), nullptr);
    // The colour starts out opaque, so an alpha of 0 afterwards can only have been written by
    // evaluate.
    RGBAColor out{1, 1, 1, 1};
    three.evaluate(out, false, 0, 0, 1, 1, 0, false); // no cache: nothing to show
    EXPECT_EQ(out.a, 0.0f);
}

// A file's index is refused unless it names a layer (or none): the kind 8 + n would leave the shader kinds, and
// 2147483647 + 8 overflows. The shader keeps what it had and the read goes on.
TEST(ShaderLayerMap, IndexesOutsideTheLayersAreRefused) {
    struct Case {
        const char* index;
        int expected; // -2: refused, the earlier layer 4 stays
    };
    const Case cases[] = {{"-1", -1},   {"0", 0},   {"1", 1},           {"10", 10},
                          {"11", -2},   {"-2", -2}, {"2147483647", -2}, {"-2147483648", -2},
                          {"12345", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ShaderLayerMap read;
        // Starting from layer 4, not from the -1 of a fresh shader, tells a refused index apart
        // from a reset one.
        read.setLayerIndex(4);
        std::string text = blockText(read, 0);
        const size_t at = text.find("index 4");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 7, std::string("index ") + c.index);
        ASSERT_EQ(readBlock(read, text), 0);
        const int index = c.expected == -2 ? 4 : c.expected;
        EXPECT_EQ(read.layerIndex(), index);
        // Both -1 and 0 give the base kind 8, index 10 gives 18, and a refused index leaves 12
        // from layer 4.
        EXPECT_EQ(read.shaderKind, ShaderLayerMap::kLayerMap + std::max(index, 0));
    }
    ShaderLayerMap direct;
    EXPECT_FALSE(direct.setLayerIndex(2147483647));
    EXPECT_EQ(direct.layerIndex(), -1);
    EXPECT_EQ(direct.shaderKind, ShaderLayerMap::kLayerMap);
}

} // namespace

namespace {

TEST(ImageMap, CopiesIntoAnotherSceneLinkFilesByTheCopyMode) {
    struct Case {
        int mode;
        const char* path;
        bool targetHasFile;
        bool sharesSourceLink, usesTargetFile, takesSourcePath;
    };
    const Case cases[] = {
        {0, "/p/a.png", false, false, false, true}, // a copy of the file, under its own name
        {1, "/p/a.png", true, false, true, true},   // the target's file of that name takes the source's data
        {2, "/p/a.png", true, false, false, true},  // always a new file
        {1, "/p/a.mov", true, false, false, true},  // movies get files of their own
        {5, "/p/a.png", true, true, false, true},   // the very same link
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The source is declared first and so destroyed last, which matters in mode 5, where the
        // copied map still points at a file of the source scene.
        SceneX source, target;
        auto* map = new ImageMap(&source, "Map");
        map->setImagePath(c.path);
        ImageFile* targetFile = nullptr;
        if (c.targetHasFile) {
            targetFile = new ImageFile(&target, map->imageFile()->name());
            targetFile->setPath(c.path);
        }
        auto* copy = new ImageMap(&target, map, c.mode);
        ImageFile* linked = copy->imageFile();
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(linked == map->imageFile(), c.sharesSourceLink);
        // Without a target file the pointer is null; as linked is known not to be null, the
        // comparison is then false, as the table expects.
        EXPECT_EQ(linked == targetFile, c.usesTargetFile);
        if (!c.sharesSourceLink) {
            EXPECT_EQ(linked->scene(), &target);
        }
        EXPECT_STREQ(linked->path(), c.path);
    }
}

} // namespace
