// Tests of Marking: purge deletes what no root uses.
#include "SceneTestSupport.h"
#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "scene/Group.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

namespace {

// A reference counts only when its chain starts at a root. "UsedFile" is named by "Orphan", but
// nothing roots "Orphan", so one purge removes both the map and its file. "|ExtMap4" survives
// although nothing here refers to it or calls setKeep on it.
TEST(Marking, PurgeDeletesWhatNoRootUses) {
    SceneX scene;
    new MaterialX(&scene, "Unused");
    auto* kept = new MaterialX(&scene, "Kept");
    // The keep switch makes this material a root of its own; without it "Kept" would go the way of
    // "Unused", since no object refers to either.
    kept->setKeep(1);
    new ImageMap(&scene, "|ExtMap4");
    auto* file = new ImageFile(&scene, "UsedFile");
    auto* map = new ImageMap(&scene, "Orphan");
    map->setImageFileByName("UsedFile");
    scene.purgeUnused(1, true);
    EXPECT_EQ(scene.findMaterial("Unused"), nullptr);
    EXPECT_EQ(scene.findMaterial("Kept"), kept);
    EXPECT_NE(scene.findImageMap("|ExtMap4"), nullptr);
    EXPECT_EQ(scene.findImageMap("Orphan"), nullptr);
    EXPECT_EQ(scene.findImageFile("UsedFile"), nullptr);
    (void)file;
}

// The argument is a set of bits: 5 is 1 + 4, and the added 4 is what roots the materials. With 1
// alone, as in the test above, an unreferenced material is deleted.
TEST(Marking, PurgeWithTheMaterialBitKeepsEveryMaterialAndWhatItUses) {
    SceneX scene;
    new MaterialX(&scene, "A");
    new MaterialX(&scene, "B");
    scene.purgeUnused(5, true);
    EXPECT_EQ(scene.materialCount(), 2);
}

// The two calls differ in what they take as roots. With 0 the members with the default names and
// the camera are marked, while a plain material, a text block and an object stay unmarked. With 1
// text blocks, tracks and objects are marked too.
TEST(Marking, MarkInUseMarksTheDefaultsAndTheNodes) {
    SceneX scene;
    auto* defaultMtl = new MaterialX(&scene, "defaultMtl");
    auto* other = new MaterialX(&scene, "Other");
    auto* bg = new ImageMap(&scene, "defaultBGImageMap");
    auto* camera = new CameraX(&scene, "C");
    auto* block = new TextBlock(&scene, "T");
    auto* track = new AnimTrack(&scene, "Track", 0);
    auto* object = new TestObject(&scene, "O");
    scene.markInUse(0);
    EXPECT_TRUE(defaultMtl->isMarked());
    EXPECT_TRUE(bg->isMarked());
    EXPECT_TRUE(camera->isMarked());
    EXPECT_FALSE(other->isMarked());
    EXPECT_FALSE(block->isMarked());
    EXPECT_FALSE(object->isMarked());
    // This runs on the same scene, so what was unmarked a moment ago is now marked because of the
    // argument alone.
    scene.markInUse(1);
    EXPECT_TRUE(block->isMarked());
    EXPECT_TRUE(track->isMarked());
    EXPECT_TRUE(object->isMarked());
}

// The answer depends on the kind of member. A map or material needs a user or the keep switch, a
// light or track is needed with no user at all, and the scene's timing member is reported as not
// needed.
TEST(Marking, IsNeededAsksTheRightQuestionPerKind) {
    SceneX scene;
    auto* file = new ImageFile(&scene, "F");
    auto* map = new ImageMap(&scene, "Map");
    map->setImageFileByName("F");
    auto* material = new MaterialX(&scene, "M");
    auto* light = new LightX(&scene, "L");
    auto* track = new AnimTrack(&scene, "T", 0);
    EXPECT_FALSE(scene.isNeeded(map)); // no material refers to it
    EXPECT_FALSE(scene.isNeeded(material));
    EXPECT_TRUE(scene.isNeeded(light));
    EXPECT_TRUE(scene.isNeeded(track));
    EXPECT_FALSE(scene.isNeeded(scene.timing()));
    map->setKeep(1);
    EXPECT_TRUE(scene.isNeeded(map));
    EXPECT_TRUE(scene.isNeeded(file)); // the kept map marks its file
}

// A material that uses an image map, as the shaders' materials do.
class MapMaterial : public MaterialX {
public:
    MapMaterial(SceneX* scene, const char* name, SceneMember* map) : MaterialX(scene, name), map_(map) {}
    // This override is the one link by which marking gets from the material to its map. The base
    // call marks the material itself, then the mark is passed on; without the second call the map
    // would look unused even while its material is in use.
    void markUsed() override {
        MaterialX::markUsed();
        map_->markUsed();
    }

private:
    // Borrowed, not owned: this class never deletes it. It must not be null, because markUsed
    // calls through it unchecked.
    SceneMember* map_;
};

// isNeeded and purgeUnused start from different roots, so they may disagree about the same map.
// The question is asked first on purpose of order: whatever marks it sets must not save the map
// from the purge that follows.
TEST(Marking, AMapUsedOnlyByAnUnusedMaterialIsNeededButPurged) {
    SceneX scene;
    auto* map = new ImageMap(&scene, "Map");
    new MapMaterial(&scene, "Unused", map);
    EXPECT_TRUE(scene.isNeeded(map)); // every material is marked for that question
    scene.purgeUnused(1, true);       // no object uses the material
    EXPECT_EQ(scene.findImageMap("Map"), nullptr);
    EXPECT_EQ(scene.findMaterial("Unused"), nullptr);
}

// Destroying a material or an image map this way leaves it in the scene, and both counts stay at
// 1. A light, a text block and an object are really removed.
TEST(Marking, DestroyMemberFollowsTheKind) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "M");
    auto* map = new ImageMap(&scene, "Map");
    scene.destroyMember(material);
    scene.destroyMember(map);
    EXPECT_EQ(scene.materialCount(), 1);
    EXPECT_EQ(scene.imageMapCount(), 1);
    scene.destroyMember(new LightX(&scene, "L"));
    scene.destroyMember(new TextBlock(&scene, "T"));
    scene.destroyMember(new TestObject(&scene, "O"));
    EXPECT_EQ(scene.lightCount() + scene.textBlockCount() + scene.objectCount(), 0);
}

// One setter call writes two values per member. exportMark() is read after writing 0 and mark()
// after writing 1.
TEST(Marking, ExportMarkSettersSetBothBytes) {
    SceneX scene;
    auto* object = new TestObject(&scene, "O");
    auto* track = new AnimTrack(&scene, "T", 0);
    scene.setObjectMarks(0);
    scene.setTrackMarks(0);
    EXPECT_EQ(object->exportMark(), 0);
    EXPECT_EQ(track->exportMark(), 0);
    scene.setObjectMarks(1);
    EXPECT_EQ(object->mark(), 1);
}

// Dropping the other objects is followed by a purge, so the unused material goes in the same call.
// The caller's list is emptied as well: it holds one entry before the call and none after, so it
// can't be reused to find what was kept.
TEST(Marking, KeepOnlyObjectsDestroysTheOthersAndPurges) {
    SceneX scene;
    auto* keep = new TestObject(&scene, "Keep");
    new TestObject(&scene, "Drop");
    new MaterialX(&scene, "Unused");
    DynArray<SceneMember*> list;
    list.append(keep);
    scene.keepOnlyObjects(list);
    EXPECT_EQ(scene.objectCount(), 1);
    EXPECT_EQ(scene.findObject("Keep"), keep);
    EXPECT_EQ(scene.findMaterial("Unused"), nullptr);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
