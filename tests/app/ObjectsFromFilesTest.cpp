// The 3D model commands of the object manager end to end, the dialogs answered: import with its scale and
// track placement, Replace and Reload, on files of Debian's assimp-testmodels.
#include "FileDialogScript.h"
#include "ObjectManagerFixture.h"
#include "app/ModelFileChoices.h"
#include "app/ObjectSceneEdits.h"
#include "geometry/PackedObjDB.h"
#include "scene/Root.h"
#include "toolkit/ovFilePicker.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// Drives the object manager's import, Replace and Reload commands on real OBJ files and checks the
// objects they leave in the scene. A file dialog opens inside the command itself, so a test queues
// the answer with dialogs.choose or dialogs.cancel first and makes the call afterwards. Commands
// act on the selection: tests change it in the scene and then call syncSelection so the manager
// sees the change. An import leaves its objects selected, and importFile collects its result from
// there.
const std::string kModels = "/usr/share/assimp/models/";
const std::string kSpider = kModels + "OBJ/spider.obj";
const std::string kBox = kModels + "OBJ/box.obj";

class ModelCommands : public ObjectManagerTest {
protected:
    // The skip returns before folder is set. TearDown still runs after a skip and then finds an
    // empty path, with nothing to delete.
    void SetUp() override {
        ObjectManagerTest::SetUp();
        if (access(kSpider.c_str(), R_OK) != 0 || access(kBox.c_str(), R_OK) != 0)
            GTEST_SKIP() << "assimp-testmodels not installed";
        // Tests change these choices, such as importScale, so each one starts from the defaults.
        objects->modelFileChoices() = ModelFileChoices{};
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("model-commands-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        ObjectManagerTest::TearDown();
    }

    // The objects an import made: the selection it leaves.
    std::vector<Object*> importFile(const std::string& path, bool newTrack = false) {
        dialogs.choose(path);
        // An expectation and not an assertion: after a failed import the function still returns
        // what is selected, so callers check the count before they index.
        EXPECT_EQ(objects->import3DModel(nullptr, nullptr, nullptr, newTrack), 0) << path;
        std::vector<Object*> made;
        for (int i = 0; i < scene->selectionCount(); ++i)
            if (auto* object = dynamic_cast<Object*>(scene->selectionAt(i))) made.push_back(object);
        return made;
    }

    // Counts the polygons of the evaluated mesh. 0 stands both for no mesh and for a mesh without
    // polygons.
    static int polygonsOf(Object* object) {
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        return mesh != nullptr ? mesh->polygonCount() : 0;
    }

    FileDialogScript dialogs;
    // Scratch folder for files a test renames or deletes; the installed models are only read.
    fs::path folder;
};

double length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// Imports both files at the default scale and again at 2, then compares the objects by index. This
// relies on both rounds giving the same order: the box at index 0, the spider's parts after it.
TEST_F(ModelCommands, AnImportAtScaleTwoDoublesEachScaleAndPivotDistance) {
    // The box stands on the origin; the spider's parts lie all around it.
    objects->modelFileChoices().moveToCentre = false;
    std::vector<Object*> plain = importFile(kBox);
    const std::vector<Object*> spider = importFile(kSpider);
    plain.insert(plain.end(), spider.begin(), spider.end());
    // The box gives one object, so more than five means the spider came in as at least five parts.
    ASSERT_GT(plain.size(), 5u);
    // Set after the first round, so it applies to the two imports that follow while the plain
    // objects keep their size.
    objects->modelFileChoices().importScale = 2.0;
    std::vector<Object*> doubled = importFile(kBox);
    const std::vector<Object*> bigSpider = importFile(kSpider);
    doubled.insert(doubled.end(), bigSpider.begin(), bigSpider.end());
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(doubled.size(), plain.size());
    int offCentre = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const Vector3 s1 = plain[i]->transform().scale(), s2 = doubled[i]->transform().scale();
        EXPECT_DOUBLE_EQ(s2.x, 2 * s1.x) << plain[i]->name();
        EXPECT_DOUBLE_EQ(s2.y, 2 * s1.y) << plain[i]->name();
        EXPECT_DOUBLE_EQ(s2.z, 2 * s1.z) << plain[i]->name();
        const double d1 = length(worldPivot(plain[i])), d2 = length(worldPivot(doubled[i]));
        // The tolerance grows with the distance: 1e-6 for a pivot on the origin, 1e-4 for one 99
        // units away.
        EXPECT_NEAR(d2, 2 * d1, 1e-6 * (1 + d1)) << plain[i]->name();
        // Counts the pivots more than one unit from the origin. Twice zero is zero, so without
        // such a pivot the distance check would prove nothing.
        offCentre += d1 > 1;
        // Every imported object keeps its format for Reload, and its file.
        auto* imported = dynamic_cast<ObjectP*>(doubled[i]);
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(imported->fileType(), kModelObj);
        EXPECT_EQ(std::string(imported->sourceFile()), i == 0 ? kBox : kSpider);
    }
    EXPECT_GT(offCentre, 0);
}

// Both imports pass newTrack as false, so the held key alone makes the difference.
TEST_F(ModelCommands, ShiftGivesEveryImportedObjectItsOwnTrack) {
    const std::vector<Object*> shared = importFile(kSpider);
    std::set<DAGNode*> sharedTracks;
    for (Object* object : shared) sharedTracks.insert(object->topLevelAncestor());
    EXPECT_EQ(sharedTracks.size(), 1u);
    // The shared ancestor is a node below the scene root. If topLevelAncestor gave the root
    // itself, one shared value would say nothing about tracks.
    EXPECT_NE(*sharedTracks.begin(), static_cast<DAGNode*>(scene->root()));

    // The first import's objects are still selected; clearing them keeps that selection from
    // playing a part in the second import.
    scene->clearSelection(true);
    objects->syncSelection(true);
    kw::injectKey(VK_SHIFT, true);
    const std::vector<Object*> own = importFile(kSpider);
    // Released at once, since an injected key stays down for whatever runs next.
    kw::injectKey(VK_SHIFT, false);
    std::set<DAGNode*> ownTracks;
    for (Object* object : own) ownTracks.insert(object->topLevelAncestor());
    // As many different tracks as objects means that no two share one.
    EXPECT_EQ(ownTracks.size(), own.size());
    EXPECT_EQ(ownTracks.count(*sharedTracks.begin()), 0u);
}

// Walks through the refusals in turn: nothing selected, two objects selected, then one sphere,
// which has no file to reload and is the wrong kind for the Illustrator command.
TEST_F(ModelCommands, ReplaceRefusesBeforeAnyDialog) {
    EXPECT_EQ(objects->replaceWithModelFile(), VellObjectManager::kNothingToActOn);
    EXPECT_EQ(objects->replaceWithIllustratorFile(), VellObjectManager::kNothingToActOn);
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    select({a, b});
    objects->syncSelection(true);
    EXPECT_EQ(objects->replaceWithModelFile(), VellObjectManager::kMoreThanOneSelected);
    EXPECT_EQ(objects->replaceWithIllustratorFile(), VellObjectManager::kMoreThanOneSelected);
    select({a});
    objects->syncSelection(true);
    EXPECT_EQ(objects->replaceWithIllustratorFile(), VellObjectManager::kWrongKind);
    EXPECT_EQ(objects->reloadSelectedFromSourceFiles(), VellObjectManager::kWrongKind);
    // Covers the six calls above: each refused before it asked for a file.
    EXPECT_EQ(dialogs.fileDialogs(), 0);
}

// Replace changes the mesh, source file and original name inside the same object. Its own name and
// the selection stay, so the old pointer is still the one to look at.
TEST_F(ModelCommands, ReplaceTakesTheFirstObjectOfTheChosenFile) {
    const std::vector<Object*> boxes = importFile(kBox);
    ASSERT_EQ(boxes.size(), 1u);
    auto* box = static_cast<ObjectP*>(boxes[0]);
    // Copied, because the comparison after the replacement needs the name as it was before.
    const std::string name = box->name();
    EXPECT_EQ(polygonsOf(box), 6);
    dialogs.choose(kSpider);
    ASSERT_EQ(objects->replaceWithModelFile(), 0);
    EXPECT_EQ(std::string(box->name()), name);
    EXPECT_EQ(std::string(box->sourceFile()), kSpider);
    EXPECT_NE(polygonsOf(box), 6);
    EXPECT_NE(std::string(box->origName()), "");
    EXPECT_EQ(selectionNames(), std::vector<std::string>{name});
}

TEST_F(ModelCommands, ReloadReadsEveryObjectAgainAndAsksForAMovedFile) {
    // A private copy, because the test renames and deletes this file later.
    const fs::path copy = folder / "box.obj";
    fs::copy_file(kBox, copy);
    std::vector<Object*> made = importFile(kSpider);
    const std::vector<Object*> boxes = importFile(copy.string());
    ASSERT_EQ(boxes.size(), 1u);
    auto* box = static_cast<ObjectP*>(boxes[0]);
    std::vector<int> polygons;
    made.push_back(box);
    // What the user did to the meshes since they were read; the file behind each object stays.
    ObjectP* ball = sphere("Ball");
    // Swaps in the ball's geometry but keeps the link to the file. Source file, original name and
    // type are saved before the copy and put back after it, because Reload finds the mesh through
    // them.
    auto spoil = [ball](Object* object) {
        auto* imported = static_cast<ObjectP*>(object);
        const std::string source = imported->sourceFile(), item = imported->origName();
        const int type = imported->fileType();
        imported->copyGeometryFrom(ball);
        imported->setSourceFile(source.c_str());
        imported->setOrigName(item.c_str());
        imported->setFileType(type);
    };
    for (Object* object : made) {
        polygons.push_back(polygonsOf(object));
        spoil(object);
        // Shows that the old mesh is really gone, so a matching count after the reload can only
        // come from the file.
        ASSERT_EQ(polygonsOf(object), 0);
    }
    scene->clearSelection(true);
    for (Object* object : made) scene->addToSelection(object, {});
    objects->syncSelection(true);
    // The dialog count so far; later checks measure from it.
    const int importDialogs = dialogs.fileDialogs();
    EXPECT_EQ(objects->reloadSelectedFromSourceFiles(), 0);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(polygonsOf(made[i]), polygons[i]) << made[i]->name();
    EXPECT_EQ(dialogs.fileDialogs(), importDialogs);

    // A file that moved is asked for by its name; the answer becomes the object's file.
    const fs::path moved = folder / "moved.obj";
    // The object still names box.obj, which no longer exists, so the next reload has to ask.
    fs::rename(copy, moved);
    spoil(box);
    select({box});
    objects->syncSelection(true);
    std::string prompt;
    // The callback runs while the dialog is open and keeps its prompt for the check below, which
    // expects the bare file name without the folder.
    dialogs.choose(moved.string(), [&prompt](HWND dialog) { prompt = FileDialogScript::text(dialog, 1004); });
    EXPECT_EQ(objects->reloadSelectedFromSourceFiles(), 0);
    EXPECT_EQ(prompt, "\rPlease locate the file: box.obj");
    EXPECT_EQ(dialogs.fileDialogs(), importDialogs + 1);
    EXPECT_EQ(polygonsOf(box), 6);
    EXPECT_EQ(std::string(box->sourceFile()), moved.string());

    // Skipped: nothing was reloaded.
    fs::remove(moved);
    // The object's file is now moved.obj, just deleted, so the reload asks once more and this time
    // gets no answer.
    dialogs.cancel();
    EXPECT_EQ(objects->reloadSelectedFromSourceFiles(), VellObjectManager::kWrongKind);
}
