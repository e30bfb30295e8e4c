#pragma once

// The application with the Animation Controls and Timeline panels open and a title track laid out as pose,
// transition, pose: what the tests of the panel's controls start from.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/app/TrackSegmentsFixture.h"

#include "panels/VellAnimTimelinePanel.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "toolkit/ovEvent.h"

namespace animcontrols {

using tracksegments::laidOut;
using Panel = VellAnimControlPanel;

class AnimControlPanelTest : public AnsweredObjectManagerTest {
protected:
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        answerWith(VK_RETURN);
        openPanels();
        panel = dynamic_cast<Panel*>(app.frameManager()->findPanel(setup_panels::kAnimationControls));
        ASSERT_NE(panel, nullptr);
        timeline =
            dynamic_cast<VellAnimTimelinePanel*>(app.frameManager()->findPanel(setup_panels::kAnimationTimeline));
        ASSERT_NE(timeline, nullptr);
        title = laidOut(tracks(), scene.get(), "Title", {{'P', 0, 9}, {'P', 20, 29}, {'T', 10, 19}});
        ASSERT_EQ(title->segmentCount(), 3);
    }

    VellTrackManager& tracks() { return app.trackManager(); }
    // The segment becomes the timeline's only selection and its current segment.
    void pick(AnimTrackSegment* segment) {
        tracks().selectSegmentControl(segment, true, false);
        panel->selectionChanged(0);
    }
    void setMode(bool advanced) {
        ovEvent click;
        click.commandId = advanced ? Panel::kAdvancedBox : Panel::kEasyBox;
        click.value = 0;
        panel->onCommand(click);
    }
    void command(int id, int value, bool shift = false) {
        ovEvent event;
        event.commandId = id;
        event.value = value;
        event.shift = shift;
        panel->onCommand(event);
    }

    Panel* panel = nullptr;
    VellAnimTimelinePanel* timeline = nullptr;
    AnimTrack* title = nullptr;
};

} // namespace animcontrols
