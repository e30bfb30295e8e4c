/*
 * Parses small scenes from text, then copies, merges, exports and imports members between them and
 * checks the results by name, pointer identity and count. The usual set-up reads the same text
 * twice, so that source and target hold equal names and a copy meets a clash; an empty or
 * specially written target shows the case without one. Scenes are read anew for each case, because
 * copying and merging change the target and sometimes the source. The later tests turn to object
 * files and scene blocks, mainly to what a failed read leaves behind.
 */
#include "ProjectTestSupport.h"

#include "document/MemberCopying.h"
#include "document/ObjectFiles.h"
#include "document/SceneMerging.h"
#include "foundation/NameTable.h"
#include "geometry/PackedObjDB.h"
#include "scene/Group.h"
#include "scene/PortVariant.h"
#include "scene/Object.h"
#include "scene/SceneMember.h"
#include "scene/SceneTextReader.h"
#include "shading/CameraX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One member of each class the copy road knows, plus the two shared defaults.
const char* const kMembers = "name \"members\"\n"
                             "begin CameraX\n name \"Cam\"\n translate 1 2 3\n lens 35\nend CameraX\n"
                             "begin LightX\n name \"Key\"\nend LightX\n"
                             "begin MaterialX\n name \"Gold\"\nend MaterialX\n"
                             "begin MaterialX\n name \"defaultMtl\"\nend MaterialX\n"
                             "begin ImageFile\n name \"picture\"\nend ImageFile\n"
                             "begin ImageMap\n name \"map\"\nend ImageMap\n"
                             "begin ObjectP\n name \"Box\"\nend ObjectP\n"
                             "begin ObjectXStyle\n name \"Bevel\"\n depth 20\nend ObjectXStyle\n"
                             "begin TextBlock\n name \"Text 1\"\nend TextBlock\n"
                             "begin AnimTrack\n name \"Box_AnimTrack\"\n trackNode \"Box\"\nend AnimTrack\n"
                             "end SceneX\n";

// Each call overwrites the same temporary file, so calls have to run one after another. The text
// starts inside the scene block and brings its own closing "end SceneX". A function that returns a
// value can't use ASSERT, so a failed read is recorded here and the caller still receives the null
// pointer.
std::unique_ptr<SceneX> readMembers(const std::string& text = kMembers) {
    const std::string path = projectTempPath("members.txt");
    writeFileText(path, text);
    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(path.c_str(), message, sizeof message));
    EXPECT_TRUE(scene) << message;
    return scene;
}

// defaultMtl is left out on purpose: it answers with the target's own member in every mode, which
// would break the expectations of the mode test, and it has a test of its own.
const char* const kCopiedNames[] = {"Cam", "Key", "Gold", "picture", "map", "Box", "Bevel", "Text 1", "Box_AnimTrack"};

// The total is compared before and after an operation to show that nothing was added. A kind
// without a list counts as zero, and a kind missing from this loop would escape those comparisons.
int memberCount(SceneX* scene) {
    int count = 0;
    for (int kind : {kMemberCamera, kMemberLight, kMemberMaterial, kMemberImageFile, kMemberImageMap, kMemberObject,
                     kMemberObjectStyle, kMemberTextBlock, kMemberTrack, kMemberProfile})
        count += scene->listForKind(kind) ? scene->listForKind(kind)->count() : 0;
    return count;
}

// Nine names, seven modes and a target with or without the name make 126 cases. The label in
// `where` names the failing one.
TEST(MemberCopying, CopyModesOverEveryClass) {
    for (const char* name : kCopiedNames) {
        for (int mode = 0; mode <= 6; ++mode) {
            for (bool clash : {false, true}) {
                // Both scenes are rebuilt for each case, since a copy left by an earlier mode
                // would itself cause a clash in the next.
                auto source = readMembers();
                auto target = clash ? readMembers() : std::make_unique<SceneX>("target");
                SceneMember* original = source->findMember(name);
                ASSERT_NE(original, nullptr) << name;
                // Null when the target is the empty scene, so it is compared only in the branches
                // for a clash.
                SceneMember* existing = target->findMember(name);
                const int before = memberCount(target.get());
                SceneMember* copy = copyMemberIntoScene(target.get(), original, mode, nullptr);
                const std::string where = std::string(name) + " mode " + std::to_string(mode) + (clash ? " clash" : "");
                // Mode 6 copies nothing: the answer is null and the target's count stays the same,
                // whether or not the name is taken.
                if (mode == 6) {
                    EXPECT_EQ(copy, nullptr) << where;
                    EXPECT_EQ(memberCount(target.get()), before) << where;
                    continue;
                }
                ASSERT_NE(copy, nullptr) << where;
                EXPECT_EQ(copy->scene(), target.get()) << where;
                EXPECT_STREQ(copy->className(), original->className()) << where;
                // On a clash, modes 0, 1 and 4 answer with the member the target already has.
                // Modes 2, 3 and 5 make a second member under another name, and the old name must
                // still lead to the first.
                const bool reuses = clash && (mode == 0 || mode == 1 || mode == 4);
                if (reuses) {
                    EXPECT_EQ(copy, existing) << where;
                    EXPECT_STREQ(copy->name(), name) << where;
                } else if (clash) {
                    EXPECT_NE(copy, existing) << where;
                    EXPECT_STRNE(copy->name(), name) << where;
                    EXPECT_EQ(target->findMember(name), existing) << where;
                } else {
                    EXPECT_STREQ(copy->name(), name) << where;
                }
            }
        }
    }
}

// Mode 6 is included: it gives null for other members, yet for a shared one it still answers with
// the target's own.
TEST(MemberCopying, SharedMembersAreNeverDuplicated) {
    for (int mode = 0; mode <= 6; ++mode) {
        auto source = readMembers();
        auto target = readMembers();
        SceneMember* own = target->findMember("defaultMtl");
        EXPECT_EQ(copyMemberIntoScene(target.get(), source->findMember("defaultMtl"), mode, nullptr), own) << mode;
    }
}

// Replacing writes into the existing camera, so pointers to it stay valid. The lens comes from the
// source and goes from 35 to 85, while the translation stays at 1, 2, 3 instead of becoming 50,
// 60, 70.
TEST(MemberCopying, ReplacingACameraKeepsItsPlace) {
    auto source = readMembers();
    auto target = readMembers();
    auto* sourceCamera = static_cast<CameraX*>(source->findCamera("Cam"));
    auto* targetCamera = static_cast<CameraX*>(target->findCamera("Cam"));
    sourceCamera->setLens(85);
    sourceCamera->transform().setTranslate(Vector3(50, 60, 70));
    // Taken by value before the copy; a reference could follow a change and make the comparison
    // below meaningless.
    const Vector3 place = targetCamera->transform().translate();
    EXPECT_EQ(copyMemberIntoScene(target.get(), sourceCamera, kCopyReplace, nullptr), targetCamera);
    EXPECT_EQ(targetCamera->lens(), 85);
    EXPECT_EQ(targetCamera->transform().translate().x, place.x);
    EXPECT_EQ(targetCamera->transform().translate().z, place.z);
}

// The modes that reuse a member of the same name do so only if the class matches. Here a light
// holds "Gold", so the material arrives as a separate member and looking up "Gold" still finds the
// light.
TEST(MemberCopying, AMemberOfAnotherClassKeepsItsName) {
    auto source = readMembers();
    auto target = readMembers("begin LightX\n name \"Gold\"\nend LightX\nend SceneX\n");
    SceneMember* light = target->findMember("Gold");
    // The target is shared by the three passes, so the later ones also meet the material added by
    // the first.
    for (int mode : {0, 1, 4}) {
        SceneMember* copy = copyMemberIntoScene(target.get(), source->findMember("Gold"), mode, nullptr);
        ASSERT_NE(copy, nullptr) << mode;
        EXPECT_STREQ(copy->className(), "MaterialX");
        EXPECT_EQ(target->findMember("Gold"), light) << mode;
    }
}

// The source scene is also the target here, so the copy clashes with its own original and becomes
// "Gold.1". Asking for "Gold" then changes nothing, a free name such as "Silver" is taken as it
// is, and "Key", held by the light, gives a name that only begins with it.
TEST(MemberCopying, RenameToWantedKeepsNumberedVariants) {
    auto scene = readMembers();
    SceneMember* gold = scene->findMember("Gold");
    SceneMember* variant = copyMemberIntoScene(scene.get(), gold, kCopyNew, nullptr);
    ASSERT_STREQ(variant->name(), "Gold.1");
    renameToWanted(scene.get(), variant, "Gold");
    EXPECT_STREQ(variant->name(), "Gold.1");
    renameToWanted(scene.get(), variant, "Silver");
    EXPECT_STREQ(variant->name(), "Silver");
    renameToWanted(scene.get(), variant, "Key");
    EXPECT_STRNE(variant->name(), "Key");
    EXPECT_EQ(std::strncmp(variant->name(), "Key", 3), 0);
}

// Each side holds ten members. The shared defaultMtl is never asked about and the track no longer
// clashes, which leaves the eight questions expected below. Adding 0x10 to an answer applies it to
// the remaining clashes: 20 is 4 + 16, so one question renames them all.
TEST(SceneMerging, ClashAnswersDecideEachMember) {
    struct Case {
        int answer;
        int asked;
        int golds;
    };
    // Ignore, replace and rename asked for every clash (eight: the target's tracks go before the source's come);
    // with 0x10 asked once.
    const Case cases[] = {{1, 8, 1}, {2, 8, 1}, {4, 8, 2}, {17, 1, 1}, {18, 1, 1}, {20, 1, 2}};
    for (const Case& c : cases) {
        auto source = readMembers();
        auto target = readMembers();
        int asked = 0;
        mergeScene(
            target.get(), source.get(),
            [&](SceneMember* existing, SceneMember*) {
                // A call without an existing member is no clash and must not raise the count.
                if (existing != nullptr) ++asked;
                return c.answer;
            },
            nullptr, false);
        EXPECT_EQ(asked, c.asked) << c.answer;
        // Comparing four characters counts "Gold" and "Gold.1" alike, so renaming gives 2 while
        // ignoring or replacing gives 1.
        int golds = 0;
        for (int i = 0; i < target->materialCount(); ++i)
            golds += std::strncmp(reinterpret_cast<SceneMember*>(target->materialAt(i))->name(), "Gold", 4) == 0;
        EXPECT_EQ(golds, c.golds) << c.answer;
        // The shared default stays one.
        int defaults = 0;
        for (int i = 0; i < target->materialCount(); ++i)
            defaults +=
                std::strncmp(reinterpret_cast<SceneMember*>(target->materialAt(i))->name(), "defaultMtl", 10) == 0;
        EXPECT_EQ(defaults, 1) << c.answer;
    }
}

// The target's only track goes although its name clashes with nothing, and the one track left is
// the source's.
TEST(SceneMerging, WithoutAQuestionClashesRenameAndTracksAreReplaced) {
    auto source = readMembers();
    auto target = readMembers("begin AnimTrack\n name \"Old_AnimTrack\"\nend AnimTrack\nend SceneX\n");
    mergeScene(target.get(), source.get(), nullptr, nullptr, false);
    EXPECT_EQ(target->findTrack("Old_AnimTrack"), nullptr);
    EXPECT_EQ(target->trackCount(), 1);

    auto again = readMembers();
    // The temporary source lives only until the end of this statement, so whatever the target
    // gained has to stand without it.
    mergeScene(again.get(), readMembers().get(), nullptr, nullptr, false);
    EXPECT_NE(again->findMaterial("Gold.1"), nullptr);

    // Every clash ignored: the target's own tracks are gone all the same.
    auto ignoring = readMembers("begin AnimTrack\n name \"Old_AnimTrack\"\nend AnimTrack\nend SceneX\n");
    mergeScene(
        ignoring.get(), readMembers().get(), [](SceneMember*, SceneMember*) { return 17; }, nullptr, false);
    EXPECT_EQ(ignoring->findTrack("Old_AnimTrack"), nullptr);
}

// Only the listed object may reach the file, without a scene block around it. Both imports append
// to `added`, so two objects in the scene become four; the first is named "Box.1" because "Box" is
// taken, and the second needs yet another name.
TEST(ObjectFiles, TwoExportsImportedIntoOneSceneGetNumberedNames) {
    auto scene = readMembers("begin MaterialX\n name \"Gold\"\nend MaterialX\n"
                             "begin ObjectP\n name \"Box\"\n frontMaterial \"Gold\"\n hardShadingAngle 5\nend ObjectP\n"
                             "begin ObjectP\n name \"Other\"\nend ObjectP\nend SceneX\n");
    DynArray<Object*> list;
    list.append(scene->findObject("Box"));
    const std::string path = projectTempPath("box.ovo");
    ASSERT_EQ(exportObjectFile(scene.get(), path.c_str(), list), 0);
    const std::string text = fileText(path);
    EXPECT_NE(text.find("begin ObjectP"), std::string::npos);
    EXPECT_EQ(text.find("Other"), std::string::npos);
    EXPECT_EQ(text.find("begin SceneX"), std::string::npos);

    DynArray<Object*> added;
    ASSERT_EQ(importObjectFile(scene.get(), path.c_str(), nullptr, &added), 0);
    ASSERT_EQ(importObjectFile(scene.get(), path.c_str(), nullptr, &added), 0);
    ASSERT_EQ(added.count(), 2);
    EXPECT_STREQ(added[0]->name(), "Box.1");
    EXPECT_STRNE(added[1]->name(), "Box.1");
    EXPECT_EQ(scene->objectCount(), 4);
    // Imported objects are smooth when their geometry brings normals, else take the program's hard-shading angle;
    // the angle stored in the file gives way either way.
    PackedObjDB* geometry = added[0]->evaluateGeometry(kVariantPreview, nullptr);
    // The flags below are read through this pointer, so the test has to stop here if there is no
    // geometry.
    ASSERT_NE(geometry, nullptr);
    const bool normals = (geometry->flags & PackedObjDB::kHasNormals) != 0;
    EXPECT_EQ(added[0]->hardShadingAngle(), normals ? -1.0 : Object::defaultHardShadingAngle());
}

// A file that can't be opened gives exactly -1, while a parse error is only required to be
// non-zero.
TEST(ObjectFiles, FailedImportsLeaveTheSceneUntouched) {
    auto scene = readMembers();
    const int before = memberCount(scene.get());
    EXPECT_EQ(importObjectFile(scene.get(), "/nonexistent/x.ovo", nullptr, nullptr), -1);
    const std::string path = projectTempPath("bad.ovo");
    // "Box" is already begun when the unknown block stops the read, so the count below shows that
    // a half-read object is not left in the scene.
    writeFileText(path, "begin ObjectP\n name \"Box\"\n begin Nonsense\n");
    EXPECT_NE(importObjectFile(scene.get(), path.c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(memberCount(scene.get()), before);
    DynArray<Object*> none;
    EXPECT_EQ(exportObjectFile(scene.get(), "/nonexistent/folder/x.ovo", none), -1);
}

} // namespace

namespace {

// Names that look like paths stay names: the object file goes only where the caller said.
TEST(ObjectFiles, NamesThatLookLikePathsStayNames) {
    auto scene = readMembers("begin ObjectP\n name \"../../escape/x\"\nend ObjectP\nend SceneX\n");
    DynArray<Object*> list;
    list.append(scene->findObject("../../escape/x"));
    // The lookup result was appended unchecked; this stops the test before a null entry reaches
    // the export.
    ASSERT_NE(list[0], nullptr);
    const std::string path = projectTempPath("named.ovo");
    ASSERT_EQ(exportObjectFile(scene.get(), path.c_str(), list), 0);
    // An empty target leaves no clash, so the name must come back unchanged, without a number.
    auto target = std::make_unique<SceneX>("target");
    DynArray<Object*> added;
    ASSERT_EQ(importObjectFile(target.get(), path.c_str(), nullptr, &added), 0);
    ASSERT_EQ(added.count(), 1);
    EXPECT_STREQ(added[0]->name(), "../../escape/x");
}

// The source comes first here, whereas mergeScene takes the target first. It is the source that
// changes: "Gold" becomes "Gold.1", "Key" is free in the target and stays, and defaultMtl stays
// although both scenes hold it.
TEST(SceneMerging, PreparingRenamesWhatTheTargetHolds) {
    auto source = readMembers();
    auto target = readMembers("begin MaterialX\n name \"Gold\"\nend MaterialX\n"
                              "begin MaterialX\n name \"defaultMtl\"\nend MaterialX\nend SceneX\n");
    prepareSceneForMerge(source.get(), target.get());
    EXPECT_EQ(source->findMember("Gold"), nullptr);
    EXPECT_NE(source->findMember("Gold.1"), nullptr);
    EXPECT_NE(source->findMember("defaultMtl"), nullptr);
    EXPECT_NE(source->findMember("Key"), nullptr);
}

} // namespace

namespace {

// A taken name wins over the class: asking for a material called "Taken" answers with the light of
// that name, so a caller can't assume the class of what it gets.
TEST(MemberCopying, CopyByClassAnswersTheNamesHolderOrANewMember) {
    auto source = readMembers();
    auto target = readMembers("begin LightX\n name \"Taken\"\nend LightX\nend SceneX\n");
    // Puts a name in the table with no member behind it. The copy then finds the name in use but
    // has no holder to return, hence null.
    target->nameTable().acquire("Dangling");
    SceneMember* gold = source->findMember("Gold");
    EXPECT_EQ(copyMemberByClass(target.get(), gold, "Taken"), target->findMember("Taken"));
    EXPECT_EQ(copyMemberByClass(target.get(), gold, "Dangling"), nullptr);
    SceneMember* copy = copyMemberByClass(target.get(), gold, "Silver");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->className(), "MaterialX");
    EXPECT_STREQ(copy->name(), "Silver");
    SceneMember* camera = copyMemberByOwnName(target.get(), source->findMember("Cam"));
    ASSERT_NE(camera, nullptr);
    EXPECT_STREQ(camera->name(), "Cam");
    // Declared after `source`, so it is destroyed before the scene it was constructed with.
    Group group(source.get(), "Letters");
    SceneMember* newGroup = copyMemberByClass(target.get(), &group, "Letters");
    ASSERT_NE(newGroup, nullptr);
    EXPECT_STREQ(newGroup->className(), "Group");
}

} // namespace

namespace {

// A scene made by the read is freed when the read fails (the sanitizer build checks for the leak); a given scene
// is kept as far as it was read.
TEST(ObjectFiles, SceneBlocksThatFailFreeWhatTheReadMade) {
    const std::string path = projectTempPath("broken-scene.txt");
    writeFileText(path, "begin LightX\n name \"Key\"\nend LightX\nbegin Nonsense\nend Nonsense\n");
    {
        // With no scene passed in, the read makes its own; `holder` only serves the file object.
        // After the failure the depth must be back at its value from just after opening.
        SceneX holder("holder");
        AFileIO io(&holder, false);
        ASSERT_EQ(io.openInput(path.c_str()), 0);
        const int depth = io.depth();
        EXPECT_EQ(readSceneBlock(&io, nullptr), nullptr);
        EXPECT_EQ(io.depth(), depth);
    }
    SceneX given("given");
    AFileIO io(&given, false);
    ASSERT_EQ(io.openInput(path.c_str()), 0);
    // Null reports the failure even though the given scene survives, so the caller has to keep its
    // own pointer. "Key" was complete before the unknown block and stays.
    EXPECT_EQ(readSceneBlock(&io, &given), nullptr);
    EXPECT_NE(given.findLight("Key"), nullptr);
}

} // namespace
