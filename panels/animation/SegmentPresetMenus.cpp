// The Animation Controls panel's segment preset menus.
#include "panels/animation/SegmentPresetMenus.h"

#include "animation/AnimTrack.h"
#include "animation/PresetPaths.h"
#include "animation/VellTrackManager.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovMenu.h"

#include <filesystem>

namespace {

constexpr char kReplaceQuestion[] = "\rA preset with this name already exists. Replace?";
// Any other result of the replace question counts as a refusal, and handle() then leaves the
// existing preset alone.
constexpr int kAnswerYes = 1;
// The apply, rename and delete ids start 1000 apart, so a longer list would run into the next
// action: index 1000 as an apply item would be 16000, which is already Rename for preset 0.
constexpr int kMostPresets = 1000;

// Takes a size instead of the right and bottom edges: at(397, 9, 147, 17) becomes ovRect(397, 9,
// 544, 26).
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

} // namespace

// What sets one of the four menus apart from the others, so that the constructor, rebuild() and
// handle() need no branch per menu. The folder text serves both as the menu's title and as the
// folder name passed to the track manager. help may be null, and save and load are member pointers
// called on the manager given to handle().
struct SegmentPresetMenus::Kind {
    int command;
    const char* folder;
    const char* defaultName;
    const char* tip;
    const char* help;
    bool poseWindow;
    ovRect bounds;
    int (VellTrackManager::*save)(AnimTrack*, const char*);
    int (VellTrackManager::*load)(AnimTrack*, const char*);
};

const SegmentPresetMenus::Kind& SegmentPresetMenus::kindOf(int command) {
    // The rows must stand in the order of the command ids, because the lookup below is by
    // position.
    static const Kind kinds[] = {
        {kPosePresets, "Pose Presets", "Pose Preset", "Presets for individual object Poses",
         "Select a pose (dark blue bar in the timeline),\rthen choose a preset from the menu, or save\ryour own pose "
         "presets to use over and over.",
         true, at(397, 9, 147, 17), &VellTrackManager::savePosePreset, &VellTrackManager::loadPosePreset},
        {kPoseActionPresets, "Pose Action Presets", "Pose Action Preset", "Presets for individual Pose Actions",
         nullptr, true, at(706, 9, 123, 17), &VellTrackManager::savePoseActionPreset,
         &VellTrackManager::loadPoseActionPreset},
        {kTransitionPresets, "Transition Presets", "Transition Preset", "Presets for transitions.",
         "Instead of an entire animation, this menu lets\ryou store and reuse presets for a single\rtransition.\r\rUse "
         "it to build animations out of preset or\rsaved pieces.",
         false, at(129, 9, 130, 17), &VellTrackManager::saveTransitionPreset, &VellTrackManager::loadTransitionPreset},
        {kPathActionPresets, "Path Action Presets", "Path Action Preset", "Presets for path actions.",
         "This menu lets you store and reuse\rpresets for single path actions.\r\rUsed to transfer settings from one\r"
         "project to another.",
         false, at(706, 9, 123, 17), &VellTrackManager::savePathActionPreset, &VellTrackManager::loadPathActionPreset},
    };
    // Command 10288 gives row 2, Transition Presets. Nothing checks the range here, so a caller
    // first makes sure that isPresetCommand() holds or loops over exactly these ids.
    return kinds[command - kPosePresets];
}

SegmentPresetMenus::SegmentPresetMenus(ovWindow* poseWindow, ovWindow* transitionWindow,
                                       std::vector<ovControl*>& keep) {
    for (int command = kPosePresets; command <= kPathActionPresets; ++command) {
        const Kind& kind = kindOf(command);
        auto* menu =
            new ovMenu(kind.bounds, kind.poseWindow ? poseWindow : transitionWindow, command, 0, nullptr, false);
        menu->setTitle(kind.folder, false, false);
        menu->setToolTip(kind.tip);
        if (kind.help != nullptr) menu->setHelpText(kind.help);
        // A plain pointer for later lookups; it is good only as long as the panel keeps the menus.
        menus_[command - kPosePresets] = menu;
        keep.push_back(menu);
    }
}

ovMenu* SegmentPresetMenus::menu(int command) const {
    return isPresetCommand(command) ? menus_[command - kPosePresets] : nullptr;
}

// Reads the preset names again and refills the menus from them. The item ids and names_ come from
// the same list, so an id stays a valid index until the next rebuild.
void SegmentPresetMenus::rebuild(VellTrackManager& manager) {
    for (int command = kPosePresets; command <= kPathActionPresets; ++command) {
        const Kind& kind = kindOf(command);
        std::vector<std::string>& names = names_[command - kPosePresets];
        manager.listPresets(kind.folder, &names, nullptr);
        if (names.size() > kMostPresets) names.resize(kMostPresets);
        ovMenu* menu = menus_[command - kPosePresets];
        menu->clear();
        menu->addItem("Save Preset...", kSave);
        // The menu owns its submenus and deletes them when cleared.
        auto* rename = new ovMenu(ovRect(0, 0, 0, 0), nullptr, command, 0, nullptr, false);
        auto* remove = new ovMenu(ovRect(0, 0, 0, 0), nullptr, command, 0, nullptr, false);
        for (std::size_t n = 0; n < names.size(); ++n) {
            // The third name (n = 2) gets 16002 here, 17002 for deletion and 15002 for applying,
            // which lets handle() get back to the same index from all three.
            rename->addItem(names[n].c_str(), kRenameBase + static_cast<int>(n));
            remove->addItem(names[n].c_str(), kDeleteBase + static_cast<int>(n));
        }
        menu->addSubmenu("Rename Preset...", rename);
        menu->addSubmenu("Delete Preset", remove);
        menu->addSeparator();
        for (std::size_t n = 0; n < names.size(); ++n)
            menu->addItem(names[n].c_str(), kApplyBase + static_cast<int>(n));
        menu->setTitle(kind.folder, false, false);
    }
}

// Sorts the choice by id range: Save first, then apply, rename and delete by ascending base.
// Applying a preset returns false because it changes the track and not the files.
bool SegmentPresetMenus::handle(VellTrackManager& manager, ovWindow* owner, int command, int item,
                                const AskName& askName) {
    if (!isPresetCommand(command)) return false;
    const Kind& kind = kindOf(command);
    const std::vector<std::string>& names = names_[command - kPosePresets];
    // With no selected segment in any row the target stays null; only saving and loading use it.
    int row = manager.firstRowWithSelectedSegment(nullptr);
    AnimTrack* target = row >= 0 ? manager.track(row) : nullptr;
    if (item == kSave) {
        std::string name = kind.defaultName;
        if (!askName(name)) return false;
        // Asked only when the save would replace a file of exactly that name in the kind's folder.
        const PresetPathResult where = presetFilePath(kind.folder, name.c_str());
        // With an error code the file check reports trouble without throwing. symlink_status does
        // not follow links, so even a link whose target is gone counts as an existing file and
        // brings up the question.
        std::error_code error;
        if (where.ok() && std::filesystem::exists(std::filesystem::symlink_status(where.path, error)) &&
            ovAlert(owner, kReplaceQuestion, "Yes", "No", nullptr, 0, nullptr) != kAnswerYes)
            return false;
        (manager.*kind.save)(target, name.c_str());
        return true;
    }
    // The remainder strips whichever base the id has: 16002 - 15000 = 1002, and 1002 % 1000 = 2.
    // Ids below kApplyBase become -1 and are turned away with indices past the end of the list.
    const int n = item >= kApplyBase ? (item - kApplyBase) % kMostPresets : -1;
    if (n < 0 || n >= static_cast<int>(names.size())) return false;
    const std::string name = names[n];
    if (item < kRenameBase) {
        (manager.*kind.load)(target, name.c_str());
        return false;
    }
    if (item < kDeleteBase) {
        // The question starts from the present name and edits this copy, so the old name is still
        // at hand for the rename call.
        std::string newName = name;
        // The track manager asks before a rename replaces a preset of the new name.
        if (askName(newName)) manager.renamePreset(kind.folder, name.c_str(), newName.c_str(), nullptr);
        return true;
    }
    manager.deletePreset(kind.folder, name.c_str(), true, nullptr);
    return true;
}
