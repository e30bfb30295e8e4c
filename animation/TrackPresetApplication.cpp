// Laying a track preset's segments onto the selected track from the current frame: shifted so the first one
// starts there, and on overlap either clearing the track or scaling into the open space before the next segment.
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr char kOverlapQuestion[] =
    "\rThe selected animation preset will overlap existing animation segments.\r\rWould you like to clear the "
    "existing segments\ror scale the incoming animation to fit in the open space?";
constexpr char kNotEnoughSpace[] = "\rSorry. Not enough space to scale all incoming segments.";
constexpr char kSkipped[] = "\rSome segments were skipped due to lack of space after scaling.";
constexpr int kAnswerClear = 1;
constexpr int kAnswerScale = 2;

// Frames a placed segment may take: far inside the range of int, so that its end and the frames next to it can
// be worked out without overflow. A preset file may hold any frame at all.
constexpr double kFurthestFrame = 1e9;

int wholeFrame(double frame) {
    return static_cast<int>(std::trunc(frame));
}

// The last frame of a segment, worked out wide.
double lastFrameOf(const AnimTrackSegment& segment) {
    return static_cast<double>(segment.frameStart()) + segment.duration() - 1.0;
}

// The whole frame of a placement, or false when it lies beyond the frames a track holds.
bool placedFrame(double frame, int* out) {
    frame = std::trunc(frame);
    if (!(frame >= -kFurthestFrame && frame <= kFurthestFrame)) return false;
    *out = static_cast<int>(frame);
    return true;
}

// The first segment of the track that starts after the frame, or null.
AnimTrackSegment* firstStartingAfter(const AnimTrack& track, int frame) {
    for (AnimTrackSegment* segment : track.segments())
        if (segment->frameStart() > frame) return segment;
    return nullptr;
}

// The objects the destination animates at the frame, and its cameras.
void destinationElements(AnimTrack& track, double frame, DynArray<SceneMember*>& objects,
                         DynArray<SceneMember*>& cameras) {
    DynArray<SceneMember*> all;
    track.collectObjects(all, frame);
    for (SceneMember* member : all)
        if (member->memberKind() == kMemberObject) objects.append(member);
    if (track.trackType() == AnimTrack::kCameraTrack) track.cameraObjects(cameras);
}

// A preset name is a list index ("3"); the destination's object at that index, or null.
SceneMember* objectOfPresetIndex(const char* name, const DynArray<SceneMember*>& objects) {
    char* end = nullptr;
    const long index = std::strtol(name, &end, 10);
    if (end == name || *end != 0 || index < 0 || index >= objects.count()) return nullptr;
    return objects[static_cast<int>(index)];
}

// The destination's objects back where its first pose holds them, then every segment gone.
void clearTrack(AnimTrack& track) {
    if (track.trackType() == AnimTrack::kObjectTrack) {
        for (AnimTrackSegment* segment : track.segments()) {
            if (segment->isTransition() || segment->frameStart() < 0) continue;
            segment->restoreStartPlacements();
            break;
        }
    }
    while (track.segmentCount() > 0) track.deleteSegment(track.segmentCount() - 1);
}

// The new segment takes the preset segment's parameters, element states and groups.
void takePresetSettings(AnimTrackSegment& target, const AnimTrackSegment& source,
                        const DynArray<SceneMember*>& objects) {
    if (target.isTransition() && source.isTransition())
        static_cast<AnimTransition&>(target).copyParametersFrom(static_cast<const AnimTransition&>(source));
    else if (!target.isTransition() && !source.isTransition())
        static_cast<AnimPose&>(target).copyParametersFrom(static_cast<const AnimPose&>(source));
    target.applyPresetElements(source);
    for (const AnimGroup* group : source.groups()) {
        DynArray<SceneMember*> members;
        for (const NameRef& entry : group->members())
            if (SceneMember* member = objectOfPresetIndex(entry.name(), objects)) members.appendUnique(member);
        SceneMember* node = group->groupMember();
        if (!node || members.isEmpty()) continue;
        target.makeGroup(target.scene(), node->name(), members, group->groupType() != AnimGroup::kSoft);
    }
    target.setModified(true);
}

} // namespace

int VellTrackManager::clearTrackAnimation(int row) {
    AnimTrack* cleared = row >= 0 && row < trackCount() ? track(row) : nullptr;
    if (!cleared) return -1;
    clearTrack(*cleared);
    return 0;
}

int VellTrackManager::applyTrackPreset(AnimTrack* preset) {
    AnimTrack* destination = firstSelectedTrack(true);
    if (!preset || !destination) return 0;
    const double current = currentFrame();
    const int cf = wholeFrame(current);
    const int n = preset->segmentCount();
    // Wide: the preset's frames are whatever its file said.
    const double offset = n > 0 ? static_cast<double>(cf) - preset->segment(0)->frameStart() : 0.0;
    double scale = 1.0;
    DynArray<SceneMember*> objects, cameras;
    destinationElements(*destination, current, objects, cameras);

    if (n > 0) {
        const double lastEnd = lastFrameOf(*preset->segment(n - 1)) + offset;
        AnimTrackSegment* before = destination->segmentAtFrame(cf, true, nullptr, nullptr);
        AnimTrackSegment* after = destination->segmentAtFrame(cf, false, nullptr, nullptr);
        const bool overlaps = (before && cf <= before->frameEnd()) || (after && after->frameStart() <= lastEnd);
        if (overlaps) {
            const int answer = ovAlert(nullptr, kOverlapQuestion, "Clear", "Scale", "Cancel", 0, nullptr);
            // An alert that could not be shown never clears the user's animation.
            if (answer != kAnswerClear && answer != kAnswerScale) return 0;
            if (answer == kAnswerClear) {
                clearTrack(*destination);
            } else {
                // The open space runs from the current frame to the segment that follows it; without one the
                // incoming segments keep their length.
                AnimTrackSegment* next = firstStartingAfter(*destination, cf);
                if (next) {
                    const int space = next->frameStart() - cf - 1;
                    if (space < n) {
                        ovMessageBox(kNotEnoughSpace, nullptr);
                        return 0;
                    }
                    const double reach = lastEnd - cf;
                    if (reach != 0.0) scale = space / reach;
                }
            }
        }
    }

    bool skipped = false;
    for (int i = 0; i < n; ++i) {
        AnimTrackSegment* source = preset->segment(i);
        DynArray<SceneMember*> ordered;
        source->orderObjectsByPresetIndex(ordered, objects);
        int start = 0, end = 0;
        bool placed = placedFrame((source->frameStart() + offset - cf) * scale + cf, &start) &&
                      placedFrame((lastFrameOf(*source) + offset - cf) * scale + cf, &end);
        // Past every segment that holds the start, so the new one never reshapes what is there.
        while (AnimTrackSegment* holder = placed ? destination->segmentContaining(start, nullptr) : nullptr) {
            placed = placedFrame(static_cast<double>(holder->frameEnd()) + 1.0, &start);
            if (end < start) end = start;
        }
        const int kind = source->isTransition() ? AnimTrack::kTransitionSegment : AnimTrack::kPoseSegment;
        const int inserted = placed ? destination->insertSegment(ordered, cameras, kind, start, end) : -1;
        AnimTrackSegment* created = inserted >= 0 ? destination->segmentContaining(start, nullptr) : nullptr;
        if (!created) {
            // Said once; the later segments are still placed where they fit.
            if (!skipped) ovMessageBox(kSkipped, nullptr);
            skipped = true;
            continue;
        }
        takePresetSettings(*created, *source, objects);
    }
    SceneX* scene = currentScene();
    for (int t = 0; scene && t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        for (AnimTrackSegment* segment : track->segments()) segment->setSelected(false);
        track->setSelected(track == destination);
    }
    return 0;
}
