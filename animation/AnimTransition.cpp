// The transition segment: its blocks, its file form and keywords, its copies and the editing commands.
#include "animation/AnimTransition.h"

#include <algorithm>
#include <cstring>

#include "animation/AnimElementCache.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "scene/WarpInstance.h"

namespace {

// Reads, writes, copies and edits a transition segment. The keyword handlers cast the object they
// are given without a check, so their table must serve transitions alone; they then set a field or
// forward the line to a method. A "begin" line is routed to the member block of that name or to
// the common ones, and the "end" line filters the launch order. Finished reads and parameter
// copies both leave launch entries that name existing caches, each once. Changes mark the segment
// modified so that evaluate rebuilds its working arrays.
AnimTransition* asTransition(CommandEnabler* object) {
    return static_cast<AnimTransition*>(object);
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    // A name that cannot be read ends here with -1, before any block is chosen or the segment is
    // touched.
    if (io->readToken(name, sizeof name) != 0) return -1;
    return asTransition(object)->beginBlock(io, name);
}

int readLaunchOrder(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    // When no value could be read the list stays as it is, yet the segment is still marked
    // modified and the handler returns 0.
    if (readSwitchOrNote(io, "launchOrder", &value)) asTransition(object)->takeLaunchOrderLine(value);
    asTransition(object)->setModified(true);
    return 0;
}

int readDoAutoSmooth(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readSwitchOrNote(io, "doAutoSmooth", &value)) asTransition(object)->doAutoSmooth = value != 0;
    asTransition(object)->setModified(true);
    return 0;
}

void finishTransition(CommandEnabler* object) {
    asTransition(object)->finishRead();
}

void fillKeywords(NameTable& table) {
    AnimTrackSegment::registerCommonKeywords(table);
    CommandEnabler::registerKeywordIn(table, "launchOrder", readLaunchOrder);
    CommandEnabler::registerKeywordIn(table, "doAutoSmooth", readDoAutoSmooth);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    // Filtering waits for the end of the block because it compares entries with the number of
    // element caches held at that moment.
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishTransition>);
}

// The entries that name an element of `count`, each once, in their order.
void keepValidEntries(DynArray<int>& order, int count) {
    DynArray<uint8_t> taken;
    taken.setCount(count);
    int kept = 0;
    for (int i = 0; i < order.count(); ++i) {
        // With count 3, the order 2, 5, 2, 0 becomes 2, 0: 5 names no element and the second 2 is
        // already taken.
        const int entry = order[i];
        if (entry < 0 || entry >= count || taken[entry]) continue;
        taken[entry] = 1;
        // Compacting in place works because kept never runs ahead of i, so no entry is overwritten
        // before it is read.
        order[kept++] = entry;
    }
    order.setCount(kept);
}

} // namespace

AnimTransition::AnimTransition(SceneX* scene, AnimTrack* track) : AnimTrackSegment(scene, track) {
    easeCurve_.type = Curve2::Bezier;
}

AnimTransition::~AnimTransition() {
    // The segment owns its smooth curves and all three warps; deleting a warp that was never made
    // is harmless, since the pointer is null.
    freeSmoothCurves();
    delete warpCurrent_;
    delete warpFrom_;
    delete warpTo_;
}

NameTable& AnimTransition::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimTransition::keywordTable() {
    return &table();
}

const char* AnimTransition::className() const {
    return "AnimTransition";
}

int AnimTransition::beginBlock(CommandIO* io, const char* name) {
    setModified(true);
    CommandEnabler* block = nullptr;
    if (std::strcmp(name, "AnimPath") == 0)
        block = &path;
    else if (std::strcmp(name, "AnimSequenceParams") == 0)
        block = &sequence;
    else if (std::strcmp(name, "AnimSmoothingParams") == 0)
        block = &smoothing;
    else if (std::strcmp(name, "AnimPathAction") == 0)
        block = &pathAction;
    else if (std::strcmp(name, "AnimVis") == 0)
        block = &vis;
    if (block == nullptr) return beginCommonBlock(io, name);
    io->pushObject(block);
    return 0;
}

void AnimTransition::takeLaunchOrderLine(int entry) {
    if (!launchOrderRun_) {
        launchOrder_.setCount(0);
        launchOrderRun_ = true;
    }
    launchOrder_.append(entry);
}

// Clearing the run flag lets the next block start a new list. A block with no launchOrder lines
// keeps the earlier list, filtered against the present caches.
void AnimTransition::finishRead() {
    keepValidEntries(launchOrder_, elementCaches().count());
    launchOrderRun_ = false;
}

int AnimTransition::writeBody(CommandIO* io) {
    AnimTrackSegment::writeBody(io);
    path.writeBlock(io);
    // One line per entry, in list order, since the reader appends them in the order they arrive.
    for (int entry : launchOrder_) io->writeFormattedLine("launchOrder %d\n", entry);
    io->writeFormattedLine("doAutoSmooth %d\n", doAutoSmooth ? 1 : 0);
    smoothing.writeBlock(io);
    sequence.writeBlock(io);
    // The path action and visibility blocks are left out while the transition holds a current
    // warp.
    if (warpCurrent_ == nullptr) {
        pathAction.writeBlock(io);
        vis.writeBlock(io);
    }
    return 0;
}

void AnimTransition::copyParametersFrom(const AnimTransition& other) {
    setDescription(other.description());
    setSelected(other.isSelected());
    setActive(other.isActive());
    doAutoSmooth = other.doAutoSmooth;
    copySmoothing(other.smoothing);
    path.assign(other.path);
    sequence = other.sequence;
    pathAction.copyFrom(other.pathAction);
    vis = other.vis;
    copyParentFrom(other);
    // The order always covers this segment's elements: the other's entries that name one of them first, then
    // the elements they leave out in ascending order, so that no element launches twice or never.
    const int count = elementCaches().count();
    // With four elements here and 3, 7, 1 in the other order, the filter keeps 3, 1 and the last
    // loop appends 0 and 2, giving 3, 1, 0, 2.
    launchOrder_ = other.launchOrder_;
    keepValidEntries(launchOrder_, count);
    DynArray<uint8_t> taken;
    taken.setCount(count);
    for (int entry : launchOrder_) taken[entry] = 1;
    for (int i = 0; i < count; ++i)
        if (!taken[i]) launchOrder_.append(i);
}

int AnimTransition::copyFrom(int, const AnimTrackSegment& source) {
    if (!source.isTransition()) return 0;
    const auto& other = static_cast<const AnimTransition&>(source);
    setDescription(other.description());
    setModified(other.isModified());
    setFrames(other.frameStart(), other.duration());
    // The structure must be copied before the parameters, because the launch order is fitted to
    // the number of caches this segment has by then.
    copyStructureFrom(other);
    copyParametersFrom(other);
    setModified(true);
    return 0;
}

int AnimTransition::copySettingsFrom(const AnimTrackSegment& source) {
    if (!source.isTransition()) return 0;
    const auto& other = static_cast<const AnimTransition&>(source);
    copyStructureFrom(other);
    copyParametersFrom(other);
    // These come after the parameter copy, which has just taken over the other segment's selected
    // and active states.
    setSelected(false);
    setActive(false);
    setModified(true);
    return 0;
}

void AnimTransition::resetToDefaults() {
    smoothing.reset();
    path.reset();
    sequence.reset();
    pathAction.resetDefaults();
    vis.resetToDefaults();
    freeSmoothCurves();
    launchOrder_.setCount(0);
    for (AnimElementCache* cache : elementCaches()) cache->setReverseArch(false);
    setModified(true);
}

void AnimTransition::clearLaunchOrder() {
    launchOrder_.freeStorage();
    setModified(true);
}

void AnimTransition::reverseLaunchOrder() {
    std::reverse(launchOrder_.begin(), launchOrder_.end());
    setModified(true);
}

bool AnimTransition::toggleReverseArch(const DynArray<SceneMember*>& objects) {
    bool changed = false;
    for (AnimElementCache* cache : elementCaches()) {
        SceneMember* object = cache->object();
        // Caches without an object are passed over. If several caches share a listed object, each
        // of them is inverted.
        if (object == nullptr || objects.indexOf(object) < 0) continue;
        cache->setReverseArch(!cache->reverseArch());
        changed = true;
    }
    if (changed) setModified(true);
    return changed;
}

void AnimTransition::freeSmoothCurves() {
    // Both the lists and the curves in them are owned here, and an element's list may be null.
    // Afterwards smoothCurvesOf gives the empty list for every element.
    for (DynArray<BezierCurve3*>* list : smoothCurves_) {
        if (list == nullptr) continue;
        for (BezierCurve3* curve : *list) delete curve;
        delete list;
    }
    smoothCurves_.freeStorage();
}

const DynArray<BezierCurve3*>& AnimTransition::smoothCurvesOf(int element) const {
    // One shared empty list stands in for a bad index or a missing list, so callers test the count
    // and need no null check.
    static const DynArray<BezierCurve3*> none;
    if (element < 0 || element >= smoothCurves_.count() || smoothCurves_[element] == nullptr) return none;
    return *smoothCurves_[element];
}
