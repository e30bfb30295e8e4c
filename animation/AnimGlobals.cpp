// The scene's timing block: its fields, its keyword lines and its time-code conversions.
#include "animation/AnimGlobals.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "animation/Timecode.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/LastErrorText.h"
#include "scene/MemberKind.h"

namespace {

// Unchecked: it holds because the readers below are registered only in this class's own table.
AnimGlobals* asGlobals(CommandEnabler* object) {
    return static_cast<AnimGlobals*>(object);
}

// A whole-frame field: the number truncated toward zero, through the field's setter.
template <int (AnimGlobals::*Set)(int)>
int readWholeFrame(CommandIO* io, CommandEnabler* object, const char* keyword) {
    // Read as a real because writeBody writes frames with %f: "300.000000" gives 300, and 12.9
    // gives 12. A number that truncateToInt refuses is noted and the field keeps its value.
    double value = 0.0;
    int frame = 0;
    if (readRealOrNote(io, keyword, &value)) {
        if (truncateToInt(value, &frame))
            (asGlobals(object)->*Set)(frame);
        else
            io->noteUnreadValue(keyword);
    }
    // Set even when no value could be read, so the keyword's mere presence marks the block as
    // modified; the answer is 0 in that case too.
    asGlobals(object)->setModified(true);
    return 0;
}

int readFrameStart(CommandIO* io, CommandEnabler* object) {
    return readWholeFrame<&AnimGlobals::setFrameStart>(io, object, "frameStart");
}
int readFrameEnd(CommandIO* io, CommandEnabler* object) {
    return readWholeFrame<&AnimGlobals::setFrameEnd>(io, object, "frameEnd");
}
int readWorkFrameStart(CommandIO* io, CommandEnabler* object) {
    return readWholeFrame<&AnimGlobals::setWorkFrameStart>(io, object, "workFrameStart");
}
int readWorkFrameEnd(CommandIO* io, CommandEnabler* object) {
    return readWholeFrame<&AnimGlobals::setWorkFrameEnd>(io, object, "workFrameEnd");
}
int readVisibleFrameStart(CommandIO* io, CommandEnabler* object) {
    return readWholeFrame<&AnimGlobals::setVisibleFrameStart>(io, object, "visibleFrameStart");
}
int readVisibleFrameEnd(CommandIO* io, CommandEnabler* object) {
    return readWholeFrame<&AnimGlobals::setVisibleFrameEnd>(io, object, "visibleFrameEnd");
}

// The current frame is a double and is not truncated, so 12.5 stays between two frames.
int readCurrFrame(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (readRealOrNote(io, "currFrame", &value)) asGlobals(object)->setCurrentFrame(value);
    asGlobals(object)->setModified(true);
    return 0;
}

int readFramesPerSecond(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (readRealOrNote(io, "framesPerSecond", &value)) {
        // Narrowed first: a rate beyond the float range is as unusable as an infinite one.
        const auto rate = static_cast<float>(value);
        // Tested here, ahead of the setter's own test, so that a refused rate is reported among
        // the reader's recovery notes with its byte position and does not replace the last-error
        // text. A value such as 1e39 fails because it has no finite float.
        if (AnimGlobals::isUsableRate(rate))
            asGlobals(object)->setFramesPerSecond(rate);
        else
            io->noteRecovery("Warning: frame rate %g refused at byte %d; the rate stays %g.", value, io->bytePosition(),
                             static_cast<double>(asGlobals(object)->framesPerSecond()));
    }
    asGlobals(object)->setModified(true);
    return 0;
}

int readDisplayAsFrames(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readSwitchOrNote(io, "displayAsFrames", &value)) asGlobals(object)->setDisplayAsFrames(value != 0);
    asGlobals(object)->setModified(true);
    return 0;
}

int readMotionBlurPasses(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    // The number goes to the setter as the reader gives it, without the comparison with zero that
    // displayAsFrames makes.
    if (readSwitchOrNote(io, "motionBlurPasses", &value)) asGlobals(object)->setMotionBlurPasses(value);
    asGlobals(object)->setModified(true);
    return 0;
}

int readMotionBlurShutter(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (readRealOrNote(io, "motionBlurShutter", &value)) asGlobals(object)->setMotionBlurShutter(value);
    asGlobals(object)->setModified(true);
    return 0;
}

// Ties each keyword to its reader. The keywords must match those in writeBody letter for letter,
// or a written line would not find its reader again.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "frameStart", readFrameStart);
    CommandEnabler::registerKeywordIn(table, "frameEnd", readFrameEnd);
    CommandEnabler::registerKeywordIn(table, "currFrame", readCurrFrame);
    CommandEnabler::registerKeywordIn(table, "workFrameStart", readWorkFrameStart);
    CommandEnabler::registerKeywordIn(table, "workFrameEnd", readWorkFrameEnd);
    CommandEnabler::registerKeywordIn(table, "visibleFrameStart", readVisibleFrameStart);
    CommandEnabler::registerKeywordIn(table, "visibleFrameEnd", readVisibleFrameEnd);
    CommandEnabler::registerKeywordIn(table, "framesPerSecond", readFramesPerSecond);
    CommandEnabler::registerKeywordIn(table, "displayAsFrames", readDisplayAsFrames);
    CommandEnabler::registerKeywordIn(table, "motionBlurPasses", readMotionBlurPasses);
    CommandEnabler::registerKeywordIn(table, "motionBlurShutter", readMotionBlurShutter);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

// The fields start from the initialisers in the class: frames 0 to 300 at 30 frames per second.
AnimGlobals::AnimGlobals(SceneX* scene, const char* name) : SceneTiming(scene, kMemberAnimGlobals, name) {}

// The base takes over its own part according to mode; the timing fields are copied whatever the
// mode. The other block is dereferenced, so it must not be null.
AnimGlobals::AnimGlobals(SceneX* scene, AnimGlobals* other, int mode) : SceneTiming(scene, other, mode) {
    copyFields(*other);
}

// The same values under a name of its own: the base is built afresh and only the timing fields and
// the modified flag come from the other block.
AnimGlobals::AnimGlobals(SceneX* scene, const char* name, AnimGlobals* other)
    : SceneTiming(scene, kMemberAnimGlobals, name) {
    copyFields(*other);
}

// Assigns the fields directly, because the setters would mark the block as modified and
// setFrameStart could move the work start. A new field has to be added here, or copies and assign
// would miss it.
void AnimGlobals::copyFields(const AnimGlobals& other) {
    frameStart_ = other.frameStart_;
    frameEnd_ = other.frameEnd_;
    currFrame_ = other.currFrame_;
    workFrameStart_ = other.workFrameStart_;
    workFrameEnd_ = other.workFrameEnd_;
    visibleFrameStart_ = other.visibleFrameStart_;
    visibleFrameEnd_ = other.visibleFrameEnd_;
    framesPerSecond_ = other.framesPerSecond_;
    displayAsFrames_ = other.displayAsFrames_;
    motionBlurPasses_ = other.motionBlurPasses_;
    motionBlurShutter_ = other.motionBlurShutter_;
    // Last and explicit, so that a copy of an unmodified block counts as unmodified too.
    SceneTiming::setModified(other.isModified());
}

AnimGlobals& AnimGlobals::assign(const AnimGlobals& other) {
    if (&other != this) copyFields(other);
    return *this;
}

int AnimGlobals::writeBody(CommandIO* io) {
    // frameStart has to come before workFrameStart. With both at 0, reading frameStart 10 also
    // moves the work start to 10, and a following workFrameStart 0 puts it back. In the opposite
    // order the 0 would be read first and then carried along to 10.
    io->writeFormattedLine("frameStart %f\n", static_cast<double>(frameStart_));
    io->writeFormattedLine("frameEnd %f\n", static_cast<double>(frameEnd_));
    io->writeFormattedLine("currFrame %f\n", currFrame_);
    io->writeFormattedLine("workFrameStart %f\n", static_cast<double>(workFrameStart_));
    io->writeFormattedLine("workFrameEnd %f\n", static_cast<double>(workFrameEnd_));
    io->writeFormattedLine("visibleFrameStart %f\n", static_cast<double>(visibleFrameStart_));
    io->writeFormattedLine("visibleFrameEnd %f\n", static_cast<double>(visibleFrameEnd_));
    // Six decimals: a rate of 29.97 is written as 29.969999, which narrows to the same float when
    // it is read.
    io->writeFormattedLine("framesPerSecond %f\n", static_cast<double>(framesPerSecond_));
    io->writeFormattedLine("displayAsFrames %d\n", displayAsFrames_ ? 1 : 0);
    return 0;
}

// One table serves all blocks; the function-local static also spares it any dependence on the
// order in which other files' statics are built.
NameTable& AnimGlobals::table() {
    static KeywordTable keywords(fillKeywords, kAnimGlobalsKeywordBuckets);
    return *keywords.table();
}

NameTable* AnimGlobals::keywordTable() {
    return &table();
}

const char* AnimGlobals::className() const {
    return "AnimGlobals";
}
int AnimGlobals::memberKind() const {
    return kMemberAnimGlobals;
}
void AnimGlobals::markUsed() {
    setUsedMark();
}

// The comparison must precede the assignment, since it needs the old start. With start and work
// start both 0, setting 10 moves both; with a work start of 5 only the start moves. Equal values
// are enough: a work start set to the same frame on purpose follows as well.
int AnimGlobals::setFrameStart(int frame) {
    if (workFrameStart_ == frameStart_) workFrameStart_ = frame;
    frameStart_ = frame;
    touch();
    return 0;
}

// Unlike the start, the end takes no work value along: workFrameEnd_ stays where it was.
int AnimGlobals::setFrameEnd(int frame) {
    frameEnd_ = frame;
    touch();
    return 0;
}

// Not held to the frame range, so a frame before the start or after the end is stored as given.
int AnimGlobals::setCurrentFrame(double frame) {
    currFrame_ = frame;
    touch();
    return 0;
}

int AnimGlobals::setWorkFrameStart(int frame) {
    workFrameStart_ = frame;
    touch();
    return 0;
}

int AnimGlobals::setWorkFrameEnd(int frame) {
    workFrameEnd_ = frame;
    touch();
    return 0;
}

int AnimGlobals::setVisibleFrameStart(int frame) {
    visibleFrameStart_ = frame;
    touch();
    return 0;
}

int AnimGlobals::setVisibleFrameEnd(int frame) {
    visibleFrameEnd_ = frame;
    touch();
    return 0;
}

// Being finite is the whole test: infinities and NaN fail, while 0 and -24 pass. The parameter is
// a double, and a float widened to it keeps its infinity or NaN.
bool AnimGlobals::isUsableRate(double rate) {
    return std::isfinite(rate);
}

// A refusal returns before the assignment and before touch, so neither the rate nor the modified
// flag changes.
int AnimGlobals::setFramesPerSecond(float rate) {
    if (!isUsableRate(rate)) {
        setLastErrorText("A frame rate of %g frames per second is not a number; the rate stays %g.",
                         static_cast<double>(rate), static_cast<double>(framesPerSecond_));
        return -1;
    }
    framesPerSecond_ = rate;
    touch();
    return 0;
}

int AnimGlobals::setDisplayAsFrames(bool on) {
    displayAsFrames_ = on;
    touch();
    return 0;
}

int AnimGlobals::setMotionBlurPasses(int passes) {
    motionBlurPasses_ = passes;
    touch();
    return 0;
}

int AnimGlobals::setMotionBlurShutter(double degrees) {
    motionBlurShutter_ = degrees;
    touch();
    return 0;
}

// The way to clear the flag as well as set it; the field setters go straight to the base through
// touch.
int AnimGlobals::setModified(bool on) {
    SceneTiming::setModified(on);
    return 0;
}

int AnimGlobals::formatTimecode(int frames, char* out, int size, bool forceHours) const {
    // The leading :: is needed, since the member's name hides the free function. With a size of 0
    // or less the buffer is left untouched, without even a terminator, and the answer is still 0.
    if (size > 0) ::formatTimecode(frames, framesPerSecond_, forceHours, out, static_cast<size_t>(size));
    return 0;
}

int AnimGlobals::formatSecondsAsTimecode(double seconds, char* out, int size, bool forceHours) const {
    int frames = 0;
    // Adding a half before truncating rounds to the nearest frame for times from zero up. At 30
    // frames per second, 1.01 s gives 30.3, then 30.8 and frame 30; 1.02 s gives 30.6, then 31.1
    // and frame 31.
    truncateToInt(framesPerSecond_ * seconds + 0.5, &frames);
    return formatTimecode(frames, out, size, forceHours);
}

// A null text also gives 0. A time code that names frame 0 gives the same answer, so callers
// cannot tell it from an unreadable one.
int AnimGlobals::parseTimecode(const char* text) const {
    int frames = 0;
    if (!text || !::parseTimecode(text, framesPerSecond_, &frames)) return 0;
    return frames;
}

double AnimGlobals::timecodeToSeconds(const char* text) const {
    // The cast makes the division a double one: 75 frames at 30 give 2.5 seconds.
    return parseTimecode(text) / static_cast<double>(framesPerSecond_);
}
