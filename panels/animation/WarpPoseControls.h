#pragma once

#include <map>
#include <vector>

class VellAnimPane;
class WarpInstance;
class ovCapEd;
class ovCheckbox;
class ovControl;
class ovEvent;
class ovMenu;
class ovSlider;

// The controls of the warp pose window (the warp's type, axis, space and target, its amounts, centre, direction,
// wave and spherify clipping) and their twins in the easy warp strip. They show a warp pose's instance and write
// their values straight into it; the panel owns the edit cycle around them.
class WarpPoseControls {
public:
    static constexpr int kEasyStyle = 10299;
    static constexpr int kEasyAxis = 10300;
    static constexpr int kEasyAmount = 10301;
    static constexpr int kEasyLimits = 10302;
    static constexpr int kEasySmoothing = 10303;
    static constexpr int kStyle = 10304;
    static constexpr int kAxis = 10305;
    static constexpr int kSpace = 10306;
    static constexpr int kWhatToWarp = 10307;
    static constexpr int kAmount = 10308;
    static constexpr int kLimits = 10309;
    static constexpr int kSmoothing = 10310;
    static constexpr int kCenterX = 10311;
    static constexpr int kCenterY = 10312;
    static constexpr int kCenterZ = 10313;
    static constexpr int kDirection = 10314;
    static constexpr int kRotation = 10315;
    static constexpr int kWaveLength = 10316;
    static constexpr int kPropagation = 10317;
    static constexpr int kUseRipple = 10318;
    static constexpr int kNumWaves = 10319;
    static constexpr int kFadeWaves = 10320;
    static constexpr int kClipWidth = 10321;
    static constexpr int kClipHeight = 10322;

    WarpPoseControls(VellAnimPane* window, VellAnimPane* strip, std::vector<ovControl*>& owned);

    static bool isAdvancedCommand(int id) { return id >= kStyle && id <= kClipHeight; }
    static bool isEasyCommand(int id) { return id >= kEasyStyle && id <= kEasySmoothing; }
    // Menus, fields and the ripple box apply at once, one undo step each; sliders record at their drag start.
    static bool isOneShot(int id);
    static bool isCenterField(int id) { return id >= kCenterX && id <= kCenterZ; }

    // Writes every control into the instance; its other settings stay. False when a centre field holds no finite
    // number: nothing is written then.
    bool write(WarpInstance& warp) const;
    void load(const WarpInstance& warp);
    // Copies an easy control into its advanced twin and turns the event into the twin's; false for a pop-up
    // closed without a choice.
    bool mirrorEasy(ovEvent& event);

    ovSlider* slider(int id) const;
    ovMenu* menu(int id) const;
    ovCapEd* centerField(int id) const { return isCenterField(id) ? center_[id - kCenterX] : nullptr; }
    ovCheckbox* rippleBox() const { return ripple_; }

private:
    void buildMenus(VellAnimPane* window);
    void buildSliders(VellAnimPane* window);
    void buildStrip(VellAnimPane* strip);
    ovSlider* addSlider(VellAnimPane* parent, int id, const char* title, int x, int y, double minimum, double maximum,
                        double value, int decimals, bool fields, const char* tip);
    template <class T>
    T* keep(T* control) {
        owned_.push_back(control);
        return control;
    }

    std::vector<ovControl*>& owned_;
    std::map<int, ovSlider*> sliders_;
    std::map<int, ovMenu*> menus_;
    ovCapEd* center_[3] = {};
    ovCheckbox* ripple_ = nullptr;
};
