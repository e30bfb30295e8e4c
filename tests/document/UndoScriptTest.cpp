// A seeded script of edits of every step kind, mixed with undo and redo, on a title scene: after every step the
// saved project (and the selection) must equal what was saved at the matching earlier point.
#include "UndoTestScene.h"

#include "animation/AnimTrack.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The states at P = 0 .. P + R, as the test saw them; what the ring forgets, the stack forgets too.
class StateStack {
public:
    // Position 0 stands for the state before the first step, so the stack starts with one string
    // and, for a capacity of zero or more, never holds more than capacity + 1.
    StateStack(int capacity, std::string initial) : capacity_(capacity) { states_.push_back(std::move(initial)); }

    // A new step ends the redo branch, so the states past the current position are dropped first.
    // With capacity 5 at position 5 there are six states: the oldest is erased, the new one is
    // pushed, and the position stays 5 but now means the new state.
    void recorded(std::string after) {
        states_.resize(static_cast<size_t>(position_) + 1);
        // Without room for steps there is nothing to go back to, so the single state is
        // overwritten and the position stays 0.
        if (capacity_ <= 0) {
            states_[0] = std::move(after);
            return;
        }
        if (position_ == capacity_)
            states_.erase(states_.begin());
        else
            ++position_;
        states_.push_back(std::move(after));
    }
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < static_cast<int>(states_.size()); }
    // Moves the position as well as returning the text: call it once per undo, and only while
    // canUndo() is true, since at position 0 the index would wrap round to a huge size_t.
    const std::string& undone() { return states_[static_cast<size_t>(--position_)]; }
    const std::string& redone() { return states_[static_cast<size_t>(++position_)]; }
    int position() const { return position_; }
    int redoCount() const { return static_cast<int>(states_.size()) - 1 - position_; }

private:
    int capacity_;
    int position_ = 0;
    std::vector<std::string> states_;
};

// One generator decides both the actions in runScript and the details of the edits, so adding or
// removing a single draw changes the rest of the script for that seed. The manager and the stack
// are held by reference and must outlive the script.
class Script {
public:
    Script(VellSceneManager& manager, StateStack& states, unsigned seed)
        : manager_(manager), states_(states), random_(seed) {}

    SceneX* scene() const { return manager_.currentScene(); }
    // Gives 0 to n - 1 and needs n of at least 1; callers that pass a count from the scene test it
    // for zero first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // One edit of a random kind, its step recorded first; the state after it goes on the stack.
    std::string log;

    // An edit that finds nothing to work on returns before it records. It must not commit then
    // either, or the stack would run one position ahead of the ring.
    void edit() {
        const int kind = pick(6);
        log += "edit " + std::to_string(kind) + "; ";
        switch (kind) {
        case 0: moveObject(true); break;
        case 1: moveObject(false); break;
        case 2: deleteObjects(); break;
        case 3: renameObject(); break;
        case 4: changeSelection(); break;
        default: editTrack(); break;
        }
    }

private:
    Object* randomObject() {
        return scene()->objectCount() > 0 ? scene()->objectAt(pick(scene()->objectCount())) : nullptr;
    }

    void committed() { states_.recorded(sceneState(manager_)); }

    // An object no track moves: deleting it leaves no track without its node.
    Object* unanimatedObject() {
        // Gives up after eight random tries, so a scene with few objects left without tracks
        // cannot stall the script; a null result just adds nothing to the selection.
        for (int tries = 0; tries < 8; ++tries) {
            Object* object = randomObject();
            if (object != nullptr &&
                scene()->findTrack((std::string(object->name()) + "_AnimTrack").c_str()) == nullptr)
                return object;
        }
        return nullptr;
    }

    void moveObject(bool asMember) {
        Object* object = randomObject();
        if (object == nullptr) return;
        EXPECT_EQ(asMember ? recordMemberUndo(object, false) : recordSelectionUndo(scene()), 0);
        Vector3 t = object->transform().translate();
        // Braces evaluate left to right, so the two draws keep their order. x grows by 1 to 9, so
        // the move cannot leave the position as it was.
        object->transform().setTranslate(Vector3{t.x + 1 + pick(9), t.y - pick(5), t.z});
        committed();
    }

    // The user selects, then deletes: two steps.
    void deleteObjects() {
        if (scene()->objectCount() < 6) return;
        EXPECT_EQ(recordSelectionNamesUndo(scene()), 0);
        scene()->clearSelection(true);
        for (int i = 0, n = 1 + pick(2); i < n; ++i)
            if (Object* object = unanimatedObject()) scene()->addToSelection(object, {.notify = true});
        committed();
        EXPECT_EQ(recordSelectionUndoAlt(scene()), 0);
        scene()->deleteSelection(false);
        committed();
    }

    // A top-level primitive's track takes its new name with it, as renaming in the object list does.
    void renameObject() {
        Object* object = randomObject();
        if (object == nullptr) return;
        // Copied into a string because the track is looked up, and its class of name built, from
        // the name the object had before the rename.
        const std::string oldName = object->name();
        // The counter does not go back on an undo, so no new name is handed out twice in a script.
        const std::string newName = "Renamed " + std::to_string(++renames_);
        EXPECT_EQ(recordRenameUndo(scene(), oldName.c_str(), newName.c_str()), 0);
        SceneMember* track = scene()->findTrack((oldName + "_AnimTrack").c_str());
        object->rename(newName.c_str());
        if (track != nullptr && object->classCode() == 1 && object->isTopLevel())
            track->rename((newName + "_AnimTrack").c_str());
        committed();
    }

    void changeSelection() {
        EXPECT_EQ(recordSelectionNamesUndo(scene()), 0);
        scene()->clearSelection(true);
        for (int i = 0, n = pick(3); i < n; ++i)
            if (Object* object = randomObject()) scene()->addToSelection(object, {.notify = true});
        committed();
    }

    // What the timeline records before it changes a track.
    void editTrack() {
        if (scene()->trackCount() == 0) return;
        auto* track = static_cast<AnimTrack*>(scene()->trackAt(pick(scene()->trackCount())));
        EXPECT_EQ(recordSelectionUndoAlt(scene()), 0);
        track->setVisibility(track->visibility() == 0 ? 1 : 0);
        committed();
    }

    VellSceneManager& manager_;
    StateStack& states_;
    std::mt19937 random_;
    int renames_ = 0;
};

void runScript(int capacity, unsigned seed) {
    SCOPED_TRACE("ring of " + std::to_string(capacity));
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    // The ring and the stack must get the same capacity, or they would forget old states at
    // different steps.
    setUndoCapacity(scene, capacity);
    StateStack states(capacity, sceneState(*manager));
    Script script(*manager, states, seed);
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int action = script.pick(10);
        // The log is copied here, before this step adds to it, so a failure shows the actions that
        // led up to the step.
        SCOPED_TRACE(script.log);
        // Draws 0 to 2 ask for an undo and 3 or 4 for a redo. An undo with nothing to undo becomes
        // a redo if one is possible, otherwise an edit, so the first step is an edit.
        if (action < 3 && states.canUndo()) {
            script.log += "undo; ";
            ASSERT_NE(undoSceneStep(scene), -2);
            ASSERT_EQ(firstDifference(sceneState(*manager), states.undone()), "") << "undo";
        } else if (action < 5 && states.canRedo()) {
            script.log += "redo; ";
            redoSceneStep(scene);
            ASSERT_EQ(firstDifference(sceneState(*manager), states.redone()), "") << "redo";
        } else {
            script.edit();
        }
        int p = 0;
        const int r = undoPositionAndCount(scene, &p, nullptr);
        ASSERT_EQ(p, states.position());
        ASSERT_EQ(r, states.redoCount());
    }
}

TEST(UndoScript, TwoHundredStepsOfEveryKindRestoreEachSavedState) {
    // A failed ASSERT leaves only runScript, so the remaining capacities still run. The seeds are
    // 56, 81 and 101.
    for (int capacity : {5, 30, 50}) runScript(capacity, 51u + static_cast<unsigned>(capacity));
}

} // namespace
