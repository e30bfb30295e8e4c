// A scripted session: every kind of object is made through the object manager's commands, vector and lathe
// objects are converted into each other, a material goes to dock 3, the project is saved, and a fresh process of
// this program reopens it and finds the same objects, parents, styles, materials, tracks and transforms.
#include "tests/app/ObjectManagerFixture.h"

#include "animation/VellTrackManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/MaterialStack.h"
#include "scene/SceneMaterial.h"
#include "shading/MaterialX.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// Carries the project's path from the first process to the second. Whether it is set also decides
// which half runs: the first test skips itself when it is set, the second when it is not.
constexpr const char* kProjectVariable = "KINEMORA_OBJECT_SCRIPT_PROJECT";

// Fixed to four decimals, so that transforms can be compared as text: 12.5 is written as
// "12.5000", and differences too small for the fourth decimal can disappear.
std::string describe(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f", v.x, v.y, v.z);
    return text;
}

// One line per object: name, class, parent, style, track, dock 3 material and transform.
std::string describeScene(SceneX* scene, VellTrackManager& tracks) {
    // Objects are written in the scene's own order, so comparing two descriptions also compares
    // that order.
    std::ostringstream out;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        AnimTrack* track = tracks.trackOfObject(object);
        // Stack index 2 is dock 3. An object of class code 2 keeps its materials on its style, so
        // the lookup is put off to the branch below.
        SceneMaterial* dock3 =
            object->classCode() == 2 ? nullptr : object->ensureMaterialStack(2, true)->firstMaterial();
        out << object->name() << " | " << object->className() << " | parent " << object->parent()->name();
        // The cast is unchecked and relies on class code 2 belonging to ObjectX alone; another
        // class with that code would be read as the wrong type.
        if (object->classCode() == 2) {
            auto* extruded = static_cast<ObjectX*>(object);
            out << " | style " << extruded->styleName() << " kind " << extruded->style()->kind() << " face "
                << extruded->faceName() << " perim " << extruded->style()->perimName();
            MaterialStack* stack = extruded->style()->ensureMaterialStack(2, true);
            dock3 = stack != nullptr ? stack->firstMaterial() : nullptr;
        }
        out << " | track " << (track != nullptr ? track->name() : "-") << " | dock3 "
            << (dock3 != nullptr ? dock3->name() : "-") << " | t " << describe(object->transform().translate()) << " r "
            << describe(object->transform().rotate()) << " s " << describe(object->transform().scale()) << "\n";
    }
    return out.str();
}

// A file that cannot be opened gives an empty string and no error, so callers have to check the
// text they get.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ObjectScript : public ObjectManagerTest {};

TEST_F(ObjectScript, EveryKindSurvivesSavingAndReopeningInAFreshProcess) {
    // Keeps the started process from running this half as well, which would start yet another
    // process.
    if (std::getenv(kProjectVariable) != nullptr) GTEST_SKIP() << "the reopening half runs in the other process";
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    // Kept now because the creations that follow change what the object manager works on, while
    // the material and the placement below still need this sphere.
    Object* sphereMade = objects->currentObject();
    scene->clearSelection(true);
    objects->createNull(scene.get(), true, false, true);
    // Three rounds, so that the numbering of names is exercised up to "Group.3", which is looked
    // up below.
    for (int i = 0; i < 3; ++i) objects->createGroupNull(scene.get(), true, false, true);
    scene->clearSelection(true);
    objects->createFlagObject(nullptr, true, true, 10.0, nullptr);
    scene->clearSelection(true);
    ObjectX* vector = objects->createVectorOrLatheObject(false, scene.get(), true, nullptr, true, true, true);
    ObjectX* lathe = objects->createVectorOrLatheObject(true, scene.get(), true, nullptr, true, true, true);
    ASSERT_NE(scene->findObject("Group.3"), nullptr);

    select({vector, lathe});
    objects->syncSelection(false);
    // The conversion may ask for confirmation, and with nobody at the keyboard Return answers it.
    // The responder is taken away straight afterwards, so that a later unexpected dialog is not
    // answered by it.
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_RETURN); });
    ASSERT_EQ(objects->convertSelectedObjects(), 0);
    kw::setDialogResponder(nullptr);
    // The two have changed places: the object made as a vector object is now a long extrusion, and
    // the one made as a lathe object no longer is.
    EXPECT_TRUE(vector->isLongExtrusion());
    EXPECT_FALSE(lathe->isLongExtrusion());

    // The pointer is not kept: the material enters the scene through its constructor and is found
    // again by name when it is applied.
    new MaterialX(scene.get(), "Gold");
    select({sphereMade, vector});
    objects->syncSelection(false);
    // Index 2 is the stack that describeScene() reports as dock3, so this assignment shows up in
    // the compared text for the sphere and for the extruded object's style.
    ASSERT_TRUE(objects->applyMaterialToSelection(2, NameRef(&scene->nameTable(), "Gold"), true, false));
    // Starts from a copy of the present transform, so the scale stays as it was while position and
    // rotation are replaced.
    Transform placed = sphereMade->transform();
    placed.setTranslate({12.5, -40, 7});
    placed.setRotate({0, 30, 0});
    objects->applyTransformToObjects(placed, sphereMade);

    // Taken from the live scene before it is written, so a value lost in saving shows up as a
    // difference in the other process.
    const std::string expected = describeScene(scene.get(), app.trackManager());
    // mkdtemp() overwrites the X's in place, so the pattern has to be a writable array and not a
    // string literal.
    char folderPattern[] = "/tmp/kinemora-object-script-XXXXXX";
    const fs::path folder = mkdtemp(folderPattern);
    const fs::path project = folder / "Objects.ova";
    ASSERT_EQ(app.sceneManager().writeFile(project.c_str(), true), 0);
    std::ofstream(folder / "expected.txt") << expected;

    // readlink() adds no terminating zero. The zeroed array and the size reduced by one leave a
    // zero after even the longest result.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The shell sets the variable for this one command. The single quotes keep paths with spaces
    // whole, and standard error follows standard output into the log because its redirection comes
    // second.
    const std::string command = std::string(kProjectVariable) + "='" + project.string() + "' '" + self +
                                "' --gtest_filter=ObjectScript.ReopenedProjectMatches > '" +
                                (folder / "reopen.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = readAll(folder / "reopen.log");
    EXPECT_EQ(status, 0) << log;
    // An exit status of 0 is not enough: a skipped test, or a filter that matches nothing, also
    // ends with 0. The log has to say that one test really passed.
    EXPECT_NE(log.find("[  PASSED  ] 1 test."), std::string::npos) << log;
    // Two descriptions that both lack something would still be equal. These pieces prove that the
    // expected text holds the objects, the material and the placement in the first place.
    for (const char* seen : {"Primitive.1 ", "Null.1 ", "Group.3 ", "Flag.1 ", "Vector Object.1 ", "Lathe Object.1 ",
                             "dock3 Gold", "t 12.5000 -40.0000 7.0000 r 0.0000 30.0000"})
        EXPECT_NE(expected.find(seen), std::string::npos) << seen << "\n" << expected;
    fs::remove_all(folder);
}

// The second half, run by the first in a process of its own.
TEST_F(ObjectScript, ReopenedProjectMatches) {
    const char* project = std::getenv(kProjectVariable);
    if (project == nullptr) GTEST_SKIP() << "run by EveryKindSurvivesSavingAndReopeningInAFreshProcess";
    // The manager has to let go of the fixture's default scene before the scene is destroyed, or
    // it would keep a dangling pointer.
    app.sceneManager().setCurrentScene(nullptr);
    scene.reset();
    ASSERT_EQ(app.sceneManager().openScene(project, {}), 0);
    SceneX* reopened = app.sceneManager().currentScene();
    ASSERT_NE(reopened, nullptr);
    const std::string expected = readAll(fs::path(project).parent_path() / "expected.txt");
    // A missing or unreadable expected.txt reads as an empty string; stopping here tells that
    // apart from a real difference between the scenes.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(describeScene(reopened, app.trackManager()), expected);
}

} // namespace
