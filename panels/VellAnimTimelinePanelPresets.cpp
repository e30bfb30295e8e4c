// VellAnimTimelinePanel: the Object Animations and Camera Animations menus and their TRY buttons. The track
// manager lists, reads, writes, renames and deletes the preset files; the panel only offers them.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/PresetPaths.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/animation/TimelinePanelHost.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPrompt.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovTimeline.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kSelectObjectTrack[] = "\rPlease select an object track first.";
constexpr char kSelectObjectTrackAgain[] = "\rPlease select an object track and try again.";
constexpr char kNoAnimationPresets[] = "\rThere are no animation presets.";
constexpr char kNoCameraPresets[] = "\rThere are no camera presets.";
constexpr char kReplaceQuestion[] = "\rA preset with this name already exists. Replace?";
constexpr char kUseTweaksQuestion[] =
    "\rWould you like to use the current object positions\ras their starting positions for this preset?";
constexpr int kAnswerYes = 1;
constexpr int kPresetsPerRange = 1000;

bool hasCameraTrack(const VellTrackManager& m) {
    for (int row = 0; row < m.trackCount(); ++row)
        if (m.track(row)->trackType() == AnimTrack::kCameraTrack) return true;
    return false;
}

bool askYesNo(ovWindow* owner, const char* question) {
    return ovAlert(owner, question, "Yes", "No", nullptr, 0, nullptr) == kAnswerYes;
}

// The first frame after the track's last segment, or -1 for an empty track.
int frameAfterLastSegment(const AnimTrack& track) {
    int after = -1;
    for (const AnimTrackSegment* segment : track.segments())
        after = std::max(after, static_cast<int>(std::trunc(segment->frameStart() + segment->duration())));
    return after;
}

} // namespace

bool VellAnimTimelinePanel::askPresetName(std::string& name) {
    char answer[kPromptTextSize] = {};
    if (!askForText(this, "Preset", "Enter Preset Name:", 200, name.c_str(), answer) || answer[0] == '\0') return false;
    name = answer;
    return true;
}

void VellAnimTimelinePanel::rebuildPresetMenus() {
    rebuildPresetMenu(objectPresets_);
    rebuildPresetMenu(cameraPresets_);
}

void VellAnimTimelinePanel::rebuildPresetMenu(PresetCategory& category) {
    ovMenu* menu = category.menu;
    if (menu == nullptr) return;
    manager_->listPresets(category.name, &category.names, &category.paths);
    menu->clear();
    if (category.camera) {
        menu->addItem("Add Camera Pose", kAddPose);
    } else {
        menu->addItem("Add Object Pose", kAddPose);
        menu->addItem("Set As Starting Position", kSetStartingPosition);
        menu->addItem("Reverse Arch Direction", kReverseArch);
    }
    menu->addSeparator();
    menu->addItem("Save Preset...", kSavePreset);
    // The menu owns its submenus and deletes them when cleared.
    const int command = category.camera ? kCameraPresets : kObjectPresets;
    auto* rename = new ovMenu(ovRect(0, 0, 0, 0), nullptr, command, 0, nullptr, false);
    auto* remove = new ovMenu(ovRect(0, 0, 0, 0), nullptr, command, 0, nullptr, false);
    auto* append = new ovMenu(ovRect(0, 0, 0, 0), nullptr, command, 0, nullptr, false);
    const int n = static_cast<int>(category.names.size());
    for (int i = 0; i < n && i < kPresetsPerRange; ++i) {
        rename->addItem(category.names[i].c_str(), kRenamePresetBase + i);
        remove->addItem(category.names[i].c_str(), kDeletePresetBase + i);
        append->addItem(category.names[i].c_str(), kAppendPresetBase + i);
    }
    menu->addSubmenu("Rename Preset...", rename);
    menu->addSubmenu("Delete Preset", remove);
    menu->addSubmenu("Append Preset", append);
    menu->addSeparator();
    // The preset last chosen stands right under the fixed items, found by its file so that it is that preset
    // even when presets were added before it.
    if (!category.recentPath.empty()) {
        const auto found = std::find(category.paths.begin(), category.paths.end(), category.recentPath);
        if (found != category.paths.end() && found - category.paths.begin() < kPresetsPerRange) {
            const int i = static_cast<int>(found - category.paths.begin());
            menu->addItem(category.names[i].c_str(), kApplyPresetBase + i);
            menu->addSeparator();
        }
    }
    for (int i = 0; i < n && i < kPresetsPerRange; ++i) menu->addItem(category.names[i].c_str(), kApplyPresetBase + i);
    menu->setTitle(category.name, false, false);
    category.tryOrder.update(std::min(n, kPresetsPerRange), ovTickCount());
}

void VellAnimTimelinePanel::recordPresetUndo() {
    SceneX* scene = manager_->currentScene();
    if (scene == nullptr) return;
    DynArray<SceneMember*> members(0, 10);
    manager_->collectTracks(members, false);
    // A preset also brings its camera settings to the scene's first camera.
    if (scene->cameraCount() > 0) members.append(scene->cameraAt(0));
    if (!members.isEmpty()) recordMembersUndo(members, false);
}

int VellAnimTimelinePanel::presetRow(PresetCategory& category, bool* cameraAdded) {
    VellTrackManager& m = *manager_;
    *cameraAdded = false;
    const int wanted = category.camera ? AnimTrack::kCameraTrack : AnimTrack::kObjectTrack;
    int row = m.firstSelectedTrackIndex(true);
    if (row >= 0 && m.track(row)->trackType() == wanted) return row;
    if (!category.camera) {
        message(kSelectObjectTrack);
        return -1;
    }
    if (m.trackCount() == 0 || m.track(0)->trackType() != AnimTrack::kCameraTrack) {
        addCameraTrack();
        *cameraAdded = true;
    }
    row = m.trackCount() > 0 && m.track(0)->trackType() == AnimTrack::kCameraTrack ? 0 : -1;
    if (row >= 0) m.selectTrackAt(row);
    return row;
}

void VellAnimTimelinePanel::handlePresetCommand(int item, PresetCategory& category) {
    if (item == ovControl::kChangeStarts || item < kAddPose) return;
    stopPlayback();
    if (item < kApplyPresetBase) {
        presetFixedItem(item, category);
        return;
    }
    const int i = (item - kApplyPresetBase) % kPresetsPerRange;
    if (i >= static_cast<int>(category.paths.size())) return;
    // Name and file are taken before the menu is listed again, so the item chosen is the preset acted on.
    const std::string name = category.names[i], path = category.paths[i];
    if (item < kRenamePresetBase) {
        category.recentPath = path;
        applyPreset(category, i, false, true);
    } else if (item < kDeletePresetBase) {
        std::string newName = name;
        // The track manager asks before a rename replaces a preset of the new name.
        if (askPresetName(newName)) manager_->renamePreset(category.name, name.c_str(), newName.c_str(), path.c_str());
    } else if (item < kAppendPresetBase) {
        manager_->deletePreset(category.name, name.c_str(), true, path.c_str());
    } else {
        category.recentPath = path;
        applyPreset(category, i, true, true);
    }
    rebuildPresetMenus();
    refresh(false);
}

void VellAnimTimelinePanel::presetFixedItem(int item, PresetCategory& category) {
    VellTrackManager& m = *manager_;
    if (item == kSavePreset) {
        savePreset(category);
        return;
    }
    if (item != kAddPose && item != kSetStartingPosition && item != kReverseArch) return;
    bool cameraAdded = false;
    const int row = presetRow(category, &cameraAdded);
    if (row < 0) return;
    if (!m.rowHasSelection(row)) m.track(row)->setSelected(true);
    switch (item) {
    case kAddPose:
        // A camera track just added received its first pose already.
        if (!cameraAdded) addPose(0);
        m.syncTimelineWithSelection();
        break;
    case kSetStartingPosition: setAsStartingPosition(); break;
    case kReverseArch: reverseArchDirection(); break;
    default: break;
    }
}

void VellAnimTimelinePanel::savePreset(PresetCategory& category) {
    std::string name = category.camera ? "Camera Preset" : "Object Preset";
    if (!askPresetName(name)) return;
    // Asked only when the save would replace a file: a preset of exactly that name in the category's folder.
    const PresetPathResult where = presetFilePath(category.name, name.c_str());
    std::error_code error;
    const bool exists = where.ok() && std::filesystem::exists(std::filesystem::symlink_status(where.path, error));
    if (exists && !askYesNo(this, kReplaceQuestion)) return;
    manager_->saveTrackPreset(name.c_str(), category.name);
    rebuildPresetMenus();
}

bool VellAnimTimelinePanel::applyPreset(PresetCategory& category, int index, bool append, bool recordUndo) {
    VellTrackManager& m = *manager_;
    if (index < 0 || index >= static_cast<int>(category.paths.size())) return false;
    // Set As Starting Position is a step of its own, asked for before the preset's step is recorded.
    if (!append) {
        const int selected = m.firstSelectedTrackIndex(true);
        AnimTrack* current = selected >= 0 ? m.track(selected) : nullptr;
        if (current != nullptr && current->trackType() == AnimTrack::kObjectTrack && !category.camera &&
            current->segmentCount() == 1 && current->hasPoseTweaks() && askYesNo(this, kUseTweaksQuestion))
            setAsStartingPosition();
    }
    const std::string name = category.names[index], path = category.paths[index];
    bool cameraAdded = false;
    // A camera track added for the preset records a step of the whole scene, which also takes back the preset;
    // an object preset without an object track records nothing.
    const bool objectTrackChosen = [&] {
        const int selected = m.firstSelectedTrackIndex(true);
        return selected >= 0 && m.track(selected)->trackType() == AnimTrack::kObjectTrack;
    }();
    if (recordUndo && (category.camera ? hasCameraTrack(m) : objectTrackChosen)) recordPresetUndo();
    const int row = presetRow(category, &cameraAdded);
    if (row < 0 || !m.ensureNewAnimationFormat(-1)) return false;
    AnimTrack* track = m.track(row);
    m.selectTrackAt(row);
    if (append) {
        const int was = shownFrame();
        const int after = frameAfterLastSegment(*track);
        setTime(after >= 0 ? after : m.frameStart(), false);
        const int result = m.loadTrackPreset(name.c_str(), category.name, path.c_str());
        setTime(was, false);
        tracks_->invalidate();
        return result == 0;
    }
    m.selectTrackAt(row);
    // The row is emptied only once the whole file was read: a preset that cannot be read leaves it as it was.
    VellTrackManager::TrackPresetLoad how;
    how.wholeFileOnly = true;
    how.beforeApply = [&] {
        m.clearTrackAnimation(row);
        setTime(m.frameStart(), false);
    };
    const int result = m.loadTrackPreset(name.c_str(), category.name, path.c_str(), how);
    if (result != 0) {
        tracks_->invalidate();
        return false;
    }
    category.tryOrder.advance();
    playAppliedPreset(row);
    return true;
}

void VellAnimTimelinePanel::playAppliedPreset(int row) {
    VellTrackManager& m = *manager_;
    AnimTrack* track = m.track(row);
    for (AnimTrackSegment* segment : track->segments()) segment->setSelected(false);
    m.setVisibleFrameStart(0);
    m.setVisibleFrameEnd(m.frameEnd());
    int first = m.frameStart(), last = m.frameEnd();
    if (track->segmentCount() > 0) {
        first = track->segment(0)->frameStart();
        last = frameAfterLastSegment(*track) - 1;
    }
    m.setWorkFrameStart(first);
    m.setWorkFrameEnd(last);
    m.updateTimelineRanges(nullptr);
    tracks_->refreshScrollRanges();
    tellPanel(kControlsPanelKind, 0);
    refresh(false);
    setTime(m.frameStart(), true);
    m.selectTrackAt(row);
    // The new animation plays its work area at once, as the user would see it after a click on Play Work Area.
    playWorkAreaPending_ = true;
    onIdle();
}

void VellAnimTimelinePanel::tryObjectPreset(bool stepBack) {
    VellTrackManager& m = *manager_;
    stopPlayback();
    int row = -1;
    const int rows = m.trackCount();
    if (rows == 1 && m.track(0)->trackType() == AnimTrack::kObjectTrack)
        row = 0;
    else if (rows == 2 && m.track(0)->trackType() == AnimTrack::kCameraTrack &&
             m.track(1)->trackType() == AnimTrack::kObjectTrack)
        row = 1;
    else
        row = m.firstSelectedTrackIndex(true);
    if (row < 0) {
        message(kSelectObjectTrack);
        return;
    }
    if (objectPresets_.paths.empty()) {
        message(kNoAnimationPresets);
        return;
    }
    if (m.track(row)->trackType() != AnimTrack::kObjectTrack) {
        message(kSelectObjectTrackAgain);
        return;
    }
    m.selectTrackAt(row);
    if (stepBack) objectPresets_.tryOrder.stepBack();
    applyPreset(objectPresets_, objectPresets_.tryOrder.current(), false, true);
    refresh(false);
}

void VellAnimTimelinePanel::tryCameraPreset(bool stepBack) {
    VellTrackManager& m = *manager_;
    stopPlayback();
    if (cameraPresets_.paths.empty()) {
        message(kNoCameraPresets);
        return;
    }
    // Adding the camera track records a step of the whole scene, which also takes back the preset.
    if (hasCameraTrack(m)) recordPresetUndo();
    const bool firstIsCamera = m.trackCount() > 0 && m.track(0)->trackType() == AnimTrack::kCameraTrack;
    if (firstIsCamera) {
        m.selectTrackAt(0);
    } else {
        if (m.firstSelectedTrackIndex(true) < 0) addCameraTrack();
        const int selected = m.firstSelectedTrackIndex(true);
        if (selected < 0 || m.track(selected)->trackType() != AnimTrack::kCameraTrack) {
            if (m.trackCount() == 0 || m.track(0)->trackType() != AnimTrack::kCameraTrack) addCameraTrack();
            if (m.trackCount() > 0) m.selectTrackAt(0);
        }
    }
    if (stepBack) cameraPresets_.tryOrder.stepBack();
    applyPreset(cameraPresets_, cameraPresets_.tryOrder.current(), false, false);
    refresh(false);
}
