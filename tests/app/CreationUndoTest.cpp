// The creation commands' own undo step against the whole-scene step: for each kind of creation and each scene it
// meets, the saved project and the selection after creating, undoing, redoing and undoing again are the same.
#include "tests/animation/TickSeeds.h"
#include "tests/app/FileDialogScript.h"
#include "tests/app/ObjectManagerFixture.h"

#include "document/UndoHistory.h"
#include "extrude/ObjectX.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using CreationUndo = VellObjectManager::CreationUndo;

class CreationUndoTest;
using Arrange = void (*)(CreationUndoTest&);
using Create = void (*)(CreationUndoTest&);

struct Scenario {
    const char* scene;
    Arrange arrange;
    // What the user does once the scene stands at its frame, when there is more.
    Arrange afterwards = nullptr;
};
struct Creation {
    const char* kind;
    Create create;
};

class CreationUndoTest : public ObjectManagerTest {
public:
    // What the tables' set-ups and creations use.
    using ObjectManagerTest::app;
    using ObjectManagerTest::objects;
    using ObjectManagerTest::openPanels;
    using ObjectManagerTest::scene;
    using ObjectManagerTest::select;
    using ObjectManagerTest::sphere;
    using ObjectManagerTest::trackFor;

protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        char pattern[] = "/tmp/kinemora-creation-undo-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        forgetManagersScene();
        ObjectManagerTest::TearDown();
        fs::remove_all(folder);
    }

    // A fresh document with the panels made anew, whose rows name the members of the document they were made on.
    void freshScene() {
        forgetManagersScene();
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        objects->resetSelectionState();
        openPanels();
    }

    // The project as the program saves it (the seeds new poses draw from the clock as "tick"), its undo steps
    // kept, and the selection.
    std::string state() {
        const fs::path project = folder / "Creation.ova";
        EXPECT_EQ(app.sceneManager().writeFile(project.c_str(), true), 0);
        std::ifstream in(project);
        std::stringstream text;
        text << in.rdbuf() << "\nselected:";
        for (const std::string& name : selectionNames()) text << " [" << name << "]";
        return withTickSeeds(text.str());
    }

    // A project opened by the scene manager is the manager's: the fixture only points at it.
    void forgetManagersScene() {
        if (managersScene) (void)scene.release();
        managersScene = false;
    }

    // What a run saw: the state before the creation, then after the creation, its undo, its redo and its undo
    // again, with the undo and redo results.
    struct Run {
        std::string before;
        std::vector<std::string> states;
        std::vector<int> results;
    };
    Run run(const Scenario& scenario, const Creation& creation, CreationUndo kind) {
        freshScene();
        scenario.arrange(*this);
        // As the program leaves a scene it has read or changed: every track evaluated, and the scene at the current
        // frame. (A pose never evaluated keeps a parent matrix of zeros, which the creation's own evaluation fills.)
        app.trackManager().reevaluateTracks();
        objects->refreshAfterObjectChange(false);
        if (scenario.afterwards != nullptr) scenario.afterwards(*this);
        objects->setCreationUndo(kind);
        Run seen;
        seen.before = state();
        creation.create(*this);
        seen.states.push_back(state());
        for (int round = 0; round < 3; ++round) {
            seen.results.push_back(round == 1 ? app.sceneManager().redo() : app.sceneManager().undo());
            seen.states.push_back(state());
        }
        objects->setCreationUndo(CreationUndo::Changes);
        return seen;
    }

    int undoSteps() {
        int position = 0;
        undoPositionAndCount(scene.get(), &position, nullptr);
        return position;
    }

public:
    bool managersScene = false;
    fs::path folder;
    FileDialogScript dialogs;
};

std::string art(const char* name) {
    return std::string(KINEMORA_TEST_DATA) + "/text/illustrator/objects/" + name;
}

void sphereOn(CreationUndoTest& t, bool newTrack) {
    t.objects->createBasicObject(nullptr, true, kPrimitiveSphere, newTrack, true, nullptr, nullptr, nullptr);
}

const Scenario kScenarios[] = {
    {"an empty scene", [](CreationUndoTest&) {}},
    {"a selected object on a track",
     [](CreationUndoTest& t) {
         ObjectP* ball = t.sphere("Ball");
         t.trackFor(ball);
         t.select({ball});
     }},
    {"a selected object on a track, moved off its pose",
     [](CreationUndoTest& t) {
         ObjectP* ball = t.sphere("Ball");
         t.trackFor(ball);
         t.select({ball});
     },
     [](CreationUndoTest& t) {
         t.objects->syncSelection(false);
         Transform moved;
         moved.setTranslate(Vector3(100, 0, 7));
         moved.setScale(Vector3(4, 1, 1));
         t.objects->applyTransformToObjects(moved, nullptr);
     }},
    {"a track and nothing selected",
     [](CreationUndoTest& t) {
         t.trackFor(t.sphere("Ball"));
         t.scene->clearSelection(true);
     }},
    {"a selected object inside a group on a track",
     [](CreationUndoTest& t) {
         t.objects->createGroupNull(nullptr, true, false, true);
         Object* group = t.objects->currentObject();
         ObjectP* inner = t.sphere("Inner", group);
         t.select({inner});
     }},
    {"an empty track a null left behind",
     [](CreationUndoTest& t) {
         t.objects->createNull(nullptr, true, true, true);
         t.scene->clearSelection(true);
     }},
    {"a project saved and opened again",
     [](CreationUndoTest& t) {
         sphereOn(t, false);
         t.objects->createNull(nullptr, true, true, true);
         const fs::path project = t.folder / "Reopened.ova";
         ASSERT_EQ(t.app.sceneManager().writeFile(project.c_str(), false), 0);
         t.app.frameManager()->destroyPanels();
         t.app.sceneManager().setCurrentScene(nullptr);
         t.scene.reset();
         ASSERT_EQ(t.app.sceneManager().openScene(project.c_str(), {}), 0);
         t.scene.reset(t.app.sceneManager().currentScene());
         t.managersScene = true;
         t.openPanels();
         if (t.scene->objectCount() > 0) t.select({t.scene->objectAt(t.scene->objectCount() - 1)});
     }},
};

const Creation kCreations[] = {
    {"sphere", [](CreationUndoTest& t) { sphereOn(t, false); }},
    {"sphere on a new track", [](CreationUndoTest& t) { sphereOn(t, true); }},
    {"null", [](CreationUndoTest& t) { t.objects->createNull(nullptr, true, false, true); }},
    {"null on a new track", [](CreationUndoTest& t) { t.objects->createNull(nullptr, true, true, true); }},
    {"group null", [](CreationUndoTest& t) { t.objects->createGroupNull(nullptr, true, false, true); }},
    {"flag", [](CreationUndoTest& t) { t.objects->createFlagObject(nullptr, true, false, 10.0, nullptr); }},
    {"vector object",
     [](CreationUndoTest& t) {
         t.objects->createVectorOrLatheObject(false, nullptr, true, nullptr, true, false, true);
     }},
    {"empty vector object on a new track",
     [](CreationUndoTest& t) {
         t.objects->createVectorOrLatheObject(false, nullptr, true, nullptr, false, true, true);
     }},
    {"lathe object",
     [](CreationUndoTest& t) {
         t.objects->createVectorOrLatheObject(true, nullptr, true, nullptr, true, false, true);
     }},
    {"vector canvas path", [](CreationUndoTest& t) { t.objects->createVectorObjectCommand(true, false, 0); }},
    {"warp set-up sphere",
     [](CreationUndoTest& t) {
         t.objects->createBasicObject(nullptr, false, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
     }},
    {"Illustrator art",
     [](CreationUndoTest& t) {
         t.dialogs.choose(art("three_layers.ai"));
         t.objects->createObjectsFromIllustratorFile(0, false, false, nullptr, false);
     }},
};

const char* const kStages[] = {"created", "undone", "redone", "undone again"};

class CreationUndoInScene : public CreationUndoTest, public ::testing::WithParamInterface<int> {};

TEST_P(CreationUndoInScene, UndoAndRedoOfACreationSaveWhatTheWholeSceneStepSaves) {
    const Scenario& scenario = kScenarios[GetParam()];
    for (const Creation& creation : kCreations) {
        SCOPED_TRACE(std::string(creation.kind) + " in " + scenario.scene);
        const Run whole = run(scenario, creation, CreationUndo::WholeScene);
        const Run changes = run(scenario, creation, CreationUndo::Changes);
        ASSERT_EQ(changes.states.size(), whole.states.size());
        EXPECT_EQ(changes.results, whole.results);
        EXPECT_EQ(changes.before, whole.before);
        EXPECT_NE(changes.states[0], changes.states[1]) << "the undo took the creation away";
        for (size_t i = 0; i < whole.states.size(); ++i) EXPECT_EQ(changes.states[i], whole.states[i]) << kStages[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CreationUndoInScene, ::testing::Range(0, static_cast<int>(std::size(kScenarios))));

TEST_F(CreationUndoTest, ACreationStepHoldsNoCopyOfTheObjectsThatWereThere) {
    ObjectP* ball = sphere("Ball");
    trackFor(ball);
    for (int i = 0; i < 20; ++i) trackFor(sphere(("Other" + std::to_string(i)).c_str()));
    select({ball});
    clearUndoHistory(scene.get());
    sphereOn(*this, false);
    ASSERT_EQ(undoSteps(), 1);
    UndoSlot* step = sceneUndoHistory(scene.get())->slot(0);
    EXPECT_EQ(step->kind, kUndoCreation);
    ASSERT_NE(step->snapshot, nullptr);
    EXPECT_EQ(step->snapshot->objectCount(), 0) << "no track was empty, so nothing is copied";
    EXPECT_EQ(step->snapshot->trackCount(), 0);
}

} // namespace
