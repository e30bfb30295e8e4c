// ProfileM: a profile that changes over time: an ordered list of member profiles of which it forwards to one.
#include "extrude/ProfileM.h"

#include "extrude/ProfileI.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Chooses one of several profiles by the scene's current frame and passes requests for outlines,
// flattenings and bounds on to it. Members are held as name references: currentMemberIndex turns
// the frame into a position in the list, and currentMember resolves that position to a profile,
// refreshing it when the position has changed. The seven switch ports follow separately, when
// linkPorts runs. Since a member may itself be a sequence, appending, linking and showing all
// check that no chain of members leads back here.
constexpr const char* kCycleOptionTexts[] = {
    "PLAY_ONCE",         "PLAY_THEN_HOLD",         "LOOP",        "PING_PONG", "RANDOMIZE",
    "REVERSE_PLAY_ONCE", "REVERSE_PLAY_THEN_HOLD", "REVERSE_LOOP"};

// The order in which the switch ports follow a new member.
constexpr const char* kSwitchOrder[] = {
    "Profile",      "RenderFlattenedProfile", "PreviewFlattenedProfile", "Preview2DFlattenedProfile",
    "RenderBounds", "PreviewBounds",          "Preview2DBounds"};

ProfileM* asSequence(CommandEnabler* object) {
    return static_cast<ProfileM*>(object);
}

int readInt(CommandIO* io, int* value) {
    return io->readSwitch(value) == 0 ? 0 : -1;
}

int readProfileName(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    return asSequence(object)->appendMemberName(name);
}

// The frame count is raised to hold the start frame; "totalFrames", written next, sets the real count.
int readStartFrame(CommandIO* io, CommandEnabler* object) {
    int frame = 0;
    if (readInt(io, &frame) != 0) return -1;
    ProfileM* sequence = asSequence(object);
    // For start frame 40 the count becomes 41, so that setStartFrame(40) passes its range check.
    // The largest int is kept as it is, because adding 1 would overflow.
    setProfileSequenceFrameCount(sequence->scene(), frame < INT_MAX ? frame + 1 : INT_MAX);
    if (frame >= 0) sequence->setStartFrame(frame);
    return 0;
}

int readTotalFrames(CommandIO* io, CommandEnabler* object) {
    int count = 0;
    if (readInt(io, &count) != 0) return -1;
    // The frame count belongs to the scene's clock, not to this sequence, so the last one read
    // holds for all sequences of the scene.
    setProfileSequenceFrameCount(asSequence(object)->scene(), count);
    return 0;
}

int readShowBeforeStart(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readInt(io, &value) != 0) return -1;
    asSequence(object)->setShowBeforeStart(value);
    return 0;
}

int readChangeCounter(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readInt(io, &value) != 0) return -1;
    asSequence(object)->setChangeCounter(value);
    return 0;
}

int readCycleOption(CommandIO* io, CommandEnabler* object) {
    char text[64];
    if (io->readToken(text, sizeof text) != 0) return -1;
    // An unknown text is no read error: parseCycleOption answers the loop option for it.
    asSequence(object)->setCycleOption(ProfileM::parseCycleOption(text));
    return 0;
}

int readRandomSeed(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readInt(io, &value) != 0) return -1;
    asSequence(object)->setRandomSeed(value);
    return 0;
}

// Only the member shown at the current frame has its handles normalized, and nothing happens when
// no member is shown.
void finishSequence(CommandEnabler* object) {
    Profile* member = asSequence(object)->currentMember();
    InputProfile2* outline = member ? member->inputProfile() : nullptr;
    if (outline != nullptr) outline->normalizeHandles();
}

void writeQuoted(CommandIO* io, const char* keyword, const char* text) {
    char quoted[256];
    std::snprintf(quoted, sizeof quoted, "%s", text);
    CommandEnabler::escapeQuotes(quoted, sizeof quoted);
    io->writeFormattedLine("%s \"%s\"\n", keyword, quoted);
}

} // namespace

// Options count from 1 and the texts from 0, so "PING_PONG" at index 3 belongs to option 4. A
// number outside the range is written as "LOOP", which matches what parseCycleOption makes of an
// unknown text.
const char* ProfileM::cycleOptionText(int option) {
    return option >= kPlayOnce && option <= kReverseLoop ? kCycleOptionTexts[option - 1] : "LOOP";
}

int ProfileM::parseCycleOption(const char* text) {
    for (int i = 0; i < 8; ++i) {
        if (std::strcmp(text, kCycleOptionTexts[i]) == 0) return i + 1;
    }
    return kLoop;
}

ProfileM::ProfileM(SceneX* scene, const char* name) : Profile(scene, name, kSequence) {
    // The ports are owned here: each constructor makes all seven and the destructor deletes them.
    for (int i = 0; i < 7; ++i) ports_[i] = new SwitchPort(kPortNames[i], this);
}

ProfileM::ProfileM(SceneX* scene, const char* name, ProfileM* source) : Profile(scene, name, kSequence) {
    for (int i = 0; i < 7; ++i) ports_[i] = new SwitchPort(kPortNames[i], this);
    copyParameters(*source);
    // Copied separately, because copyParameters leaves this setting out.
    showBeforeStart_ = source->showBeforeStart_;
    for (const NameRef& member : source->members_) appendMemberName(member.name());
    linkPorts();
}

// Copies a sequence into the target scene and decides member by member whether to copy the
// profile, reuse one of the same name, or only note the name. The mode is also handed on to the
// member copies. Ports are linked once at the end, when the list is complete.
ProfileM::ProfileM(SceneX* target, ProfileM* source, int mode) : Profile(target, source, mode) {
    for (int i = 0; i < 7; ++i) ports_[i] = new SwitchPort(kPortNames[i], this);
    copyParameters(*source);
    showBeforeStart_ = source->showBeforeStart_;
    for (const NameRef& ref : source->members_) {
        auto* member = linkedProfile(ref);
        // Mode 5 takes over the names alone, whether or not they lead to a profile.
        if (mode == 5) {
            appendMemberName(ref.name());
        } else if (member == nullptr) {
            // A name that leads to no profile is replaced by this one, so that the list keeps its
            // length and the other members their places in time.
            appendMemberName("defaultProfileI");
        } else {
            auto* existing = static_cast<Profile*>(target->findProfile(member->name()));
            bool stored = member->classCode() == kStored;
            // Mode 2 copies a stored member even when the target already has one of that name; the
            // other modes copy it only when the name is not yet there.
            if ((mode == 2 || existing == nullptr) && stored) {
                appendMember(new ProfileI(target, static_cast<ProfileI*>(member), mode));
            } else if (existing == nullptr || mode != 0 || target == source->scene()) {
                // Here the name is enough: the member cannot be copied as a ProfileI, or the mode
                // is not 0, or both sequences live in the same scene.
                appendMemberName(member->name());
            } else {
                // Mode 0 between two scenes with the name already present: the existing profile
                // takes over the member's contents, provided both are stored profiles, since the
                // casts below hold only for those.
                if (stored && existing->classCode() == kStored) {
                    static_cast<ProfileI*>(existing)->assignFrom(*static_cast<ProfileI*>(member));
                }
                appendMember(existing);
            }
        }
    }
    linkPorts();
}

ProfileM::~ProfileM() {
    for (int i = 6; i >= 0; --i) delete ports_[i];
}

// The last index is reset instead of copied, so that the next currentMember call refreshes the
// member it finds.
void ProfileM::copyParameters(const ProfileM& source) {
    startFrame_ = source.startFrame_;
    changeCounter_ = source.changeCounter_;
    cycleOption_ = source.cycleOption_;
    randomSeed_ = source.randomSeed_;
    lastIndex_ = -1;
}

// Accepts 0 .. frameCount - 1. Any other frame answers -1 and leaves the start as it was, so the
// scene's frame count has to be raised before a later start is set.
int ProfileM::setStartFrame(int frame) {
    if (frame < 0 || frame >= scene()->sequenceClock().frameCount) return -1;
    startFrame_ = frame;
    return 0;
}

// Values below 1 become 1, which keeps the divisions by the counter valid. The random order is
// dropped and, when it is in use, built again up to the current frame.
void ProfileM::setChangeCounter(int n) {
    changeCounter_ = n < 1 ? 1 : n;
    randomSequence_.setCount(0);
    if (cycleOption_ == kRandomize) ensureRandomSequence(scene()->sequenceClock().frame);
}

// Emptying the order makes the next ensureRandomSequence start a new chain from this seed.
void ProfileM::setRandomSeed(int seed) {
    randomSeed_ = seed;
    randomSequence_.setCount(0);
}

int ProfileM::appendMember(Profile* profile) {
    return appendMemberName(profile ? profile->name() : "");
}

// Refuses, with an error text and -1, a member through which this sequence would show itself. A
// name that leads to no profile yet is accepted, which lets a list name profiles that are added to
// the scene later.
int ProfileM::appendMemberName(const char* name) {
    NameRef member(&scene()->nameTable(), name ? name : "");
    if (leadsBack(linkedProfile(member))) {
        setLastErrorText("Scene error: profile sequence <<%s>> cannot hold <<%s>>, which shows it in turn.",
                         this->name(), member.name());
        return -1;
    }
    members_.append(member);
    return 0;
}

void ProfileM::breakRings() {
    // Runs from the end, so that removing an entry does not shift those still to be checked. The
    // message is made before the removal, while the entry's name can still be read.
    for (int i = members_.count() - 1; i >= 0; --i) {
        if (!leadsBack(linkedProfile(members_[i]))) continue;
        setLastErrorText("Warning: profile sequence <<%s>> no longer holds <<%s>>, which showed it in turn.", name(),
                         members_[i].name());
        members_.removeAt(i, 1);
    }
}

// Walks all sequences reachable from the profile, using a list of pending ones instead of
// recursion. If A is asked about B and B holds A, then B's members put A on the list and the
// answer is true. The seen list ends the walk in rings that do not pass through this sequence.
// Null and profiles that are not sequences lead nowhere.
bool ProfileM::leadsBack(Profile* profile) {
    std::vector<Profile*> pending{profile}, seen;
    while (!pending.empty()) {
        Profile* next = pending.back();
        pending.pop_back();
        if (next == this) return true;
        if (next == nullptr || next->classCode() != kSequence ||
            std::find(seen.begin(), seen.end(), next) != seen.end())
            continue;
        seen.push_back(next);
        for (const NameRef& ref : static_cast<ProfileM*>(next)->members_) pending.push_back(linkedProfile(ref));
    }
    return false;
}

void ProfileM::clearMembers() {
    members_.setCount(0);
}

// The random order is built block by block as far as the frames asked for: every block of n x changeCounter
// frames shows each member once, for changeCounter frames each. The blocks continue one chain of the seeded
// generator, so the order depends only on the seed, the member count and the counter, and growing the frame
// count extends it instead of reading past its end. The order is kept one entry per change of member, not per
// frame, so that a change counter of millions of frames costs nothing; after a million changes it repeats, so
// that a frame number of billions never builds billions of entries.
constexpr int kMaxRandomChanges = 1 << 20;

int ProfileM::randomChangeAt(int frame) const {
    const int counter = changeCounter_ < 1 ? 1 : changeCounter_;
    // Divides first, then wraps. With a counter of 5, frames 10 to 14 all give change 2.
    return frame / counter % kMaxRandomChanges;
}

void ProfileM::ensureRandomSequence(int frame) {
    int n = members_.count();
    // An order made for another number of members could point past the end of the list or leave
    // members out, so it is dropped and started again from the seed.
    if (n != randomMemberCount_) randomSequence_.setCount(0);
    if (randomSequence_.count() == 0) {
        randomMemberCount_ = n;
        randomChain_ = SeededRandomChain();
        seededRandom(randomSeed_ + 1, randomChain_);
    }
    if (n == 0 || frame < 0) return;
    const int change = randomChangeAt(frame);
    DynArray<uint8_t> used;
    used.setCount(n);
    // Grows by whole blocks of n entries. With three members and change 7 asked for, the order
    // grows from 0 to 3, 6 and 9 entries, and entry 7 exists. Entries already there are kept, so
    // asking for a later frame does not alter earlier ones.
    while (randomSequence_.count() <= change) {
        for (int i = 0; i < n; ++i) used[i] = 0;
        for (int placed = 0; placed < n; ++placed) {
            int index = drawMember(n);
            // Draw again while the member is taken; after many misses take the next free one, so that a long list
            // can never keep the draw going.
            for (int tries = 0; used[index] && tries < 64 * n; ++tries) index = drawMember(n);
            while (used[index]) index = (index + 1) % n;
            used[index] = 1;
            randomSequence_.append(index);
        }
    }
}

int ProfileM::drawMember(int n) {
    // Passing 0 draws the next number of the chain started in ensureRandomSequence. A draw of 0.5
    // with five members gives 2.5, cut to index 2. The product can round up to n itself, hence the
    // limit in the next line.
    int index = static_cast<int>(seededRandom(0, randomChain_) * static_cast<float>(n));
    return index < n ? index : n - 1;
}

// Answers -1 for a negative frame or an empty list; otherwise the order is extended first, so that
// the entry exists.
int ProfileM::randomEntry(int frame) {
    if (frame < 0) return -1;
    ensureRandomSequence(frame);
    const int change = randomChangeAt(frame);
    return change < randomSequence_.count() ? randomSequence_[change] : -1;
}

// Turns frames since the start into steps of changeCounter frames, and the steps into a cycle
// number and a place within it. With start 10, counter 5 and three members, frame 27 is step 3:
// cycle 1, place 0. Looping then shows member 0, playing then holding shows member 2, and playing
// once shows nothing, which is -1.
int ProfileM::currentMemberIndex() {
    int n = members_.count();
    if (n == 0) return -1;
    int f = scene()->sequenceClock().frame;
    bool reverse =
        cycleOption_ == kReversePlayOnce || cycleOption_ == kReversePlayThenHold || cycleOption_ == kReverseLoop;
    int index = -1;
    if (f < startFrame_) {
        if (showBeforeStart_ == 0) return -1;
        // Shows the member that the start frame itself will show, so nothing changes when the
        // start is reached.
        index = cycleOption_ == kRandomize ? randomEntry(startFrame_) : reverse ? n - 1 : 0;
    } else {
        if (cycleOption_ < kPlayOnce || cycleOption_ > kReverseLoop) return -1;
        int counter = changeCounter_ < 1 ? 1 : changeCounter_;
        int k = (f - startFrame_) / counter;
        // A ping-pong cycle is one step shorter, so that the turning members are not shown twice
        // in a row: four members run 0, 1, 2, 3, 2, 1, 0.
        int period = cycleOption_ == kPingPong ? n - 1 : n;
        // A ping-pong of one member has nothing to swing between: it shows that member.
        int cycle = period > 0 ? k / period : 0;
        int a = period > 0 ? k % period : 0;
        switch (cycleOption_) {
        case kPlayOnce: index = cycle == 0 ? a : -1; break;
        case kPlayThenHold: index = cycle == 0 ? a : n - 1; break;
        case kLoop: index = a; break;
        case kPingPong: index = cycle % 2 == 0 ? a : (n - 1) - a; break;
        // Takes the absolute frame, not the steps since the start, so moving the start frame does
        // not shift the random order.
        case kRandomize: index = randomEntry(f); break;
        case kReversePlayOnce: index = cycle == 0 ? n - 1 - a : -1; break;
        case kReversePlayThenHold: index = cycle == 0 ? n - 1 - a : 0; break;
        case kReverseLoop: index = n - 1 - a; break;
        default: index = -1; break;
        }
    }
    return index >= 0 && index < n ? index : -1;
}

// Not a plain getter: when the index differs from that of the last call, the member is refreshed
// before it is returned. Null means that no member is due, its name leads to no profile, or it
// leads back here.
Profile* ProfileM::currentMember() {
    int index = currentMemberIndex();
    Profile* member = nullptr;
    if (index >= 0) {
        member = linkedProfile(members_[index]);
        // A sequence never shows itself, also where renamed members have closed a ring of sequences.
        if (leadsBack(member)) member = nullptr;
    }
    if (member != nullptr && index != lastIndex_) member->refreshInputProfile();
    // Recorded even when no member was found, so returning to an earlier member after a gap
    // refreshes it again.
    lastIndex_ = index;
    return member;
}

// Only stored profiles carry a file path. For other members, nested sequences included, the answer
// is null.
const FilePath* ProfileM::currentFilePath() {
    Profile* member = currentMember();
    return member && member->classCode() == kStored ? &static_cast<ProfileI*>(member)->filePath() : nullptr;
}

void ProfileM::setCurrentFilePath(const char* path) {
    Profile* member = currentMember();
    if (member && member->classCode() == kStored) static_cast<ProfileI*>(member)->setFilePath(path);
}

int ProfileM::profileSerial() {
    Profile* member = currentMember();
    return member ? member->profileSerial() : 0;
}

void ProfileM::refreshInputProfile() {
    Profile::refreshInputProfile();
    if (Profile* member = currentMember()) member->refreshInputProfile();
}

InputProfile2* ProfileM::inputProfile() {
    Profile* member = currentMember();
    return member ? member->inputProfile() : nullptr;
}

ProfileGeometry* ProfileM::flattenedProfile(const FlattenRequest& request, int* serial) {
    Profile* member = currentMember();
    if (member == nullptr) return nullptr;
    return member->flattenedProfile(request, serial);
}

ProfileGeometry* ProfileM::flattenedTrackProfile(const TrackFlattenRequest& request, int* serial) {
    Profile* member = currentMember();
    if (member == nullptr) return nullptr;
    return member->flattenedTrackProfile(request, serial);
}

Bounds2 ProfileM::bounds2D() {
    Profile* member = currentMember();
    if (member == nullptr) return Bounds2{0, 0, 0, 0};
    return member->bounds2D();
}

// Marks all members, not just the one shown, since each may be due at another frame. Its own mark
// is set first, and members already marked are passed over, which ends the walk when sequences
// refer to each other.
void ProfileM::markUsed() {
    setUsedMark();
    for (const NameRef& ref : members_) {
        auto* member = linkedProfile(ref);
        if (member != nullptr && member != this && !member->isMarked()) member->markUsed();
    }
}

SwitchPort* ProfileM::switchPort(const char* name) {
    return static_cast<SwitchPort*>(findPort(name));
}

// Points each switch port at the current member's port of the same name, or at nothing when no
// member is shown. Rings are broken first, so that no port can end up following itself. Ports that
// already have the right target are not switched again.
void ProfileM::linkPorts() {
    breakRings();
    Profile* member = currentMember();
    for (const char* name : kSwitchOrder) {
        SwitchPort* port = switchPort(name);
        if (port == nullptr) continue;
        OutputPort* target = member ? member->findPort(name) : nullptr;
        if (target != port->target()) port->switchTo(target);
    }
}

void ProfileM::assignCopyingMembers(ProfileM& source) {
    assignMembers(source, true);
}
void ProfileM::assignSharingMembers(ProfileM& source) {
    assignMembers(source, false);
}

// Replaces the members by those of the source, matched by name in this scene. When copying, stored
// profiles already here take over the source's contents; when sharing, they are used as they are.
void ProfileM::assignMembers(ProfileM& source, bool copying) {
    int keepShow = showBeforeStart_;
    copyParameters(source);
    showBeforeStart_ = keepShow;
    lastIndex_ = source.lastIndex_;
    // Taken before the list is cleared, so that the names survive even when the source is this
    // sequence itself.
    DynArray<NameRef> references = source.members_;
    clearMembers();
    for (const NameRef& ref : references) {
        auto* member = linkedProfile(ref);
        if (member == nullptr) {
            appendMemberName("defaultProfileI");
            continue;
        }
        auto* existing = static_cast<Profile*>(scene()->findProfile(member->name()));
        if (existing != nullptr) {
            // An existing profile that is the member itself has nothing to take over. The cast
            // needs both to be stored profiles.
            if (copying && existing != member && existing->classCode() == kStored && member->classCode() == kStored) {
                static_cast<ProfileI*>(existing)->assignFrom(*static_cast<ProfileI*>(member));
            }
            appendMember(existing);
        } else if (member->classCode() == kStored) {
            // The new profile is made in this scene; the list keeps only a reference by its name.
            appendMember(new ProfileI(scene(), static_cast<ProfileI*>(member), copying ? 0 : 1));
        } else {
            // The class cannot be copied here, so the name alone is noted and may lead to no
            // profile for now.
            appendMemberName(member->name());
        }
    }
    linkPorts();
}

// The start frame is written before the total, because reading a start frame changes the frame
// count and the total that follows has to have the last word.
int ProfileM::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    io->writeFormattedLine("startFrame %d\n", startFrame_);
    io->writeFormattedLine("totalFrames %d\n", scene()->sequenceClock().frameCount);
    io->writeFormattedLine("changeCounter %d\n", changeCounter_);
    io->writeFormattedLine("cycleOption \"%s\"\n", cycleOptionText(cycleOption_));
    io->writeFormattedLine("randomSeed %d\n", randomSeed_);
    io->writeFormattedLine("showBeforeStart %d\n", showBeforeStart_);
    // Written in playing order, since reading appends one member per line. An empty reference is
    // still written, as an empty name, so that the members after it keep their places.
    for (const NameRef& ref : members_) writeQuoted(io, "profileName", ref.isEmpty() ? "" : ref.name());
    return 0;
}

NameTable* ProfileM::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerNameKeyword(table);
        registerKeywordIn(table, "profileName", readProfileName);
        registerKeywordIn(table, "startFrame", readStartFrame);
        registerKeywordIn(table, "totalFrames", readTotalFrames);
        registerKeywordIn(table, "showBeforeStart", readShowBeforeStart);
        registerKeywordIn(table, "changeCounter", readChangeCounter);
        registerKeywordIn(table, "cycleOption", readCycleOption);
        registerKeywordIn(table, "randomSeed", readRandomSeed);
        registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishSequence>);
    });
    return keywords.table();
}
