// The pose segment as a record: construction, its keyword lines and file form, copies, its warp and parameter
// blocks.
#include "animation/AnimPose.h"

#include <cstring>
#include <memory>

#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/WarpInstance.h"

namespace {

// Reads and writes a pose segment as keyword text and copies its parameters from one pose to
// another. A keyword table sends each line read to a handler, which sets a field or pushes one of
// the pose's blocks on the reader; writeBody emits the same keywords, so both sides must change
// together. Copies run through copyParametersFrom, where settings and action receive the pose's
// clock for their seeds. Changes that affect the arrangement reach the elements through the
// modified mark, which evaluate checks before it re-arranges anything.
AnimPose* asPose(CommandEnabler* object) {
    return static_cast<AnimPose*>(object);
}

bool readVector(CommandIO* io, const char* keyword, Vector3* out) {
    double values[3];
    // On a failed read, out stays untouched, so callers can keep the value they had.
    if (!readRealsOrNote(io, keyword, values, 3)) return false;
    *out = Vector3(values[0], values[1], values[2]);
    return true;
}

int readStartCenter(CommandIO* io, CommandEnabler* object) {
    Vector3 centre;
    if (readVector(io, "startCenter", &centre)) asPose(object)->setStartCenter(centre);
    return 0;
}

int readStartBounds(CommandIO* io, CommandEnabler* object) {
    Vector3 least;
    Vector3 most;
    // One line holds both corners: "-1 0 -1  1 2 1" gives least (-1, 0, -1) and most (1, 2, 1).
    // The second triple is read even when the first fails, and the box is replaced only if both
    // succeed.
    const bool readLeast = readVector(io, "startBounds", &least);
    if (!readVector(io, "startBounds", &most) || !readLeast) return 0;
    Bounds3 box;
    box.xmin = least.x, box.ymin = least.y, box.zmin = least.z;
    box.xmax = most.x, box.ymax = most.y, box.zmax = most.z;
    asPose(object)->setStartBounds(box);
    return 0;
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    AnimPose* pose = asPose(object);
    CommandEnabler* block = nullptr;
    if (std::strcmp(name, "WarpInstance") == 0) {
        // The warp must exist before its address is taken below; an existing one is kept and read
        // into.
        if (!pose->warpInstance()) pose->setWarpInstance(WarpInstance());
        block = pose->warpInstance();
    } else if (std::strcmp(name, "AnimPoseSettings") == 0) {
        block = &pose->settings();
    } else if (std::strcmp(name, "AnimPathAction") == 0) {
        block = &pose->action();
    } else if (std::strcmp(name, "AnimVis") == 0) {
        block = &pose->vis();
    } else {
        return pose->beginCommonBlock(io, name);
    }
    pose->setModified(true);
    // The pushed block still belongs to the pose, which must outlive the reading of it.
    io->pushObject(block);
    return 0;
}

// A pose read from a file without a settings block (older files wrote none) completes its end angle as a block
// read does, so that the text it writes reads back to the same text.
void completePose(CommandEnabler* object) {
    AnimPose* pose = asPose(object);
    // writeBody leaves the settings out for a warp pose, so there is no end angle to complete.
    if (!pose->warpInstance()) pose->settings().completeEndAngle();
}

void fillKeywords(NameTable& table) {
    AnimTrackSegment::registerCommonKeywords(table);
    CommandEnabler::registerKeywordIn(table, "startCenter", readStartCenter);
    CommandEnabler::registerKeywordIn(table, "startBounds", readStartBounds);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    // Completion waits for the end line because only then is it known whether a warp block was
    // read.
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<completePose>);
}

} // namespace

AnimPose::AnimPose(SceneX* scene, AnimTrack* track) : AnimTrackSegment(scene, track) {}

AnimPose::~AnimPose() {
    delete warp_;
}

NameTable& AnimPose::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPose::keywordTable() {
    return &table();
}

const char* AnimPose::className() const {
    return "AnimPose";
}

int AnimPose::writeBody(CommandIO* io) {
    AnimTrackSegment::writeBody(io);
    // A warp pose carries the warp's settings for its span and nothing of the arrangement.
    if (warp_) return warp_->writeBlock(io);
    // %g keeps six significant digits, so 1234.5678 is written as 1234.57.
    io->writeFormattedLine("startCenter %g %g %g\n", startCenter_.x, startCenter_.y, startCenter_.z);
    const Bounds3& b = startBounds_;
    io->writeFormattedLine("startBounds %g %g %g  %g %g %g\n", b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax);
    settings_.writeBlock(io);
    action_.writeBlock(io);
    vis_.writeBlock(io);
    return 0;
}

void AnimPose::setPoseCenter(const Vector3& centre) {
    poseCenter_ = centre;
    action_.commonCenter = centre;
}

// ---- copies ----

int AnimPose::copyFrom(int kind, const AnimTrackSegment& source) {
    if (&source == this) return 0;
    copyDescriptionFrom(source);
    copySpanFrom(source);
    // A transition is not an AnimPose, so the cast would be invalid; from one, only the
    // description, span, groups and caches are taken.
    if (!source.isTransition()) {
        const auto& pose = static_cast<const AnimPose&>(source);
        copyParametersFrom(pose);
    }
    replaceGroupsAndCaches(source, copiesByAssignment(kind));
    setModified(true);
    return 0;
}

// Unlike copyFrom, this keeps the pose's own span, clears its selected and active states, and
// passes true for assignment whatever the kind of copy.
int AnimPose::copySettingsFrom(const AnimTrackSegment& source) {
    if (&source == this) return 0;
    if (!source.isTransition()) copyParametersFrom(static_cast<const AnimPose&>(source));
    setSelected(false);
    setActive(false);
    replaceGroupsAndCaches(source, true);
    setModified(true);
    return 0;
}

void AnimPose::copyParametersFrom(const AnimPose& source) {
    if (&source == this) return;
    copyDescriptionFrom(source);
    copyTimelineStatesFrom(source);
    startCenter_ = source.startCenter_;
    startBounds_ = source.startBounds_;
    settings_.assignFrom(source.settings_, tickClock_);
    action_.copyFrom(source.action_, tickClock_);
    vis_ = source.vis_;
    copyParentFrom(source);
    // A source without a warp leaves this pose's warp as it is.
    if (source.warp_) setWarpInstance(*source.warp_);
}

void AnimPose::copyParametersExactly(const AnimPose& source) {
    copyParametersFrom(source);
    // Must follow the general copy, which may have replaced a zero seed with a clock value; plain
    // assignment brings the zero back.
    settings_ = source.settings_;
    action_.randomSeed = source.action_.randomSeed;
}

// ---- warp ----

WarpInstance& AnimPose::ensureWarp() {
    // Allocated once and then assigned into, so pointers from warpInstance() survive later copies.
    if (!warp_) warp_ = new WarpInstance();
    return *warp_;
}

WarpInstance* AnimPose::setWarpInstance(const WarpInstance& warp) {
    WarpInstance& own = ensureWarp();
    if (&own != &warp) own = warp;
    return warp_;
}

void AnimPose::adoptWarpSettings(const WarpInstance& warp, bool keepKind) {
    WarpInstance& own = ensureWarp();
    if (&own == &warp) return;
    if (!keepKind) {
        own.style = warp.style;
        own.axis = warp.axis;
        own.globLoc = warp.globLoc;
        own.whatToWarp = warp.whatToWarp;
        own.useRippleControls = warp.useRippleControls;
        own.numWaves = warp.numWaves;
        own.fadeWaves = warp.fadeWaves;
        own.spherifyCustomWidth = warp.spherifyCustomWidth;
        own.spherifyCustomHeight = warp.spherifyCustomHeight;
    }
    own.sizeLeft = warp.sizeLeft;
    own.sizeRight = warp.sizeRight;
    own.sizeTop = warp.sizeTop;
    own.sizeBottom = warp.sizeBottom;
}

// ---- parameter blocks ----

void AnimPose::resetToDefaults() {
    vis_.resetToDefaults();
    settings_.resetToDefaults();
    if (warp_) warp_->reset();
}

void AnimPose::assignPathAction(const AnimPathAction& action) {
    action_.copyFrom(action, tickClock_);
}

void AnimPose::assignVis(const AnimVis& vis) {
    // The fade is looked up each time an element is placed, so it needs no re-arrangement to show.
    vis_ = vis;
}

void AnimPose::assignSettings(const AnimPoseSettings& settings) {
    settings_.assignFrom(settings, tickClock_);
}

void AnimPose::drawSeeds() {
    // Zero means not yet drawn, so a clock reading of 0 leaves the seed open to a later draw.
    if (settings_.shuffleSeed == 0) settings_.shuffleSeed = static_cast<int32_t>(tickClock_());
    if (settings_.randomizeSeed == 0) settings_.randomizeSeed = static_cast<int32_t>(tickClock_());
}
