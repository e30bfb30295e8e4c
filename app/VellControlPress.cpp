// VellControlPress: the open timeline's part in the presses of the panels' controls.
#include "app/VellControlPress.h"

#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "panels/VellAnimTimelinePanel.h"

// Links presses of panel controls to the timeline panel, which is looked up afresh for each call
// through the application's frame manager. No pointer is kept between press and release, so when
// the look-up finds no timeline the calls simply do nothing.
VellAnimTimelinePanel* openTimelinePanel() {
    OrvalisApp* app = OrvalisApp::instance();
    if (app == nullptr || app->frameManager() == nullptr) return nullptr;
    return dynamic_cast<VellAnimTimelinePanel*>(app->frameManager()->findPanel(setup_panels::kAnimationTimeline));
}

// The press is announced before the jump, so the timeline is already holding back when its frame
// moves.
void beginTimelineControlPress() {
    if (VellAnimTimelinePanel* timeline = openTimelinePanel()) {
        timeline->beginControlPress();
        timeline->jumpToSelectedSegment();
    }
}

void endTimelineControlPress() {
    if (VellAnimTimelinePanel* timeline = openTimelinePanel()) timeline->endControlPress();
}

void showTimelineSegmentFrame() {
    if (VellAnimTimelinePanel* timeline = openTimelinePanel()) timeline->jumpToSelectedSegment();
}
