/*
 * Checks single undo steps by recording a step, changing the scene, then undoing and often
 * redoing, and comparing the project text and selection, or chosen properties, with what they
 * were. The recording has to come before the change, because it captures what the undo gives back.
 * The history is reached through the scene, and some tests swap its copier or lower its budget to
 * force failures and dropped steps. Undo can put other instances in place of members, so tests
 * that look at a member afterwards find it again by name.
 */
#include "UndoTestScene.h"
#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"

#include "document/MemberCopying.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The second undo matters: it shows that the redo left a step behind that can be undone again, not
// just that each direction works once.
TEST(UndoSteps, AMemberStepOfAGlyphUndoesAndRedoes) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    const std::string before = sceneState(*manager);
    Object* glyph = scene->findObject("Text 1 g7");
    ASSERT_EQ(recordMemberUndo(glyph, false), 0);
    glyph->transform().setTranslate(Vector3{1, 2, 3});
    const std::string after = sceneState(*manager);
    EXPECT_EQ(undoSceneStep(scene), kMemberObject);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
    EXPECT_EQ(redoSceneStep(scene), kMemberObject);
    EXPECT_EQ(firstDifference(sceneState(*manager), after), "");
    EXPECT_EQ(undoSceneStep(scene), kMemberObject);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
}

} // namespace

namespace {

// Shared by the tests that install failingCopier; they set it just before the call that is to
// fail, so no test depends on what another left in it.
int copiesLeft = 0;

// Copies as the program does until the allowance runs out, then fails as a copy without memory does.
SceneMember* failingCopier(SceneX* target, SceneMember* source, int mode) {
    // The count drops on failing calls too, so once the allowance is used up every later copy
    // fails as well. What is thrown is a void pointer, which a handler for std::exception would
    // not catch.
    if (copiesLeft-- <= 0) throw static_cast<void*>(nullptr);
    return copyMemberIntoScene(target, source, mode, nullptr);
}

TEST(UndoSteps, AFailedRecordingDropsTheWholeHistoryAndIsReported) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    UndoHistory* history = sceneUndoHistory(scene);
    ASSERT_EQ(recordSelectionNamesUndo(scene), 0);
    ASSERT_EQ(recordMemberUndo(scene->findObject("BoxA"), false), 0);
    history->memberCopier = failingCopier;
    // Three copies succeed and the fourth throws, so the failure comes in the middle of a
    // recording. The two steps recorded earlier with the normal copier must vanish along with the
    // half-made one, which is why the slots are checked one by one.
    copiesLeft = 3;
    EXPECT_EQ(recordSelectionUndo(scene), -1);
    EXPECT_EQ(history->position(), 0);
    EXPECT_EQ(history->redoCount(), 0);
    for (int i = 0; i < history->slotCount(); ++i) EXPECT_TRUE(history->slot(i)->isEmpty());
    EXPECT_EQ(undoSceneStep(scene), -1);
}

// An undo first has to copy the present state for the redo. With an allowance of 0 the very first
// copy throws, and the undo must then give up before it touches the scene: the box stays at 9, 9,
// 9, and nothing is left to undo or redo.
TEST(UndoSteps, AnUndoWhoseCounterpartCannotBeRecordedStopsOnAnEmptyRing) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    UndoHistory* history = sceneUndoHistory(scene);
    Object* box = scene->findObject("BoxA");
    ASSERT_EQ(recordMemberUndo(box, false), 0);
    box->transform().setTranslate(Vector3{9, 9, 9});
    const std::string edited = sceneState(*manager);
    history->memberCopier = failingCopier;
    copiesLeft = 0;
    EXPECT_EQ(undoSceneStep(scene), -1);
    EXPECT_EQ(sceneState(*manager), edited);
    EXPECT_EQ(history->position(), 0);
    EXPECT_EQ(redoSceneStep(scene), -1);
}

// The step is given only the object's two names, yet its undo must also turn Crate_AnimTrack back
// into BoxA_AnimTrack. The test does both renames itself, since recording changes no names.
TEST(UndoSteps, RenamesGoBackWithTheirTrackAndForwardAgain) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    ASSERT_EQ(recordRenameUndo(scene, "BoxA", "Crate"), 0);
    scene->findMember("BoxA_AnimTrack")->rename("Crate_AnimTrack");
    scene->findMember("BoxA")->rename("Crate");
    EXPECT_EQ(undoSceneStep(scene), kMemberObject);
    EXPECT_NE(scene->findObject("BoxA"), nullptr);
    EXPECT_NE(scene->findTrack("BoxA_AnimTrack"), nullptr);
    // Guards against an undo that adds a member under the old name and leaves the renamed one in
    // place.
    EXPECT_EQ(scene->findMember("Crate"), nullptr);
    EXPECT_EQ(redoSceneStep(scene), kMemberObject);
    EXPECT_NE(scene->findObject("Crate"), nullptr);
    EXPECT_NE(scene->findTrack("Crate_AnimTrack"), nullptr);
    // A child is not top-level: its name goes back alone.
    ASSERT_EQ(recordRenameUndo(scene, "Child", "Kid"), 0);
    scene->findMember("Child")->rename("Kid");
    EXPECT_EQ(undoSceneStep(scene), kMemberObject);
    EXPECT_NE(scene->findObject("Child"), nullptr);
}

// A move of the selection records the tracks and the moved objects, not the tracks' nodes: undoing it gives each
// track back the node it had, found by name in the scene.
TEST(UndoSteps, AMemberStepOfATrackWithoutItsNodeKeepsTheTrackOnItsNode) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    const std::string before = sceneState(*manager);
    DynArray<SceneMember*> recorded;
    recorded.append(scene->findTrack("BoxA_AnimTrack"));
    recorded.append(scene->findObject("Text 1 g1"));
    // BoxA itself is left out of the list on purpose, so the track's copy has no node beside it in
    // the step. Undo reports kMemberTrack for this mix of a track and a glyph.
    ASSERT_EQ(recordMembersUndo(recorded, false), 0);
    scene->findObject("Text 1 g1")->transform().setTranslate(Vector3{1, 2, 3});
    const std::string after = sceneState(*manager);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
    EXPECT_EQ(redoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(firstDifference(sceneState(*manager), after), "");
}

// A whole-scene step keeps copies of the tracks: undoing it gives each segment back its parameters, seeds
// included, not those of a new segment.
TEST(UndoSteps, AWholeSceneStepGivesBackTheSegmentsParameters) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    auto* track = static_cast<AnimTrack*>(scene->findTrack("BoxA_AnimTrack"));
    ASSERT_NE(track, nullptr);
    auto* pose = new AnimPose(scene, track);
    track->appendSegment(pose);
    auto* transition = new AnimTransition(scene, track);
    track->appendSegment(transition);
    // The second pose puts the transition between two poses.
    track->appendSegment(new AnimPose(scene, track));
    pose->setStartCenter(Vector3{0, 50, 0});
    pose->settings().spread = 0.5;
    // The seeds are set before the recording and not touched afterwards, so a difference in them
    // after the undo can only come from how the segments were copied or put back. The other
    // parameters are changed after the recording and must return.
    pose->settings().randomizeSeed = 7;
    transition->doAutoSmooth = true;
    transition->pathAction.randomSeed = 1;
    const std::string before = sceneState(*manager);
    ASSERT_EQ(recordSelectionUndo(scene), 0);
    pose->setStartCenter(Vector3{1, 2, 3});
    pose->settings().spread = 0;
    transition->doAutoSmooth = false;
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
}

TEST(UndoSteps, AMemberStepOfADeletedMemberBringsItBack) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    const std::string before = sceneState(*manager);
    Object* glyph = scene->findObject("Text 1 g3");
    ASSERT_EQ(recordMemberUndo(glyph, false), 0);
    scene->destroyMember(glyph);
    EXPECT_EQ(undoSceneStep(scene), kMemberObject);
    ASSERT_NE(scene->findObject("Text 1 g3"), nullptr);
    // Only the glyph was destroyed; its outline stayed in the scene. Bringing the glyph back must
    // use that outline and not add a second one under a numbered name such as "Text 1 c3.1".
    EXPECT_STREQ(static_cast<SceneMember*>(scene->findProfile("Text 1 c3"))->name(), "Text 1 c3");
    EXPECT_EQ(scene->findProfile("Text 1 c3.1"), nullptr);
}

TEST(UndoSteps, UndoThenRedoRestoresMembersAndTheSelectionBefore) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    scene->addToSelection(scene->findObject("Text 1 g2"), {.notify = true});
    const std::string before = sceneState(*manager);
    ASSERT_EQ(recordSelectionUndoAlt(scene), 0);
    scene->deleteSelection(false);
    // Selecting BoxA after the deletion makes the later state differ in its selection too. As this
    // happens after the recording, the redo can only bring it back if the undo captures the scene
    // as it stands when it runs.
    scene->addToSelection(scene->findObject("BoxA"), {.notify = true});
    const std::string after = sceneState(*manager);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
    EXPECT_EQ(selectedNames(scene), "Text 1 g2;");
    EXPECT_EQ(redoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(firstDifference(sceneState(*manager), after), "");
    EXPECT_EQ(selectedNames(scene), "BoxA;");
}

TEST(UndoSteps, UndoingTheDeletionOfAParentAndItsChildKeepsTheChildUnderItsParent) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    // The child is selected ahead of its parent, so the link between them must survive even when
    // the child comes first in the selection.
    scene->addToSelection(scene->findObject("Child"), {.notify = true});
    scene->addToSelection(scene->findObject("Parent"), {.notify = true});
    const std::string before = sceneState(*manager);
    ASSERT_EQ(recordSelectionUndoAlt(scene), 0);
    scene->deleteSelection(false);
    ASSERT_EQ(scene->findObject("Child"), nullptr);
    undoSceneStep(scene);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
    // The parent is checked through the node as well as through the project text. The cast also
    // gives null if the object was not found, which the next assertion catches.
    auto* child = dynamic_cast<DAGNode*>(scene->findObject("Child"));
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->parent(), nullptr);
    EXPECT_STREQ(child->parent()->name(), "Parent");
}

// Placing a new object evaluates its track again, which puts the other objects back on their poses: a creation's
// own step must put them back where they were moved to, as a whole-scene step does.
TEST(UndoSteps, ACreationStepGivesBackThePlacementsTheCreationChanged) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    const std::string before = sceneState(*manager);
    // The creation lies between the begin and finish calls, and so does the move of BoxA from 5,
    // 6, 7 to the origin, which stands in for a placement changed by the creation. One undo must
    // remove the ball and move the box back.
    ASSERT_EQ(beginCreationUndo(scene, false), 0);
    auto* made = ObjectP::createSphereObject(scene, "Ball", 10);
    made->setParentByName(scene->root()->name());
    scene->findObject("BoxA")->transform().setTranslate(Vector3{0, 0, 0});
    ASSERT_EQ(finishCreationUndo(scene), 0);
    const std::string after = sceneState(*manager);
    // The second round runs on the steps that the first undo and redo left behind, so a loss that
    // builds up over repeated use shows here.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
        EXPECT_EQ(firstDifference(sceneState(*manager), before), "") << "undone, round " << round;
        EXPECT_EQ(redoSceneStep(scene), kMemberTrack);
        EXPECT_EQ(firstDifference(sceneState(*manager), after), "") << "redone, round " << round;
    }
}

// A sphere whose first item maps planar along z: its mesh build sizes the item to the sphere's 60 x 60 extents.
ObjectP* planarSphere(SceneX* scene, double radius) {
    // The mesh is not built here: callers do that with evaluateGeometry, as one test needs the
    // step recorded before the build and another after it.
    auto* sphere = ObjectP::createSphereObject(scene, "Ball", radius);
    sphere->setParentByName(scene->root()->name());
    MaterialStack stack;
    stack.setMaterialAt(0, NameRef(&scene->nameTable(), "defaultMtl", nullptr));
    stack.item(0)->mappingStyle = MaterialStackItem::kPlanarZ;
    sphere->setMaterialStack(0, &stack, true);
    return sphere;
}

TEST(UndoSteps, AWholeSceneStepTakenBeforeTheMeshWasBuiltKeepsTheExtentsItsMappingWorkedOut) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    planarSphere(scene, 30);
    // The step is recorded before anything built the sphere's mesh: its copy holds the item's default extents.
    ASSERT_EQ(recordSelectionUndo(scene), 0);
    auto* sphere = static_cast<ObjectP*>(scene->findObject("Ball"));
    ASSERT_NE(sphere->evaluateGeometry(0, nullptr), nullptr);
    ASSERT_EQ(sphere->materialStacks(true)[0].item(0)->applyWidth, 60.0);
    // Taken after the build, although the step was recorded before it. Building a mesh is no edit,
    // so undoing must not set the worked-out width of 60 back to the default held in the step's
    // copy.
    const std::string before = sceneState(*manager);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    // Looked up again because the undo may have replaced the sphere the old pointer referred to.
    sphere = static_cast<ObjectP*>(scene->findObject("Ball"));
    ASSERT_NE(sphere, nullptr);
    const MaterialStackItem* item = sphere->materialStacks(true)[0].item(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->applyWidth, 60.0);
    EXPECT_EQ(item->applyHeight, 60.0);
    EXPECT_EQ(firstDifference(sceneState(*manager), before), "");
}

TEST(UndoSteps, AWholeSceneStepOfAnotherShapeGivesBackTheExtentsOfItsOwnMesh) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    planarSphere(scene, 30);
    auto* sphere = static_cast<ObjectP*>(scene->findObject("Ball"));
    // Built before the recording, so that the step is taken with extents of 60, twice the radius
    // of 30.
    ASSERT_NE(sphere->evaluateGeometry(0, nullptr), nullptr);
    ASSERT_EQ(recordSelectionUndo(scene), 0);
    // The smaller shape gives 40 once its mesh is built. Here the extents in the scene belong to
    // another shape than the recorded one, so undo must not carry the 40 over, unlike in the test
    // before, where the shape was the same.
    sphere->setPrimVal1(20);
    sphere->setPrimVal2(20);
    sphere->setPrimVal3(20);
    ASSERT_NE(sphere->evaluateGeometry(0, nullptr), nullptr);
    ASSERT_EQ(sphere->materialStacks(true)[0].item(0)->applyWidth, 40.0);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    sphere = static_cast<ObjectP*>(scene->findObject("Ball"));
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->materialStacks(true)[0].item(0)->applyWidth, 60.0);
}

} // namespace

// Whole-scene steps of 200 spheres: the ring holds no more than its budget, dropping the oldest steps, and undoing
// every step it kept gives back the scene as it was when the oldest kept step was recorded.
// A track's step keeps the sampled placements of its elements as they were, although it shares them with the track
// until the track samples anew; the history's budget counts them.
TEST(UndoSteps, ATrackStepGivesBackTheSamplesTheTrackHadAndCountsThem) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    auto* track = static_cast<AnimTrack*>(scene->findTrack("BoxA_AnimTrack"));
    ASSERT_NE(track, nullptr);
    auto* pose = new AnimPose(scene, track);
    track->appendSegment(pose);
    AnimElementCache* cache = pose->addElementCache();
    cache->setObject(scene->findObject("BoxA"));
    // Finds the track by name on each call, so it reads the track that is in the scene now, also
    // after an undo or redo has replaced it.
    auto sampleXs = [&] {
        std::vector<double> xs;
        auto* now = static_cast<AnimTrack*>(scene->findTrack("BoxA_AnimTrack"));
        const AnimElementCache* c = now->segment(0)->elementCaches()[0];
        for (int i = 0; i < c->sampleCount(); ++i) xs.push_back(c->sampleAt(i)->translate().x);
        return xs;
    };
    // Fills a cache with 30 samples whose x runs from the offset upwards: offset 0 gives 0 to 29,
    // offset 100 gives 100 to 129. The ranges do not overlap, so old and new samplings cannot be
    // confused.
    auto sampleAll = [&](AnimElementCache* into, double offset) {
        into->clearSamples();
        for (int i = 0; i < 30; ++i) {
            Transform t;
            t.setTranslate(Vector3{offset + i, 0, 0});
            into->appendSample(t);
        }
    };
    sampleAll(cache, 0);
    const std::vector<double> before = sampleXs();
    ASSERT_EQ(recordMemberUndo(track, false), 0);
    // A lower bound only: the step must count at least the 30 sampled transforms, whatever else it
    // holds.
    EXPECT_GE(sceneUndoHistory(scene)->heldBytes(), 30 * sizeof(Transform));
    // One more sample onto the list the step shares, then a whole new sampling: neither reaches the step.
    Transform extra;
    extra.setTranslate(Vector3{99, 0, 0});
    // The track now has 31 samples. The step must still give back 30, so an append may not write
    // through to the list they share.
    cache->appendSample(extra);
    EXPECT_EQ(sampleXs().size(), before.size() + 1);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(sampleXs(), before);
    EXPECT_EQ(redoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(sampleXs().size(), before.size() + 1);
    // Recorded after the redo, so the history now holds two steps: one with 30 samples and one
    // with 31. The two undos at the end must return them in reverse order, 31 first.
    ASSERT_EQ(recordMemberUndo(scene->findTrack("BoxA_AnimTrack"), false), 0);
    const std::vector<double> extended = sampleXs();
    // The cache is fetched again from the scene, since the pointer used above belongs to the track
    // as it was before the undo.
    sampleAll(static_cast<AnimTrack*>(scene->findTrack("BoxA_AnimTrack"))->segment(0)->elementCaches()[0], 100);
    EXPECT_NE(sampleXs(), extended);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(sampleXs(), extended);
    EXPECT_EQ(undoSceneStep(scene), kMemberTrack);
    EXPECT_EQ(sampleXs(), before);
}

TEST(UndoSteps, WholeSceneStepsStayWithinTheBudgetAndUndoAllRestoresTheOldestKept) {
    auto manager = titleSceneManager(2);
    SceneX* scene = manager->currentScene();
    setUndoCapacity(scene, UndoHistory::kMostSteps);
    for (int i = 0; i < 200; ++i) {
        auto* sphere = ObjectP::createSphereObject(scene, ("Ball " + std::to_string(i)).c_str(), 10);
        sphere->setParentByName(scene->root()->name());
        ASSERT_NE(sphere->evaluateGeometry(0, nullptr), nullptr);
    }
    UndoHistory* history = sceneUndoHistory(scene);
    // 24 MiB, set before the first recording so that the limit applies to the whole run. The step
    // capacity is raised to its maximum so that the budget, not the count, is what drops steps.
    history->budgetBytes = size_t(24) << 20;
    std::vector<std::string> states;
    size_t peak = 0;
    for (int step = 0; step < 100; ++step) {
        states.push_back(sceneState(*manager));
        ASSERT_EQ(recordSelectionUndo(scene), 0);
        // Measured after each recording, because a check at the end alone would miss a moment when
        // the ring held too much.
        peak = std::max(peak, history->heldBytes());
        scene->findObject(("Ball " + std::to_string(step)).c_str())
            ->transform()
            .setTranslate(Vector3{1.0 * step, 2, 3});
    }
    EXPECT_LE(peak, history->budgetBytes);
    // Nothing has been undone yet, so the position equals the number of steps that can be undone.
    const int kept = history->position();
    ASSERT_GT(kept, 0);
    EXPECT_LT(kept, 100) << "the budget of this test is meant to drop steps";
    for (int i = 0; i < kept; ++i) ASSERT_GE(undoSceneStep(scene), 0);
    // states[i] is the scene just before move i. If 40 steps were kept, they are those for moves
    // 60 to 99, and undoing them all leads to states[60], which is 100 - 40.
    EXPECT_EQ(firstDifference(sceneState(*manager), states[size_t(100 - kept)]), "");
}
