// Segment presets: the parameter blocks of one pose or transition kept in a file and laid onto the first
// selected segment of a row.
#include "animation/AnimPath.h"
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimSequenceParams.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/PresetPaths.h"
#include "animation/PresetStreams.h"
#include "animation/VellTrackManager.h"
#include "foundation/AFileIO.h"

#include <initializer_list>
#include <vector>

namespace {

// Saves and loads four kinds of segment preset, two for poses and two for transitions, each in a
// category of its own. A save checks the path, picks the row's first selected segment and writes
// its parameter blocks to the file. A load reads the file into local blocks first and assigns them
// to the segment afterwards, so a failed read leaves the row as it was. The save and the load of a
// kind must name the same blocks in the same order, because the reader matches them by position.
constexpr char kPoseCategory[] = "Pose Presets";
constexpr char kPoseActionCategory[] = "Pose Action Presets";
constexpr char kTransitionCategory[] = "Transition Presets";
constexpr char kPathActionCategory[] = "Path Action Presets";

// The kind plays no part in the choice. If the first selected segment is a pose, the transition
// presets do nothing, even when a transition further along is selected too.
AnimTrackSegment* firstSelectedSegment(AnimTrack* row) {
    for (AnimTrackSegment* segment : row->segments())
        if (segment->isSelected()) return segment;
    return nullptr;
}

// Writes the blocks in order, an end line between two: the last block has none, as readers expect.
int writeSegmentPreset(const std::string& path, std::initializer_list<CommandEnabler*> blocks) {
    // The stream is made for the first block, so the list must not be empty.
    AFileIO io(*blocks.begin(), false);
    if (io.openOutput(path.c_str()) != 0) return -1;
    int failed = 0;
    int left = static_cast<int>(blocks.size());
    for (CommandEnabler* block : blocks) {
        // The two writers report failure differently: the body by a nonzero result, the end line
        // by a negative one. A failure is remembered while the loop goes on, and the output is
        // discarded after it.
        failed |= writePresetBody(io, *block) != 0;
        // With three blocks, left falls to 2, 1 and 0, so end lines follow the first and second
        // blocks. The reader's count of one block open at the end depends on this.
        if (--left > 0) failed |= writePresetEndLine(io, *block) < 0;
    }
    if (failed) {
        io.discardOutput();
        return -1;
    }
    return io.closeOutput();
}

// Reads the blocks in file order: pushed in reverse so each end line uncovers the next.
int readSegmentPreset(const std::string& path, std::initializer_list<CommandEnabler*> blocks) {
    AFileIO io(*blocks.begin(), false);
    if (openPresetInput(io, path) != 0) return -1;
    // Taken before the pushes, so that the blocks lie above it and the read loop runs until they
    // are closed or the input ends.
    const int base = io.depth();
    const std::vector<CommandEnabler*> order(blocks);
    // For settings and action, action is pushed first and settings lies on top at base + 2. The
    // end line of settings brings the depth to base + 1, where action takes the remaining
    // commands.
    for (auto it = order.rbegin(); it != order.rend(); ++it) io.pushObject(*it);
    // The last block has no end line of its own.
    return readPresetCommands(io, base, 1);
}

// The save shared by the four kinds: the row's first selected segment of the kind, written to the named file.
template <class Segment, class Blocks>
int saveSegmentPreset(VellTrackManager::PresetMenusChanged& changed, AnimTrack* row, const char* category,
                      const char* name, bool transition, Blocks blocksOf) {
    if (!row) return -1;
    const PresetPathResult where = presetFilePath(category, name);
    if (!where.ok()) {
        showPresetMessage(where.refusal);
        return -1;
    }
    AnimTrackSegment* segment = firstSelectedSegment(row);
    // A missing segment or one of the other kind is no error: nothing is written and the result is
    // 0. The test also makes the static_cast below valid.
    if (!segment || segment->isTransition() != transition) return 0;
    // The folder is made once there is something to save. The result is not looked at, since a
    // folder that could not be made shows up as a failed write with its own message.
    presetCategoryFolder(category, true);
    if (blocksOf(static_cast<Segment&>(*segment), where.path) != 0) {
        showPresetMessage(presetNotSaved(where.path));
        return -1;
    }
    if (changed) changed();
    return 0;
}

// The load shared by the four kinds: read into fresh blocks, then laid onto the row's first selected segment
// when it is of the kind.
template <class Segment, class Read, class Apply>
int loadSegmentPreset(VellTrackManager& manager, AnimTrack* row, const char* category, const char* name,
                      bool transition, Read read, Apply apply) {
    if (!row) return -1;
    const PresetPathResult where = presetFilePath(category, name);
    if (!where.ok()) {
        showPresetMessage(where.refusal);
        return -1;
    }
    // The file is read before the segment is looked up. A file cut short still gives 0, so the
    // blocks are applied with their initial values wherever the file had nothing to say.
    const int result = read(where.path);
    if (result != 0) return result;
    AnimTrackSegment* segment = firstSelectedSegment(row);
    // This guards the cast in the same way as in the save; the preset is then read but not
    // applied, and the result is 0.
    if (!segment || segment->isTransition() != transition) return 0;
    apply(static_cast<Segment&>(*segment));
    segment->setModified(true);
    int index = row->segments().indexOf(segment);
    row->updateSegments(index);
    // A pose also has the segment after it updated, a transition just itself. In a row of five, a
    // pose at index 2 updates 2 and 3, while one at index 4 has no follower.
    if (segment->isTransition() == false && index + 1 < row->segmentCount()) row->updateSegments(index + 1);
    manager.setCurrentTime(-1.0, true);
    return 0;
}

} // namespace

int VellTrackManager::savePosePreset(AnimTrack* row, const char* name) {
    return saveSegmentPreset<AnimPose>(presetMenusChanged_, row, kPoseCategory, name, false,
                                       [](AnimPose& pose, const std::string& path) {
                                           return writeSegmentPreset(path, {&pose.settings(), &pose.action()});
                                       });
}

// Writes a single block, so the file has no end line at all.
int VellTrackManager::savePoseActionPreset(AnimTrack* row, const char* name) {
    return saveSegmentPreset<AnimPose>(
        presetMenusChanged_, row, kPoseActionCategory, name, false,
        [](AnimPose& pose, const std::string& path) { return writeSegmentPreset(path, {&pose.action()}); });
}

// The order is sequence, path, path action, and loadTransitionPreset lists its blocks the same
// way.
int VellTrackManager::saveTransitionPreset(AnimTrack* row, const char* name) {
    return saveSegmentPreset<AnimTransition>(presetMenusChanged_, row, kTransitionCategory, name, true,
                                             [](AnimTransition& t, const std::string& path) {
                                                 return writeSegmentPreset(path, {&t.sequence, &t.path, &t.pathAction});
                                             });
}

int VellTrackManager::savePathActionPreset(AnimTrack* row, const char* name) {
    return saveSegmentPreset<AnimTransition>(
        presetMenusChanged_, row, kPathActionCategory, name, true,
        [](AnimTransition& t, const std::string& path) { return writeSegmentPreset(path, {&t.pathAction}); });
}

// The local blocks are captured by reference: the first lambda fills them and the second hands
// them to the pose. They must outlive both calls, which is why they are declared here.
int VellTrackManager::loadPosePreset(AnimTrack* row, const char* name) {
    AnimPoseSettings settings;
    AnimPathAction action;
    return loadSegmentPreset<AnimPose>(
        *this, row, kPoseCategory, name, false,
        [&](const std::string& path) {
            return readSegmentPreset(path, {&settings, &action});
        },
        [&](AnimPose& pose) {
            pose.assignSettings(settings);
            pose.assignPathAction(action);
        });
}

// The pose's settings stay as they are, since the file holds nothing but the action.
int VellTrackManager::loadPoseActionPreset(AnimTrack* row, const char* name) {
    AnimPathAction action;
    return loadSegmentPreset<AnimPose>(
        *this, row, kPoseActionCategory, name, false,
        [&](const std::string& path) { return readSegmentPreset(path, {&action}); },
        [&](AnimPose& pose) { pose.assignPathAction(action); });
}

int VellTrackManager::loadTransitionPreset(AnimTrack* row, const char* name) {
    AnimSequenceParams sequence;
    AnimPath path;
    AnimPathAction action;
    return loadSegmentPreset<AnimTransition>(
        *this, row, kTransitionCategory, name, true,
        [&](const std::string& file) {
            return readSegmentPreset(file, {&sequence, &path, &action});
        },
        [&](AnimTransition& transition) {
            transition.assignSequence(sequence);
            transition.assignPath(path);
            transition.assignPathAction(action);
        });
}

// Just the path action is replaced; the transition keeps its sequence and path.
int VellTrackManager::loadPathActionPreset(AnimTrack* row, const char* name) {
    AnimPathAction action;
    return loadSegmentPreset<AnimTransition>(
        *this, row, kPathActionCategory, name, true,
        [&](const std::string& path) { return readSegmentPreset(path, {&action}); },
        [&](AnimTransition& transition) { transition.assignPathAction(action); });
}
