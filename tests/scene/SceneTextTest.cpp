// Tests of SceneText: read write read write is stable; writer order and indentation.
#include "SceneTestSupport.h"
#include "animation/AnimGlobals.h"
#include "foundation/LastErrorText.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// An unreadable path gives an empty string and no error, so a missing data file shows up as failed
// expectations in the calling test.
std::string fixture(const char* name) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/scene/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The text makes three trips through reader and writer. Each saved text is compared with the next
// one, and the fixture itself is not compared with anything, so it may be laid out differently
// from what the writer produces.
TEST(SceneText, ReadWriteReadWriteIsStable) {
    std::string message;
    std::unique_ptr<SceneX> first(readScene(fixture("round_trip.txt"), &message));
    ASSERT_NE(first, nullptr) << message;
    EXPECT_STREQ(first->sceneName(), "Fixture \"scene\"");
    // A second member that stores a taken name is kept and renamed with this suffix. The plain
    // name still finds the other one, so both GroupA and its duplicate can serve as parents below.
    EXPECT_NE(first->findGroup("GroupA_DUPLICATE_FOUND.1"), nullptr);
    EXPECT_NE(first->findLight("Key_DUPLICATE_FOUND.1"), nullptr);
    // Forward references resolve once the whole scene is read.
    EXPECT_EQ(first->findCamera("Cam")->parent(), first->findGroup("GroupA"));
    EXPECT_EQ(first->findLight("Key_DUPLICATE_FOUND.1")->parent(), first->findLight("Fill"));
    EXPECT_EQ(first->findLight("Key")->parent(), first->findGroup("GroupA_DUPLICATE_FOUND.1"));
    // This has to stop the test on failure, because groupAt(2) is dereferenced next and needs at
    // least three groups.
    ASSERT_EQ(first->groupCount(), 3);
    // A leading bar marks a name made up for a group, as in the |VELL_GROUP names of a later test.
    EXPECT_EQ(first->groupAt(2)->name()[0], '|');
    EXPECT_EQ(first->groupAt(2)->parent(), first->findGroup("GroupA"));

    std::string text1 = writeInUse(first.get());
    // Members whose names begin with two underscores are left out of the text even when they are
    // marked.
    EXPECT_EQ(text1.find("__"), std::string::npos);
    // The quotes inside the scene name must leave with a backslash before them. Unescaped, the
    // first of them would end the name when text1 is read again.
    EXPECT_NE(text1.find("name \"Fixture \\\"scene\\\"\""), std::string::npos);

    std::unique_ptr<SceneX> second(readScene(text1, &message));
    ASSERT_NE(second, nullptr) << message;
    std::string text2 = writeInUse(second.get());
    std::unique_ptr<SceneX> third(readScene(text2, &message));
    ASSERT_NE(third, nullptr) << message;
    std::string text3 = writeInUse(third.get());
    EXPECT_EQ(text2, text3);
    EXPECT_EQ(text1, text2);
    EXPECT_EQ(third->groupCount(), 3);
    EXPECT_EQ(third->lightCount(), 3);
}

// The members are created as light, group, camera and expected as camera, group, light. The order
// in the text therefore comes from the writer's own sequence of classes and not from the order of
// creation.
TEST(SceneText, WriterOrderAndIndentation) {
    SceneX scene("S");
    new LightX(&scene, "L");
    new Group(&scene, "G");
    new CameraX(&scene, "C");
    std::string text = writeInUse(&scene);
    size_t camera = text.find("begin CameraX"), group = text.find("begin Group"), light = text.find("begin LightX");
    ASSERT_NE(camera, std::string::npos);
    EXPECT_LT(camera, group);
    EXPECT_LT(group, light);
    // Searching backwards from offset 0 can match at the very start and nowhere else, so this is a
    // starts-with test. The scene's own lines are indented by one space.
    EXPECT_EQ(text.rfind(" name \"S\"\n", 0), 0u);
    // Lines inside a member block have two spaces, while its begin and end lines have one.
    EXPECT_NE(text.find("\n  name \"G\"\n  vis 1\n  solo 0\n"), std::string::npos);
    EXPECT_NE(text.find("  rotateOrder zyx\n"), std::string::npos);
    // The group was given no parent, yet a parent line is written for it that names the root.
    EXPECT_NE(text.find("  parent \"root\"\n end Group\n"), std::string::npos);
}

// The marks are set by hand and sceneText is called directly. Going through writeInUse would run
// markInUse first and put its own marks in place of these.
TEST(SceneText, OnlyMarkedMembersAreWrittenUnlessWriteAll) {
    SceneX scene;
    new MaterialX(&scene, "Unused");
    auto* used = new MaterialX(&scene, "Used");
    auto* temporary = new MaterialX(&scene, "__temp");
    // Clearing first makes the two setMark calls below the sole source of marks, whatever a new
    // member starts with.
    scene.clearMarks();
    used->setMark(1);
    temporary->setMark(1);
    std::string text = sceneText(&scene);
    EXPECT_NE(text.find("\"Used\""), std::string::npos);
    EXPECT_EQ(text.find("\"Unused\""), std::string::npos);
    EXPECT_EQ(text.find("__temp"), std::string::npos);
    // writeAll lifts the condition on marks, but the rule about names with two leading underscores
    // still holds, so __temp stays out of the second text too.
    scene.writeAll = 1;
    text = sceneText(&scene);
    EXPECT_NE(text.find("\"Unused\""), std::string::npos);
    EXPECT_EQ(text.find("__temp"), std::string::npos);
}

// Every scene owns a timing block from the start, and an unmodified one adds nothing to the text.
// Setting the modified flag is enough to have it written, even with its values untouched.
TEST(SceneText, TimingBlockIsWrittenWhenModifiedAndNeverDuplicated) {
    SceneX scene;
    EXPECT_EQ(sceneText(&scene).find("AnimGlobals"), std::string::npos);
    scene.timing()->setModified(true);
    std::string text = sceneText(&scene);
    EXPECT_NE(text.find(" begin AnimGlobals\n  frameStart 0.000000\n"), std::string::npos);
    // The first and the last occurrence share one offset, so the block appears exactly once.
    EXPECT_EQ(text.find("begin AnimGlobals"), text.rfind("begin AnimGlobals"));
    std::unique_ptr<SceneX> read(readScene(text));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->timing(), nullptr);
    EXPECT_STREQ(read->timing()->name(), "Animation Globals");
    // The name lookup and timing() must lead to the same object. If reading added a second block
    // beside the one the scene was built with, the two could differ.
    EXPECT_EQ(read->findMember("Animation Globals"), static_cast<SceneMember*>(read->timing()));
}

TEST(SceneText, MembersWithoutANameLineKeepTheirProvisionalName) {
    std::unique_ptr<SceneX> scene(
        readScene("begin LightX\nend LightX\nbegin MaterialX\nend MaterialX\nbegin Group\nend Group\n"));
    ASSERT_NE(scene, nullptr);
    // Just the prefix is compared, because the number after it comes from a running counter and
    // depends on what was created earlier in the process.
    EXPECT_EQ(std::strncmp(scene->lightAt(0)->name(), "light", 5), 0);
    const char* material = scene->materialAt(0)->name();
    EXPECT_EQ(std::strncmp(material, "material", 8), 0);
    EXPECT_NE(std::strchr(material, '.'), nullptr); // made unique: material7.1
    EXPECT_EQ(std::strncmp(scene->groupAt(0)->name(), "|VELL_GROUP", 11), 0);
    scene->markInUse(0);
    // A group with no name line and no children still counts as in use, so a document writer keeps
    // it.
    EXPECT_TRUE(scene->groupAt(0)->isMarked());
}

TEST(SceneText, AProvisionalNameNeverTakesAStoredNameOver) {
    // The first light is created as light<n>, the second as light<n + 1>: the name the first one stores.
    int next = SceneX::nextCreationNumber() + 2;
    // If the call above returns 7, stored is light9. The reader creates the first light as light8
    // and renames it to light9, then creates the second with the provisional name light9, which is
    // already taken.
    std::string stored = "light" + std::to_string(next);
    std::unique_ptr<SceneX> scene(readScene("begin LightX\n name \"" + stored +
                                            "\"\nend LightX\n"
                                            "begin LightX\nend LightX\n"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->lightCount(), 2);
    // The stored name stays with the light that read it, and the newcomer has to take another one.
    EXPECT_EQ(scene->findLight(stored.c_str()), scene->lightAt(0));
    EXPECT_STRNE(scene->lightAt(1)->name(), stored.c_str());
}

TEST(SceneText, UnknownClassesAndBrokenFilesFail) {
    // Besides the two class names that cannot be created, the entries are a block cut off by the
    // end of the text, an end line naming another class, a selection of an unknown member and a
    // string without its closing quote.
    const char* broken[] = {
        "begin ObjectC\nend ObjectC\n",
        "begin NoSuchClass\nend NoSuchClass\n",
        "begin LightX\n name \"L\"\n", // ends inside a member block
        "begin LightX\n name \"L\"\nend Group\n",
        "select \"nobody\"\n",
        "name \"unterminated\n",
    };
    for (const char* text : broken) {
        std::string message;
        // Holding the result in a unique_ptr frees the scene if a broken text is unexpectedly
        // accepted.
        std::unique_ptr<SceneX> scene(readScene(text, &message));
        EXPECT_EQ(scene, nullptr) << text;
        EXPECT_FALSE(message.empty()) << text;
    }
}

// The selection goes from A to A and B, then to B alone when A is toggled again, then to B and G.
// The delete command empties it and destroys C, which is not selected itself but is a child of G.
TEST(SceneText, SelectionCommandsActOnTheSceneBeingRead) {
    std::unique_ptr<SceneX> scene(
        readScene("begin LightX\n name \"A\"\nend LightX\nbegin LightX\n name \"B\"\nend LightX\n"
                  "begin Group\n name \"G\"\nend Group\nbegin LightX\n name \"C\"\n parent \"G\"\nend LightX\n"
                  "select \"A\"\nselectToggle \"B\"\nselectToggle \"A\"\nselectToggle \"G\"\ndelete\n"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->selectionCount(), 0);
    EXPECT_NE(scene->findLight("B"), nullptr); // lights are not deleted
    EXPECT_EQ(scene->findLight("C"), nullptr); // the selected group's child is
    EXPECT_NE(scene->findGroup("G"), nullptr);
}

TEST(SceneText, QueryAndDumpWriteToTheSameStream) {
    TempFile in, out;
    in.write("dump\nquery\n");
    SceneX scene("Q");
    {
        // One AFileIO holds input and output at once, so replies to commands read from the first
        // file go to the second.
        AFileIO io(&scene, false);
        ASSERT_EQ(io.openInput(in.path()), 0);
        ASSERT_EQ(io.openOutput(out.path()), 0);
        EXPECT_EQ(io.readObject(&scene), 0);
        // The output is closed before contents() opens the same path, so that no text is still
        // waiting in a buffer.
        io.closeOutput();
    }
    std::string text = out.contents();
    EXPECT_NE(text.find("name \"Q\"\n"), std::string::npos);
    EXPECT_NE(text.find("begin SceneX\n"), std::string::npos);
    EXPECT_NE(text.find("end SceneX\n"), std::string::npos);
    // Both searches return first hits, so the scene's name line must come out before the first
    // line that opens a SceneX block.
    EXPECT_LT(text.find("name \"Q\""), text.find("begin SceneX"));
}

TEST(SceneText, PartialWriterWritesExportMarkedModelMembersOnly) {
    SceneX scene;
    auto* object = new TestObject(&scene, "Obj");
    auto* other = new TestObject(&scene, "Other");
    auto* material = new MaterialX(&scene, "Mat");
    new MaterialX(&scene, "Skip");
    new LightX(&scene, "L");
    new CameraX(&scene, "C");
    // Obj and Mat keep the export mark they were created with, and so do the light and the camera.
    // Those last two are therefore left out because of their class, not because of a mark.
    for (SceneMember* m : {static_cast<SceneMember*>(other), static_cast<SceneMember*>(scene.findMaterial("Skip"))})
        m->setExportMark(0);
    std::string text = exportedText(&scene);
    EXPECT_NE(text.find("\"Obj\""), std::string::npos);
    EXPECT_NE(text.find("\"Mat\""), std::string::npos);
    EXPECT_EQ(text.find("\"Other\""), std::string::npos);
    EXPECT_EQ(text.find("\"Skip\""), std::string::npos);
    EXPECT_EQ(text.find("LightX"), std::string::npos);
    EXPECT_EQ(text.find("CameraX"), std::string::npos);
    // The default scene name is "scene", so this shows that the partial text has no name line for
    // the scene itself.
    EXPECT_EQ(text.find("name \"scene\""), std::string::npos);
    // Materials come before objects here although Obj was created first.
    EXPECT_LT(text.find("\"Mat\""), text.find("\"Obj\""));
    (void)object;
    (void)material;
}

} // namespace

// A link to no member is written as "", so a member read with an empty name would be what such a link names
// once the file is read again: the member keeps the name the reader makes up instead.
TEST(SceneText, EmptyNameKeepsTheMadeUpName) {
    std::string message;
    std::unique_ptr<SceneX> first(readScene("begin Group\n name \"\"\n translate 1 2 3\nend Group\n"
                                            "begin Group\n name \"Outer\"\nend Group\n"
                                            "begin CameraX\n name \"\"\n parent \"Outer\"\nend CameraX\n",
                                            &message));
    ASSERT_NE(first, nullptr) << message;
    ASSERT_EQ(first->groupCount(), 2);
    ASSERT_EQ(first->cameraCount(), 1);
    EXPECT_STRNE(first->groupAt(0)->name(), "");
    EXPECT_STRNE(first->cameraAt(0)->name(), "");
    // Refusing the empty name does not end the block: the parent line after it is still applied to
    // the camera.
    EXPECT_EQ(first->cameraAt(0)->parent(), first->findGroup("Outer"));
    // The empty string must not become a key in the table, or a link written as "" would find a
    // member.
    EXPECT_EQ(first->nameTable().find(""), nullptr);

    const std::string text1 = writeInUse(first.get());
    EXPECT_EQ(text1.find("name \"\""), std::string::npos);
    std::unique_ptr<SceneX> second(readScene(text1, &message));
    ASSERT_NE(second, nullptr) << message;
    EXPECT_EQ(writeInUse(second.get()), text1);
}

// A look-at camera's angles are worked out from its eye and target, and one of them can come out a hair below
// zero: it is written as 0, so that a saved scene saves the same text again. (Near a right angle the first
// saving may still choose other angles for the same placement; from then on the text stays.)
// A look-at camera tilted near a right angle and rolled sits near gimbal lock, where two of its angles can
// trade against each other almost without moving the camera: a save and reload must keep them, not wind them
// up by whole turns.
TEST(SceneText, ALookAtCameraNearGimbalLockKeepsItsAnglesThroughSaves) {
    std::string message;
    std::unique_ptr<SceneX> first(
        readScene("begin CameraX\n mode LOOKAT\n eye 10 50.4 0\n roll 5\nend CameraX\n", &message));
    ASSERT_NE(first, nullptr) << message;
    const std::string text1 = writeInUse(first.get());
    std::unique_ptr<SceneX> second(readScene(text1, &message));
    ASSERT_NE(second, nullptr) << message;
    const std::string text2 = writeInUse(second.get());
    EXPECT_EQ(text2, text1);
    // The space after the word matters, since without it the search could stop at a rotateOrder
    // line.
    const size_t at = text2.find("rotate ");
    ASSERT_NE(at, std::string::npos) << text2;
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(text2.c_str() + at, "rotate %lf %lf %lf", &x, &y, &z), 3) << text2;
    // Angles wound up by whole turns would pass 360 degrees, even where the placement they
    // describe is the same.
    for (const double angle : {x, y, z}) EXPECT_LE(std::fabs(angle), 360.0) << text2;
}

TEST(SceneText, PlacementsThatRoundToZeroAreWrittenWithoutSign) {
    std::string message;
    std::unique_ptr<SceneX> first(
        readScene("begin CameraX\n mode LOOKAT\n eye 9 0 0\n rotate 0 0 3\nend CameraX\n", &message));
    ASSERT_NE(first, nullptr) << message;
    std::unique_ptr<SceneX> second(readScene(writeInUse(first.get()), &message));
    ASSERT_NE(second, nullptr) << message;
    // The sign and the stability are judged from the second save onwards, because the first may
    // settle on other angles for the same placement.
    const std::string text2 = writeInUse(second.get());
    // With six decimals a value such as -0.0000001 prints as -0.000000, which is the text that
    // must not appear.
    EXPECT_EQ(text2.find("-0.000000"), std::string::npos) << text2;
    std::unique_ptr<SceneX> third(readScene(text2, &message));
    ASSERT_NE(third, nullptr) << message;
    EXPECT_EQ(writeInUse(third.get()), text2);
}

// Placements no scene reaches (1e308 is a finite number in a file) are refused and told; the node keeps its own,
// and its world matrix stays finite.
TEST(SceneText, PlacementsBeyondWhatAScenePlacesAreRefusedAndTold) {
    // Each line follows a valid translate in the same block and holds a number that parses as
    // finite. Such values can still overflow to infinity once matrices are multiplied, so the
    // limit has to apply when they are read.
    for (const char* line :
         {" origin 1e308 0 0\n", " translate 0 -1e300 0\n", " scale 1 1 1e13\n", " rotate 1e300 0 0\n"}) {
        std::string message;
        std::unique_ptr<SceneX> scene(
            readScene(std::string("begin Group\n name \"G\"\n translate 1 2 3\n") + line + "end Group\n", &message));
        // A refused value does not fail the whole read: the scene is returned, and the message
        // tells of the refusal.
        ASSERT_NE(scene, nullptr) << line << message;
        // The cast relies on G having been read as a Group, which is a DAGNode.
        auto* node = static_cast<DAGNode*>(scene->findMember("G"));
        ASSERT_NE(node, nullptr);
        const Matrix4& world = node->worldMatrix();
        for (const auto& row : world.m)
            for (const double value : row) EXPECT_TRUE(std::isfinite(value)) << line;
        EXPECT_NE(message.find("unreadable value"), std::string::npos) << line << ": " << message;
    }
}
