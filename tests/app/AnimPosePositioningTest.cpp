// The pose positioning controls of the Animation Controls panel: what each control writes into the pose's
// settings, how the seeds of the shuffle and random patterns follow the edits, the distribution's sliders for
// each base shape, the easy twins, and one undo step per gesture.
#include "tests/app/AnimControlPanelFixture.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirection.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovRotation.h"
#include "toolkit/ovScale.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTickSource.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace animcontrols;
using C = PosePositioningControls;

// Compares exactly, without a tolerance, which fits the small whole numbers passed in because a
// double or float holds them without rounding.
bool same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Each read gives a tick one higher than the last, so the seed comparisons do not hang on how fast
// the test runs.
uint32_t ticks = 1000;
uint32_t nextTick() {
    return ++ticks;
}

// The lambdas in the table of controls sit in a class derived from this one but reach it through a
// reference to this type. C++ does not allow protected access that way, so the helpers and the
// controls pointer are public.
class AnimPosePositioningTest : public AnimControlPanelTest {
public:
    // The table of controls below edits through these.
    using AnimControlPanelTest::command;

protected:
    // The base fixture must be up before the title and panel are touched, and the pose is picked
    // before its controls are used. The assertion stops the test body from running on a null
    // pointer.
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        ovSetTickSource(nextTick);
        setMode(true);
        pick(title->segment(0));
        controls = panel->positioning();
        ASSERT_NE(controls, nullptr);
    }
    // Takes the test's tick function out again, so that later tests do not go on drawing from this
    // counter.
    void TearDown() override {
        ovSetTickSource(nullptr);
        AnimControlPanelTest::TearDown();
    }

public:
    // Returns the live settings of segment 0, whatever is selected. A test that wants to compare
    // with an earlier state must copy them into a value; a reference would follow the edits and
    // equal itself.
    AnimPoseSettings& settings() { return static_cast<AnimPose*>(title->segment(0))->settings(); }
    // The user's way of choosing an item: the menu shows it, then tells the panel.
    void choose(int menu, int item) {
        controls->menu(menu)->selectItem(item);
        command(menu, item);
    }
    // A gesture is the start event, the slider's new value, then the event that reports it. The
    // undo checks count one step for this whole sequence.
    void drag(int slider, double value) {
        command(slider, Panel::kDragStart);
        controls->slider(slider)->setValue(value);
        command(slider, 0);
    }
    // Changing the text does not send the commit; the command with kCommitted does. A test can
    // therefore fill other fields first and have one commit take them together.
    void type(int field, const char* text) {
        controls->moveField(field)->field()->setText(text);
        command(field, ovEditField::kCommitted);
    }

    C* controls = nullptr;
};

TEST_F(AnimPosePositioningTest, EachControlWritesItsSettingsField) {
    // The cases run in order on the same pose and build on each other. Sliders A and B need the
    // Circle Y chosen before them, and the bend menu and slide box need Cylinder, so a case cannot
    // be moved freely.
    struct Case {
        const char* name;
        std::function<void(AnimPosePositioningTest&)> edit;
        std::function<bool(const AnimPoseSettings&)> holds;
    } cases[] = {
        {"Start At Center",
         [](AnimPosePositioningTest& t) {
             t.controls->checkbox(C::kStartAtCenter)->check();
             t.command(C::kStartAtCenter, 0);
         },
         [](const AnimPoseSettings& s) { return s.moveToCenter; }},
        {"Bunch/Spread", [](AnimPosePositioningTest& t) { t.drag(C::kSpread, 120); },
         [](const AnimPoseSettings& s) { return s.spread == 120; }},
        {"Randomize", [](AnimPosePositioningTest& t) { t.drag(C::kRandomize, 40); },
         [](const AnimPoseSettings& s) { return s.randomizeDistance == 40; }},
        {"Mix 4", [](AnimPosePositioningTest& t) { t.choose(C::kShuffle, 10192); },
         [](const AnimPoseSettings& s) { return s.shuffleType == 4; }},
        {"Mix It Up", [](AnimPosePositioningTest& t) { t.choose(C::kShuffle, C::kMixItUp); },
         [](const AnimPoseSettings& s) { return s.shuffleType == -1; }},
        {"Shuffle None", [](AnimPosePositioningTest& t) { t.choose(C::kShuffle, C::kShuffleNone); },
         [](const AnimPoseSettings& s) { return s.shuffleType == 0; }},
        {"Circle Y", [](AnimPosePositioningTest& t) { t.choose(C::kDistribute, AnimPoseSettings::CircleY); },
         [](const AnimPoseSettings& s) {
             // Choosing the shape also writes its starting values, not just the type: size 100 and
             // an upper end of 360.
             return s.distributeType == AnimPoseSettings::CircleY && s.distributeSize == 100 &&
                    s.distributeParam2b == 360;
         }},
        {"slider A", [](AnimPosePositioningTest& t) { t.drag(C::kSliderA, 400); },
         [](const AnimPoseSettings& s) { return s.distributeSize == 400; }},
        {"slider B", [](AnimPosePositioningTest& t) { t.drag(C::kSliderB, -30); },
         [](const AnimPoseSettings& s) { return s.distributeParam1 == -30; }},
        {"Cylinder Wrap", [](AnimPosePositioningTest& t) { t.choose(C::kDistribute, AnimPoseSettings::Cylinder); },
         [](const AnimPoseSettings& s) {
             // The slider A case left the size at 400, so 25 shows that Cylinder brings its own
             // starting size instead of keeping the round shape's.
             return s.distributeType == AnimPoseSettings::Cylinder && s.distributeSize == 25 &&
                    s.distributeMenu1 == C::kHorizontalBend && s.distributeCheck1;
         }},
        {"Vertical Bend", [](AnimPosePositioningTest& t) { t.choose(C::kBendMenu, C::kVerticalBend); },
         [](const AnimPoseSettings& s) { return s.distributeMenu1 == C::kVerticalBend; }},
        {"slide box",
         [](AnimPosePositioningTest& t) {
             // The Cylinder choice above left this box checked, so unchecking it is a real change.
             t.controls->checkbox(C::kSlideBox)->uncheck();
             t.command(C::kSlideBox, 0);
         },
         [](const AnimPoseSettings& s) { return !s.distributeCheck1; }},
        {"move slider", [](AnimPosePositioningTest& t) { t.drag(C::kMoveSlider, 300); },
         [](const AnimPoseSettings& s) { return s.moveDistance == 300; }},
        {"Global Scale",
         [](AnimPosePositioningTest& t) {
             // The drag helper handles sliders only, so the scale, rotation and direction controls
             // spell out the same start, change and report sequence.
             t.command(C::kGlobalScale, Panel::kDragStart);
             t.controls->scale(C::kGlobalScale)->setValues({150, 100, 50});
             t.command(C::kGlobalScale, 0);
         },
         [](const AnimPoseSettings& s) {
             return same(s.globalScale, {150, 100, 50});
         }},
        {"Local Scale",
         [](AnimPosePositioningTest& t) {
             t.command(C::kLocalScale, Panel::kDragStart);
             t.controls->scale(C::kLocalScale)->setValues({80, 90, 100});
             t.command(C::kLocalScale, 0);
         },
         [](const AnimPoseSettings& s) {
             return same(s.localScale, {80, 90, 100});
         }},
        {"common-centre rotation",
         [](AnimPosePositioningTest& t) {
             t.command(C::kCommonRotation, Panel::kDragStart);
             t.controls->rotation(C::kCommonRotation)->setValues({10, 20, 30});
             t.command(C::kCommonRotation, 0);
         },
         [](const AnimPoseSettings& s) {
             return same(s.globalCenterRotation, {10, 20, 30});
         }},
        {"local-centre rotation",
         [](AnimPosePositioningTest& t) {
             t.command(C::kLocalRotation, Panel::kDragStart);
             t.controls->rotation(C::kLocalRotation)->setValues({0, 45, 0});
             t.command(C::kLocalRotation, 0);
         },
         [](const AnimPoseSettings& s) {
             return same(s.localCenterRotation, {0, 45, 0});
         }},
        {"direction pointer",
         [](AnimPosePositioningTest& t) {
             t.command(C::kDirection, Panel::kDragStart);
             t.controls->direction()->setAngles(30, 60);
             t.command(C::kDirection, 0);
         },
         [](const AnimPoseSettings& s) { return s.moveDirection.x == 30 && s.moveDirection.y == 60; }},
    };
    // The step count is read anew for each case, so the expected difference is 1 however many
    // steps came before. The checks are not fatal, so one failing control does not hide the
    // results of those after it.
    for (const Case& c : cases) {
        const int before = undoSteps();
        c.edit(*this);
        EXPECT_TRUE(c.holds(settings())) << c.name;
        EXPECT_EQ(undoSteps() - before, 1) << c.name << ": one step per gesture or choice";
    }
}

TEST_F(AnimPosePositioningTest, TheMoveSliderDrawsTheXyzBoxAgain) {
    ovCheckbox* box = controls->checkbox(C::kXyzBox);
    // The flag is cleared first so that a set flag afterwards can only come from the drags. The
    // Spread drag is the counter-check: it must leave the flag clear.
    box->setNeedsRedraw(false);
    drag(C::kSpread, 50);
    EXPECT_FALSE(box->needsRedraw()) << "another slider drew the XYZ box";
    drag(C::kMoveSlider, 120);
    EXPECT_TRUE(box->needsRedraw());
}

TEST_F(AnimPosePositioningTest, ShuffleAndRandomizeDrawNewSeedsAndOtherEditsKeepThem) {
    // The type follows from the item id. In these tests 10190 gives 2, 10191 gives 3 and 10192
    // gives 4, which is the id less 10188.
    choose(C::kShuffle, 10191);
    const int32_t first = settings().shuffleSeed;
    EXPECT_EQ(settings().shuffleType, 3);
    choose(C::kShuffle, 10191);
    const int32_t second = settings().shuffleSeed;
    EXPECT_NE(second, first) << "Mix 3 again gives another pattern";
    // Written out instead of using the drag helper, because several value events must follow a
    // single drag start.
    command(C::kRandomize, Panel::kDragStart);
    // Read after the start event, so the first comparison tests the value event alone.
    int32_t lastRandom = settings().randomizeSeed;
    for (double value : {10.0, 20.0, 30.0}) {
        controls->slider(C::kRandomize)->setValue(value);
        command(C::kRandomize, 0);
        EXPECT_NE(settings().randomizeSeed, lastRandom) << "every drag event of Randomize";
        // Moved on in each round, so a seed is compared with the one just before it, not with the
        // first.
        lastRandom = settings().randomizeSeed;
    }
    drag(C::kSpread, 50);
    EXPECT_EQ(settings().randomizeSeed, lastRandom) << "Bunch/Spread keeps both patterns";
    EXPECT_EQ(settings().shuffleSeed, second);
}

TEST_F(AnimPosePositioningTest, TypedMoveGivesDistanceAndDirectionAndSurvivesAReload) {
    // The box's own state is set before the command, as a click would leave it, because the
    // command itself carries only 0.
    controls->checkbox(C::kXyzBox)->check();
    command(C::kXyzBox, 0);
    ASSERT_TRUE(settings().moveXYZ);
    EXPECT_TRUE(controls->isShown(controls->moveField(C::kMoveX)->field()));
    // The typed fields and the move slider take each other's place, so just one of the two ways of
    // entering a move is on view.
    EXPECT_FALSE(controls->isShown(controls->slider(C::kMoveSlider)));
    // Y and Z are filled without a commit, and the commit of X then takes all three. Their old
    // contents would otherwise enter the length; with zeros it is the square root of 100 + 0 + 0,
    // which is 10.
    controls->moveField(C::kMoveY)->field()->setText("0");
    controls->moveField(C::kMoveZ)->field()->setText("0");
    type(C::kMoveX, "10");
    EXPECT_DOUBLE_EQ(settings().moveDistance, 10.0);
    // The stored vector has length one and its X runs against the typed sign: a typed 10 becomes
    // distance 10 and direction -1. Loading must turn the sign back, which the reload below
    // checks.
    EXPECT_NEAR(settings().moveDirectionVector.x, -1.0, 1e-9);
    EXPECT_NEAR(settings().moveDirectionVector.y, 0.0, 1e-9);
    EXPECT_NEAR(settings().moveDirectionVector.z, 0.0, 1e-9);
    // Loads the controls from the pose again, so the field has to be worked out from the stored
    // distance and direction. The comparison allows a small rounding error for that trip.
    panel->selectionChanged(0);
    EXPECT_NEAR(controls->moveField(C::kMoveX)->field()->getDouble(), 10.0, 1e-6) << "the typed X comes back";

    // Refused: a field without a finite number changes nothing and records nothing.
    const AnimPoseSettings kept = settings();
    const int before = undoSteps();
    // The four texts fail in different ways: two name values that are not finite, 1e999 is beyond
    // the range of a double, and a lone minus has no digits.
    for (const char* bad : {"nan", "inf", "1e999", "-"}) {
        type(C::kMoveY, bad);
        EXPECT_TRUE(settings().sameSettings(kept)) << bad;
    }
    EXPECT_EQ(undoSteps(), before);
    // A zero vector: no distance and the pointer straight ahead.
    type(C::kMoveX, "0");
    // A zero vector has no direction to derive, so this is a case of its own. The result also
    // requires that the refused text last typed into Y neither blocks this commit nor adds to the
    // length.
    EXPECT_EQ(settings().moveDistance, 0.0);
    EXPECT_EQ(settings().moveDirection.x, 0.0);
    EXPECT_EQ(settings().moveDirection.y, 0.0);
}

TEST_F(AnimPosePositioningTest, DistributionShapesShowTheirSlidersAndDefaults) {
    choose(C::kDistribute, AnimPoseSettings::HorizontalLine);
    // The shapes below share these three sliders, which change title, range of use and visibility
    // with the shape. The pointers can therefore be fetched once and kept through the choices.
    ovSlider* a = controls->slider(C::kSliderA);
    ovSlider* b = controls->slider(C::kSliderB);
    ovSlider* c = controls->slider(C::kSliderC);
    EXPECT_EQ(std::string(b->title()), "Num Lines");
    EXPECT_EQ(c->value(), 500);
    choose(C::kDistribute, AnimPoseSettings::CircleX);
    EXPECT_EQ(a->value(), 100);
    EXPECT_EQ(b->value(), 0);
    EXPECT_EQ(c->value(), 0);
    // Slider C has two handles for a circle, and the second starts at 360, the value the pose
    // stores in distributeParam2b.
    EXPECT_EQ(c->value2(), 360);
    EXPECT_FALSE(a->isDisabled());
    // Values away from the defaults of 100 and 0, so that keeping them and resetting them look
    // different.
    drag(C::kSliderA, 500);
    drag(C::kSliderB, 20);
    choose(C::kDistribute, AnimPoseSettings::CircleX);
    EXPECT_EQ(a->value(), 500) << "the same shape again keeps the values";
    EXPECT_EQ(b->value(), 20);
    // Values carry over between round shapes only because the earlier shape was round too. Coming
    // from the horizontal line above, CircleX started at 100.
    choose(C::kDistribute, AnimPoseSettings::CircleY);
    EXPECT_EQ(a->value(), 500) << "another round shape keeps them too";

    choose(C::kDistribute, AnimPoseSettings::Cylinder);
    // Cylinder needs no B and C sliders; the bend menu and the slide box appear in their stead.
    EXPECT_FALSE(controls->isShown(b));
    EXPECT_FALSE(controls->isShown(c));
    EXPECT_TRUE(controls->isShown(controls->menu(C::kBendMenu)));
    EXPECT_TRUE(controls->isShown(controls->checkbox(C::kSlideBox)));
    EXPECT_EQ(controls->menu(C::kBendMenu)->currentId(), C::kHorizontalBend);
    EXPECT_EQ(std::string(a->title()), "Bend");

    // Push out is not in the menu, but a pose that holds it shows its sliders.
    settings().distributeType = AnimPoseSettings::PushOut;
    // The type was written past the panel, so the controls have to be told to load the pose again.
    panel->selectionChanged(0);
    EXPECT_EQ(std::string(b->title()), "Randomize");
    EXPECT_EQ(std::string(c->title()), "Random Seed");

    choose(C::kDistribute, AnimPoseSettings::None);
    // With no distribution the sliders stay on view but are disabled, and B, hidden by the
    // cylinder, comes back.
    EXPECT_TRUE(a->isDisabled());
    EXPECT_TRUE(controls->isShown(b));
    EXPECT_FALSE(controls->isShown(controls->menu(C::kBendMenu)));
}

TEST_F(AnimPosePositioningTest, ShowingAPoseNeverWritesIt) {
    // Zero stands for a type that was not set and is a different value from the None item, though
    // the menu shows both alike.
    settings().distributeType = 0;
    // A copy, not a reference, so it holds the state from before the picks.
    const AnimPoseSettings stored = settings();
    const int before = undoSteps();
    pick(title->segment(2));
    pick(title->segment(0));
    EXPECT_EQ(controls->menu(C::kDistribute)->currentId(), AnimPoseSettings::None);
    EXPECT_EQ(settings().distributeType, 0) << "the pose keeps its value until an edit";
    EXPECT_TRUE(settings().sameSettings(stored));
    EXPECT_EQ(undoSteps(), before);
    // The evaluation reads an unset type as "None": both place the ball alike.
    auto placed = [&]() {
        // Passing through time 3 makes the move to 2 a change of time on the second call as well,
        // so that call does not simply find the time already there.
        tracks().setCurrentTime(3, true);
        tracks().setCurrentTime(2, true);
        AnimElementCache* cache = *title->segment(0)->elementCaches().begin();
        return cache->nodeTransform().matrix();
    };
    const Matrix4 unset = placed();
    // Written directly, so between the two placements nothing but the type differs.
    settings().distributeType = AnimPoseSettings::None;
    const Matrix4 none = placed();
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) EXPECT_DOUBLE_EQ(unset.m[r][col], none.m[r][col]);
}

TEST_F(AnimPosePositioningTest, EasyTwinsAndArrowsEditTheSameSettings) {
    // The pose is picked again after the switch of mode, so the easy controls work on a known
    // selection.
    setMode(false);
    pick(title->segment(0));
    int before = undoSteps();
    drag(C::kEasySpread, -80);
    EXPECT_EQ(settings().spread, -80);
    EXPECT_EQ(controls->slider(C::kSpread)->value(), -80) << "the advanced twin follows";
    EXPECT_EQ(undoSteps() - before, 1) << "the easy drag start records as the advanced one does";
    // One undo has to take spread from -80 straight back to 0, which shows that the state was
    // recorded before the drag changed it. The assertion is fatal because the lines after it make
    // sense only if the undo worked.
    ASSERT_GE(app.sceneManager().undo(), 0);
    EXPECT_EQ(settings().spread, 0) << "the easy drag is undone whole";
    // The drag is repeated because the undo took it back.
    drag(C::kEasySpread, -80);
    choose(C::kEasyShuffle, 10190);
    EXPECT_EQ(settings().shuffleType, 2);
    drag(C::kEasyMove, 250);
    EXPECT_EQ(settings().moveDistance, 250);
    // The value matters for the forward and backward button, which shares one id: 1 turns the
    // azimuth to 180 and 0 turns it to 0. Elevation lands in moveDirection.x and azimuth in
    // moveDirection.y.
    struct Arrow {
        int id, value;
        double elevation, azimuth;
    } arrows[] = {{C::kUpArrow, 0, 90, 0},     {C::kLeftArrow, 0, 0, 90},        {C::kDownArrow, 0, -90, 0},
                  {C::kRightArrow, 0, 0, -90}, {C::kForwardBackward, 1, 0, 180}, {C::kForwardBackward, 0, 0, 0}};
    for (const Arrow& arrow : arrows) {
        before = undoSteps();
        command(arrow.id, arrow.value);
        EXPECT_EQ(settings().moveDirection.x, arrow.elevation) << arrow.id;
        EXPECT_EQ(settings().moveDirection.y, arrow.azimuth) << arrow.id;
        EXPECT_EQ(controls->pressedArrow(), arrow.id);
        EXPECT_EQ(undoSteps() - before, 1) << "a click is one step";
    }
    // The last click above was forward, so a backward display can come only from reading the
    // azimuth of 180 out of the pose.
    settings().moveDirection = {0, 180, 0};
    panel->selectionChanged(0);
    EXPECT_TRUE(controls->showsBackward());
}

TEST_F(AnimPosePositioningTest, ThePressedArrowShowsItsPressedPicture) {
    struct Press {
        int id, value;
        int pressedPicture;
    } presses[] = {{C::kUpArrow, 0, 1045},    {C::kLeftArrow, 0, 1055},       {C::kDownArrow, 0, 1057},
                   {C::kRightArrow, 0, 1059}, {C::kForwardBackward, 0, 1052}, {C::kForwardBackward, 1, 1066}};
    // Indexed by id minus kUpArrow, so the order here must follow the order of the arrow ids,
    // which have to be consecutive. The up arrow takes the first entry, 1044.
    const int released[] = {1044, 1046, 1056, 1058, 1051};
    for (const Press& press : presses) {
        command(press.id, press.value);
        // Looks at each arrow after each press, not just the pressed one, since the arrow pressed
        // before must be let go. After the left press the up arrow has to return from 1045 to
        // 1044.
        for (int id = C::kUpArrow; id <= C::kForwardBackward; ++id) {
            const int wanted = id == press.id ? press.pressedPicture : released[id - C::kUpArrow];
            // Without this check two pictures that failed to load would both be null and compare
            // as equal.
            ASSERT_NE(ovControl::pictureFromResource(wanted), nullptr) << wanted;
            EXPECT_EQ(controls->arrow(id)->normalPicture(), ovControl::pictureFromResource(wanted))
                << press.id << " " << press.value << ": arrow " << id;
        }
    }
}

TEST_F(AnimPosePositioningTest, NothingIsRecordedOrWrittenWithoutAnObjectPose) {
    // First half: a segment is selected, but it is not an object pose. The settings compared are
    // still those of segment 0, which these edits must not reach.
    pick(title->segment(1));
    const AnimPoseSettings kept = settings();
    const int before = undoSteps();
    drag(C::kSpread, 100);
    choose(C::kShuffle, 10191);
    command(C::kUpArrow, 0);
    // Second half: nothing is selected at all. The panel is told of the change before the next
    // drag, and the one comparison at the end covers both halves.
    tracks().clearTimelineSelection();
    panel->selectionChanged(0);
    drag(C::kSpread, 100);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_TRUE(settings().sameSettings(kept));
}

TEST_F(AnimPosePositioningTest, UndoBringsTheEarlierSettingsBack) {
    drag(C::kSpread, 150);
    choose(C::kDistribute, AnimPoseSettings::Square);
    // Steps come back in reverse order: the first undo takes away the shape and leaves spread at
    // 150, the second takes away the spread.
    ASSERT_GE(app.sceneManager().undo(), 0);
    EXPECT_NE(settings().distributeType, AnimPoseSettings::Square);
    EXPECT_EQ(settings().spread, 150);
    ASSERT_GE(app.sceneManager().undo(), 0);
    EXPECT_EQ(settings().spread, 0);
    // The test does not reload the panel itself, so the slider must have followed the undo on its
    // own.
    EXPECT_EQ(controls->slider(C::kSpread)->value(), 0) << "the panel shows the step given back";
}

TEST_F(AnimPosePositioningTest, ResetBringsEveryControlBack) {
    drag(C::kSpread, 150);
    // A menu choice beside the slider drag, so that reset has both kinds of control to bring back.
    choose(C::kShuffle, 10193);
    controls->reset();
    EXPECT_EQ(controls->slider(C::kSpread)->value(), 0);
    EXPECT_EQ(controls->slider(C::kEasySpread)->value(), 0);
    EXPECT_EQ(controls->menu(C::kShuffle)->currentId(), C::kShuffleNone);
    // Not every control goes back to zero: slider A returns to 100 and the slide box to checked.
    EXPECT_EQ(controls->slider(C::kSliderA)->value(), 100);
    EXPECT_TRUE(controls->checkbox(C::kSlideBox)->isChecked());
    EXPECT_FALSE(controls->isShown(controls->moveField(C::kMoveX)->field()));
}

} // namespace
