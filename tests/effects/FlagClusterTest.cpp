// Tests of FlagCluster: a flag is read with its members and written back the same; box revision and staleness.
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "foundation/LastErrorText.h"
#include "shading/MaterialX.h"
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Reads flag clusters from scene text, or builds them by hand, and checks how a cluster and its
// members stay together through saving, renaming, selecting, deleting and copying. Most tests
// start from this text: one flag cluster that names its surface and a pole by "cluster|member"
// names, with the material Silk in stack 0. The members stand after the cluster, so its links are
// forward references. Clusters find members by name, which is why loops, missing names and foreign
// names each get a check of their own.
const char* kFlagScene =
    "begin MaterialX\n name \"defaultMtl\"\nend MaterialX\n"
    "begin MaterialX\n name \"Silk\"\nend MaterialX\n"
    "begin ObjectC-FlagCluster\n name \"Flag.1\"\n clusterType \"Flag\"\n object \"Flag.1|Flag\"\n"
    " object \"Flag.1|Pole1\"\n begin MaterialStack 0\n  begin MaterialStackItem\n   material \"Silk\"\n"
    "  end MaterialStackItem\n end MaterialStack\nend ObjectC-FlagCluster\n"
    "begin ObjectP\n name \"Flag.1|Flag\"\n primitiveType PLANE\n primVal1 4\n primVal2 2\nend ObjectP\n"
    "begin ObjectP\n name \"Flag.1|Pole1\"\n primitiveType CYLINDER\n primVal1 0.1\n primVal2 6\n"
    " translate -2 0 0\nend ObjectP\n";

TEST(Cluster, AFlagIsReadWithItsMembersAndWrittenBackTheSame) {
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(kFlagScene, &message));
    ASSERT_NE(scene, nullptr) << message;
    auto* flag = static_cast<FlagCluster*>(scene->findObject("Flag.1"));
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(flag->className(), "ObjectC-FlagCluster");
    EXPECT_EQ(flag->clusterType(), 1);
    EXPECT_EQ(flag->clusterLink().count(), 2);
    EXPECT_EQ(flag->materialStacks(true)[0].firstMaterial(), scene->findMaterial("Silk"));
    // The surface belongs to material part 0 and a pole to part 1, whatever part is passed in.
    // Without a member the passed part, here 5, comes back unchanged.
    EXPECT_EQ(flag->memberMaterialPart(flag->flagObject(), 5), 0);
    EXPECT_EQ(flag->memberMaterialPart(flag->poleObject(1), 5), 1);
    EXPECT_EQ(flag->memberMaterialPart(nullptr, 5), 5);

    std::string text1 = writeInUse(scene.get());
    std::unique_ptr<SceneX> again(readScene(text1, &message));
    ASSERT_NE(again, nullptr) << message;
    std::string text2 = writeInUse(again.get());
    std::unique_ptr<SceneX> third(readScene(text2, &message));
    ASSERT_NE(third, nullptr) << message;
    // The second text is the one compared: reading and writing it once more must not change it.
    EXPECT_EQ(writeInUse(third.get()), text2);
}

TEST(Cluster, BoxRevisionAndStaleness) {
    std::unique_ptr<SceneX> scene(readScene(kFlagScene));
    ASSERT_NE(scene, nullptr);
    auto* flag = static_cast<FlagCluster*>(scene->findObject("Flag.1"));
    // The read cluster makes its members again by its settings (a 64 by 48 flag on a left pole with a ball on
    // top), in place of the ones the file held.
    const double r = flag->unit().FlagpoleRadius, L = flag->unit().FlagpoleLength;
    Bounds3 box = flag->localBounds(0);
    // The pole's axis is at x = 0 and the ball on top reaches 2 * r around it. The cloth begins at
    // the pole's side, at r, so its free edge is at 64 + r.
    EXPECT_NEAR(box.xmin, -2 * r, 1e-5);
    EXPECT_NEAR(box.xmax, 64 + r, 1e-5);
    EXPECT_NEAR(box.ymax, flag->unit().pivotOffset.y + L / 2 + 2 * r, 1e-5);
    EXPECT_FALSE(flag->hasChangeBits(0x02));
    // The cluster has no mesh of its own to return; its members carry the geometry.
    EXPECT_EQ(flag->evaluateGeometry(0, nullptr), nullptr);
    uint32_t first = 0, second = 0;
    flag->updateGeometry(1);
    flag->evaluateGeometry(1, &first);
    // Being up to date is tracked by variant: updating variant 1 leaves variant 0 in need of an
    // update, and updating 0 afterwards puts 1 out of date again.
    EXPECT_FALSE(flag->needsGeometryUpdate(1));
    EXPECT_TRUE(flag->needsGeometryUpdate(0));
    flag->updateGeometry(0);
    flag->evaluateGeometry(0, &second);
    // The cluster's own rebuild and the flag's hand-over each count.
    EXPECT_EQ(second, first + 2);
    EXPECT_TRUE(flag->needsGeometryUpdate(1));
    // A name that finds no object makes even the variant updated last count as stale.
    flag->appendMemberName("Flag.1|Cap9"); // not there: stale
    EXPECT_TRUE(flag->needsGeometryUpdate(0));
    flag->updateGeometry(0); // the member list is the flag's own again
    EXPECT_FALSE(flag->needsGeometryUpdate(0));
}

TEST(Cluster, RenamingTakesTheMembersAlong) {
    std::unique_ptr<SceneX> scene(readScene(kFlagScene));
    ASSERT_NE(scene, nullptr);
    auto* flag = static_cast<FlagCluster*>(scene->findObject("Flag.1"));
    // Taking the name it already has is accepted and returns 0.
    EXPECT_EQ(flag->rename("Flag.1"), 0);
    flag->rename("Ban\"ner");
    // Names stand between double quotes in the scene text, so a quote inside a name is replaced by
    // an underscore. The members' prefix takes the replaced form too.
    EXPECT_STREQ(flag->name(), "Ban_ner");
    EXPECT_NE(scene->findObject("Ban_ner|Flag"), nullptr);
    EXPECT_NE(scene->findObject("Ban_ner|Pole1"), nullptr);
    EXPECT_EQ(flag->flagObject(), scene->findObject("Ban_ner|Flag"));

    auto* stray = ObjectP::createCubeObject(scene.get(), "Stray", 1, 1, 1);
    flag->appendMemberName("Stray");
    // Clearing first ensures that the message found below comes from this rename. "Stray" lacks
    // the "Ban_ner|" prefix, so the cluster cannot derive a new name for it: it reports the error
    // and leaves that member's name alone.
    clearLastErrorText();
    flag->rename("Pennant");
    EXPECT_NE(std::strstr(lastErrorText(), "Serious error during object rename"), nullptr);
    EXPECT_STREQ(stray->name(), "Stray");
}

TEST(Cluster, DestroyingAClusterDestroysItsMembersAndMaterialsGoToThem) {
    std::unique_ptr<SceneX> scene(readScene(kFlagScene));
    ASSERT_NE(scene, nullptr);
    auto* flag = static_cast<FlagCluster*>(scene->findObject("Flag.1"));
    // With no member given, part 1 reaches the pole's stack 1 and the cluster's own stack 1, so
    // both have to agree.
    flag->assignMemberMaterial(nullptr, 1, "Silk", true);
    auto* pole = scene->findObject("Flag.1|Pole1");
    EXPECT_EQ(pole->materialStacks(true)[1].firstMaterial(), scene->findMaterial("Silk"));
    EXPECT_EQ(flag->materialStacks(true)[1].firstMaterial(), scene->findMaterial("Silk"));
    scene->selectOnly(flag, true);
    scene->addToSelection(pole, {.notify = true});
    // The pole is selected itself and is also a member of the selected cluster, so it could be met
    // twice. After this call both pointers are dangling; only the scene may be asked.
    scene->deleteSelection(true);
    EXPECT_EQ(scene->objectCount(), 0);
}

TEST(Cluster, AFileWhoseClustersAreTheirOwnMembersIsRefused) {
    // When "A" is read, "B" is not there yet, so a loop shows only once the later clusters are
    // known. Loops of one, two and three clusters must each make the read fail with a message.
    const char* files[] = {
        // two clusters naming each other, the second one read later
        "begin ObjectC-FlagCluster\n name \"A\"\n object \"B\"\nend ObjectC-FlagCluster\n"
        "begin ObjectC-FlagCluster\n name \"B\"\n object \"A\"\nend ObjectC-FlagCluster\n",
        // a cluster naming itself
        "begin ObjectC-FlagCluster\n name \"A\"\n object \"A\"\nend ObjectC-FlagCluster\n",
        // a loop of three through forward references
        "begin ObjectC-FlagCluster\n name \"A\"\n object \"B\"\nend ObjectC-FlagCluster\n"
        "begin ObjectC-FlagCluster\n name \"B\"\n object \"C\"\nend ObjectC-FlagCluster\n"
        "begin ObjectC-FlagCluster\n name \"C\"\n object \"A\"\nend ObjectC-FlagCluster\n",
    };
    for (const char* file : files) {
        std::string message;
        std::unique_ptr<SceneX> scene(readScene(file, &message));
        EXPECT_EQ(scene, nullptr) << file;
        EXPECT_NE(message.find("is a member of itself"), std::string::npos) << message;
    }
    // Nested clusters without a loop read.
    std::unique_ptr<SceneX> nested(
        readScene("begin ObjectC-FlagCluster\n name \"A\"\n object \"B\"\nend ObjectC-FlagCluster\n"
                  "begin ObjectC-FlagCluster\n name \"B\"\n object \"C\"\nend ObjectC-FlagCluster\n"
                  "begin ObjectP\n name \"C\"\nend ObjectP\n"));
    ASSERT_NE(nested, nullptr);
    // An empty box has its minimum above its maximum, so this shows that "C", two clusters down,
    // gives the scene a real box.
    EXPECT_FALSE(nested->bounds().xmin > nested->bounds().xmax);
}

TEST(Cluster, ClustersThatNameEachOtherAreBoundedSelectedAndDestroyedOnce) {
    auto* scene = new SceneX();
    auto* a = new FlagCluster(scene, "A");
    auto* b = new FlagCluster(scene, "B");
    auto* box = new ObjectP(scene, "Box");
    // Appending names by hand gets round the reader's refusal and makes the loop A, B, A. Each
    // call that walks the members from here on has to come to an end by itself.
    a->appendMemberName("B");
    a->appendMemberName("Box");
    b->appendMemberName("A");
    EXPECT_TRUE(a->containsItself());
    EXPECT_TRUE(a->needsGeometryUpdate(0));
    a->localBounds(0); // overflowed the stack through the member loop
    b->refreshBounds(0);
    a->evaluateGeometry(0, nullptr);
    scene->bounds();
    a->worldMatrix();
    scene->markInUse(1);
    // The mark must still reach the plain member beside the loop.
    EXPECT_TRUE(box->isMarked());
    scene->selectOnly(a, true);
    scene->addToSelection(b, {.notify = true, .expand = true});
    // Each cluster counts once, although each also names the other.
    EXPECT_EQ(scene->selectionCount(), 2);
    delete scene; // the sanitizer build catches a second delete
}

TEST(Cluster, KeepingOnlyAMemberKeepsItsCluster) {
    std::unique_ptr<SceneX> scene(readScene(kFlagScene + std::string("begin ObjectP\n name \"Other\"\nend ObjectP\n")));
    ASSERT_NE(scene, nullptr);
    DynArray<SceneMember*> keep;
    keep.append(scene->findObject("Flag.1|Pole1"));
    // Keeping the pole keeps the cluster that owns it, but not the pole's sibling, the surface.
    scene->keepOnlyObjects(keep); // read the destroyed member's name before
    EXPECT_NE(scene->findObject("Flag.1|Pole1"), nullptr);
    EXPECT_NE(scene->findObject("Flag.1"), nullptr);
    EXPECT_EQ(scene->findObject("Flag.1|Flag"), nullptr);
    EXPECT_EQ(scene->findObject("Other"), nullptr);
}

TEST(Cluster, ScenesCopyClustersAndTheFactoryKnowsOnlyTheFlag) {
    std::unique_ptr<SceneX> scene(readScene(kFlagScene));
    ASSERT_NE(scene, nullptr);
    SceneX copy("Copy", scene.get());
    auto* flag = static_cast<ObjectC*>(copy.findObject("Flag.1"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->clusterType(), 1);
    // The copy names its members through its links, and they are the copied members.
    ASSERT_EQ(flag->clusterLink().count(), 2);
    EXPECT_EQ(flag->clusterLink()[0].target(), copy.findObject("Flag.1|Flag"));
    EXPECT_EQ(flag->clusterLink()[1].target(), copy.findObject("Flag.1|Pole1"));
    auto* original = static_cast<ObjectC*>(scene->findObject("Flag.1"));
    Bounds3 box = flag->localBounds(0), expected = original->localBounds(0);
    EXPECT_NEAR(box.xmin, expected.xmin, 1e-9);
    EXPECT_NEAR(box.xmax, expected.xmax, 1e-9);
    EXPECT_NEAR(box.ymax, expected.ymax, 1e-9);
    EXPECT_LT(copy.bounds().xmax, 1e6); // an empty cluster's box (+-1e20) no longer enters the scene's
    // Type 0 and the bare class name "ObjectC" stand for no concrete cluster, so the factory
    // returns null for both.
    EXPECT_EQ(SceneX::createCluster(0, &copy, "None", nullptr), nullptr);
    EXPECT_EQ(SceneX::createClusterByClassName("ObjectC", &copy, "None"), nullptr);
    Object* made = SceneX::createClusterByClassName("ObjectC-FlagCluster", &copy, "Made");
    ASSERT_NE(made, nullptr);
    SceneX::copyClusterSettings(made, flag);
    // The material must be the one in the scene that holds the new cluster, not its namesake in
    // the source scene.
    EXPECT_EQ(static_cast<ObjectC*>(made)->materialStacks(true)[0].firstMaterial(), copy.findMaterial("Silk"));
}

} // namespace
