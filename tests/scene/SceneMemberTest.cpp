// Tests of SceneMember: new member starts unmarked and exported; reading a taken name adds the duplicate marker.
#include "SceneTestSupport.h"
#include "scene/Group.h"
#include "scene/OutputPort.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class NullPort : public OutputPort {
public:
    using OutputPort::OutputPort;
    bool compute(Settings*) override { return true; }
    void* value() override { return nullptr; }
};

TEST(SceneMember, NewMemberStartsUnmarkedAndExported) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Gold");
    EXPECT_EQ(material->exportMark(), 1);
    EXPECT_EQ(material->mark(), 0);
    EXPECT_EQ(material->keep(), 0);
    EXPECT_STREQ(material->name(), "Gold");
    EXPECT_EQ(scene.findMaterial("Gold"), material);
    EXPECT_FALSE(material->isTransformable());
    EXPECT_TRUE((new LightX(&scene, "Key"))->isTransformable());
}

TEST(SceneMember, ReadingATakenNameAddsTheDuplicateMarker) {
    std::unique_ptr<SceneX> scene(readScene("begin MaterialX\n name \"Box\"\nend MaterialX\n"
                                            "begin MaterialX\n name \"Box\"\nend MaterialX\n"
                                            "begin MaterialX\n name \"Box\"\nend MaterialX\n"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materialCount(), 3);
    EXPECT_STREQ(scene->materialAt(0)->name(), "Box");
    EXPECT_STREQ(scene->materialAt(1)->name(), "Box_DUPLICATE_FOUND.1");
    EXPECT_STREQ(scene->materialAt(2)->name(), "Box_DUPLICATE_FOUND.2");
}

TEST(SceneMember, LongestNamesAreCutToMakeThemUniqueAndLongerOnesFailTheRead) {
    const std::string overlong = "begin MaterialX\n name \"" + std::string(400, 'n') + "\"\nend MaterialX\n";
    EXPECT_EQ(std::unique_ptr<SceneX>(readScene(overlong)), nullptr);
    std::string longName(255, 'n');
    std::string text = "begin MaterialX\n name \"" + longName + "\"\nend MaterialX\n";
    std::unique_ptr<SceneX> scene(readScene(text + text));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materialCount(), 2);
    const char* first = scene->materialAt(0)->name();
    const char* second = scene->materialAt(1)->name();
    EXPECT_EQ(std::strlen(first), 255u);
    EXPECT_LE(std::strlen(second), 255u);
    EXPECT_STRNE(first, second);
    EXPECT_NE(std::strstr(second, "_DUPLICATE_FOUND.1"), nullptr);
}

TEST(SceneMember, RenameReplacesCharactersThatBreakTheFileForm) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Gold");
    material->rename("a\"b\tc\\d\x7f");
    EXPECT_STREQ(material->name(), "a_b_c_d_");
    EXPECT_EQ(scene.findMaterial("a_b_c_d_"), material);
}

TEST(SceneMember, RenameForwardsReferencesAndRenamingToTheSameNameChangesNothing) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Box");
    NameRef ref(&scene.nameTable(), "Box", nullptr);
    NameEntry* before = ref.entry();
    EXPECT_EQ(material->rename("Box"), 0);
    EXPECT_EQ(ref.entry(), before);
    material->rename("Lid");
    EXPECT_STREQ(ref.name(), "Lid");
    EXPECT_EQ(ref.target(), material);
    EXPECT_EQ(scene.findMaterial("Box"), nullptr);
}

TEST(SceneMember, ReferencesToADestroyedMemberResolveToNothingUntilTheNameIsTakenAgain) {
    SceneX scene;
    auto* light = new LightX(&scene, "Key");
    NameRef ref(&scene.nameTable(), "Key", nullptr);
    EXPECT_EQ(ref.target(), light);
    delete light;
    EXPECT_EQ(ref.target(), nullptr);
    EXPECT_EQ(scene.lightCount(), 0);
    auto* replacement = new LightX(&scene, "Key");
    EXPECT_EQ(ref.target(), replacement);
}

TEST(SceneMember, RegisterPortReplacesByExactNameAndFindPortIsCaseSensitive) {
    SceneX scene;
    auto* group = new Group(&scene, "G");
    NullPort first("PreviewBounds", group);
    EXPECT_EQ(group->findPort("PreviewBounds"), &first);
    EXPECT_EQ(group->findPort("previewbounds"), nullptr);
    int count = group->portCount();
    NullPort second("PreviewBounds", group);
    EXPECT_EQ(group->portCount(), count);
    EXPECT_EQ(group->findPort("PreviewBounds"), &second);
}

TEST(SceneMember, CopyModesChooseTheName) {
    SceneX source;
    auto* gold = new MaterialX(&source, "Gold");
    SceneX target;
    auto* existing = new MaterialX(&target, "Gold");

    auto* keepBoth = new MaterialX(&target, gold, 1); // both names stay in use
    EXPECT_STREQ(keepBoth->name(), "Gold.1");
    EXPECT_EQ(target.findMaterial("Gold"), existing);

    auto* takeOver = new MaterialX(&target, gold, 0); // the name is taken: the copy must not steal it
    EXPECT_EQ(target.findMaterial("Gold"), existing);
    EXPECT_STREQ(takeOver->name(), "Gold.2");

    auto* free = new MaterialX(&target, new MaterialX(&source, "Silver"), 4);
    EXPECT_STREQ(free->name(), "Silver");
    EXPECT_EQ(target.materialCount(), 4);

    auto* unlisted = new MaterialX(&target, gold, 9); // an unknown mode leaves the copy out of the lists
    EXPECT_EQ(target.materialCount(), 4);
    delete unlisted;
}

} // namespace
