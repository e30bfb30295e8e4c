// A scene's image maps and files as a whole: external layer maps and merging.
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/MapTexture.h"
#include "shading/ImageMap.h"
#include "shading/SceneImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SceneImages, ExternalLayerMapsAreMadeOnce) {
    SceneX scene;
    EXPECT_TRUE(sceneimages::ensureExternalMapForLayer(&scene, 3));
    // Asking again for the same layer still succeeds but adds nothing, which the counts of one map
    // and one file below confirm.
    EXPECT_TRUE(sceneimages::ensureExternalMapForLayer(&scene, 3));
    EXPECT_EQ(scene.imageMapCount(), 1);
    auto* map = static_cast<ImageMap*>(scene.findImageMap("|ExtMap3"));
    ASSERT_NE(map, nullptr);
    // The map's name doubles as its image path: a bar, ExtMap and the layer number.
    EXPECT_STREQ(map->imagePath(), "|ExtMap3");
    EXPECT_EQ(scene.imageFileCount(), 1);
    char name[256];
    // This variant takes the layer as text and writes the resulting name into the caller's buffer,
    // which must have room for all of it.
    EXPECT_TRUE(sceneimages::ensureExternalMap(&scene, "7", name));
    EXPECT_STREQ(name, "|ExtMap7");
}

// Counts the calls of both loaders below; a test sets it to zero just before the merge it
// measures.
int countLoads = 0;

// A texture that only has to be there.
class StillTexture : public MapTexture {
public:
    int textureWidth() const override { return 1; }
    int textureHeight() const override { return 1; }
    double duration() const override { return 0.0; }
    double frameTime() const override { return 0.0; }
    bool isDynamic() const override { return false; }
    bool averageOver(double, double, double, double, RGBAColor&) const override { return false; }
    bool tableSize(int&, int&) const override { return false; }
    bool channelValue(const RGBAColor&, int, float&) const override { return false; }
    bool hasPicture() const override { return false; }
    bool pictureSize(int&, int&) const override { return false; }
    bool pixelAt(int, int, RGBAColor&) const override { return false; }
};

// Loaders answer 0 for success and anything else for failure, and this one writes its text only
// when a report is wanted and a buffer was given.
int loadFails(ImageFile*, char* message, bool report) {
    ++countLoads;
    if (report && message) std::strcpy(message, "missing");
    return 1;
}
int loadWorks(ImageFile*, char*, bool) {
    ++countLoads;
    return 0;
}

TEST(SceneImages, MergingImageFilesRepointsTheirMaps) {
    SceneX scene;
    // The constructors enter the files in the scene, as no separate call adds them and the count
    // below includes them.
    auto* first = new ImageFile(&scene, "F1");
    auto* second = new ImageFile(&scene, "F2");
    auto* movie = new ImageFile(&scene, "M1");
    auto* movie2 = new ImageFile(&scene, "M2");
    first->setPath("/a.png");
    second->setPath("/a.png");
    movie->setPath("/clip.mov");
    movie2->setPath("/clip.mov");
    auto* map = new ImageMap(&scene, "Map");
    // The map deliberately uses F2, the duplicate that the merge removes, so it would be left
    // pointing at a removed file unless it is moved to F1.
    map->setImageFileByName("F2");
    // The texture lives on the stack, so the file may only borrow it and must not delete it.
    StillTexture cached;
    first->setTexture(&cached);
    countLoads = 0;
    char message[64];
    EXPECT_EQ(sceneimages::mergeAndReloadImageFiles(&scene, loadWorks, message, true, true), 0);
    EXPECT_EQ(scene.imageFileCount(), 3); // movies are never merged
    EXPECT_EQ(map->imageFile(), first);
    EXPECT_FALSE(first->hasCachedTexture());
    // One load for each remaining file, F1, M1 and M2; the merged F2 is not loaded.
    EXPECT_EQ(countLoads, 3);
    // The loader's 1 comes back as -1, with its message passed through to the caller.
    EXPECT_EQ(sceneimages::mergeAndReloadImageFiles(&scene, loadFails, message, true, false), -1);
    EXPECT_STREQ(message, "missing");
}

} // namespace
