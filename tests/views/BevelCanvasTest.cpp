// The bevel canvas inside the outline canvas: its temporary bevels for the selected object, the copy offered for
// a locked bevel (answered in the real alert and name dialogs), the backquote maximise and the project text.
#include "VectorCanvasFixture.h"
#include "KeywordBlockText.h"
#include "DraggedSwatch.h"

#include "document/BuiltInSceneStore.h"
#include "scene/BuiltInScene.h"
#include "document/UndoSteps.h"
#include "foundation/BusyCursor.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovDragCtl.h"
#include "views/SceneViewInput.h"
#include "views/VellSceneViewProfile.h"
#include "views/ViewManipulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kw = kinemora::win;

namespace viewtest {
namespace {

// Message boxes show their text in their one static control, alerts in control 11.
constexpr int kMessageText = -1;
constexpr int kAlertText = 11;
// The name question has this control and the other dialogs do not, which is how DialogScript tells
// them apart.
constexpr int kEditControl = 1003;

// The zeroed buffer makes a missing control read as an empty string, which DialogScript uses to go
// from the alert's text to that of a message box. Text beyond 1023 characters is cut.
std::string controlText(HWND dialog, int id) {
    char buffer[1024] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// Alerts and message boxes are confirmed (Yes is the first button); each name question takes the next typed
// answer, or is cancelled when none is left. What every dialog showed is kept.
struct DialogScript {
    std::vector<std::string> answers;
    std::vector<std::string> shown;
    void install() {
        // The responder keeps a pointer to this object, so the script must not move or die while
        // dialogs can open; the destructor takes the responder out again.
        kw::setDialogResponder([this](HWND dialog) {
            if (GetDlgItem(dialog, kEditControl) == nullptr) {
                const std::string alert = controlText(dialog, kAlertText);
                shown.push_back("message:" + (alert.empty() ? controlText(dialog, kMessageText) : alert));
                kw::injectKeyStroke(VK_RETURN);
                return;
            }
            shown.push_back("ask:[" + controlText(dialog, kEditControl) + "]");
            if (answers.empty()) {
                // A script that has run out cancels, which ends a question that would otherwise
                // come again for ever.
                kw::injectKeyStroke(VK_ESCAPE);
                return;
            }
            SetDlgItemTextA(dialog, kEditControl, answers.front().c_str());
            answers.erase(answers.begin());
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    ~DialogScript() { kw::setDialogResponder(nullptr); }
};

// An open path whose point 1 is (10, 10) and point 2 is (10, 90). On the canvas the perim copy
// puts a point at -(x + 20), so these two stand at -30 and the ends at -20; the hole copy puts
// them at x + 20, so at 30 and 20.
CompositeCurve2 bevelShape() {
    return polylineShape({{0, 0}, {10, 10}, {10, 90}, {0, 100}}, false);
}

// Puts the bevel canvas inside the outline canvas of the base fixture and gives it hooks that
// count instead of acting. The user's library is a scene of its own here, so a test can look at it
// apart from the scene being edited, and saves counts how often the canvas asked for it to be
// written.
class BevelCanvas : public VectorCanvasFixture {
protected:
    void SetUp() override {
        VectorCanvasFixture::SetUp();
        // The built-in scene is shared by the whole program: it is loaded when absent and freed in
        // TearDown().
        if (!builtInScene()) {
            ASSERT_EQ(loadBuiltInScene(), 0);
        }
        auto* edgeCam = orbitCamera("|VectorEdgeCam");
        edgeCam->setProjection(Camera::kOrthographic);
        edgeCam->setOrthoWidth(200.0);
        bevel = std::make_unique<VellSceneViewProfile>(context, ovRect(0, 0, kWidth, kHeight), canvas.get(), 10,
                                                       "|VectorEdgeCam");
        bevel->setToolShelf(shelf.get());
        shelf->addView(bevel.get());
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        BevelViewHooks hooks;
        hooks.userBevels = [this] { return &library; };
        hooks.saveUserBevels = [this] {
            ++saves;
            return 0;
        };
        bevel->setBevelHooks(hooks);
        VectorViewHooks vectorHooks;
        vectorHooks.scrap = &scrap;
        vectorHooks.beep = [this] { ++beeps; };
        bevel->setHooks(vectorHooks);
        style = static_cast<ObjectXStyle*>(scene.findObjectStyle("Style"));
    }
    void TearDown() override {
        // The bevel canvas goes first, since it was built on the context, the outline canvas and
        // the shelf that the base class provides.
        bevel.reset();
        freeBuiltInScene();
        VectorCanvasFixture::TearDown();
    }
    // The profile is made with new and handed to the scene, which later finds it by name; tests do
    // not delete it. refreshInputProfile() follows setProfile() so that inputProfile(), which the
    // tests read, shows the new outline.
    ProfileI* storedBevel(const char* name) {
        auto* profile = new ProfileI(&scene, name);
        InputProfile2 outline;
        outline.shapes.append(bevelShape());
        profile->profilePort().setProfile(outline);
        profile->refreshInputProfile();
        return profile;
    }
    // One selected object whose style has the named bevel on its perim.
    ObjectX* selectedObjectWithPerim(const char* bevelName) {
        // The order counts: the bevel has to be in the scene before the style names it, and the
        // object selected before setObjects() makes the temporary copies.
        storedBevel(bevelName);
        style->setPerimProfileByName(bevelName);
        ObjectX* object = outlineObject("A", {squareShape(0, 0, 20)});
        scene.selectOnly(object, false);
        DynArray<AString> names;
        names.append(AString::fromCString("A"));
        bevel->setObjects(names, true);
        return object;
    }
    // Takes canvas units and lets the view find the pixel, so tests stay free of the camera's
    // arithmetic. The pixel is whole, so a position is met only to the nearest pixel. Moves and
    // releases are built from this too, by changing eventKind.
    ovEvent pressAt(double x, double y) {
        ovEvent event;
        event.eventKind = ovEvent::kLeftButtonDown;
        int px = 0, py = 0;
        bevel->canvasToScreen(Vector3(x, y, 0), px, py, nullptr);
        event.position = ovPoint(px, py);
        return event;
    }

    SceneX library{"UserDrawnBevelsStyles"};
    std::unique_ptr<VellSceneViewProfile> bevel;
    ObjectXStyle* style = nullptr;
    int saves = 0;
};

TEST_F(BevelCanvas, WithoutASelectedObjectItShowsNothing) {
    DynArray<AString> none;
    bevel->setObjects(none, true);
    EXPECT_EQ(bevel->currentObject(), nullptr);
    EXPECT_EQ(bevel->editedProfiles().count(), 0);
    EXPECT_TRUE(bevel->bevelSwitches().bevelMode);
    EXPECT_FALSE(bevel->bevelSwitches().perimeterShown);
    EXPECT_FALSE(bevel->bevelSwitches().holeShown);
    EXPECT_TRUE(bevel->commitTempProfiles(true));
    EXPECT_EQ(scene.findProfile(VellSceneViewProfile::kTempPerimName), nullptr);
}

TEST_F(BevelCanvas, AHoleThatFollowsThePerimIsShownButNotEditableAndFollowsEdits) {
    selectedObjectWithPerim("Mine");
    ASSERT_TRUE(style->trackProfile());
    ASSERT_NE(bevel->tempPerim(), nullptr);
    ASSERT_NE(bevel->tempHole(), nullptr);
    EXPECT_TRUE(bevel->bevelSwitches().holeShown);
    EXPECT_FALSE(bevel->bevelSwitches().holeEditable);
    EXPECT_FALSE(bevel->isEditedProfileEditable(1));
    EXPECT_TRUE(bevel->isEditedProfileEditable(0));
    // The perim copy stands mirrored left of the middle: (10, 10) of the bevel at (-30, 10).
    const CurvePoint& placed = bevel->tempPerim()->inputProfile()->shapes[0].curves[0].points[1];
    EXPECT_NEAR(placed.x, -30.0, 1e-9);
    EXPECT_NEAR(placed.y, 10.0, 1e-9);

    bevel->tempPerim()->inputProfile()->shapes[0].curves[0].points[1].x = -35.0;
    // Committing undoes the placing: -35 on the canvas becomes -(-35 + 20) = 15 in the style's
    // bevel. The hole is then placed from that, at 15 + 20 = 35.
    EXPECT_TRUE(bevel->commitTempProfiles(false));
    const CurvePoint& stored = style->perimProfile()->inputProfile()->shapes[0].curves[0].points[1];
    EXPECT_NEAR(stored.x, 15.0, 1e-9);
    const CurvePoint& hole = bevel->tempHole()->inputProfile()->shapes[0].curves[0].points[1];
    EXPECT_NEAR(hole.x, 35.0, 1e-9) << "the hole copy follows the perim, placed right of the middle";
}

TEST_F(BevelCanvas, ALockedBevelIsCopiedUnderAFreeNameAfterATakenOne) {
    ObjectX* object = selectedObjectWithPerim("Bevel, Small");
    ASSERT_TRUE(VellSceneViewProfile::isLockedBevel(style->perimProfile()));
    new ProfileI(&scene, "Taken");
    // The plain proposal is in the user's library already: a free variant of it is proposed.
    new ProfileI(&library, "Based on Bevel, Small");
    DialogScript script;
    // Three answers make six dialogs: the alert, the question answered Taken, the message that it
    // is taken, the question answered ../escape, the refusal, and the question that gets Chisel
    // Mine.
    script.answers = {"Taken", "../escape", "Chisel Mine"};
    script.install();
    ovEvent press = pressAt(-30, 50);
    EXPECT_TRUE(bevel->onMouseDown(press));
    ASSERT_EQ(script.shown.size(), 6u);
    EXPECT_EQ(script.shown[0],
              "message:\rThis bevel is locked.\r\rWould you like to create a copy that you can modify?");
    EXPECT_NE(script.shown[1], "ask:[Based on Bevel, Small]");
    // Calling rfind() with position 0 tests for a beginning, so the proposal must start with the
    // plain name and, by the line before, go on after it.
    EXPECT_EQ(script.shown[1].rfind("ask:[Based on Bevel, Small", 0), 0u) << script.shown[1];
    EXPECT_EQ(script.shown[2], "message:\rThat name is taken. Please try another.");
    // The next proposal is built on what was typed, not on the locked bevel's name.
    EXPECT_EQ(script.shown[3].rfind("ask:[Taken", 0), 0u) << script.shown[3];
    EXPECT_NE(script.shown[3], "ask:[Taken]");
    EXPECT_EQ(script.shown[4].rfind("message:\rA bevel name cannot hold", 0), 0u) << script.shown[4];
    EXPECT_EQ(script.shown[5].rfind("ask:", 0), 0u);

    auto* copy = dynamic_cast<ProfileI*>(scene.findProfile("Chisel Mine"));
    auto* kept = dynamic_cast<ProfileI*>(library.findProfile("Chisel Mine"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(copy->filePath().text(), "Chisel Mine");
    EXPECT_STREQ(kept->layerName(), "Chisel Mine");
    auto* locked = static_cast<ProfileI*>(scene.findProfile("Bevel, Small"));
    // The library takes the bevel's own outline, not the mirrored one drawn on the canvas.
    EXPECT_TRUE(kept->outline().equals(locked->outline()));
    EXPECT_STREQ(object->style()->perimName(), "Chisel Mine");
    EXPECT_EQ(saves, 1);
    // The copy shares the outline but not the lock, so a next press edits instead of asking.
    EXPECT_FALSE(VellSceneViewProfile::isLockedBevel(style->perimProfile()));
}

// After the copy of a locked bevel, the copy is what the canvas edits: a drag of one of its points moves it in the
// style's bevel and in the user's library, which is saved again; a marquee lasts only as long as its drag.
TEST_F(BevelCanvas, ADragOnTheCopyOfALockedBevelMovesItsPoint) {
    // The arrow as the program starts with it, at object level: the canvas has no objects to pick, so it works
    // on the bevel's points.
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kObjectSelect, true);
    ObjectX* object = selectedObjectWithPerim("Bevel, Small");
    DialogScript script;
    script.answers = {"Mine To Drag"};
    script.install();
    // The press that asks ends in the dialogs: the canvas never sees its release.
    ovEvent ask = pressAt(-30, 50);
    bevel->onMouseDown(ask);
    ASSERT_STREQ(object->style()->perimName(), "Mine To Drag");
    auto* copy = dynamic_cast<ProfileI*>(scene.findProfile("Mine To Drag"));
    auto* kept = dynamic_cast<ProfileI*>(library.findProfile("Mine To Drag"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(kept, nullptr);
    const InputProfile2 before = *copy->inputProfile();
    ASSERT_EQ(bevel->tempPerim() != nullptr, true);

    // The point (10, 90) of the bevel stands at (-30, 90) on the canvas.
    ovEvent down = pressAt(-30, 90);
    ASSERT_TRUE(bevel->onMouseDown(down));
    // Six units left and six down on the canvas, which in the bevel is towards (16, 84). The test
    // asks whether the point moved and not for exact numbers, since pressAt() gives whole pixels.
    ovEvent move = pressAt(-36, 84);
    move.eventKind = ovEvent::kMouseMove;
    bevel->onMouseMove(move);
    ovEvent up = move;
    up.eventKind = ovEvent::kLeftButtonUp;
    bevel->onMouseUp(up);
    // One alert and one question came from the first press; a third entry would mean the copy was
    // taken for locked.
    EXPECT_EQ(script.shown.size(), 2u) << "the copy asked again: " << script.shown.back();
    EXPECT_FALSE(copy->inputProfile()->equals(before)) << "the drag did not reach the copy";
    EXPECT_TRUE(kept->inputProfile()->equals(*copy->inputProfile())) << "the library's copy did not follow";
    // The first save belongs to the making of the copy, so the drag has to add at least one more.
    EXPECT_GT(saves, 1) << "the library was not saved after the drag";
    auto* locked = static_cast<ProfileI*>(scene.findProfile("Bevel, Small"));
    EXPECT_TRUE(locked->inputProfile()->equals(before)) << "the locked bevel changed";

    // A drag over the empty canvas draws a marquee while it lasts, none after the release.
    ovEvent empty = pressAt(40, 20);
    // x = 40 lies right of both copies, the perim at -30 to -20 and the hole at 20 to 30, so the
    // press meets no point.
    bevel->onMouseDown(empty);
    ovEvent band = pressAt(60, 40);
    band.eventKind = ovEvent::kMouseMove;
    bevel->onMouseMove(band);
    EXPECT_GE(bevel->displayState().marqueeX0, 0) << "the drag drew no marquee";
    ovEvent release = band;
    release.eventKind = ovEvent::kLeftButtonUp;
    bevel->onMouseUp(release);
    EXPECT_EQ(bevel->displayState().marqueeX0, -1) << "the marquee stayed after the release";
}

// A name that would walk out of the library's folder or carry control codes into the file is refused, and the
// question comes again; giving up then leaves the locked bevel and the library as they were.
TEST_F(BevelCanvas, AnUnusableBevelNameIsRefusedAndAskedAgain) {
    selectedObjectWithPerim("Bevel, Small");
    // Three names with path parts, then three with a control character. Each pass needs the locked
    // bevel still in place, so a name let through would also upset the passes after it.
    for (const char* name : {"/", "..", "../escape", "Tab\tName", "Bell\x07", "Delete\x7f"}) {
        SCOPED_TRACE(name);
        DialogScript script;
        // One answer gives four dialogs: alert, question, refusal, and the question again, which
        // Escape then ends because no answer is left.
        script.answers = {name};
        script.install();
        ovEvent press = pressAt(-30, 50);
        EXPECT_TRUE(bevel->onMouseDown(press));
        ASSERT_EQ(script.shown.size(), 4u);
        EXPECT_EQ(script.shown[1].rfind("ask:[Based on Bevel, Small", 0), 0u) << script.shown[1];
        EXPECT_EQ(script.shown[2],
                  "message:\rA bevel name cannot hold \"/\", \"..\" or control characters. Please try another.");
        EXPECT_EQ(script.shown[3].rfind("ask:", 0), 0u) << script.shown[3];
        EXPECT_EQ(scene.findProfile(name), nullptr);
        EXPECT_EQ(library.profileCount(), 0);
        EXPECT_EQ(saves, 0);
        EXPECT_STREQ(style->perimName(), "Bevel, Small");
    }
}

TEST_F(BevelCanvas, AnsweringNoLeavesTheLockedBevel) {
    selectedObjectWithPerim("Bevel, Small");
    // DialogScript would confirm the alert, so this responder presses Escape, which counts as No.
    // The press is still used up: onMouseDown() returns true.
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_ESCAPE); });
    ovEvent press = pressAt(-30, 50);
    EXPECT_TRUE(bevel->onMouseDown(press));
    kw::setDialogResponder(nullptr);
    EXPECT_STREQ(style->perimName(), "Bevel, Small");
    EXPECT_EQ(library.profileCount(), 0);
    EXPECT_EQ(saves, 0);
}

TEST_F(BevelCanvas, BackquoteTwiceRestoresTheInsetExactly) {
    // Four different values, so that sides mixed up on the way back would show.
    bevel->setInsetLeft(0.61), bevel->setInsetRight(0.97), bevel->setInsetTop(0.55), bevel->setInsetBottom(0.93);
    ovEvent backquote = key(VellSceneViewProfile::kBackquote);
    EXPECT_TRUE(bevel->onKeyDown(backquote));
    EXPECT_TRUE(bevel->maximised());
    // Maximised means 0 to 1 on the canvas, while the normal inset is kept aside. The comparisons
    // are exact, so the values have to be stored and put back, not worked out again.
    EXPECT_EQ(bevel->insetLeft(), 0.0);
    EXPECT_EQ(bevel->insetBottom(), 1.0);
    EXPECT_EQ(bevel->normalInsetLeft(), 0.61);
    EXPECT_TRUE(bevel->onKeyDown(backquote));
    EXPECT_FALSE(bevel->maximised());
    EXPECT_EQ(bevel->insetLeft(), 0.61);
    EXPECT_EQ(bevel->insetRight(), 0.97);
    EXPECT_EQ(bevel->insetTop(), 0.55);
    EXPECT_EQ(bevel->insetBottom(), 0.93);
}

TEST_F(BevelCanvas, TheEdgesShowTheMoveAndResizeCursors) {
    // Points a few pixels from one edge get the edge cursor and points near two edges the corner
    // one; the middle gets neither.
    struct Case {
        int x, y;
        int cursor; // 0: the tool's
    } cases[] = {
        {2, kHeight / 2, VellSceneViewProfile::kEdgeCursor},
        {kWidth / 2, kHeight - 1, VellSceneViewProfile::kEdgeCursor},
        {1, 1, VellSceneViewProfile::kCornerCursor},
        {kWidth - 2, kHeight - 3, VellSceneViewProfile::kCornerCursor},
        {kWidth / 2, kHeight / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ovEvent move;
        move.eventKind = ovEvent::kMouseMove;
        move.position = ovPoint(c.x, c.y);
        bevel->onMouseMove(move);
        EXPECT_EQ(bevel->gripCursor(), c.cursor);
        if (c.cursor != 0) {
            EXPECT_EQ(shownCursorResource(), c.cursor);
            // The handles can be compared because loading the same cursor twice gives the same
            // handle.
            const HCURSOR art = LoadCursorA(nullptr, MAKEINTRESOURCEA(c.cursor));
            ASSERT_NE(art, nullptr) << "the cursor's picture is in the program";
            EXPECT_EQ(GetCursor(), art);
        } else {
            EXPECT_NE(shownCursorResource(), VellSceneViewProfile::kEdgeCursor);
            EXPECT_NE(shownCursorResource(), VellSceneViewProfile::kCornerCursor);
        }
    }
}

TEST_F(BevelCanvas, AMaterialDroppedOnTheFrontFaceBorrowsAnEmptyDockSlot) {
    selectedObjectWithPerim("Mine");
    std::vector<int> filled, emptied;
    std::vector<std::pair<int, int>> applied;
    BevelViewHooks hooks;
    // -1 says the material is in no slot yet, so the view has to take the empty slot 4.
    hooks.dockSlotOf = [](const SwatchDragPayload&) { return -1; };
    hooks.firstEmptyDockSlot = [] { return 4; };
    hooks.fillDockSlot = [&](int slot, const SwatchDragPayload&) { filled.push_back(slot); };
    hooks.emptyDockSlot = [&](int slot) { emptied.push_back(slot); };
    hooks.applyStyleSetting = [&](ObjectXStyle*, int row, int kind) { applied.emplace_back(row, kind); };
    bevel->setBevelHooks(hooks);
    const int material = 7;
    DraggedSwatch swatch(parent.get(), kDraggedMaterial, &material);

    // The middle of the front-face badge, 9.5 pixels below the front, at the pixel the canvas's camera shows it.
    auto* camera = static_cast<Camera*>(scene.findCamera("|VectorEdgeCam"));
    // u is the height of one pixel in canvas units: an ortho width of 200 over 400 rows would make
    // it 0.5, and 9.5 pixels 4.75 units.
    const double w = camera->orthoWidth(), a = camera->aspect(), u = w / kHeight;
    const Vector3& t = camera->target();
    const double x = -16.5, y = 0.0 - 9.5 * u;
    ovEvent over;
    // The camera shows a * w units across and w down. A point at the target's x falls on kWidth /
    // 2; y runs the other way, so t.y + w / 2 is row 0 and t.y - w / 2 is row kHeight.
    over.position = ovPoint(static_cast<int>(std::lround(((x - t.x) / a + w / 2) / w * kWidth)),
                            static_cast<int>(std::lround((t.y + w / 2 - y) / w * kHeight)));
    ASSERT_TRUE(bevel->dragEnter(&swatch, over));
    EXPECT_EQ(bevel->dropState(), 1);
    EXPECT_EQ(bevel->dropSlot(), 4);
    EXPECT_EQ(bevel->borrowedDockSlot(), 4);
    EXPECT_EQ(filled, (std::vector<int>{4}));
    bool outline = false;
    bevel->dragOver(&swatch, over, outline);
    bevel->drop(&swatch, over);
    EXPECT_EQ(style->frontMtlidx(), 4);
    EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(emptied.empty()) << "a dropped material keeps its slot";
    EXPECT_EQ(bevel->profileState().editKind(), ProfileViewState::kEditSplits);

    // A drag that leaves gives the borrowed slot back.
    ASSERT_TRUE(bevel->dragEnter(&swatch, over));
    bevel->dragLeave(&swatch, over);
    EXPECT_EQ(emptied, (std::vector<int>{4}));
    EXPECT_EQ(bevel->borrowedDockSlot(), -1);
}

TEST_F(BevelCanvas, AClosedSceneTakesItsTemporaryBevelsAlong) {
    // Made with new, as the test deletes it halfway. It gets its own camera under the name the
    // canvas was built with.
    auto* other = new SceneX("Other");
    auto* edgeCam = new CameraX(other, "|VectorEdgeCam");
    edgeCam->setProjection(Camera::kOrthographic);
    auto* bevelProfile = new ProfileI(other, "Theirs");
    InputProfile2 outline;
    outline.shapes.append(bevelShape());
    bevelProfile->profilePort().setProfile(outline);
    bevelProfile->refreshInputProfile();
    auto* otherStyle = new ObjectXStyle(other, "Style", 15);
    otherStyle->setPerimProfileByName("Theirs");
    auto* object = new ObjectX(other, "B");
    object->setStyleByName("Style");
    other->selectOnly(object, false);
    scenes.setCurrentScene(other);
    DynArray<AString> names;
    names.append(AString::fromCString("B"));
    bevel->setObjects(names, false);
    ASSERT_NE(other->findProfile(VellSceneViewProfile::kTempPerimName), nullptr);

    // The program has its views forget a scene before the scene goes.
    bevel->forgetScene();
    // The pick list is emptied and the current scene changed back before the delete, so that
    // neither still refers to the scene being freed.
    bevel->manipulator()->setPickList(DynArray<NameRef>());
    scenes.setCurrentScene(&scene);
    delete other;
    EXPECT_EQ(bevel->tempPerim(), nullptr);
    // Syncing now works on the fixture's scene, where there is no object B, so no object and no
    // copies come back.
    bevel->syncTempProfiles(true);
    EXPECT_EQ(bevel->currentObject(), nullptr);
    EXPECT_TRUE(bevel->commitTempProfiles(true));
}

TEST_F(BevelCanvas, PastedPathsJoinThePerimBevelAndTheStyle) {
    selectedObjectWithPerim("Mine");
    const int before = style->perimProfile()->inputProfile()->shapeCount();
    DynArray<CompositeCurve2> copied(1, 1);
    copied.append(polylineShape({{-30, 20}, {-40, 20}, {-40, 30}}, false));
    scrap.setCurveScrap(copied);
    BevelViewHooks hooks;
    // The offset comes before the mirroring: (-30, 20) moves to (-32, 23), and -(-32 + 20) gives
    // 12.
    hooks.pasteOffset = [] { return Point2D(-2, 3); };
    bevel->setBevelHooks(hooks);
    bevel->paste(true);
    InputProfile2& stored = *style->perimProfile()->inputProfile();
    ASSERT_EQ(stored.shapeCount(), before + 1);
    // Mirrored back out of the canvas: x = -(x + 20) after the offset.
    const CurvePoint& first = stored.shapes[before].curves[0].points[0];
    EXPECT_NEAR(first.x, 12.0, 1e-9);
    EXPECT_NEAR(first.y, 23.0, 1e-9);

    scrap.setCurveScrap(DynArray<CompositeCurve2>());
    const int beepsBefore = beeps;
    bevel->paste(false);
    EXPECT_EQ(beeps, beepsBefore + 1) << "nothing to paste beeps";
    EXPECT_EQ(style->perimProfile()->inputProfile()->shapeCount(), before + 1);
}

TEST_F(BevelCanvas, TheTemporaryBevelsNeverReachTheProjectText) {
    selectedObjectWithPerim("Mine");
    // The copies really are in the scene under their own names, so the writer has to leave them
    // out.
    ASSERT_NE(scene.findProfile(VellSceneViewProfile::kTempPerimName), nullptr);
    ASSERT_NE(scene.findProfile(VellSceneViewProfile::kTempHoleName), nullptr);
    scene.writeAll = 1;
    const std::string text = writtenText([&](MemCmdIO& io) { scene.writeBlock(&io); });
    // Finding the real bevel shows that profiles were written, without which the next check would
    // mean nothing.
    EXPECT_NE(text.find("\"Mine\""), std::string::npos) << text;
    EXPECT_EQ(text.find("__OrvTemp"), std::string::npos);
}

// The Edit commands on a bevel of two paths whose second path is selected on the canvas.
class BevelCanvasEdits : public BevelCanvas {
protected:
    void SetUp() override {
        BevelCanvas::SetUp();
        // Taken from the canvas and added to, so the clipboard and the beep counter set by the
        // base stay in place.
        VectorViewHooks hooks = bevel->hooks();
        hooks.copyObjects = [this] { ++objectCopies; };
        hooks.deleteSelectedObjects = [this] { ++objectDeletions; };
        bevel->setHooks(hooks);
        BevelViewHooks bevelHooks;
        bevelHooks.pasteOffset = [] { return Point2D(-2, 3); };
        bevel->setBevelHooks(bevelHooks);
        auto* profile = new ProfileI(&scene, "Two Paths");
        InputProfile2 outline;
        outline.shapes.append(bevelShape());
        outline.shapes.append(polylineShape({{0, 40}, {5, 50}, {0, 60}}, false));
        profile->profilePort().setProfile(outline);
        profile->refreshInputProfile();
        style->setPerimProfileByName("Two Paths");
        object = outlineObject("A", {squareShape(0, 0, 20)});
        scene.selectOnly(object, false);
        DynArray<AString> names;
        names.append(AString::fromCString("A"));
        bevel->setObjects(names, false);
        // Copied once all is set up; the tests compare with it after each undo.
        original = *style->perimProfile()->inputProfile();
    }
    void selectCanvasPath(int s) {
        CompositeCurve2& shape = bevel->tempPerim()->inputProfile()->shapes[s];
        shape.shapeSelected = 1;
        PointRefList all;
        shape.collectPoints(all, true);
        // The lists are rebuilt last, because they follow the selection set on the shape above.
        bevel->rebuildSelectionLists();
    }
    int undoPosition() {
        int position = 0;
        undoPositionAndCount(&scene, &position, nullptr);
        return position;
    }
    // Read through the style at each call, so a test sees what the style holds now, also after an
    // undo.
    InputProfile2& stored() { return *style->perimProfile()->inputProfile(); }

    ObjectX* object = nullptr;
    InputProfile2 original;
    int objectCopies = 0, objectDeletions = 0;
};

// The points of a path in order of x then y: orienting may turn an open path round.
std::vector<std::pair<double, double>> sortedPoints(const CompositeCurve2& shape, double dx = 0, double dy = 0) {
    std::vector<std::pair<double, double>> points;
    for (const Curve2& curve : shape.curves)
        for (const CurvePoint& p : curve.points) points.emplace_back(p.x + dx, p.y + dy);
    std::sort(points.begin(), points.end());
    // Curves that meet share an end point; after sorting, such doubles lie side by side and are
    // dropped.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

TEST_F(BevelCanvasEdits, EachCommandActsOnTheBevelAsOneUndoStepThatUndoRestores) {
    enum Command { kCopy, kCopyAtObjectLevel, kCut, kDuplicate, kDeleteKey, kCutWholeBevel };
    struct Case {
        const char* name;
        Command command;
        int storedPaths;    // paths of the style's perim bevel afterwards
        int clipboardPaths; // paths on the clipboard afterwards (-1: left as it was)
        int undoSteps;
    } cases[] = {
        {"copy", kCopy, 2, 1, 0},
        {"copy at object level", kCopyAtObjectLevel, 2, 1, 0},
        {"cut", kCut, 1, 1, 1},
        {"duplicate", kDuplicate, 3, 1, 1},
        {"delete key", kDeleteKey, 1, -1, 1},
        {"cut of the whole bevel", kCutWholeBevel, 0, 2, 1},
    };
    // Each pass relies on the bevel being as it was set up, which the undo and the last check of
    // the pass before see to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path unlike those in the bevel, so that a command that leaves the clipboard alone can
        // be told from one that fills it.
        DynArray<CompositeCurve2> untouched(1, 1);
        untouched.append(squareShape(0, 0, 1));
        scrap.setCurveScrap(untouched);
        bevel->resyncAndRefresh();
        bevel->clearSelection(true);
        shelf->selectTool(ToolShelfId::kArrow,
                          c.command == kCopyAtObjectLevel ? ToolShelfId::kObjectSelect : ToolShelfId::kPointSelect,
                          true);
        selectCanvasPath(1);
        if (c.command == kCutWholeBevel) selectCanvasPath(0);
        // Copied before the command, since a cut takes the path off the canvas.
        const CompositeCurve2 selectedOnCanvas = bevel->tempPerim()->inputProfile()->shapes[1];
        const int before = undoPosition();
        ovEvent del = key(VellSceneViewVector::kKeyDelete);
        switch (c.command) {
        case kCopy:
        case kCopyAtObjectLevel: EXPECT_TRUE(bevel->copy()); break;
        case kCut:
        case kCutWholeBevel: EXPECT_TRUE(bevel->cut()); break;
        case kDuplicate: EXPECT_TRUE(bevel->duplicate()); break;
        case kDeleteKey: EXPECT_TRUE(bevel->onKeyDown(del)); break;
        }
        EXPECT_EQ(stored().shapeCount(), c.storedPaths);
        EXPECT_EQ(undoPosition(), before + c.undoSteps);
        if (c.clipboardPaths < 0) {
            ASSERT_EQ(scrap.curveScrap().count(), 1);
            EXPECT_TRUE(scrap.curveScrap()[0].equals(untouched[0]));
        } else {
            ASSERT_EQ(scrap.curveScrap().count(), c.clipboardPaths);
            // The last clipboard path is path 1 of the bevel in both cases: entry 0 of one path,
            // entry 1 of two.
            EXPECT_EQ(sortedPoints(scrap.curveScrap()[c.clipboardPaths - 1]), sortedPoints(selectedOnCanvas))
                << "the canvas's path, as drawn there";
        }
        // The point (5, 50) stands at (-25, 50), is pasted at (-27, 53) and mirrors back to -(-27
        // + 20) = 7, so (7, 53).
        if (c.command == kDuplicate) {
            // Mirrored back from the canvas, the offset (-2, 3) moves the copy by (2, 3).
            EXPECT_EQ(sortedPoints(stored().shapes[2]), sortedPoints(original.shapes[1], 2, 3));
            EXPECT_TRUE(stored().shapes[1].equals(original.shapes[1]));
        }
        if (c.command == kCut || c.command == kDeleteKey) {
            EXPECT_EQ(sortedPoints(stored().shapes[0]), sortedPoints(original.shapes[0]));
        }
        EXPECT_EQ(objectCopies, 0) << "objects are never copied from the bevel canvas";
        EXPECT_EQ(objectDeletions, 0) << "the letters stay whatever part of their bevel goes";
        EXPECT_EQ(scene.findObject("A"), object);

        if (c.undoSteps > 0) {
            ASSERT_GE(undoSceneStep(&scene), 0);
            EXPECT_TRUE(stored().equals(original));
            bevel->resyncAndRefresh();
            EXPECT_EQ(bevel->tempPerim()->inputProfile()->shapeCount(), 2);
        }
        EXPECT_TRUE(stored().equals(original));
    }
}

TEST_F(BevelCanvasEdits, DuplicateWithNothingSelectedBeepsAndPastesNothing) {
    // Something is on the clipboard, so a duplicate that went on to paste after its copy failed
    // would add this square to the bevel.
    DynArray<CompositeCurve2> held(1, 1);
    held.append(squareShape(-30, 30, 5));
    scrap.setCurveScrap(held);
    const int beepsBefore = beeps, before = undoPosition();
    EXPECT_FALSE(bevel->duplicate());
    EXPECT_EQ(beeps, beepsBefore + 1);
    EXPECT_EQ(undoPosition(), before);
    EXPECT_TRUE(stored().equals(original));
}

TEST_F(BevelCanvasEdits, ADragOfABevelPointIsOneUndoStepOfTheStyle) {
    // The perim's point (5, 50) stands at (-25, 50) on the canvas.
    const int before = undoPosition();
    ovEvent down = pressAt(-25, 50);
    ASSERT_TRUE(bevel->onMouseDown(down));
    // Three units left and six up, which in the bevel is towards (8, 56).
    ovEvent move = pressAt(-28, 56);
    move.eventKind = ovEvent::kMouseMove;
    bevel->onMouseMove(move);
    ovEvent up = move;
    up.eventKind = ovEvent::kLeftButtonUp;
    bevel->onMouseUp(up);
    EXPECT_FALSE(stored().equals(original)) << "the drag reached the style";
    // Press, move and release together make one step.
    EXPECT_EQ(undoPosition(), before + 1);
    ASSERT_GE(undoSceneStep(&scene), 0);
    EXPECT_TRUE(stored().equals(original));
}

} // namespace
} // namespace viewtest
