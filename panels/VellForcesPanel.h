#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "panels/VellPanelStandIn.h"

class ovCaption;
class ovControl;
class ovDirection;
class ovFill;
class ovMenu;
class ovSlider;
class VellForcesManager;

// What the Forces panel works on: the forces manager of the document, the timing its wind curves span, and what
// follows a change. Every hook may be empty.
struct ForcesPanelContext {
    VellForcesManager* forces = nullptr;
    std::function<int32_t()> lastFrame;
    std::function<double()> framesPerSecond;
    // The seed of a new wind curve: the system's tick count, so that every choice of a preset gives a new curve.
    std::function<uint32_t()> tickCount;
    // Before a change: the forces as they are become one undo step.
    std::function<void()> recordUndo;
    // After a change: the flags are simulated again at the current frame and the 3D Preview shows them.
    std::function<void()> forcesChanged;
    // The direction knob; a plain one without.
    std::function<ovDirection*(const ovRect& rect, ovWindow* parent, int id)> makeKnob;
};

// The Forces panel: the wind speed (a constant from its slider, or a preset's curve), the wind direction (a knob,
// six presets and two sliders) and gravity that act on every flag. It keeps nothing of its own: every change goes
// straight into the forces manager and every refresh reads it back.
class VellForcesPanel : public VellPanelStandIn {
public:
    enum ControlId {
        kWindMenu = 1,
        kSpeedSlider = 2,
        kDirectionMenu = 3,
        kKnob = 4,
        kAngleSlider = 5,
        kElevationSlider = 6,
        kGravitySlider = 7
    };

    VellForcesPanel(const ovRect& bounds, ovWindow* parent, const char* title, ForcesPanelContext context);
    ~VellForcesPanel() override;

    // The controls show the forces manager's values; nothing is written back.
    void refresh();
    void refreshFromModel() override;
    void selectionChanged(int mode) override;
    using VellPanelStandIn::selectionChanged;
    // The layout is fixed; the first size builds the controls.
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;

    ovMenu* windMenu() const { return windMenu_; }
    ovMenu* directionMenu() const { return directionMenu_; }
    ovDirection* knob() const { return knob_; }
    ovSlider* slider(int id) const;

    // The direction knob's azimuth for a wind angle and back, each brought into -180..180 with one remainder.
    static double angleOfAzimuth(double azimuth);

private:
    bool ensureBuilt();
    void build();
    ovSlider* addSlider(const char* title, int id, int x, int y, double minimum, double maximum, double value);
    void changed();
    void directionFromSliders();

    ForcesPanelContext context_;
    std::vector<std::unique_ptr<ovControl>> owned_;
    ovMenu* windMenu_ = nullptr;
    ovMenu* directionMenu_ = nullptr;
    ovDirection* knob_ = nullptr;
    ovSlider* speed_ = nullptr;
    ovSlider* angle_ = nullptr;
    ovSlider* elevation_ = nullptr;
    ovSlider* gravity_ = nullptr;
    // The control whose gesture recorded the open undo step; 0 when none is open.
    int gestureControl_ = 0;
};
