// The pictures a scene misses: duplicates merged, missing files offered to the locator, and the scene manager's
// two flags that keep the user from being asked again; and the defaults a scene read keeps.
#include "ProjectTestSupport.h"

#include "document/DefaultScene.h"
#include "document/ObjectFiles.h"
#include "document/SceneMapRelinking.h"
#include "scene/MemberKind.h"
#include "scene/SceneTextReader.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kPicture = std::string(KINEMORA_TEST_DATA) + "/pictures/rgb.png";

// Two files of one missing picture (the second with a map of its own), and another missing picture.
const char* const kMissingPictures =
    "begin ImageFile\n name \"first\"\n image \"/nonexistent/logo.png\"\nend ImageFile\n"
    "begin ImageFile\n name \"second\"\n image \"/nonexistent/logo.png\"\nend ImageFile\n"
    "begin ImageMap\n name \"map\"\n imageFile \"second\"\nend ImageMap\n"
    "begin ImageFile\n name \"other\"\n image \"/nonexistent/other.png\"\nend ImageFile\n"
    "end SceneX\n";

std::unique_ptr<SceneX> readScene(const char* text) {
    const std::string path = projectTempPath("pictures.txt");
    writeFileText(path, text);
    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(path.c_str(), message, sizeof message));
    EXPECT_TRUE(scene) << message;
    return scene;
}

ImageFile* fileNamed(SceneX* scene, const char* name) {
    return static_cast<ImageFile*>(scene->findImageFile(name));
}

// What the locator was asked: the file's name and whether the user may be asked.
struct LocatorLog {
    std::vector<std::string> calls;
    std::vector<int> answers;

    MissingPictureLocator locator() {
        return [this](ImageFile* file, bool ask) {
            calls.push_back(std::string(file->name()) + (ask ? " ask" : " quiet"));
            const int answer = answers.empty() ? -1 : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            if (answer == 0) file->setPath(kPicture.c_str());
            return answer;
        };
    }
};

TEST(SceneMapRelinking, DuplicatesBecomeOneAndMissingFilesAreOffered) {
    auto scene = readScene(kMissingPictures);
    LocatorLog log{{}, {0, -1}};
    EXPECT_EQ(relinkImageFiles(scene.get(), log.locator(), true), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first ask", "other ask"}));
    EXPECT_EQ(scene->findImageFile("second"), nullptr);
    auto* map = static_cast<ImageMap*>(scene->findImageMap("map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->imageFile(), fileNamed(scene.get(), "first"));
    EXPECT_FALSE(fileNamed(scene.get(), "first")->isMissing());
    EXPECT_STREQ(fileNamed(scene.get(), "first")->path(), kPicture.c_str());
    EXPECT_TRUE(fileNamed(scene.get(), "other")->isMissing());
}

TEST(SceneMapRelinking, SkippingAllStopsTheQuestions) {
    auto scene = readScene(kMissingPictures);
    LocatorLog log{{}, {-3, -1}};
    EXPECT_EQ(relinkImageFiles(scene.get(), log.locator(), true), -3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first ask", "other quiet"}));
}

// The manager asks until a relinking ends without asking or with "skip all"; a refresh lets it ask again, and
// with the check skipped nothing is relinked at all.
TEST(SceneMapRelinking, TheManagersFlagsDecideWhetherTheUserIsAsked) {
    struct Step {
        bool ask;
        bool refresh;
        std::vector<int> answers;
        int result;
        std::vector<std::string> calls;
        bool declinedAfter;
    };
    const std::vector<Step> steps = {
        {true, false, {0, 0}, 0, {"first ask", "other ask"}, false},
        {true, false, {-3, -1}, -3, {"first ask", "other quiet"}, true},
        {true, false, {-1, -1}, 0, {"first quiet", "other quiet"}, true},
        {true, true, {-1, -1}, 0, {"first ask", "other ask"}, false},
        {false, false, {-1, -1}, 0, {"first quiet", "other quiet"}, true},
    };
    SceneX current("current");
    VellSceneManager manager;
    manager.setCurrentScene(&current);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        auto scene = readScene(kMissingPictures);
        LocatorLog log{{}, steps[i].answers};
        EXPECT_EQ(manager.relinkSceneMaps(scene.get(), log.locator(), steps[i].ask, steps[i].refresh), steps[i].result);
        EXPECT_EQ(log.calls, steps[i].calls);
        EXPECT_EQ(manager.missingMapsDeclined(), steps[i].declinedAfter);
    }
    manager.setSkipMissingMapCheck(true);
    manager.setMissingMapsDeclined(false);
    auto scene = readScene(kMissingPictures);
    LocatorLog log{{}, {}};
    EXPECT_EQ(manager.relinkSceneMaps(scene.get(), log.locator(), true, false), 0);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_NE(scene->findImageFile("second"), nullptr);
    EXPECT_FALSE(manager.missingMapsDeclined());
}

// An object file's pictures are relinked through the manager's locator before its members join the scene.
TEST(SceneMapRelinking, ObjectFilesRelinkTheirPicturesThroughTheManager) {
    const std::string path = projectTempPath("pictures.ovo");
    writeFileText(path, "begin ImageFile\n name \"first\"\n image \"/nonexistent/logo.png\"\nend ImageFile\n"
                        "begin ObjectP\n name \"Box\"\nend ObjectP\n");
    VellSceneManager manager;
    manager.adoptScene(std::make_unique<SceneX>("current"));
    LocatorLog log{{}, {0}};
    manager.setMissingPictureLocator(log.locator());
    DynArray<Object*> added;
    ASSERT_EQ(importObjectFile(manager, path.c_str(), nullptr, &added), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first ask"}));
    EXPECT_EQ(added.count(), 1);
    ImageFile* file = fileNamed(manager.currentScene(), "first");
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->path(), kPicture.c_str());
}

TEST(DefaultScene, AReadSceneKeepsItsDefaultMaterialAndStyle) {
    const std::string path = projectTempPath("defaults.txt");
    writeFileText(path, "begin MaterialX\n name \"defaultMtl\"\nend MaterialX\n"
                        "begin MaterialX\n name \"Gold\"\nend MaterialX\n"
                        "begin ObjectXStyle\n name \"defaultObjXStyle\"\nend ObjectXStyle\n");
    SceneX holder("holder");
    AFileIO io(&holder, false);
    ASSERT_EQ(io.openInput(path.c_str()), 0);
    std::unique_ptr<SceneX> scene(readSceneBlock(&io, nullptr));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->findMember("defaultMtl")->keep(), 1);
    EXPECT_EQ(scene->findMember("defaultObjXStyle")->keep(), 1);
    EXPECT_EQ(scene->findMember("Gold")->keep(), 0);
    // A scene without them, or none at all, is left alone.
    SceneX empty("empty");
    keepDefaults(&empty);
    keepDefaults(nullptr);
}

} // namespace
