// What the Animation Controls panel reaches of the application.
#include "app/AnimControlsHost.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellDirectionControl.h"
#include "document/VellSceneManager.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/VellObjectPanels.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "shading/Camera.h"
#include "toolkit/ovControl.h"

namespace kinds = setup_panels;

namespace {

// A thin adapter that keeps no state but the application reference. Panels are looked up again on
// each call, because the user may open or close them between calls, so no panel pointer is held
// here.
class AnimControlsHost : public VellAnimControlHost {
public:
    explicit AnimControlsHost(OrvalisApp& app) : app_(app) {}

    VellTrackManager* trackManager() override { return &app_.trackManager(); }
    bool advancedMode() override { return app_.sceneManager().advancedAnimationWindow(); }
    void setAdvancedMode(bool advanced) override { app_.sceneManager().setAdvancedAnimationWindow(advanced); }
    SceneMember* sceneCamera() override { return app_.sceneManager().sceneCamera(); }
    void refreshPreview() override { tellSelectionChanged(kinds::k3DPreview, 1); }
    // With no timeline open, this and sendTimelineCommand do nothing; the request is dropped, not
    // kept for a timeline opened later.
    void setTimelineTime(int frame) override {
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline))
            timeline->setTime(frame, false);
    }
    void sendTimelineCommand(int command, int value) override {
        if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline))
            timeline->sendCommand(command, value, ovControl::kNotifyKind);
    }

    // Null while no timeline is open, so the caller has to test the result.
    VellAnimTimelinePanel* openTimeline() override {
        return findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline);
    }
    bool fillParentMenuFromObjectList(ovMenu* menu, const AnimTrack* excluded,
                                      std::vector<SceneMember*>& members) override {
        // A list whose window was never made has no rows to offer: the panel's own fill serves then.
        auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList);
        // Leaving before the clear below keeps both the menu and `members` as the caller passed
        // them, ready for the fallback fill.
        if (list == nullptr || list->layerList() == nullptr) return false;
        members.clear();
        // On success `members` holds just this list, in the order fillParentMenu returned it;
        // earlier entries are gone.
        for (SceneMember* member : list->fillParentMenu(menu, excluded)) members.push_back(member);
        return true;
    }
    void refreshWarpViews() override {
        for (int kind : {kinds::k3DPreview, kinds::kObjectDrawing, kinds::kObjectList}) tellSelectionChanged(kind, 0);
    }
    // The lambda captures nothing, so the factory stays usable after this host is gone. Each call
    // makes a new control and returns it as a raw pointer without keeping track of it here.
    PoseDirectionFactory directionFactory() override {
        return [](const ovRect& rect, ovWindow* parent, int id) -> ovDirection* {
            return new VellDirectionControl("", rect, parent, id, 0.0, 0.0, true);
        };
    }

private:
    // Held by reference, so the application must outlive the host that makeAnimControlsHost hands
    // to its caller.
    OrvalisApp& app_;
};

} // namespace

std::unique_ptr<VellAnimControlHost> makeAnimControlsHost(OrvalisApp& app) {
    return std::make_unique<AnimControlsHost>(app);
}
