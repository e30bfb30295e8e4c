// The segment base: span, version, description, parent, groups and caches, and the lines both kinds share.
#include "animation/AnimTrackSegment.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTrack.h"
#include "animation/QuotedLine.h"
#include "animation/ValueReads.h"
#include "foundation/AnimSmoothingParams.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "foundation/Transform.h"
#include "foundation/UserAlert.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

namespace {

// The text of entry 271 of the string table, for when the table is not there.
constexpr const char* kIncompatibleAnimation =
    "The animation information in this file is incompatible with this version of the software.";

// The cast is unchecked, so the keyword readers below may only be given objects that really are
// segments.
AnimTrackSegment* asSegment(CommandEnabler* object) {
    return static_cast<AnimTrackSegment*>(object);
}

// An unreadable version leaves the segment's version as it was and reading goes on; one that
// splitVersion turns down alerts the user and returns -1. Caches added by addElementCache take the
// version held at that moment, so this line has to come before them.
int readAnimVersion(CommandIO* io, CommandEnabler* object) {
    double version = 0.0;
    if (!readRealOrNote(io, "animVersion", &version)) return 0;
    int major = 0;
    int minor = 0;
    if (!AnimTrackSegment::splitVersion(version, &major, &minor)) {
        const char* text = uiString(AnimSmoothingParams::kIncompatibleVersionText);
        showUserAlert(text != nullptr ? text : kIncompatibleAnimation);
        return -1;
    }
    asSegment(object)->setVersion(major, minor);
    return 0;
}

// A start that can't be turned into an int is noted as unread and the old start stays. The
// duration is not touched, so moving the start moves the end with it.
int readFrameStart(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    int frame = 0;
    AnimTrackSegment* segment = asSegment(object);
    if (readRealOrNote(io, "frameStart", &value)) {
        if (truncateToInt(value, &frame))
            segment->setFrameStart(frame);
        else
            io->noteUnreadValue("frameStart");
    }
    segment->setModified(true);
    return 0;
}

// The duration counts from the start read so far, so frameEnd is read after frameStart.
int readFrameEnd(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    int frame = 0;
    AnimTrackSegment* segment = asSegment(object);
    if (readRealOrNote(io, "frameEnd", &value)) {
        // Both ends count as part of the span: start 10 and end 14 give 14 - 10 + 1 = 5 frames.
        // The sum is done in long long so that far-apart ends can't overflow, and an end that
        // won't truncate becomes -1 << 40, which lies outside int and so falls into the note
        // below.
        const long long duration =
            truncateToInt(value, &frame) ? static_cast<long long>(frame) - segment->frameStart() + 1 : -1LL << 40;
        if (duration >= -2147483647LL - 1 && duration <= 2147483647LL)
            segment->setDuration(static_cast<int>(duration));
        else
            io->noteUnreadValue("frameEnd");
    }
    segment->setModified(true);
    return 0;
}

int readParentNode(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    const NameRead read = readNameField(io, "parentNode", name);
    if (read == NameRead::Failed) return -1;
    AnimTrackSegment* segment = asSegment(object);
    // The present flag is the starting value, so a line without a readable switch keeps it.
    int flag = segment->parentFlag() ? 1 : 0;
    readSwitchOrNote(io, "parentNode", &flag);
    // The switch is read before this return, so it is taken off the line even when the name was
    // skipped. The parent then stays as it is.
    if (read == NameRead::Skipped) return 0;
    NameTable& names = segment->scene()->nameTable();
    const NameEntry* entry = names.find(name);
    // The name is looked up in the segment's own scene as the line is read; a name that is not
    // there, or has no value yet, gives an empty reference.
    const NameRef node = entry && entry->value ? NameRef(&names, name, entry->value) : NameRef();
    segment->setParentNode(&node, segment->parentMatrix(), flag != 0);
    return 0;
}

int readParentMatrix(CommandIO* io, CommandEnabler* object) {
    double values[16];
    if (!readRealsOrNote(io, "parentMatrix", values, 16)) return 0;
    AnimTrackSegment* segment = asSegment(object);
    Matrix4 matrix;
    std::memcpy(matrix.m, values, sizeof values);
    // Node and flag are handed back unchanged, just as readParentNode hands back the matrix, so
    // the two lines can come in either order without undoing each other.
    segment->setParentNode(&segment->parentNodeRef(), matrix, segment->parentFlag());
    return 0;
}

// The value is read only to take it off the line, then dropped; writeBody writes no such line. The
// segment still counts as modified.
int readAnimateTextBy(CommandIO* io, CommandEnabler* object) {
    int dropped = 0;
    readSwitchOrNote(io, "animateTextBy", &dropped);
    asSegment(object)->setModified(true);
    return 0;
}

int readDescription(CommandIO* io, CommandEnabler* object) {
    char text[kNameFieldSize];
    const NameRead read = readNameField(io, "description", text);
    if (read == NameRead::Failed) return -1;
    if (read == NameRead::Read) asSegment(object)->setDescription(text);
    return 0;
}

} // namespace

AnimTrackSegment::AnimTrackSegment(SceneX* scene, AnimTrack* track)
    : scene_(scene), trackType_(track ? track->trackType() : 0) {
    // All zeros: the scene evaluation has not computed the parent's matrix yet.
    std::memset(parentMatrix_.m, 0, sizeof parentMatrix_.m);
}

// The segment owns its groups and caches, so pointers to them handed out by addGroup or
// addElementCache end here.
AnimTrackSegment::~AnimTrackSegment() {
    for (int i = groups_.count() - 1; i >= 0; --i) delete groups_[i];
    for (int i = elementCaches_.count() - 1; i >= 0; --i) delete elementCaches_[i];
}

const char* AnimTrackSegment::className() const {
    return "AnimTrackSegment";
}

// Both values are stored before the owner is told, so it hears once and never sees the new start
// with the old duration, as it would through setFrameStart followed by setDuration.
void AnimTrackSegment::setFrames(int start, int duration) {
    frameStart_ = start;
    duration_ = duration;
    tellOwnerOfSpan();
}

void AnimTrackSegment::setFrameStart(int frame) {
    frameStart_ = frame;
    tellOwnerOfSpan();
}

void AnimTrackSegment::setDuration(int frames) {
    duration_ = frames;
    tellOwnerOfSpan();
}

void AnimTrackSegment::tellOwnerOfSpan() {
    if (owner_) owner_->spansChanged();
}

bool AnimTrackSegment::splitVersion(double version, int* major, int* minor) {
    int whole = 0;
    if (!truncateToInt(version, &whole)) return false;
    // The first decimal is the minor number: 2.5 gives whole 2 and tenths 5.
    const auto tenths = static_cast<int>((version - whole) * 10.0);
    // The minor number is only compared within the current major one; an older major version
    // passes with any minor. On refusal neither output is written.
    if (whole > kCurrentVersionMajor || (whole == kCurrentVersionMajor && tenths > kNewestVersionMinor)) return false;
    *major = whole;
    *minor = tenths;
    return true;
}

// Lines are handled in the order the file has them, not the order registered here. writeBody puts
// animVersion first and frameStart ahead of frameEnd, which is the order their readers rely on.
void AnimTrackSegment::registerCommonKeywords(NameTable& table) {
    registerKeywordIn(table, "animVersion", readAnimVersion);
    registerKeywordIn(table, "frameStart", readFrameStart);
    registerKeywordIn(table, "frameEnd", readFrameEnd);
    registerKeywordIn(table, "parentNode", readParentNode);
    registerKeywordIn(table, "parentMatrix", readParentMatrix);
    registerKeywordIn(table, "animateTextBy", readAnimateTextBy);
    registerKeywordIn(table, "description", readDescription);
}

// The new group or cache joins the segment first and is then pushed on the reader as the current
// object; the segment keeps ownership. Any other name returns -1 with nothing pushed, though the
// segment is already marked modified.
int AnimTrackSegment::beginCommonBlock(CommandIO* io, const char* name) {
    modified_ = true;
    if (std::strcmp(name, "AnimGroup") == 0) {
        io->pushObject(addGroup(nullptr));
        return 0;
    }
    if (std::strcmp(name, "AnimElementCache") == 0) {
        io->pushObject(addElementCache());
        return 0;
    }
    return -1;
}

int AnimTrackSegment::writeBody(CommandIO* io) {
    io->writeFormattedLine("animVersion \"%d.%d\"\n", versionMajor_, versionMinor_);
    io->writeFormattedLine("frameStart %f\n", static_cast<double>(frameStart_));
    // The last frame is inclusive, the inverse of readFrameEnd: start 10 with 5 frames is written
    // as 14. Working in double keeps the sum from overflowing int.
    io->writeFormattedLine("frameEnd %f\n", static_cast<double>(frameStart_) + duration_ - 1.0);
    char quoted[256];
    // The name goes through a local buffer, so escapeQuotes works on a copy and not on the name
    // table's text. Names longer than 255 characters are cut.
    std::snprintf(quoted, sizeof quoted, "%s", parentNode_.isEmpty() ? "" : parentNode_.name());
    io->writeFormattedLine("parentNode \"%s\" %d\n", CommandEnabler::escapeQuotes(quoted), parentFlag_ ? 1 : 0);
    // Every piece of the matrix is a line of its own, each indented, as the files have always had it.
    io->writeFormattedLine("parentMatrix ");
    io->writeFormattedLine("\n");
    for (const auto& row : parentMatrix_.m) {
        io->writeFormattedLine("  ");
        for (double element : row) io->writeFormattedLine("%g ", element);
        io->writeFormattedLine("\n");
    }
    writeQuotedLine(io, "description", description_);
    for (AnimGroup* group : groups_) group->writeBlock(io);
    for (AnimElementCache* cache : elementCaches_) cache->writeBlock(io);
    return 0;
}

// The text is made fit to stand between quotes on one line: a double quote becomes an apostrophe,
// and each byte outside printable ASCII an underscore, so a two-byte UTF-8 letter turns into two.
// What exceeds the field is cut, leaving room for the closing zero. The text must not be null.
void AnimTrackSegment::setDescription(const char* text) {
    size_t n = 0;
    for (const char* p = text; *p && n < sizeof description_ - 1; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        description_[n++] = c == '"' ? '\'' : (c < 32 || c > 126 ? '_' : static_cast<char>(c));
    }
    description_[n] = 0;
}

SceneMember* AnimTrackSegment::parentNode() const {
    return static_cast<SceneMember*>(parentNode_.target());
}

void AnimTrackSegment::setParentNode(const NameRef* node, const Matrix4& matrix, bool flag) {
    // Callers may pass this segment's own reference to change just the matrix or the flag, and
    // then nothing is copied onto itself. A null node clears the parent.
    if (node != &parentNode_) parentNode_ = node ? *node : NameRef();
    parentMatrix_ = matrix;
    parentFlag_ = flag;
}

void AnimTrackSegment::copyParentFrom(const AnimTrackSegment& other) {
    if (other.parentNode_.isEmpty() || other.scene_ == scene_) {
        setParentNode(other.parentNode_.isEmpty() ? nullptr : &other.parentNode_, other.parentMatrix_,
                      other.parentFlag_);
        return;
    }
    // A reference into another scene's names would outlive that scene (a preset's own scene goes once the preset
    // is laid on): the parent is this scene's member of the name, when it has one.
    const NameRef node = scene_ ? NameRef(&scene_->nameTable(), other.parentNode_.name()) : NameRef();
    setParentNode(&node, other.parentMatrix_, other.parentFlag_);
}

void AnimTrackSegment::assign(const AnimTrackSegment& other) {
    assignCarrying(other, nullptr);
}

void AnimTrackSegment::assignCarrying(const AnimTrackSegment& other, NameCarry* names) {
    // Without this check the loops below would append to the very lists they walk.
    if (&other == this) return;
    modified_ = other.modified_;
    setFrames(other.frameStart_, other.duration_);
    isSelected_ = other.isSelected_;
    isActive_ = other.isActive_;
    copyParentFrom(other);
    std::memcpy(description_, other.description_, sizeof description_);
    // Groups and caches are added behind those already here, not put in their place, so the result
    // equals the other segment's lists only when this one starts out empty.
    for (const AnimGroup* group : other.groups_) addGroup(nullptr)->assign(*group);
    elementCaches_.reserve(elementCaches_.count() + other.elementCaches_.count());
    for (const AnimElementCache* cache : other.elementCaches_) addElementCacheCopy(*cache, names);
}

// An index outside this segment's list returns -1 and changes nothing. AnimTrack::setElementParent
// ignores that result, so segments with fewer caches are simply passed over.
int AnimTrackSegment::setElementParent(int index, SceneMember* member) {
    if (index < 0 || index >= elementCaches_.count()) return -1;
    elementCaches_[index]->setParent(member);
    return 0;
}

// The base places nothing: it leaves both lists untouched and reports 0.
int AnimTrackSegment::evaluateObjects(double, DynArray<SceneMember*>*, DynArray<Transform>*, bool) {
    return 0;
}

AnimGroup* AnimTrackSegment::addGroup(const char* name) {
    // The unique_ptr holds the group until the list has it, so a throwing append can't leak it;
    // release comes only afterwards. The cache functions below do the same.
    auto group = std::make_unique<AnimGroup>(scene_, name ? name : "__grp", AnimGroup::kSoft);
    groups_.append(group.get());
    return group.release();
}

AnimElementCache* AnimTrackSegment::addElementCache() {
    auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
    elementCaches_.append(cache.get());
    return cache.release();
}

AnimElementCache* AnimTrackSegment::addElementCacheCopy(const AnimElementCache& other, NameCarry* names) {
    auto cache = std::make_unique<AnimElementCache>(scene_, other, names);
    elementCaches_.append(cache.get());
    return cache.release();
}

void AnimTrackSegment::markUsedMembers() {
    for (AnimElementCache* cache : elementCaches_)
        if (SceneMember* object = cache->object()) object->markUsed();
}

// Makes this list name the same objects in the same order as the other's. A cache whose object is
// in both is kept with its own data and only takes the other's parent; the rest are deleted or
// copied in. With A B C here and C D A there, B is dropped, C moves to the front, D is copied in
// between, and A keeps its cache.
void AnimTrackSegment::refreshElementCaches(const AnimTrackSegment& other) {
    if (&other == this) return;
    const DynArray<AnimElementCache*>& theirs = other.elementCaches_;
    auto matches = [](const AnimElementCache* a, const AnimElementCache* b) { return a->object() == b->object(); };
    // Walking from the end keeps the indices still to be visited valid after a removal.
    for (int i = elementCaches_.count() - 1; i >= 0; --i) {
        bool matched = false;
        for (const AnimElementCache* cache : theirs) matched = matched || matches(elementCaches_[i], cache);
        if (matched) continue;
        delete elementCaches_[i];
        elementCaches_.removeAt(i, 1);
    }
    for (int i = 0; i < theirs.count(); ++i) {
        int found = -1;
        // Places below i are already settled, so the search starts at i and a cache that was
        // placed is not taken again.
        for (int j = i; j < elementCaches_.count() && found < 0; ++j)
            if (matches(elementCaches_[j], theirs[i])) found = j;
        if (found >= 0) {
            AnimElementCache* cache = elementCaches_[found];
            elementCaches_.removeAt(found, 1);
            elementCaches_.insertAfter(cache, i - 1);
        } else {
            auto cache =
                std::make_unique<AnimElementCache>(scene_, theirs[i]->versionMajor(), theirs[i]->versionMinor());
            cache->copyFrom(*theirs[i]);
            // Inserting after i - 1 puts the cache at index i, with -1 meaning the front; the
            // parent line below counts on finding it there.
            elementCaches_.insertAfter(cache.get(), i - 1);
            cache.release();
        }
        elementCaches_[i]->setParent(theirs[i]->parent());
    }
}

void AnimTrackSegment::clearPathPoints() {
    for (AnimElementCache* cache : elementCaches_) cache->clearPathPoints();
}

void AnimTrackSegment::setElementsInherited() {
    for (AnimElementCache* cache : elementCaches_) cache->setInherited(this, true);
}

void AnimTrackSegment::resetElementTweaks() {
    for (AnimElementCache* cache : elementCaches_) {
        cache->setTweak(Transform("trs", "xyz"));
        // Each cache is set to the current version along with its fresh tweak, whatever version it
        // was made with; the segment's own version is left alone.
        cache->setVersion(kCurrentVersionMajor, kCurrentVersionMinor);
    }
}
