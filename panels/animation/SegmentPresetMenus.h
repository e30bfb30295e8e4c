#pragma once

#include <functional>
#include <string>
#include <vector>

class ovControl;
class ovMenu;
class ovWindow;
class VellTrackManager;

// The Animation Controls panel's four preset menus: pose and pose action presets in the object pose window,
// transition and path action presets in the object transition window. They store one segment's settings under
// a name and put them on the selected segment; the track manager reads, writes, renames and deletes the files.
class SegmentPresetMenus {
public:
    enum Command {
        kPosePresets = 10286,
        kPoseActionPresets = 10287,
        kTransitionPresets = 10288,
        kPathActionPresets = 10289
    };
    enum Item { kSave = 10290, kApplyBase = 15000, kRenameBase = 16000, kDeleteBase = 17000 };
    using AskName = std::function<bool(std::string&)>;

    // The menus join `keep`, which the panel deletes.
    SegmentPresetMenus(ovWindow* poseWindow, ovWindow* transitionWindow, std::vector<ovControl*>& keep);
    static bool isPresetCommand(int command) { return command >= kPosePresets && command <= kPathActionPresets; }
    ovMenu* menu(int command) const;
    void rebuild(VellTrackManager& manager);
    // The chosen item of one menu; true when the preset files changed.
    bool handle(VellTrackManager& manager, ovWindow* owner, int command, int item, const AskName& askName);

private:
    struct Kind;
    static const Kind& kindOf(int command);
    ovMenu* menus_[4] = {};
    std::vector<std::string> names_[4];
};
