// The timeline's track area: the frame and pixel mapping of the rows, the press zones of a segment, free spans,
// the rows following the scene's tracks, and the segment clipboard's copy, cut and paste with their undo steps.
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "document/ObjectScrap.h"
#include "foundation/BusyCursor.h"
#include "document/UndoSteps.h"
#include "panels/TrackAreaHeader.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellTrackControl.h"
#include "panels/VellTrackSegmentControl.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "tests/animation/TimelineFixture.h"
#include "tests/platform/win/MemoryCanvas.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovPictureButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Expected values worked out in Python's doubles, in the order of operations the rows use.
TEST(TrackRowMapping, SpansAndFramesAsTheRowsComputeThem) {
    struct SpanCase {
        int width, from, to, visibleStart, visibleEnd, frameStart, frameEnd;
        int left, top, right, bottom;
    } spans[] = {
        {875, 60, 89, 0, 300, 0, 300, 175, 1, 262, 19},
        {875, 0, 0, 0, 300, 0, 300, 1, 1, 3, 19},
        {500, 10, 20, 5, 95, 0, 90, 28, 1, 89, 19},
        {333, 7, 7, 3, 40, 0, 300, 36, 1, 45, 19},
        // An empty frame range, an empty visible span and a row without inside draw nothing.
        {875, 60, 89, 0, 300, 0, 0, 1, 1, 1, 1},
        {875, 60, 89, 50, 50, 0, 300, 1, 1, 1, 1},
        {4, 0, 10, 0, 300, 0, 300, 1, 1, 1, 1},
    };
    for (const SpanCase& c : spans) {
        const ovRect r = VellTrackControl::frameSpanRect(c.width, 20, c.from, c.to, c.visibleStart, c.visibleEnd,
                                                         c.frameStart, c.frameEnd);
        EXPECT_EQ(r, ovRect(c.left, c.top, c.right, c.bottom)) << c.width << " " << c.from << "-" << c.to;
    }
    struct FrameCase {
        int x, width, visibleStart, visibleEnd, frame;
    } frames[] = {
        {219, 875, 0, 300, 75},
        {249, 875, 0, 300, 85},
        {2, 875, 0, 300, 0},
        {0, 875, 0, 300, 0},
        {100, 500, 5, 95, 23},
        // A row 4 pixels wide or less and an empty visible span map to the visible start.
        {100, 4, 7, 300, 7},
        {100, 875, 9, 9, 9},
    };
    for (const FrameCase& c : frames)
        EXPECT_EQ(VellTrackControl::frameAtX(c.x, c.width, c.visibleStart, c.visibleEnd), c.frame) << c.x;
}

TEST(TrackSegmentZones, EdgesAreFivePixelsOrAThirdOfANarrowSegment) {
    using Z = VellTrackSegmentControl::Zone;
    struct Case {
        int x, width;
        Z zone;
    } cases[] = {
        {0, 12, Z::kStartEdge}, {3, 12, Z::kStartEdge}, {4, 12, Z::kWhole},
        {7, 12, Z::kWhole},     {8, 12, Z::kEndEdge},   {4, 30, Z::kStartEdge},
        {5, 30, Z::kWhole},     {24, 30, Z::kWhole},    {25, 30, Z::kEndEdge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VellTrackSegmentControl::zoneAt(c.x, c.width), c.zone) << c.x << "/" << c.width;
    // With Alt an edge takes the side of the whole selection (frames 0-100, middle 50) the segment lies on.
    EXPECT_EQ(VellTrackSegmentControl::altZoneAt(1, 40, 60, 80, 0, 100), Z::kEndEdge);
    EXPECT_EQ(VellTrackSegmentControl::altZoneAt(1, 40, 10, 30, 0, 100), Z::kStartEdge);
    EXPECT_EQ(VellTrackSegmentControl::altZoneAt(38, 40, 10, 30, 0, 100), Z::kStartEdge);
    EXPECT_EQ(VellTrackSegmentControl::altZoneAt(38, 40, 60, 80, 0, 100), Z::kEndEdge);
    EXPECT_EQ(VellTrackSegmentControl::altZoneAt(20, 40, 60, 80, 0, 100), Z::kWhole);
}

TEST(TrackSegmentHatch, ThePhaseStepsAtMostEveryFiftyMilliseconds) {
    VellTrackSegmentControl::advanceHatchPhase(100000);
    const int phase = VellTrackSegmentControl::hatchPhase();
    EXPECT_FALSE(VellTrackSegmentControl::advanceHatchPhase(100050));
    EXPECT_TRUE(VellTrackSegmentControl::advanceHatchPhase(100051));
    EXPECT_EQ(VellTrackSegmentControl::hatchPhase(), (phase - 1) % 32767);
}

// The track area as the timeline panel builds it, on a scene of its own, with the clipboard and messages caught.
struct TrackArea : ::testing::Test {
    void SetUp() override {
        setUndoCapacity(&world.scene, 20);
        world.manager.setFrameStart(0);
        world.manager.setFrameEnd(300);
        world.manager.setVisibleFrameStart(0);
        world.manager.setVisibleFrameEnd(300);
        owner.create();
        area = std::make_unique<VellMultiTrackControl>(world.manager, "Tracks", ovRect(0, 0, 1000, 200), &owner, 0);
        VellMultiTrackControl::Hooks hooks;
        hooks.scrap = [this] { return &scrap; };
        hooks.message = [this](const char* text) { messages.push_back(text); };
        area->setHooks(std::move(hooks));
    }
    void TearDown() override { area.reset(); }
    int undoPosition() {
        int position = 0;
        undoPositionAndCount(&world.scene, &position, nullptr);
        return position;
    }
    static void describe(AnimTrack* track, int index, const char* text) { track->segment(index)->setDescription(text); }

    TimelineScene world;
    ovWindow owner{ovRect(0, 0, 1100, 400), nullptr, "workspace", {.popup = true}};
    std::unique_ptr<VellMultiTrackControl> area;
    ObjectScrap scrap;
    std::vector<std::string> messages;
};

TEST_F(TrackArea, RowsFollowTheTracksAndHoldOneControlPerSegment) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    AnimTrack* b = world.laidOut("B", {{'P', 0, 89}});
    area->syncRows();
    ASSERT_EQ(area->rowCount(), 2);
    EXPECT_EQ(area->trackControl(0)->track(), a);
    EXPECT_EQ(area->trackControl(1)->track(), b);
    EXPECT_EQ(area->trackControl(2), nullptr);
    ASSERT_EQ(area->trackControl(0)->segmentCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(area->trackControl(0)->segmentControl(i)->segment(), a->segment(i));
    // A bar covers its frames: the second pose of row A, 784 pixels wide for 300 frames.
    ovRect bar;
    area->trackControl(0)->segmentControl(2)->getBounds(bar);
    EXPECT_EQ(bar, VellTrackControl::frameSpanRect(784, 20, 60, 89, 0, 300, 0, 300));
}

TEST_F(TrackArea, ASpanIsFreeInsideTheWindowOrWhereItMeetsNoSegment) {
    world.laidOut("A", {{'P', 0, 10}, {'P', 20, 30}, {'T', 11, 19}});
    area->syncRows();
    VellTrackControl* row = area->trackControl(0);
    ASSERT_NE(row, nullptr);
    struct Case {
        int a, b, c, d;
        bool includeSelected, insideTransitions, free;
    } cases[] = {
        {5, 8, 0, 40, false, false, true},   // inside the allowed window before any segment is looked at
        {5, 8, -1, 8, false, false, true},   // an open start
        {5, 8, 3, -1, false, false, true},   // an open end
        {5, 8, -1, -1, false, false, false}, // meets the first pose
        {31, 40, -1, -1, false, false, true},  {30, 40, -1, -1, false, false, false}, // a shared end frame meets
        {12, 15, -1, -1, false, true, true}, // inside the transition, which counts as free
        {12, 15, -1, -1, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(row->isSpanFree(c.a, c.b, c.c, c.d, c.includeSelected, c.insideTransitions), c.free)
            << c.a << "-" << c.b << " in " << c.c << "," << c.d;
    // A selected segment is passed over unless it is asked for.
    row->track()->segment(0)->setSelected(true);
    EXPECT_TRUE(row->isSpanFree(5, 8, -1, -1, false, false));
    EXPECT_FALSE(row->isSpanFree(5, 8, -1, -1, true, false));
}

TEST_F(TrackArea, CopyKeepsTypedCopiesThatOutliveTheScene) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    describe(a, 0, "first");
    area->syncRows();
    EXPECT_FALSE(area->copySegments()) << "nothing selected";
    TimelineScene::select(a, {0, 1});
    ASSERT_TRUE(area->canCopy());
    ASSERT_TRUE(area->copySegments());
    ASSERT_EQ(scrap.segmentScrap().size(), 2u);
    EXPECT_FALSE(scrap.segmentScrap()[0]->isTransition());
    EXPECT_TRUE(scrap.segmentScrap()[1]->isTransition());
    EXPECT_STREQ(scrap.segmentScrap()[0]->description(), "first");
    EXPECT_EQ(scrap.segmentScrap()[0]->scene(), scrap.scene()) << "the copies live in the clipboard's own scene";
    EXPECT_TRUE(area->canPaste());
    // A second copy replaces the first.
    a->segment(0)->setSelected(false);
    a->segment(1)->setSelected(false);
    TimelineScene::select(a, {2});
    ASSERT_TRUE(area->copySegments());
    EXPECT_EQ(scrap.segmentScrap().size(), 1u);
}

TEST_F(TrackArea, CutCopiesThenDeletesInOneUndoStep) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    area->syncRows();
    TimelineScene::select(a, {1, 2});
    const int before = undoPosition();
    ASSERT_TRUE(area->cut());
    EXPECT_EQ(scrap.segmentScrap().size(), 2u);
    EXPECT_EQ(undoPosition(), before + 1);
    EXPECT_EQ(TimelineScene::layout(a), "P0-29");
}

TEST_F(TrackArea, PasteCopiesSettingsInPlaceAndTellsOfAMismatch) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    AnimTrack* b = world.laidOut("B", {{'P', 0, 19}, {'P', 40, 59}, {'P', 100, 119}, {'T', 20, 39}});
    area->syncRows();
    auto* source = static_cast<AnimPose*>(a->segment(0));
    AnimPoseSettings settings = source->settings();
    settings.moveDistance = 150.0;
    source->assignSettings(settings);
    describe(a, 0, "source");
    TimelineScene::select(a, {0});
    ASSERT_TRUE(area->copySegments());
    a->segment(0)->setSelected(false);

    // Two of B's poses take the one scrap pose: the first pastes, then the counts differ.
    TimelineScene::select(b, {0, 2});
    const int before = undoPosition();
    EXPECT_TRUE(area->pasteSegments());
    EXPECT_EQ(undoPosition(), before + 1) << "one undo step for the paste";
    EXPECT_EQ(static_cast<AnimPose*>(b->segment(0))->settings().moveDistance, 150.0);
    EXPECT_EQ(TimelineScene::layout(b), "P0-19 T20-39 P40-59 P100-119") << "the targets keep their frames";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], VellMultiTrackControl::kPasteMismatch);

    // A pose onto a transition: the message at that item, nothing pasted and no undo step.
    b->segment(0)->setSelected(false);
    b->segment(2)->setSelected(false);
    TimelineScene::select(b, {1});
    messages.clear();
    const int still = undoPosition();
    EXPECT_FALSE(area->pasteSegments());
    EXPECT_EQ(undoPosition(), still);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TrackArea, BarsAreDrawnInTheirTrackKindsColoursWithTheSelectionFrames) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    area->syncRows();
    VellTrackControl* row = area->trackControl(0);
    ASSERT_NE(row, nullptr);
    struct Case {
        int trackType, segment;
        std::uint32_t fill, highlight, shadow;
    } cases[] = {
        {AnimTrack::kObjectTrack, 0, 0x607191, 0xCAD6EC, 0x3F4A5F},
        {AnimTrack::kObjectTrack, 1, 0x9FA9C2, 0xD5DCEC, 0x767D8F},
        {AnimTrack::kCameraTrack, 0, 0x75916E, 0xCAD6EC, 0x3F4A5F},
        {AnimTrack::kCameraTrack, 1, 0x9EBA99, 0xD5DCEC, 0x767D8F},
        {AnimTrack::kLightTrack, 0, 0x968C60, 0xDED6BA, 0x605A3C},
        {AnimTrack::kWarpTrack, 0, 0x785884, 0xCFB9D8, 0x4E3A57},
        {AnimTrack::kWarpTrack, 1, 0xA991B1, 0xD3C3D8, 0x7E6C83},
    };
    for (const Case& c : cases) {
        wintest::MemoryCanvas canvas(60, 20);
        ovDevice device(canvas.dc());
        row->segmentControl(c.segment)->drawSegment(device, ovRect(0, 0, 60, 20), c.trackType, true);
        EXPECT_EQ(canvas.at(30, 10), c.fill) << c.trackType << "/" << c.segment;
        EXPECT_EQ(canvas.at(30, 0), c.highlight) << c.trackType << "/" << c.segment;
        EXPECT_EQ(canvas.at(59, 10), c.shadow) << c.trackType << "/" << c.segment;
        EXPECT_EQ(canvas.at(30, 18), c.shadow) << c.trackType << "/" << c.segment;
    }
    // The selected segment the panels edit is framed in white over red, the other selected ones over green.
    area->manager().selectSegmentControl(a->segment(0), true, false);
    area->manager().selectSegmentControl(a->segment(1), true, true);
    ASSERT_TRUE(a->segment(0)->isActive());
    ASSERT_FALSE(a->segment(1)->isActive());
    for (int index : {0, 1}) {
        wintest::MemoryCanvas canvas(60, 20);
        ovDevice device(canvas.dc());
        row->segmentControl(index)->drawSegment(device, ovRect(0, 0, 60, 20), AnimTrack::kObjectTrack, true);
        int red = 0, green = 0, other = 0;
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t p = canvas.at(x, 0);
            red += p == 0xFF0000, green += p == 0x00A82F, other += p != 0xFFFFFF && p != 0xFF0000 && p != 0x00A82F;
        }
        EXPECT_EQ(other, 0) << index;
        EXPECT_GT(index == 0 ? red : green, 10) << index;
        EXPECT_EQ(index == 0 ? green : red, 0) << index;
    }
}

TEST_F(TrackArea, TheLabelCommandOpensTheEditorAndADragCommitsOnlyOpenEditors) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    area->syncRows();
    VellTrackSegmentControl* first = area->trackControl(0)->segmentControl(0);
    VellTrackSegmentControl* second = area->trackControl(0)->segmentControl(2);
    world.manager.selectSegmentControl(a->segment(0), true, false);
    world.manager.editCurrentSegmentLabel();
    EXPECT_TRUE(first->isLabelEditorOpen());
    EXPECT_FALSE(second->isLabelEditorOpen());
    first->labelEditor()->setText("Opening");
    // The second pose's description changes behind its closed editor, as an undo or a paste changes it.
    describe(a, 2, "Ending");
    const int before = undoPosition();
    world.manager.commitSegmentLabels();
    EXPECT_STREQ(a->segment(0)->description(), "Opening");
    EXPECT_STREQ(a->segment(2)->description(), "Ending");
    EXPECT_FALSE(first->isLabelEditorOpen());
    EXPECT_EQ(undoPosition(), before + 1) << "the label is one undo step";
    // With nothing open a drag's commit changes nothing and records nothing.
    world.manager.commitSegmentLabels();
    EXPECT_EQ(undoPosition(), before + 1);
}

TEST_F(TrackArea, ALabelThatDoesNotFitEndsInDots) {
    wintest::MemoryCanvas canvas(10, 10);
    ovDevice device(canvas.dc());
    char out[300];
    VellTrackSegmentControl::fitLabel(device, "Opening", 1000, out, sizeof out);
    EXPECT_STREQ(out, "Opening");
    const int dots = device.textWidth("...");
    VellTrackSegmentControl::fitLabel(device, "Opening titles of the evening", dots + device.textWidth("Op"), out,
                                      sizeof out);
    EXPECT_STREQ(out, "Op...");
    VellTrackSegmentControl::fitLabel(device, "Opening", dots, out, sizeof out);
    EXPECT_STREQ(out, "...");
    VellTrackSegmentControl::fitLabel(device, "Opening", dots - 1, out, sizeof out);
    EXPECT_STREQ(out, "");
}

} // namespace

TEST_F(TrackArea, TheHeadingsNameTheSwitchColumnsAndALineRunsUnderTheRuler) {
    // The headings stand over the names' visibility, solo and lock switches, whose columns start 5 pixels in.
    TrackAreaHeader* header = area->header();
    ASSERT_NE(header, nullptr);
    const std::uint32_t strip = 0x8C8C8C, ink = 0x101010;
    for (int i = 0; i < TrackAreaHeader::kHeadingCount; ++i) {
        ovPictureButton* heading = header->heading(i);
        ovRect bounds;
        heading->getBounds(bounds);
        EXPECT_EQ(bounds, ovRect(5 + 20 * i, 3, 25 + 20 * i, 23)) << i;
        EXPECT_TRUE(heading->isDisabled()) << i;
        ASSERT_NE(heading->normalPicture(), nullptr) << "picture " << TrackAreaHeader::kHeadingPictures[i];
        wintest::MemoryCanvas canvas(20, 20);
        ovDevice device(canvas.dc());
        heading->drawContent(device);
        EXPECT_EQ(canvas.at(0, 0), strip) << i;
        EXPECT_EQ(canvas.at(10, 10), ink) << i;
    }
    ovRect line;
    area->layout(false);
    header->divider()->getBounds(line);
    EXPECT_EQ(line, ovRect(76, 28, 1000, 29));
    ASSERT_NE(header->divider()->color(), nullptr);
    EXPECT_EQ(ovColorRef(*header->divider()->color()), RGB(0, 0, 0));
    // A wider area: the line reaches its right edge.
    area->setBounds(ovRect(0, 0, 1060, 200));
    area->layout(false);
    header->divider()->getBounds(line);
    EXPECT_EQ(line, ovRect(76, 28, 1060, 29));
    // Below the strip the area shows preset colour 1 a tenth darker: 0x8C8C truncated to 0x7E7E per channel.
    ASSERT_NE(area->backgroundColor(), nullptr);
    EXPECT_EQ(area->backgroundColor()->red(), 0x7E7E);
    EXPECT_EQ(ovColorRef(*area->backgroundColor()), RGB(0x7E, 0x7E, 0x7E));
}

TEST_F(TrackArea, TheCameraRowTakenFromTheCompositionIsHatchedAndSaysSo) {
    AnimTrack* cameraRow = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    world.laidOut("B", {{'P', 0, 89}});
    owner.show();
    area->show();
    area->syncRows();
    const auto shot = [&](VellTrackControl* row) {
        InvalidateRect(row->nativeHandle(), nullptr, FALSE);
        UpdateWindow(row->nativeHandle());
        return kinemora::win::captureWindow(row->nativeHandle(), false);
    };
    const auto count = [](const kinemora::win::Capture& c, std::uint32_t colour) {
        int n = 0;
        for (std::uint32_t p : c.pixels) n += p == colour;
        return n;
    };
    const std::uint32_t lines = 0xFFC8C8, ground = 0xB4B4B4;
    const kinemora::win::Capture before = shot(area->trackControl(0));
    EXPECT_EQ(count(before, lines), 0);
    cameraRow->setLock(AnimTrack::kLockedByTrack);
    const kinemora::win::Capture hatched = shot(area->trackControl(0));
    // The 45-degree hatch over the grey ground fills the row inside its frame, with the message over it.
    EXPECT_GT(count(hatched, lines), hatched.width);
    EXPECT_GT(count(hatched, ground), hatched.width * 4);
    int dark = 0;
    for (int x = hatched.width / 2 - 150; x < hatched.width / 2 + 150; ++x)
        for (int y = 3; y < hatched.height - 2; ++y) dark += hatched.at(x, y) == 0x000000;
    EXPECT_GT(dark, 100) << "the message is written across the middle";
    EXPECT_EQ(count(shot(area->trackControl(1)), lines), 0) << "the other row is drawn as before";
}

TEST_F(TrackArea, AnAltDraggedCopyOverAnotherSegmentShowsTheNoSignAndLandsNowhere) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    owner.show();
    area->show();
    area->syncRows();
    VellTrackControl* row = area->trackControl(0);
    VellTrackSegmentControl* first = row->segmentControl(0);
    // The no sign's greys inside the bar, as the row draws it.
    const auto greysIn = [&](VellTrackSegmentControl* bar) {
        InvalidateRect(row->nativeHandle(), nullptr, FALSE);
        UpdateWindow(row->nativeHandle());
        const kinemora::win::Capture c = kinemora::win::captureWindow(row->nativeHandle(), false);
        ovRect r;
        bar->getBounds(r);
        int n = 0;
        for (int y = std::max(0, r.top()); y < std::min(c.height, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x < std::min(c.width, r.right()); ++x) {
                const std::uint32_t p = c.at(x, y);
                n += p == 0x777777 || p == 0x999999 || p == 0xBBBBBB;
            }
        return n;
    };
    ASSERT_EQ(greysIn(first), 0);
    // The pointer stands where each event says, as the rows read it against themselves during a drag.
    const auto pointerAt = [&](int rowX) {
        POINT p{rowX, 10};
        ClientToScreen(row->nativeHandle(), &p);
        kinemora::win::injectMouseMove(p.x, p.y);
        kinemora::win::dispatchPending();
        ovRect bar;
        first->getBounds(bar);
        ovEvent event;
        event.alt = true;
        event.position = ovPoint(rowX - bar.left(), 10);
        return event;
    };
    const int middle = row->frameSpanRect(15, 15).left();
    ovEvent press = pointerAt(middle);
    first->onMouseDown(press);
    // Over the second pose, 60 frames on: the copy cannot land there.
    ovEvent over = pointerAt(row->frameSpanRect(75, 75).left());
    first->onMouseMove(over);
    ASSERT_TRUE(first->isMovingCopy());
    EXPECT_TRUE(first->isDropRefused());
    EXPECT_GT(greysIn(first), 10) << "the no sign on the pressed bar";
    ovEvent up = over;
    first->onMouseUp(up);
    EXPECT_FALSE(first->isDropRefused());
    EXPECT_EQ(a->segmentCount(), 3) << "a refused copy lands nowhere";
    EXPECT_EQ(greysIn(row->segmentControl(0)), 0);
}

namespace {

// The bars are drawn by their row and reached through it, as the window layer hands the row what the user does.
TEST_F(TrackArea, TheRowHandsEachPressMoveAndKeyToTheBarUnderThePointer) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    owner.show();
    area->show();
    area->syncRows();
    VellTrackControl* row = area->trackControl(0);
    VellTrackSegmentControl* second = row->controlOfSegment(a->segment(2));
    ASSERT_NE(second, nullptr);
    const auto at = [&](int rowX, int y = 10) {
        POINT p{rowX, y};
        ClientToScreen(row->nativeHandle(), &p);
        kinemora::win::injectMouseMove(p.x, p.y);
        kinemora::win::dispatchPending();
        ovEvent event;
        event.position = ovPoint(rowX, y);
        return event;
    };
    ovRect bar;
    second->getBounds(bar);
    EXPECT_EQ(row->segmentControlAt(bar.left() + 10, 10), second);
    EXPECT_EQ(row->segmentControlAt(bar.left() + 10, bar.bottom()), nullptr) << "under the bars is the row";
    // The edges show the resize cursor, the middle the arrow.
    ovEvent hover = at(bar.left() + 1);
    row->onMouseMove(hover);
    EXPECT_EQ(shownCursorResource(), VellTrackSegmentControl::kResizeCursor);
    hover = at(bar.left() + bar.width() / 2);
    row->onMouseMove(hover);
    EXPECT_EQ(shownCursorResource(), -1);
    // A click on the middle selects the bar's segment and no other.
    ovEvent press = at(bar.left() + bar.width() / 2);
    row->onMouseDown(press);
    EXPECT_TRUE(second->isDragging());
    row->onMouseUp(press);
    EXPECT_FALSE(second->isDragging());
    EXPECT_TRUE(a->segment(2)->isSelected());
    EXPECT_FALSE(a->segment(0)->isSelected());
    // A drag of the middle takes the moves on the row, wherever the bar went, and lands where it is let go.
    const int middle = bar.left() + bar.width() / 2;
    press = at(middle);
    row->onMouseDown(press);
    ovEvent move = at(middle + 30);
    row->onMouseMove(move);
    row->onMouseUp(move);
    const int moved = row->frameAtX(middle + 30) - row->frameAtX(middle);
    ASSERT_GT(moved, 0);
    EXPECT_EQ(a->segment(2)->frameStart(), 60 + moved);
    // Escape ends a drag where it is: later moves move nothing.
    second = row->controlOfSegment(a->segment(2));
    second->getBounds(bar);
    press = at(bar.left() + bar.width() / 2);
    row->onMouseDown(press);
    move = at(bar.left() + bar.width() / 2 + 20);
    row->onMouseMove(move);
    const int whereItWas = a->segment(2)->frameStart();
    ovEvent escape;
    escape.key = VK_ESCAPE;
    row->onKeyDown(escape);
    EXPECT_FALSE(second->isDragging());
    move = at(bar.left() + bar.width() / 2 + 60);
    row->onMouseMove(move);
    row->onMouseUp(move);
    EXPECT_EQ(a->segment(2)->frameStart(), whereItWas);
    // A press beside the bars is the row's: it selects the track.
    const ovRect end = row->frameSpanRect(200, 200);
    press = at(end.left());
    row->onMouseDown(press);
    row->onMouseUp(press);
    EXPECT_TRUE(a->isSelected());
}

// A preset empties a track and fills it again before the ranges change: the bars follow the new segments, as
// many as there are, before any is placed.
TEST_F(TrackArea, ARangeChangeAfterTheSegmentsWereReplacedPlacesBarsOfTheNewOnes) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    area->syncRows();
    VellTrackControl* row = area->trackControl(0);
    ASSERT_EQ(row->segmentCount(), 3);
    for (int i = a->segmentCount() - 1; i >= 0; --i) a->deleteSegment(i);
    world.manager.insertSegment(0, false, 100, 149, nullptr, false, false, nullptr);
    ASSERT_EQ(a->segmentCount(), 1);
    row->layoutSegments(0, 300, 0, 300);
    ASSERT_EQ(row->segmentCount(), 1);
    EXPECT_EQ(row->segmentControl(0)->segment(), a->segment(0));
    ovRect bar;
    row->segmentControl(0)->getBounds(bar);
    EXPECT_EQ(bar, row->frameSpanRect(100, 149));
}

// The label editor is a window of the row laid over its bar; made on first use, it follows the bar and its Enter
// reaches the bar through the row.
TEST_F(TrackArea, TheLabelEditorLiesOverItsBarAndCommitsThroughTheRow) {
    AnimTrack* a = world.laidOut("A", {{'P', 0, 29}, {'P', 60, 89}, {'T', 30, 59}});
    owner.show();
    area->show();
    area->syncRows();
    VellTrackControl* row = area->trackControl(0);
    VellTrackSegmentControl* second = row->controlOfSegment(a->segment(2));
    EXPECT_EQ(second->labelEditor(), nullptr);
    second->openLabelEditor();
    ASSERT_NE(second->labelEditor(), nullptr);
    EXPECT_EQ(second->labelEditor()->parent(), row);
    ovRect bar, editor;
    second->getBounds(bar);
    second->labelEditor()->getBounds(editor);
    EXPECT_EQ(editor.left(), bar.left() + 5);
    // A zoom moves the open editor with its bar.
    world.manager.setVisibleFrameEnd(150);
    row->layoutSegments(0, 150, 0, 300);
    second->getBounds(bar);
    second->labelEditor()->getBounds(editor);
    EXPECT_EQ(editor.left(), bar.left() + 5);
    second->labelEditor()->setText("Ending");
    ovEvent enter;
    enter.commandId = VellTrackSegmentControl::kLabelEditor;
    row->onCommand(enter);
    EXPECT_STREQ(a->segment(2)->description(), "Ending");
    EXPECT_FALSE(second->isLabelEditorOpen());
}

} // namespace
