// The Animation Controls' value slider: a press and its release set and clear the open timeline's slider-drag
// flag (seen in the timeline's call journal), with the timeline closed it acts exactly as the toolkit's slider, and
// a drag that loses its capture or its control mid-way leaves the timeline free.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlOwner.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/materials/VellSliderControl.h"
#include "tests/animation/TimelineFixture.h"
#include "tests/panels/TimelineSceneHost.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

const ovRect kRect(0, 0, 200, 30);
const ovSliderOptions kWarpAmount{.minimum = -100, .maximum = 100, .value = 25};

// The calls of the journal without the panel's class in front.
std::vector<std::string> calls(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const std::string& entry : journal)
        if (entry.find("SliderDrag") != std::string::npos || entry.find("revealSelected") != std::string::npos)
            out.push_back(entry.substr(entry.find('.') + 1));
    return out;
}

struct SliderControl : ::testing::Test {
    void SetUp() override {
        owner.create();
        timeline = std::make_unique<VellAnimTimelinePanel>(
            ovRect(0, 0, 975, 300), &owner, "Animation Timeline",
            std::make_unique<TimelineSceneHost>(world.manager, world.scene, "dflt_cam"));
        timeline->create();
        timeline->build();
        timeline->setCallJournal(&journal);
    }
    std::unique_ptr<VellSliderControl> slider(bool timelineOpen) {
        auto made = std::make_unique<VellSliderControl>("Warp Amount", kRect, &controls, 7, kWarpAmount);
        VellAnimTimelinePanel* open = timelineOpen ? timeline.get() : nullptr;
        made->setTimelineFinder([open] { return open; });
        return made;
    }
    ovEvent onThumb(const ovSlider& s) { return mouseAt(s.valueToX(true), 20); }

    TimelineScene world;
    ovWindow owner{ovRect(0, 0, 1000, 400), nullptr, "workspace", {.popup = true}};
    ControlOwner controls{300, 100};
    std::unique_ptr<VellAnimTimelinePanel> timeline;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(SliderControl, APressAndReleaseWithoutMovementSetAndClearTheTimelinesFlag) {
    auto warp = slider(true);
    ovEvent press = onThumb(*warp);
    warp->onMouseDown(press);
    EXPECT_TRUE(timeline->sliderDragInProgress());
    EXPECT_TRUE(warp->isTellingTimeline());
    EXPECT_EQ(calls(journal), (std::vector<std::string>{"beginSliderDrag(1)", "revealSelectedSegment(0)"}));
    warp->onMouseUp(press);
    EXPECT_FALSE(timeline->sliderDragInProgress());
    EXPECT_EQ(calls(journal).back(), "endSliderDrag(0)");
    EXPECT_DOUBLE_EQ(warp->value(), 25);
    // The press still opens the owner's undo step, as every slider's does.
    ASSERT_FALSE(controls.heard.empty());
    EXPECT_EQ(controls.heard.front().second, ovControl::kChangeStarts);
}

TEST_F(SliderControl, WithTheTimelineClosedItActsAsTheToolkitSlider) {
    struct Gesture {
        const char* name;
        int pressX, moveX;
    };
    for (const Gesture g : {Gesture{"jump", 150, 150}, Gesture{"drag", 40, 170}, Gesture{"still", -1, -1}}) {
        SCOPED_TRACE(g.name);
        auto warp = slider(false);
        ovSlider plain("Warp Amount", kRect, &controls, 7, kWarpAmount);
        std::vector<std::vector<std::pair<int, int>>> heard;
        std::vector<double> values;
        for (ovSlider* s : {static_cast<ovSlider*>(warp.get()), &plain}) {
            controls.heard.clear();
            const int pressX = g.pressX < 0 ? s->valueToX(true) : g.pressX;
            const int moveX = g.moveX < 0 ? pressX : g.moveX;
            ovEvent press = mouseAt(pressX, 20), move = mouseAt(moveX, 20);
            s->onMouseDown(press);
            s->onMouseMove(move);
            s->onMouseUp(move);
            heard.push_back(controls.heard);
            values.push_back(s->value());
        }
        EXPECT_EQ(heard[0], heard[1]);
        EXPECT_DOUBLE_EQ(values[0], values[1]);
        EXPECT_TRUE(calls(journal).empty());
    }
}

TEST_F(SliderControl, ALostCaptureOrADeletedControlEndsTheDrag) {
    auto warp = slider(true);
    ovEvent press = onThumb(*warp);
    warp->onMouseDown(press);
    ASSERT_TRUE(timeline->sliderDragInProgress());
    // Another window takes the pointer before the release came.
    ControlOwner other{50, 50, 400, 0};
    SetCapture(other.nativeHandle());
    EXPECT_FALSE(timeline->sliderDragInProgress());
    EXPECT_EQ(calls(journal).back(), "endSliderDrag(0)");
    ReleaseCapture();

    warp->onMouseDown(press);
    ASSERT_TRUE(timeline->sliderDragInProgress());
    warp.reset(); // the panel closed mid-drag
    EXPECT_FALSE(timeline->sliderDragInProgress());
}
