#include "animation/AnimTrack.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrackSegment.h"
#include "foundation/CommandIO.h"
#include "scene/SceneX.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

int readTrackNode(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) < 0) return -1;
    static_cast<AnimTrack*>(object)->setTrackNodeByName(token);
    return 0;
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
    copyListsFrom(source);
}

AnimTrack::AnimTrack(SceneX* target, AnimTrack* source, int mode)
    : SceneMember(target, source, mode), trackType_(source->trackType_) {
    copyListsFrom(source);
}

AnimTrack::~AnimTrack() {
    for (int i = segments_.count() - 1; i >= 0; --i) delete segments_[i];
}

// Names are taken again in this track's own scene, so a copy into another scene refers to that scene's members
// of the same names.
void AnimTrack::copyListsFrom(AnimTrack* source) {
    animType_ = source->animType_;
    if (SceneMember* node = source->trackNodeMember()) setTrackNodeByName(node->name());
    NameTable* names = &scene()->nameTable();
    for (const NameRef& entry : source->associatedObjects_) associatedObjects_.append(NameRef(names, entry.name()));
    for (const NameRef& entry : source->cameraList_) cameraList_.append(NameRef(names, entry.name()));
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

void AnimTrack::ensureNodeAssociated() {
    SceneMember* node = trackNodeMember();
    if (!node) return;
    if (associatedObjects_.count() > 0 && associatedObjects_[0].target() == node) return;
    associatedObjects_.insertAfter(referTo(node), -1);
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
}

AnimTrackSegment* AnimTrack::segmentInForce(double time) {
    if (segments_.isEmpty()) return nullptr;
    AnimTrackSegment* found = segmentAtFrame(wholeFrame(time), true, nullptr, nullptr);
    return found ? found : segments_[0];
}

// A frame before the first segment belongs to it. Otherwise the segment whose span holds the frame governs it;
// in a gap, the segment after the gap does, or with searchBack the nearest one ending before the frame. The
// excluded segment is passed over everywhere except before the first segment. A segment of duration 0 holds no
// frame, so only searchBack finds it.
AnimTrackSegment* AnimTrack::segmentAtFrame(int frame, bool searchBack, int* index, const AnimTrackSegment* excluded) {
    if (index) *index = -1;
    const int count = segments_.count();
    if (count == 0) return nullptr;
    int found = -1;
    if (frame < segments_[0]->frameStart()) {
        found = 0;
    } else {
        int gapBefore = count;
        for (int i = 0; i < count; ++i) {
            const AnimTrackSegment* s = segments_[i];
            if (s->frameStart() > frame) {
                gapBefore = i;
                break;
            }
            if (s != excluded && holdsFrame(s, frame)) {
                found = i;
                break;
            }
        }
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

int AnimTrack::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    if (SceneMember* node = trackNodeMember()) {
        char quoted[256];
        std::snprintf(quoted, sizeof quoted, "%s", node->name());
        CommandEnabler::escapeQuotes(quoted);
        io->writeFormattedLine("trackNode \"%s\"\n", quoted);
    }
    return 0;
}

NameTable* AnimTrack::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerNameKeyword(table);
        registerKeywordIn(table, "trackNode", readTrackNode);
        registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
    });
    return keywords.table();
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
