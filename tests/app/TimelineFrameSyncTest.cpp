// The Animation Timeline's new frame in the application's frame: the panels that show the frame hear of it, and
// the Light Editor only aims its lighting viewer like the scene camera again.
#include "tests/app/ObjectManagerFixture.h"

#include "panels/VellAnimTimelinePanel.h"

#include <algorithm>
#include <string>

namespace {

TEST_F(ObjectManagerTest, ANewFrameAimsTheLightEditorsViewerWithoutRebuildingItsMenu) {
    openPanels();
    auto* timeline =
        dynamic_cast<VellAnimTimelinePanel*>(app.frameManager()->findPanel(setup_panels::kAnimationTimeline));
    ASSERT_NE(timeline, nullptr);
    auto* light = dynamic_cast<VellPanelStandIn*>(app.frameManager()->findPanel(setup_panels::kLightEditor));
    ASSERT_NE(light, nullptr);
    // Both panels built as showing them builds them: the light panel's own first refresh is not the timeline's.
    timeline->build();
    light->selectionChanged(0);
    journal.clear();
    timeline->setTime(15, false);
    auto told = [&](const std::string& call) { return std::count(journal.begin(), journal.end(), call); };
    EXPECT_EQ(told("VellLightPanel.selectionChanged(1)"), 1);
    EXPECT_EQ(told("VellLightPanel.selectionChanged(0)"), 0) << "a frame leaves the light menu as it is";
    journal.clear();
    timeline->setTime(15, false);
    EXPECT_EQ(told("VellLightPanel.selectionChanged(1)"), 0) << "the same frame again tells nobody";
}

} // namespace
