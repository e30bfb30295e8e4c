// AnimTrack: an animation track: a member of its own kind that refers to its animated node by name.
#include <string>
#include "animation/AnimTrack.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/PresetMembers.h"
#include "animation/QuotedLine.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "foundation/NameCarry.h"
#include "foundation/NameTable.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Whether the entry bears the member's name. The table keeps each name's hash, so most names of a long track
// differ without being read.
bool namesMember(const NameRef& entry, SceneMember* member) {
    const NameEntry* listed = entry.entry();
    const NameEntry* own = member->nameRef().entry();
    if (listed != nullptr && listed == own) return true;
    if (listed != nullptr && own != nullptr && listed->hash != own->hash) return false;
    return std::strcmp(entry.name(), member->name()) == 0;
}

AnimTrack* asTrack(CommandEnabler* object) {
    return static_cast<AnimTrack*>(object);
}

int readName(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    const NameRead read = readNameField(io, "name", name);
    if (read == NameRead::Failed) return -1;
    if (read == NameRead::Read) SceneMember::adoptReadName(asTrack(object), name);
    return 0;
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    AnimTrack* track = asTrack(object);
    AnimTrackSegment* segment = nullptr;
    if (std::strcmp(name, "AnimPose") == 0)
        segment = new AnimPose(track->scene(), track);
    else if (std::strcmp(name, "AnimTransition") == 0)
        segment = new AnimTransition(track->scene(), track);
    else
        return -1;
    // A block without a version line comes from a file older than the line: version 3.0.
    segment->setVersion(3, 0);
    track->appendSegment(segment);
    io->pushObject(segment);
    return 0;
}

// A token that picks one of a few words; -1 when there is none to read.
int readWord(CommandIO* io, char (&token)[CommandIO::tokenSize]) {
    return io->readToken(token, sizeof token) == 0 ? 0 : -1;
}

int readTrackType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (readWord(io, token) != 0) return -1;
    int type = AnimTrack::kObjectTrack;
    if (std::strcmp(token, "camera") == 0) type = AnimTrack::kCameraTrack;
    if (std::strcmp(token, "light") == 0) type = AnimTrack::kLightTrack;
    if (std::strcmp(token, "warp") == 0) type = AnimTrack::kWarpTrack;
    asTrack(object)->setTrackType(type);
    return 0;
}

int readTrackNode(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    const NameRead read = readNameField(io, "trackNode", name);
    if (read == NameRead::Failed) return -1;
    AnimTrack* track = asTrack(object);
    if (read == NameRead::Read)
        if (Object* node = track->scene()->findObject(name)) track->setTrackNode(node);
    return 0;
}

int readAssociatedObject(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    const NameRead read = readNameField(io, "associatedObject", name);
    if (read == NameRead::Failed) return -1;
    if (read == NameRead::Skipped) return 0;
    AnimTrack* track = asTrack(object);
    Object* found =
        io->createMissingReferences() ? objectOrPlaceholder(track->scene(), name) : track->scene()->findObject(name);
    if (!found) return 0;
    DynArray<SceneMember*> members;
    members.append(found);
    track->addAssociatedObjects(members, nullptr, true);
    return 0;
}

template <void (AnimTrack::*Set)(int)>
int readSwitchWord(CommandIO* io, CommandEnabler* object, bool ghost) {
    char token[CommandIO::tokenSize];
    if (readWord(io, token) != 0) return -1;
    int value = AnimTrack::kOn;
    if (std::strcmp(token, "off") == 0) value = AnimTrack::kOff;
    if (ghost && std::strcmp(token, "ghost") == 0) value = AnimTrack::kSoloGhost;
    (asTrack(object)->*Set)(value);
    return 0;
}

int readVis(CommandIO* io, CommandEnabler* object) {
    return readSwitchWord<&AnimTrack::setVisibility>(io, object, false);
}
int readSolo(CommandIO* io, CommandEnabler* object) {
    return readSwitchWord<&AnimTrack::setSolo>(io, object, true);
}
int readLock(CommandIO* io, CommandEnabler* object) {
    return readSwitchWord<&AnimTrack::setLock>(io, object, false);
}

int readAnimType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (readWord(io, token) != 0) return -1;
    asTrack(object)->setAnimType(std::strcmp(token, "per_segment") == 0 ? AnimTrack::kPerSegment
                                                                        : AnimTrack::kPerTrack);
    return 0;
}

void fillKeywords(NameTable& table) {
    SceneMember::registerNameKeyword(table);
    CommandEnabler::registerKeywordIn(table, "name", readName);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "trackType", readTrackType);
    CommandEnabler::registerKeywordIn(table, "trackNode", readTrackNode);
    CommandEnabler::registerKeywordIn(table, "associatedObject", readAssociatedObject);
    CommandEnabler::registerKeywordIn(table, "vis", readVis);
    CommandEnabler::registerKeywordIn(table, "solo", readSolo);
    CommandEnabler::registerKeywordIn(table, "lock", readLock);
    CommandEnabler::registerKeywordIn(table, "animType", readAnimType);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

// Times reach whole frames by truncation toward zero; times beyond the frame range, and undefined ones, stop at
// its ends instead of overflowing.
int wholeFrame(double time) {
    if (std::isnan(time)) return 0;
    if (time >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (time <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(time);
}

bool holdsFrame(const AnimTrackSegment* segment, int frame) {
    // Compared in 64 bits: a span reaching the end of the frame range must not wrap.
    const long long end = static_cast<long long>(segment->frameStart()) + segment->duration() - 1;
    return segment->frameStart() <= frame && frame <= end;
}

bool endsBefore(const AnimTrackSegment* segment, int frame) {
    return static_cast<long long>(segment->frameStart()) + segment->duration() - 1 < frame;
}

} // namespace

AnimTrack::AnimTrack(SceneX* scene, const char* name, int trackType)
    : SceneMember(scene, kMemberTrack, name), trackType_(trackType) {}

AnimTrack::AnimTrack(SceneX* scene, const char* name, AnimTrack* source)
    : SceneMember(scene, kMemberTrack, name), trackType_(source->trackType_) {
    copyFrom(source);
}

AnimTrack::AnimTrack(SceneX* target, AnimTrack* source, int mode)
    : SceneMember(target, source, mode), trackType_(source->trackType_) {
    copyFrom(source);
}

AnimTrack::~AnimTrack() {
    delete warp_;
    // While the scene goes as a whole, the group nodes go with it (some may be gone already).
    if (!scene()->isTearingDown()) dissolveGroupNodes();
    for (int i = segments_.count() - 1; i >= 0; --i) delete segments_[i];
}

// Names are taken again in this track's own scene, so a copy into another scene refers to that scene's members
// of the same names.
// Every segment's caches name the same elements the lists do: each name is looked up here once.
void AnimTrack::copyFrom(AnimTrack* source) {
    NameCarry names(&scene()->nameTable(), source->associatedObjects_.count() + source->cameraList_.count());
    copyListsFrom(source, names);
    copySegmentsFrom(source, names);
}

void AnimTrack::copyListsFrom(AnimTrack* source, NameCarry& names) {
    animType_ = source->animType_;
    mode_ = source->mode_;
    selected_ = source->selected_;
    vis_ = source->vis_;
    solo_ = source->solo_;
    lock_ = source->lock_;
    // The node by the name it holds, bound or not: a copy into a scene without the node (an undo step's snapshot)
    // must find the node again once it is copied back.
    if (!source->trackNode_.isEmpty()) setTrackNodeByName(source->trackNode_.name());
    associatedObjects_.reserve(associatedObjects_.count() + source->associatedObjects_.count());
    for (const NameRef& entry : source->associatedObjects_) associatedObjects_.append(names.take(entry));
    for (const NameRef& entry : source->cameraList_) cameraList_.append(names.take(entry));
}

void AnimTrack::copySegmentsFrom(AnimTrack* source, NameCarry& names) {
    for (const AnimTrackSegment* other : source->segments_) {
        AnimTrackSegment* copy = other->isTransition()
                                     ? static_cast<AnimTrackSegment*>(new AnimTransition(scene(), this))
                                     : new AnimPose(scene(), this);
        appendSegment(copy);
        copy->assignCarrying(*other, &names);
        // The parameters too, seeds kept: an undo step's copy of the track would otherwise give back poses without
        // their captured starts and settings, and transitions without their easing and path.
        if (other->isTransition()) {
            auto* transition = static_cast<AnimTransition*>(copy);
            const auto& source = static_cast<const AnimTransition&>(*other);
            transition->copyParametersFrom(source);
            transition->pathAction.randomSeed = source.pathAction.randomSeed;
        } else {
            static_cast<AnimPose*>(copy)->copyParametersExactly(static_cast<const AnimPose&>(*other));
        }
        copy->setVersion(other->versionMajor(), other->versionMinor());
    }
}

void AnimTrack::assign(AnimTrack* other) {
    if (other == this) return;
    for (int i = segments_.count() - 1; i >= 0; --i) delete segments_[i];
    segments_.freeStorage();
    spansChanged();
    associatedObjects_.freeStorage();
    cameraList_.freeStorage();
    trackNode_.release();
    trackType_ = other->trackType_;
    copyFrom(other);
}

void AnimTrack::setTrackNode(SceneMember* member) {
    if (member)
        trackNode_ = referTo(member);
    else
        trackNode_.release();
}

void AnimTrack::setVisibility(int value) {
    vis_ = value;
    mirrorSwitchesOntoNode();
}

void AnimTrack::setSolo(int value) {
    solo_ = value;
    mirrorSwitchesOntoNode();
}

void AnimTrack::setLock(int value) {
    lock_ = value;
    mirrorSwitchesOntoNode();
}

void AnimTrack::mirrorSwitchesOntoNode() {
    DAGNode* node = asNode(trackNodeMember());
    if (!node) return;
    node->setVisible(vis_ == kOn);
    node->setSolo(solo_ == kOn);
    node->setSoloGhost(solo_ == kSoloGhost);
    node->setLocked(lock_ != kOff);
}

int AnimTrack::visibilityState() {
    DAGNode* node = asNode(trackNodeMember());
    if (!node) return vis_;
    return node->isVisible(true) ? kOn : kOff;
}

int AnimTrack::soloState() {
    DAGNode* node = asNode(trackNodeMember());
    if (!node) return solo_;
    if (node->isSoloGhost(true)) return kSoloGhost;
    return node->isSolo(true) ? kOn : kOff;
}

int AnimTrack::lockState() {
    if (lock_ == kLockedByTrack) return kLockedByTrack;
    DAGNode* node = asNode(trackNodeMember());
    if (!node) return lock_;
    return node->isLocked(true) ? kOn : kOff;
}

const char* AnimTrack::displayName() {
    SceneMember* node = trackNodeMember();
    return node ? node->name() : name();
}

int AnimTrack::renameWithNode(const char* text) {
    if (text == nullptr) return -1;
    SceneMember* node = trackNodeMember();
    if (node == nullptr) return rename(text);
    // A rename to a name another member holds would take that member's name away: the caller makes it unique.
    if (std::strcmp(text, node->name()) != 0 && scene()->nameTable().contains(text, true, true) != 0) return -1;
    const int result = node->rename(text);
    if (result != 0) return result;
    // The node's rename may have made the name unique: the track follows the name the node took.
    const std::string trackName = std::string(node->name()) + "_AnimTrack";
    return rename(trackName.c_str());
}

int AnimTrack::formatVersion() const {
    return segments_.isEmpty() ? 0 : segments_[0]->versionMajor();
}

void AnimTrack::addAssociatedObjects(const DynArray<SceneMember*>& members, SceneMember* anchor, bool after) {
    int position = -1;
    if (anchor) {
        for (int i = 0; i < associatedObjects_.count(); ++i) {
            if (associatedObjects_[i].target() != anchor) continue;
            position = i;
            break;
        }
    }
    // New entries after an anchor follow its whole subtree, unless they are its own children.
    DAGNode* anchorNode = asNode(anchor);
    if (position >= 0 && after && anchor != trackNodeMember() && anchorNode && !members.isEmpty()) {
        DAGNode* first = asNode(members[0]);
        if (!first || first->parent() != anchorNode) position += anchorNode->childCount(true);
    }
    for (SceneMember* member : members) {
        if (!member) continue;
        bool listed = false;
        for (const NameRef& entry : associatedObjects_)
            if (namesMember(entry, member)) listed = true;
        if (listed) continue;
        if (position < 0) {
            associatedObjects_.append(referTo(member));
            continue;
        }
        associatedObjects_.insertAfter(referTo(member), after ? position : position - 1);
        ++position;
    }
    ensureNodeAssociated();
}

void AnimTrack::setTrackNodeByName(const char* name) {
    trackNode_ = NameRef(&scene()->nameTable(), name, nullptr);
}

NameRef AnimTrack::referTo(SceneMember* member) {
    return NameRef(&scene()->nameTable(), member->name(), member);
}

void AnimTrack::setAssociatedObjects(const DynArray<SceneMember*>& members) {
    associatedObjects_.freeStorage();
    for (SceneMember* member : members)
        if (member) associatedObjects_.append(referTo(member));
    ensureNodeAssociated();
}

// In place: the track of a large scene keeps its other entries instead of taking a new name reference for each.
void AnimTrack::removeAssociatedObjects(const DynArray<SceneMember*>& members) {
    for (int i = associatedObjects_.count() - 1; i >= 0; --i) {
        auto* member = static_cast<SceneMember*>(associatedObjects_[i].target());
        if (member == nullptr || members.indexOf(member) >= 0) associatedObjects_.removeAt(i, 1);
    }
    ensureNodeAssociated();
}

void AnimTrack::ensureNodeAssociated() {
    SceneMember* node = trackNodeMember();
    if (!node) return;
    if (associatedObjects_.count() > 0 && associatedObjects_[0].target() == node) return;
    associatedObjects_.insertAfter(referTo(node), -1);
}

void AnimTrack::setMode(int mode) {
    mode_ = mode;
    if (mode != kModeOwnAnimation) ensureNodeAssociated();
}

void AnimTrack::setCameraList(const DynArray<SceneMember*>& members) {
    cameraList_.freeStorage();
    for (SceneMember* member : members)
        if (member) cameraList_.append(referTo(member));
}

void AnimTrack::cameraObjects(DynArray<SceneMember*>& out) {
    out.freeStorage();
    for (const NameRef& entry : cameraList_) out.append(static_cast<SceneMember*>(entry.target()));
}

void AnimTrack::collectObjects(DynArray<SceneMember*>& result, double time, bool useAssociated) {
    result.freeStorage();
    if (useAssociated || animType_ != kPerSegment) {
        for (const NameRef& entry : associatedObjects_) result.append(static_cast<SceneMember*>(entry.target()));
        return;
    }
    auto collectFrom = [&result](const AnimTrackSegment* segment) {
        for (const AnimElementCache* cache : segment->elementCaches())
            if (SceneMember* object = cache->object()) result.appendUnique(object);
    };
    // Only a negative time asks for every segment; an undefined one counts as frame 0.
    if (!(time < 0.0)) {
        if (AnimTrackSegment* segment = segmentInForce(time)) collectFrom(segment);
        return;
    }
    for (const AnimTrackSegment* segment : segments_) collectFrom(segment);
}

AnimTrackSegment* AnimTrack::segment(int index) const {
    if (index < 0 || index >= segments_.count()) return nullptr;
    return segments_[index];
}

void AnimTrack::appendSegment(AnimTrackSegment* segment) {
    try {
        segments_.append(segment);
    } catch (...) {
        delete segment;
        throw;
    }
    segment->setOwner(this);
    spansChanged();
}

int AnimTrack::frameOfTime(double time) {
    return wholeFrame(time);
}

AnimTrackSegment* AnimTrack::segmentInForce(double time) {
    if (segments_.isEmpty()) return nullptr;
    AnimTrackSegment* found = segmentAtFrame(wholeFrame(time), true, nullptr, nullptr);
    return found ? found : segments_[0];
}

void AnimTrack::rebuildSpanIndex() {
    const int count = segments_.count();
    startMaxima_.setCount(count);
    endMaxima_.setCount(count);
    long long startMax = LLONG_MIN;
    long long endMax = LLONG_MIN;
    for (int i = 0; i < count; ++i) {
        const AnimTrackSegment* s = segments_[i];
        startMax = std::max(startMax, static_cast<long long>(s->frameStart()));
        endMax = std::max(endMax, static_cast<long long>(s->frameStart()) + s->duration() - 1);
        startMaxima_[i] = startMax;
        endMaxima_[i] = endMax;
    }
    spanIndexValid_ = true;
}

int AnimTrack::firstReaching(const DynArray<long long>& prefixMax, long long value, int from, int to) {
    int low = from;
    int high = to;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (prefixMax[middle] >= value)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// A frame before the first segment belongs to it. Otherwise the first segment in list order whose span holds
// the frame governs it, among those that start no later than the frame; in a gap, the segment after the gap
// does, or with searchBack the nearest one ending before the frame. The excluded segment is passed over
// everywhere except before the first segment. A segment of duration 0 holds no frame, so only searchBack finds
// it.
AnimTrackSegment* AnimTrack::segmentAtFrame(int frame, bool searchBack, int* index, const AnimTrackSegment* excluded) {
    if (index) *index = -1;
    const int count = segments_.count();
    if (count == 0) return nullptr;
    if (!spanIndexValid_) rebuildSpanIndex();
    int found = -1;
    if (frame < segments_[0]->frameStart()) {
        found = 0;
    } else {
        // The walk in list order stops at the first segment starting after the frame; every segment before it
        // starts no later than the frame, so it holds the frame exactly when it reaches it.
        const int gapBefore = firstReaching(startMaxima_, static_cast<long long>(frame) + 1, 0, count);
        for (int i = firstReaching(endMaxima_, frame, 0, gapBefore); i < gapBefore; ++i) {
            if (segments_[i] != excluded && holdsFrame(segments_[i], frame)) {
                found = i;
                break;
            }
        }
        // Every segment before the gap that does not hold the frame ends before it: only the excluded one may not.
        if (found < 0 && gapBefore < count) {
            if (!searchBack) {
                for (int j = gapBefore; j < count && found < 0; ++j)
                    if (segments_[j] != excluded) found = j;
            } else {
                for (int j = gapBefore - 1; j >= 0 && found < 0; --j)
                    if (segments_[j] != excluded && endsBefore(segments_[j], frame)) found = j;
            }
        }
        if (found < 0 && searchBack) {
            for (int j = count - 1; j >= 0; --j) {
                if (segments_[j] == excluded) continue;
                if (endsBefore(segments_[j], frame)) found = j;
                break;
            }
        }
    }
    if (found < 0) return nullptr;
    if (index) *index = found;
    return segments_[found];
}

AnimTrackSegment* AnimTrack::segmentContaining(int frame, int* index) {
    if (index) *index = -1;
    const int count = segments_.count();
    if (count == 0) return nullptr;
    if (!spanIndexValid_) rebuildSpanIndex();
    const int gapBefore = firstReaching(startMaxima_, static_cast<long long>(frame) + 1, 0, count);
    for (int i = firstReaching(endMaxima_, frame, 0, gapBefore); i < gapBefore; ++i) {
        if (!holdsFrame(segments_[i], frame)) continue;
        if (index) *index = i;
        return segments_[i];
    }
    return nullptr;
}

// A transition that opens the track has no pose before it: it answers for itself.
AnimTrackSegment* AnimTrack::poseAtFrame(int frame) {
    const int count = segments_.count();
    if (count == 0) return nullptr;
    if (frame < segments_[0]->frameStart()) return segments_[0];
    int index = -1;
    AnimTrackSegment* holder = segmentContaining(frame, &index);
    if (!holder) return segments_[count - 1];
    if (holder->isTransition() && index > 0) return segments_[index - 1];
    return holder;
}

int AnimTrack::writeBody(CommandIO* io) {
    static const char* const kTypeWords[] = {"object", "camera", "light", "warp"};
    static const char* const kSwitchWords[] = {"on", "off", "ghost"};
    writeQuotedLine(io, "name", name());
    if (trackType_ >= 0 && trackType_ <= 3) writeQuotedLine(io, "trackType", kTypeWords[trackType_]);
    if (vis_ == kOn || vis_ == kOff) writeQuotedLine(io, "vis", kSwitchWords[vis_]);
    if (solo_ >= kOn && solo_ <= kSoloGhost) writeQuotedLine(io, "solo", kSwitchWords[solo_]);
    // A lock the track holds itself (the host's camera) is not stored.
    if (lock_ == kOn || lock_ == kOff) writeQuotedLine(io, "lock", kSwitchWords[lock_]);
    writeQuotedLine(io, "animType", animType_ == kPerSegment ? "per_segment" : "per_track");
    writeQuotedLine(io, "trackNode", trackNode_.isEmpty() ? "" : trackNode_.name());
    for (const NameRef& entry : associatedObjects_) writeQuotedLine(io, "associatedObject", entry.name());
    for (AnimTrackSegment* segment : segments_) segment->writeBlock(io);
    return 0;
}

NameTable& AnimTrack::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimTrack::keywordTable() {
    return &table();
}

const char* AnimTrack::className() const {
    return "AnimTrack";
}
int AnimTrack::memberKind() const {
    return kMemberTrack;
}

void AnimTrack::markUsed() {
    setUsedMark();
    if (SceneMember* node = trackNodeMember()) node->markUsed();
    // The objects of a per-segment track live only in its segments' caches: they must survive the sweep too.
    if (animType_ == kPerSegment)
        for (AnimTrackSegment* segment : segments_) segment->markUsedMembers();
}

AnimTrack* AnimTrack::findForNode(SceneX* scene, const char* name) {
    for (int i = 0; i < scene->trackCount(); ++i) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(i));
        SceneMember* node = track->trackNodeMember();
        if (node && std::strcmp(node->name(), name) == 0) return track;
    }
    return nullptr;
}
