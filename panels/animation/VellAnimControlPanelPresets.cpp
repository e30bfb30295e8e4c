// VellAnimControlPanel: the pose, pose action, transition and path action preset menus.
#include "panels/animation/VellAnimControlPanel.h"

#include "animation/VellTrackManager.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPrompt.h"

#include <string>

// Does nothing until both the menus and a track manager exist, so it may be called before the
// panel is complete.
void VellAnimControlPanel::rebuildPresetMenus() {
    if (presetMenus_ != nullptr && tracks() != nullptr) presetMenus_->rebuild(*tracks());
}

bool VellAnimControlPanel::askPresetName(std::string& name) {
    char answer[kPromptTextSize] = {};
    // A false return from the prompt and an empty answer both count as no name: false is returned
    // and the caller's name keeps its text.
    if (!askForText(this, "Preset", "Enter Preset Name:", 200, name.c_str(), answer) || answer[0] == '\0') return false;
    name = answer;
    return true;
}

void VellAnimControlPanel::handlePresetCommand(const ovEvent& event) {
    VellTrackManager* manager = tracks();
    if (presetMenus_ == nullptr || manager == nullptr) return;
    const int item = event.value;
    // Only applying a preset changes the scene; saving, renaming and deleting change files.
    const bool applies = item >= SegmentPresetMenus::kApplyBase && item < SegmentPresetMenus::kRenameBase;
    // The step has to come before handle(), which changes the tracks. The range is half open:
    // kApplyBase itself applies, kRenameBase no longer does.
    if (applies) recordUndoStep();
    const bool filesChanged = presetMenus_->handle(*manager, this, event.commandId, item,
                                                   [this](std::string& name) { return askPresetName(name); });
    if (filesChanged) rebuildPresetMenus();
    if (applies) {
        // Reloads the controls from the segment, whose values the preset may have replaced.
        selectionChanged(0);
        if (host_ != nullptr) host_->refreshPreview();
    }
}
