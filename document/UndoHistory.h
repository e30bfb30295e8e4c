#pragma once

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/Transform.h"
#include "scene/SceneUndo.h"

#include <cstdint>
#include <vector>

class SceneMember;
class SceneX;
struct CreationRecord;
struct ForcesValues;

// What a recorded step holds. Kinds 0 and 1 snapshot every object, text block and track (1 is what deleting the
// selection and the timeline record), 2 only the names of the selected members, 3 the listed members, 4 a rename.
// Kinds 5 and 6 are a creation and its redo: only what making new members changed (document/UndoCreation.h).
// Kind 7 holds the values of the forces manager (document/ForcesUndo.h).
enum UndoStepKind : int {
    kUndoWholeScene = 0,
    kUndoWholeSceneAlt = 1,
    kUndoSelectionNames = 2,
    kUndoMembers = 3,
    kUndoRename = 4,
    kUndoCreation = 5,
    kUndoCreationRedo = 6,
    kUndoForces = 7,
};

// One step of the ring: the snapshot scene of the members an edit was about to change, and their names. The names
// of every kind but 2 are entries of the snapshot's own name table; an empty reference separates the copied
// members of a whole-scene step from the names of the members that were selected.
struct UndoSlot {
    UndoSlot() : members(0, 10) {}
    ~UndoSlot() { empty(); }
    UndoSlot(const UndoSlot&) = delete;
    UndoSlot& operator=(const UndoSlot&) = delete;

    // Releases the names and the snapshot; kind and flag stay for the next recording to rewrite.
    void empty();
    bool isEmpty() const {
        return snapshot == nullptr && members.count() == 0 && creation == nullptr && forces == nullptr;
    }

    int kind = kUndoMembers;
    // Kind-3 steps: members were copied into the snapshot with the unique copy (mode 5) rather than mode 3.
    bool copyFlag = false;
    SceneX* snapshot = nullptr;
    DynArray<NameRef> members;
    // Kinds 5 and 6: where the new members sit and what the creation took away; owned.
    CreationRecord* creation = nullptr;
    // Kind 7: the forces values; owned.
    ForcesValues* forces = nullptr;
    // The memory the snapshot took when it was recorded, as the heap measured it.
    size_t bytes = 0;
};

// A scene's ring of undo steps. With capacity N there are N + 1 slots: slots 0 .. P-1 are the steps that can be
// undone (P-1 next), P .. P+R-1 the steps that can be redone (P next), and slot N is the spare that receives the
// counterpart step while an undo or redo runs; every other slot is empty. When the ring is full the oldest step
// is dropped and the others move down, the spare staying where it is. A ring without slots records nothing.
class UndoHistory : public SceneUndo {
public:
    static constexpr int kInitialCapacity = 30;
    // The most steps a preference may ask for; larger values are held to it.
    static constexpr int kMostSteps = 100;
    // The memory the steps that can be undone may hold together: past it the oldest go, the newest always stays.
    static constexpr size_t kDefaultBudgetBytes = size_t(256) << 20;
    size_t budgetBytes = kDefaultBudgetBytes;

    explicit UndoHistory(SceneX* scene);
    ~UndoHistory() override;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    SceneX* scene() const { return scene_; }
    int capacity() const { return capacity_; }
    int position() const { return position_; }
    int redoCount() const { return redoCount_; }
    int slotCount() const { return slots_.count(); }
    bool hasSlots() const { return capacity_ > 0; }
    int spareIndex() const { return capacity_; }
    UndoSlot* slot(int index) const { return index >= 0 && index < slots_.count() ? slots_[index] : nullptr; }

    // A different capacity empties the ring and makes n + 1 empty slots (none for n <= 0); the same keeps it.
    void resize(int n);
    // The slot a new step goes into, after the redo steps were dropped; the oldest step makes room in a full
    // ring. -1 for a ring without slots.
    int beginStep();
    void dropRedo();
    void clear();
    void clearSlot(int index);
    void setSlot(int index, int kind, SceneX* snapshot);
    void swapSlots(int a, int b);

    // How steps copy members into their snapshot scenes; null for copyMemberIntoScene. Tests put in one that fails.
    using MemberCopier = SceneMember* (*)(SceneX* target, SceneMember* source, int mode);
    MemberCopier memberCopier = nullptr;

    // The room a creation step holds the placements of every object in while it records, handed back when it is
    // done: the next command in a large scene fills it again instead of taking fresh pages.
    std::vector<Transform>& placementRoom() { return placementRoom_; }

    // How often the history moved (a step recorded, undone or redone): equal counts mean the scene is as it was,
    // so a save remembers the count and the question on closing compares with it.
    unsigned long moveCount() const { return moveCount_; }

    // What the steps of the ring hold together, by their measured snapshots.
    size_t heldBytes() const;
    // The counters move only through these, so P + R <= N always holds. A recorded step drops the oldest steps
    // while the ring holds more than its budget.
    void stepRecorded();
    void stepUndone();
    void stepRedone();

private:
    void destroySlots();
    // The oldest step goes and the others move down one; the spare at N never moves.
    void dropOldest();

    SceneX* scene_;
    DynArray<UndoSlot*> slots_;
    int capacity_ = -1;
    int position_ = 0;
    int redoCount_ = 0;
    unsigned long moveCount_ = 0;
    std::vector<Transform> placementRoom_;
};
