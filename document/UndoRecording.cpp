// Recording undo steps: snapshots of the members an edit is about to change.
#include "document/UndoRecording.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimGlobals.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "document/MemberCopying.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "foundation/ThreadHeapBytes.h"
#include "scene/Object.h"
#include "scene/SceneMember.h"
#include "scene/SceneTiming.h"
#include "scene/SceneX.h"

#include <cstring>
#include <malloc.h>
#include <new>
#include "platform/sys/Sanitizers.h"

#if defined(KINEMORA_ADDRESS_SANITIZER)
// The sanitizer run time's count of the bytes its allocator has handed out and not taken back.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr const char* kSnapshotName = "##Undo Snapshot##";

// The heap's bytes in use: what a snapshot takes is the growth while it is made. The program's own operator new
// counts what this thread takes, at no cost; the C library's statistics walk every free block of a fragmented
// heap, and are asked only where another operator new stands in the program. The address sanitizer's allocator
// keeps statistics of its own, and the C library's are empty under it.
int64_t heapInUse() {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    if (thread_heap_bytes::counted()) return thread_heap_bytes::current();
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

// A failed recording must leave no step that refers to a state that was never kept.
int failRecording(UndoHistory* history) {
    history->clear();
    return -1;
}

SceneX* newSnapshot() {
    auto* snapshot = new SceneX(kSnapshotName);
    snapshot->setHoldsUndoStep(true);
    return snapshot;
}

// The tracks' sampled placements the snapshot shares with the scene: the heap did not grow by them, but the
// step holds them alone once the scene evaluates anew, so the history's budget counts them.
size_t sharedSampleBytes(SceneX* snapshot) {
    size_t bytes = 0;
    for (int t = 0; t < snapshot->trackCount(); ++t) {
        auto* track = dynamic_cast<AnimTrack*>(snapshot->trackAt(t));
        for (int s = 0; track != nullptr && s < track->segmentCount(); ++s)
            for (const AnimElementCache* cache : track->segment(s)->elementCaches()) bytes += cache->sampleBytes();
    }
    return bytes;
}

// The slot a step goes into, or -1 when the ring records nothing.
int stepSlot(UndoHistory* history, bool newStep) {
    if (!history->hasSlots()) return -1;
    return newStep ? history->beginStep() : history->spareIndex();
}

// A copy under the member's own name: a companion that an earlier copy brought along (a text block's editor
// block) is copied into rather than duplicated under a numbered name, so that restoring finds its namesake.
SceneMember* copyIntoSnapshot(UndoHistory* history, SceneX* snapshot, SceneMember* member, int mode) {
    UndoHistory::MemberCopier copy = history->memberCopier;
    if (SceneMember* companion = snapshot->findMember(member->name()))
        if (std::strcmp(companion->className(), member->className()) == 0) mode = kCopyInto;
    return copy != nullptr ? copy(snapshot, member, mode) : copyMemberIntoScene(snapshot, member, mode, nullptr);
}

// The kinds a snapshot may hold, in the order a merge brings them in: text blocks before the glyphs that name
// them, styles and outlines before the objects, tracks after the nodes they move.
constexpr int kSnapshotKinds[] = {kMemberTextBlock, kMemberCamera,   kMemberLight,   kMemberImageFile,
                                  kMemberImageMap,  kMemberMaterial, kMemberProfile, kMemberObjectStyle,
                                  kMemberObject,    kMemberGroup,    kMemberTrack};

SceneMember* sameClassNamesake(SceneX* scene, SceneMember* member) {
    SceneMember* namesake = scene->findMember(member->name());
    return namesake != nullptr && std::strcmp(namesake->className(), member->className()) == 0 ? namesake : nullptr;
}

bool isTrack(SceneMember* member) {
    return std::strcmp(member->className(), "AnimTrack") == 0;
}

} // namespace

void copySnapshotMembers(SceneX* target, SceneX* snapshot, bool copyFlag) {
    const int newMode = copyFlag ? kCopyUnique : kCopyNewLinked;
    for (int kind : kSnapshotKinds) {
        DynArray<SceneMember*> members = *snapshot->listForKind(kind);
        for (SceneMember* member : members) {
            int mode = sameClassNamesake(target, member) ? kCopyReplace : newMode;
            // Restoring a member that is gone: a value copy under its own name, which keeps a glyph on the
            // character outline it had rather than a numbered copy of it.
            if (mode == kCopyNewLinked) mode = kCopyInto;
            copyMemberIntoScene(target, member, mode, nullptr);
        }
    }
}

void collectWholeScene(SceneX* scene, DynArray<SceneMember*>& list) {
    list.reserve(scene->objectCount() + scene->textBlockCount() + scene->trackCount() + scene->selectionCount() + 1);
    for (int i = 0; i < scene->objectCount(); ++i) list.append(scene->objectAt(i));
    DynArray<SceneMember*>& blocks = *scene->listForKind(kMemberTextBlock);
    for (SceneMember* block : blocks) list.append(block);
    for (int i = 0; i < scene->trackCount(); ++i)
        if (isTrack(scene->trackAt(i))) list.append(scene->trackAt(i));
    list.append(nullptr);
    for (int i = 0; i < scene->selectionCount(); ++i) list.append(scene->selectionAt(i));
}

int recordMembersStep(UndoHistory* history, const DynArray<SceneMember*>& members, int kind, bool copyFlag,
                      bool newStep) {
    try {
        const int index = stepSlot(history, newStep);
        if (index < 0) return 0;
        const int64_t heapBefore = heapInUse();
        auto* snapshot = newSnapshot();
        history->setSlot(index, kind, snapshot);
        UndoSlot* slot = history->slot(index);
        slot->copyFlag = copyFlag;
        slot->members.reserve(members.count());
        const int mode = copyFlag ? kCopyUnique : kCopyNewLinked;
        bool copying = true;
        for (SceneMember* member : members) {
            if (member == nullptr) {
                copying = false;
                slot->members.append(NameRef());
                continue;
            }
            // The timing block is shared and never copied as a member: its values go into the snapshot's own.
            if (auto* timing = dynamic_cast<AnimGlobals*>(member)) {
                if (auto* kept = dynamic_cast<AnimGlobals*>(snapshot->timing())) kept->assign(*timing);
                slot->members.append(NameRef(&snapshot->nameTable(), member->name()));
                continue;
            }
            if (copying && copyIntoSnapshot(history, snapshot, member, mode) == nullptr) return failRecording(history);
            slot->members.append(NameRef(&snapshot->nameTable(), member->name()));
        }
        if (!members.isEmpty() && members[0] != nullptr) copyParentLinks(members[0]->scene(), snapshot);
        const int64_t heapAfter = heapInUse();
        slot->bytes =
            (heapAfter > heapBefore ? static_cast<size_t>(heapAfter - heapBefore) : 0) + sharedSampleBytes(snapshot);
        if (newStep) history->stepRecorded();
        return 0;
    } catch (void*) {
        return failRecording(history);
    } catch (const std::bad_alloc&) {
        return failRecording(history);
    }
}

int recordSelectionNamesStep(UndoHistory* history, SceneX* scene, bool newStep) {
    try {
        const int index = stepSlot(history, newStep);
        if (index < 0) return 0;
        history->setSlot(index, kUndoSelectionNames, nullptr);
        UndoSlot* slot = history->slot(index);
        for (int i = 0; i < scene->selectionCount(); ++i)
            slot->members.append(NameRef(&scene->nameTable(), scene->selectionAt(i)->name()));
        if (newStep) history->stepRecorded();
        return 0;
    } catch (void*) {
        return failRecording(history);
    } catch (const std::bad_alloc&) {
        return failRecording(history);
    }
}

int recordRenameStep(UndoHistory* history, const char* oldName, const char* newName, bool newStep) {
    try {
        const int index = stepSlot(history, newStep);
        if (index < 0) return 0;
        auto* snapshot = newSnapshot();
        history->setSlot(index, kUndoRename, snapshot);
        UndoSlot* slot = history->slot(index);
        slot->members.append(NameRef(&snapshot->nameTable(), oldName));
        slot->members.append(NameRef(&snapshot->nameTable(), newName));
        if (newStep) history->stepRecorded();
        return 0;
    } catch (void*) {
        return failRecording(history);
    } catch (const std::bad_alloc&) {
        return failRecording(history);
    }
}

int recordMembersCounterpart(UndoHistory* history, SceneX* live, int stepIndex) {
    UndoSlot* step = history->slot(stepIndex);
    // The live version of each member of the step, else (a member the edit deleted) the step's own copy; copied
    // as the step was recorded, so that companions come along under their own names.
    DynArray<SceneMember*> members(step->members.count(), 10);
    for (const NameRef& name : step->members) {
        SceneMember* member = nullptr;
        if (!name.isEmpty()) {
            member = live->findMember(name.name());
            // The timing block is in no list the names are looked up in.
            if (member == nullptr && live->timing() != nullptr && std::strcmp(name.name(), live->timing()->name()) == 0)
                member = live->timing();
            auto* recorded = static_cast<SceneMember*>(name.target());
            if (member == nullptr ||
                (recorded != nullptr && std::strcmp(member->className(), recorded->className()) != 0))
                member = recorded;
        }
        if (member != nullptr) members.append(member);
    }
    return recordMembersStep(history, members, step->kind, step->copyFlag, false);
}
