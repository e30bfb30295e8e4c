// MemberRegistry: the member classes the scene creates by class name when it reads.
#include "scene/MemberRegistry.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Room for every member class of the model; registration beyond it is a programming error caught at once.
constexpr int kMaxClasses = 64;

// The mutex orders registerClass calls only; find and findCluster take no lock and look just at
// the entries below count. The three makers are separate atomics that read as null until set.
struct Registry {
    std::mutex writing;
    MemberClass classes[kMaxClasses] = {};
    std::atomic<int> count{0};
    std::atomic<MemberRegistry::TimingMaker> timing{nullptr};
    std::atomic<MemberRegistry::UndoMaker> undo{nullptr};
    std::atomic<WarpDeformer> warp{nullptr};
};

// A function-local static is built on the first call, so registering does not depend on the
// start-up order of other globals.
Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

// The struct is copied but its strings are not, so the names it points to must outlive the
// registry.
void MemberRegistry::registerClass(const MemberClass& entry) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.writing);
    const int count = r.count.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(r.classes[i].className, entry.className) == 0) {
            r.classes[i] = entry;
            return;
        }
    }
    // The test follows the search, so with 64 classes entered a known name can still be replaced;
    // only a new 65th name aborts.
    if (count == kMaxClasses) std::abort();
    r.classes[count] = entry;
    // Stored after the entry is written, so a reader that acquires the new count also sees the
    // filled slot.
    r.count.store(count + 1, std::memory_order_release);
}

const MemberClass* MemberRegistry::find(const char* className) {
    Registry& r = registry();
    const int count = r.count.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(r.classes[i].className, className) == 0) return &r.classes[i];
    }
    return nullptr;
}

const MemberClass* MemberRegistry::findCluster(int clusterType) {
    Registry& r = registry();
    const int count = r.count.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        // Type 0 marks a class that is no cluster, so asking for 0 gives null.
        if (r.classes[i].clusterType != 0 && r.classes[i].clusterType == clusterType) return &r.classes[i];
    }
    return nullptr;
}

void MemberRegistry::setTimingMaker(TimingMaker make) {
    registry().timing.store(make);
}
MemberRegistry::TimingMaker MemberRegistry::timingMaker() {
    return registry().timing.load();
}
void MemberRegistry::setUndoMaker(UndoMaker make) {
    registry().undo.store(make);
}
MemberRegistry::UndoMaker MemberRegistry::undoMaker() {
    return registry().undo.load();
}
void MemberRegistry::setWarpDeformer(WarpDeformer deform) {
    registry().warp.store(deform);
}
WarpDeformer MemberRegistry::warpDeformer() {
    return registry().warp.load();
}
