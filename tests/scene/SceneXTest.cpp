// Tests of SceneX: a new scene holds only the root and the timing block; finds by name and kind.
#include "SceneTestSupport.h"
#include "animation/AnimTrack.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(SceneX, ANewSceneHoldsOnlyTheRootAndTheTimingBlock) {
    SceneX scene;
    int bound = 0;
    // The walk keeps its position inside the table, as next() takes no argument, so a second walk
    // must not start within the loop. Entries can exist without a member, hence the test of value.
    for (NameEntry* entry = scene.nameTable().first(); entry; entry = scene.nameTable().next()) {
        if (entry->value) ++bound;
    }
    // The two bound names are the root and the timing block, both looked up below.
    EXPECT_EQ(bound, 2);
    EXPECT_NE(scene.findMember("root"), nullptr);
    EXPECT_NE(scene.findMember("Animation Globals"), nullptr);
    EXPECT_STREQ(scene.sceneName(), "scene");
    EXPECT_EQ(scene.objectCount() + scene.lightCount() + scene.cameraCount() + scene.groupCount(), 0);
    Bounds3 box = scene.bounds();
    // An empty scene has an inside-out box, with the minimum at 1e20 and the maximum at -1e20. Any
    // ordinary coordinate lies below the one and above the other, so the first point replaces
    // both.
    EXPECT_EQ(box.xmin, 1e20);
    EXPECT_EQ(box.xmax, -1e20);
}

TEST(SceneX, FindsByNameAndKind) {
    SceneX scene;
    auto* light = new LightX(&scene, "Sun");
    // A lookup by kind gives null when the name belongs to a member of another kind, while
    // findMember accepts them all.
    EXPECT_EQ(scene.findObject("Sun"), nullptr);
    EXPECT_EQ(scene.findLight("Sun"), light);
    EXPECT_EQ(scene.findMember("Sun"), light);
    // Lookups distinguish upper and lower case, unlike the counters behind makeUniqueName.
    EXPECT_EQ(scene.findLight("sun"), nullptr);
    auto* track = new AnimTrack(&scene, "T", 0);
    track->setTrackNodeByName("Sun");
    EXPECT_EQ(AnimTrack::findForNode(&scene, "Sun"), track);
    EXPECT_EQ(scene.trackIndexByName("T"), 0);
    // Sun exists but is a light, so the camera index is -1, the answer for not found.
    EXPECT_EQ(scene.cameraIndexByName("Sun"), -1);
}

TEST(SceneX, MakeUniqueNameAlwaysChangesTheText) {
    SceneX scene;
    new MaterialX(&scene, "Box");
    new MaterialX(&scene, "Box.1");
    struct Case {
        const char* in;
        // A number after a dot is dropped and counted afresh: Box.7 becomes Box.2, because Box and
        // Box.1 are taken. BOX shares that count but keeps its spelling. The digits of Box7 have
        // no dot and belong to the base, and so does a dot in first place, as in .5. An empty text
        // becomes a bare 1, and a name with a leading bar is left as it is.
        const char* out;
    } cases[] = {{"Box", "Box.2"}, {"Box.7", "Box.2"}, {"BOX", "BOX.2"}, {"Box7", "Box7.1"},  {"7", "7.1"},
                 {".5", ".5.1"},   {"Box.", "Box.2"},  {"", "1"},        {"|Built", "|Built"}};
    for (const Case& c : cases) {
        // The name is rewritten in place, so the buffer needs room for 255 characters and the
        // terminator, not just for the text passed in.
        char text[256];
        std::strcpy(text, c.in);
        scene.makeUniqueName(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
    SceneX other;
    new MaterialX(&other, "Box.2");
    char text[256] = "Box";
    // This form looks for a name that is free in both scenes. The first holds Box and Box.1, the
    // second Box.2, so the answer is Box.3.
    scene.makeUniqueName(&other, text);
    EXPECT_STREQ(text, "Box.3");

    // The text already fills the buffer, so the suffix fits only if the base is shortened. The
    // final 1 shows that the number survives and the base gives way.
    std::string longName(255, 'x');
    std::strcpy(text, longName.c_str());
    scene.makeUniqueName(text);
    EXPECT_LE(std::strlen(text), 255u);
    EXPECT_EQ(text[std::strlen(text) - 1], '1');
}

TEST(SceneX, UniqueNamesStayTheFirstFreeOnesAsMembersComeAndGo) {
    SceneX scene;
    std::vector<SceneMember*> boxes;
    // The first material is plain Box and each later one asks for Box again, which uses up Box.1
    // to Box.1999 and makes Box.2000 the next free name.
    for (int i = 0; i < 2000; ++i) {
        char text[256] = "Box";
        if (i > 0) {
            scene.makeUniqueName(text);
            EXPECT_EQ(std::string(text), "Box." + std::to_string(i));
        }
        boxes.push_back(new MaterialX(&scene, text));
    }
    struct Step {
        const char* destroy; // a member's name, or null
        const char* rename;  // a member renamed to "Lid"
        const char* ask;
        const char* answer;
    } steps[] = {
        {nullptr, nullptr, "Box", "Box.2000"},  {"Box.700", nullptr, "Box", "Box.700"},
        {"Box.12", nullptr, "box.5", "box.12"}, // counters are shared across case
        {nullptr, "Box.3", "Box", "Box.3"},     // a renamed member frees its name
        {nullptr, nullptr, "Box", "Box.3"},     // an answer is not taken until a member takes it
    };
    // The steps build on each other. After the third, the numbers 3, 12 and 700 are free, and the
    // lowest of them is the answer. No step creates a member, so the last one gets Box.3 again.
    for (const Step& step : steps) {
        // Destroying a member has to release its name at once, as the question that follows
        // expects it to be free.
        if (step.destroy) delete scene.findMaterial(step.destroy);
        if (step.rename) scene.findMaterial(step.rename)->rename("Lid");
        char text[256];
        std::strcpy(text, step.ask);
        scene.makeUniqueName(text);
        EXPECT_STREQ(text, step.answer) << step.ask;
    }
}

TEST(SceneX, UniqueNamesOfManyLoneBasesStayTheFirstFreeOnes) {
    // Each letter of a long title names its style "<letter>-style.1": ten thousand kept parts, each asked once.
    SceneX scene;
    for (int i = 0; i < 10000; ++i) {
        char text[256];
        std::snprintf(text, sizeof text, "Letter %d-style.1", i);
        scene.makeUniqueName(text);
        // An assertion ends the test at the first wrong name instead of reporting thousands that
        // follow from it.
        ASSERT_EQ(std::string(text), "Letter " + std::to_string(i) + "-style.1");
        new MaterialX(&scene, text);
    }
    new MaterialX(&scene, "letter 7-style.2"); // another member holds the next name, in another case
    struct Step {
        const char* destroy; // a member's name, or null
        const char* rename;  // a member renamed to "Lid"
        const char* ask;
        const char* answer;
    } steps[] = {
        {nullptr, nullptr, "Letter 5-style.1", "Letter 5-style.2"},
        {nullptr, nullptr, "Letter 7-style.1", "Letter 7-style.3"},
        {"Letter 9-style.1", nullptr, "Letter 9-style.4", "Letter 9-style.1"},   // a deleted letter's name
        {nullptr, "Letter 11-style.1", "LETTER 11-style.", "LETTER 11-style.1"}, // a renamed letter's name
        {nullptr, nullptr, "Letter 12-style", "Letter 12-style.2"}, // spelled without its dot: the same counter
        {nullptr, nullptr, "Letter 9999-style.1", "Letter 9999-style.2"},
    };
    // The number in the question plays no part in the answer: Letter 9-style.4 gets .1 once that
    // name is freed. Letter 7 skips to .3, since .1 is its own and .2 is held in lower case.
    for (const Step& step : steps) {
        if (step.destroy) delete scene.findMaterial(step.destroy);
        if (step.rename) scene.findMaterial(step.rename)->rename("Lid");
        char text[256];
        std::strcpy(text, step.ask);
        scene.makeUniqueName(text);
        EXPECT_STREQ(text, step.answer) << step.ask;
    }
    // A counter that had to move on stays moved on until its names are freed.
    new MaterialX(&scene, "Letter 7-style.3");
    char text[256] = "Letter 7-style.1";
    scene.makeUniqueName(text);
    EXPECT_STREQ(text, "Letter 7-style.4");
    // The freed name was spelled in lower case, yet it lowers the count for the capitalised
    // spelling too, so the answer falls back from 4 to 2.
    delete scene.findMaterial("letter 7-style.2");
    std::strcpy(text, "Letter 7-style.1");
    scene.makeUniqueName(text);
    EXPECT_STREQ(text, "Letter 7-style.2");
}

TEST(SceneX, NameSuffixHelpers) {
    SceneX scene;
    new MaterialX(&scene, "Illustrator Object 2");
    new MaterialX(&scene, "Illustrator Object 10");
    new MaterialX(&scene, "Illustrator Object 3a");
    // Suffixes are compared as numbers: 10 beats 2, although it sorts before it as text.
    EXPECT_EQ(scene.highestNumberSuffix("Illustrator Object "), 10);
    EXPECT_EQ(scene.highestNumberSuffix("Nothing "), 0);
    char a[] = "Box.3", b[] = "a.b.c", c[] = ".x";
    SceneX::stripUniqueSuffix(a);
    // Just the part after the last dot goes, and it need not be a number. Stripping .x would leave
    // an empty name, so that one is kept whole.
    SceneX::stripUniqueSuffix(b);
    SceneX::stripUniqueSuffix(c);
    EXPECT_STREQ(a, "Box");
    EXPECT_STREQ(b, "a.b");
    EXPECT_STREQ(c, ".x");
    scene.setSceneName(std::string(400, 's').c_str());
    // A scene name longer than 255 characters is cut to that length and not refused.
    EXPECT_EQ(std::strlen(scene.sceneName()), 255u);
}

TEST(SceneX, DestroyingASceneDestroysAnObjectListedSeveralTimesOnce) {
    for (int listings : {2, 3, 5}) {
        auto* scene = new SceneX();
        auto* object = new TestObject(scene, "Repeated");
        new TestObject(scene, "Other");
        // The constructor has already listed the object once, so the loop starts at 1. With three
        // listings it adds two more, and Other brings the count to four.
        for (int i = 1; i < listings; ++i) scene->insertObject(object, i);
        EXPECT_EQ(scene->objectCount(), listings + 1);
        delete scene; // the sanitizer build catches a double delete
    }
}

TEST(SceneX, CopyingASceneKeepsGroupPlacementWhereItCan) {
    SceneX source;
    auto* outer = new Group(&source, "Outer");
    auto* inner = new Group(&source, "Inner");
    inner->setParentByName("Outer");
    outer->transform().setTranslate(Vector3{5, 0, 0});
    auto* light = new LightX(&source, "L");
    light->setParentByName("Inner");
    auto* camera = new CameraX(&source, "C");
    camera->setParentByName("Outer");
    new MaterialX(&source, "M");
    auto* file = new ImageFile(&source, "F");
    file->setPath("/pictures/a.png");
    auto* map = new ImageMap(&source, "Map");
    map->setImageFileByName("F");
    auto* block = new TextBlock(&source, "Text");
    // An entry without a character object still counts, which is what the count of 1 in the copy
    // relies on.
    block->appendChar(nullptr);

    SceneX copy("Copy", &source);
    EXPECT_STREQ(copy.sceneName(), "Copy");
    ASSERT_NE(copy.findGroup("Inner"), nullptr);
    // Inner was inside Outer in the source, so this link is not carried over, while the links from
    // the light and the camera to their groups are.
    EXPECT_EQ(copy.findGroup("Inner")->parent(), copy.root()); // groups stay below the root
    EXPECT_EQ(copy.findLight("L")->parent(), copy.findGroup("Inner"));
    EXPECT_EQ(copy.findCamera("C")->parent(), copy.findGroup("Outer"));
    EXPECT_NE(copy.findMaterial("M"), nullptr);
    auto* copiedMap = static_cast<ImageMap*>(copy.findImageMap("Map"));
    EXPECT_STREQ(copiedMap->imagePath(), "/pictures/a.png");
    // The copied map must point to the image file of the new scene. A link to the source's file
    // would dangle once the source is destroyed.
    EXPECT_EQ(copiedMap->imageFile(), copy.findImageFile("F"));
    EXPECT_EQ(static_cast<TextBlock*>(copy.findTextBlock("Text"))->charCount(), 1);
    EXPECT_EQ(copy.selectionCount(), 0);
}

TEST(SceneX, CopyingASceneKeepsParentsListedAfterTheirChildren) {
    SceneX source;
    auto* child = new ObjectP(&source, "Child");
    auto* light = new LightX(&source, "Lamp");
    auto* parent = new ObjectP(&source, "Parent"); // listed after the child
    parent->transform().setTranslate(Vector3{0, 4, 0});
    child->transform().setTranslate(Vector3{1, 0, 0});
    child->setParentByName("Parent");
    light->setParentByName("Child"); // lights are copied before every object
    // The position is measured in the source and not written as a fixed number, so the test asks
    // just that the copy places the lamp in the same spot.
    const Vector3 lampWorld = light->worldMatrix().translation();

    SceneX copy("Copy", &source);
    ASSERT_NE(copy.findObject("Child"), nullptr);
    // Both links in the chain from Lamp to Child to Parent point to something copied later. They
    // can be resolved only after the objects exist, not while each member is being copied.
    EXPECT_EQ(copy.findObject("Child")->parent(), copy.findObject("Parent"));
    EXPECT_EQ(copy.findLight("Lamp")->parent(), copy.findObject("Child"));
    const Vector3 copiedWorld = copy.findLight("Lamp")->worldMatrix().translation();
    EXPECT_NEAR(copiedWorld.x, lampWorld.x, 1e-9);
    EXPECT_NEAR(copiedWorld.y, lampWorld.y, 1e-9);
}

} // namespace
