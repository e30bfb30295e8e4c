// The tool shelf: stored names, mode and tool selection with the buttons they enable, remembered sub-tools, the
// layout of both rows, cursors, and the commands it applies to its views.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "SceneViewFixture.h"
#include "document/StandardViews.h"
#include "foundation/BusyCursor.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMenuSlider.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "views/ToolShelfButtons.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"
#include "views/ViewResources.h"

using namespace ToolShelfId;
using viewtest::SceneViewFixture;

namespace {

// Drives a tool shelf through direct calls and through command events, then reads back its
// selection, its controls and the state of the views attached to it. The lookups by id or name are
// checked without the fixture. The other tests build one of two shelves on the fixture's parent,
// each starting in camera mode, and share it through one member. That member is empty until a
// builder has run, so a builder has to come before any command, and views must be added to the
// shelf before a command can reach them.
class ToolShelfTest : public SceneViewFixture {
protected:
    // The 3D Preview's shelf, or the drawing panel's with its sub-tool row.
    VellToolShelf& previewShelf() {
        // The new shelf is built before the assignment destroys the former one, so a reference
        // from an earlier call must not be used after a second one.
        shelf = std::make_unique<VellToolShelf>(ovRect(0, 0, 600, 70), parent.get(), 1, VellToolShelf::Options{});
        for (int id : {0, 3, 1}) shelf->addTool(id);
        shelf->addSeparator(VellToolShelf::kSeparatorGap);
        for (int id : {4, 5, 6, 8, 11}) shelf->addTool(id);
        shelf->addSeparator(VellToolShelf::kSeparatorGap);
        for (int id : {13, 9}) shelf->addTool(id);
        shelf->addSeparator(VellToolShelf::kSeparatorGap);
        shelf->addTool(kShading);
        // The mode comes before the tool because the mode decides which tools are enabled. The -1
        // passed with the tool names no sub-tool.
        shelf->selectMode(kModeCamera);
        shelf->selectTool(kTumble, -1, true);
        return *shelf;
    }
    VellToolShelf& drawingShelf() {
        // The sub-tool row belongs to this shelf; the six ids below come first, so the Arrow
        // button has index 0 and the Pen button index 1 in the remembered sub-tools.
        shelf = std::make_unique<VellToolShelf>(ovRect(0, 0, 600, 70), parent.get(), 1,
                                                VellToolShelf::Options{true, true, true});
        for (int id : {13, 14, 15, 16, 17, 18}) shelf->addTool(id);
        shelf->addSeparator(VellToolShelf::kSeparatorGap);
        for (int id : {7, 8, 9}) shelf->addTool(id);
        shelf->selectMode(kModeCamera);
        shelf->selectTool(kArrow, -1, true);
        return *shelf;
    }
    // The control must not be null. A test that is unsure whether a button was built asserts that
    // first.
    static ovRect boundsOf(ovControl* control) {
        ovRect rect;
        control->getBounds(rect);
        return rect;
    }
    // Sends what a control would send when used. The meaning of value depends on the control: a
    // menu item number, the part of a combined control that changed, or a double-click notice.
    void command(int id, int value) {
        ovEvent event;
        event.commandId = id;
        event.value = value;
        shelf->onCommand(event);
    }
    // The shelf was built on the fixture's parent, so it is destroyed before the base class takes
    // its own objects down.
    void TearDown() override {
        shelf.reset();
        SceneViewFixture::TearDown();
    }

    std::unique_ptr<VellToolShelf> shelf;
};

// The shelf's buttons are 24 x 22; every picture of theirs is a whole button face at that size.
constexpr int kFaceWidth = 24, kFaceHeight = 22;

// Whether the picture holds more than one colour, that is, something is drawn on its face.
bool hasTwoColours(const ovPicture& picture) {
    // Whole bytes per pixel: 24 bits give 3, 32 bits give 4, and 8 bits give 1, which the next
    // test turns away.
    const int bytes = picture.bitsPerPixel() / 8;
    const uint8_t* first = picture.pixelAddress(0, 0);
    // The comparison below reads three bytes at each pixel, so a picture with fewer per pixel, or
    // with no pixels, counts as having nothing drawn. A fourth byte is ignored.
    if (!first || bytes < 3) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (std::memcmp(picture.pixelAddress(x, y), first, 3) != 0) return true;
    return false;
}

// Every mode, tool and sub-tool id; the shading button.
constexpr int kPictureButtonIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 13, 14, 15, 16, 17, 18, 20, 38, 39, 40,
                                     41, 42, 43, 44, 45, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};

// The view resources have to be registered before any picture is asked for by its number.
TEST(ToolShelfPictures, EveryButtonPictureIsAFaceWithAGlyph) {
    registerViewResources();
    std::set<int> seen;
    for (int id : kPictureButtonIds) {
        const ToolButtonLook* look = toolButtonLook(id);
        ASSERT_NE(look, nullptr) << id;
        for (int picture : {look->normal, look->on, look->disabled}) {
            // Zero means that the button has no picture of its own for that look.
            if (picture == 0) continue;
            // A set, so a picture shared by several looks or buttons counts once.
            seen.insert(picture);
            ovPicture* face = ovControl::pictureFromResource(picture);
            ASSERT_NE(face, nullptr) << id << " picture " << picture;
            EXPECT_EQ(face->width(), kFaceWidth) << id << " picture " << picture;
            EXPECT_EQ(face->height(), kFaceHeight) << id << " picture " << picture;
            EXPECT_TRUE(hasTwoColours(*face)) << id << " picture " << picture;
        }
        EXPECT_NE(look->normal, look->on) << id << ": the on look differs from the normal one";
    }
    // The 41 ids would give 82 different pictures from a normal and an on look alone, so 80 leaves
    // little room for sharing. Giving many buttons the same picture fails here even though each
    // face passes by itself.
    EXPECT_GE(seen.size(), 80u);
}

// Reading back also proves the names distinct: if two ids had the same name, one of them would
// come back as the other.
TEST(ToolShelfNames, EveryStoredNameReadsBackAsItsId) {
    const int ids[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 38, 39, 40,
                       41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
    for (int id : ids) {
        const char* name = VellToolShelf::toolName(id);
        // An empty name reads back as Tumble, so it is caught here before the round trip is tried.
        ASSERT_STRNE(name, "") << id;
        EXPECT_EQ(VellToolShelf::toolFromName(name), id) << name;
    }
    // The round trip would still pass if a name were changed in both directions at once. These
    // fixed strings pin two spellings that stored text may already hold.
    EXPECT_STREQ(VellToolShelf::toolName(2), "Set");
    EXPECT_STREQ(VellToolShelf::toolName(41), "PenSub");
}

TEST(ToolShelfNames, UnknownEmptyAndOtherCaseReadAsTumble) {
    // Matching is exact: a different case or one blank at either end is enough to make a name
    // unknown.
    for (const char* name : {"", "Nonsense", "tumble", "CAMERA", "penSub", " Pen", "Pen "})
        EXPECT_EQ(VellToolShelf::toolFromName(name), kTumble) << '"' << name << '"';
    EXPECT_EQ(VellToolShelf::toolFromName(nullptr), kTumble);
    // The ids -1 and 63 lie just outside the named range, the others in its gap from 20 to 37. Id
    // 20 has a button picture but no stored name.
    for (int id : {-1, 20, 25, 28, 34, 37, 63}) EXPECT_STREQ(VellToolShelf::toolName(id), "") << id;
}

TEST(ToolShelfNames, TheGearKeepsItsOwnStoredName) {
    // Older workspaces stored the gear as "", which still reads as Tumble.
    EXPECT_EQ(VellToolShelf::toolFromName(VellToolShelf::toolName(kGearShape)), kGearShape);
    EXPECT_EQ(VellToolShelf::toolFromName(""), kTumble);
}

// One row of the table below: the arguments of the three level tests, then the answer expected
// from each. In the table exactly one answer per row is true.
struct LevelCase {
    int tool, subTool;
    bool points, shapes, objects;
};

TEST(ToolShelfLevels, TheLevelTestsFollowTheToolAndSubTool) {
    // The sub-tool matters only together with its tool. kPointSelect under kArrow edits points,
    // but under kTumble it changes nothing and objects are selected; kPencil edits points even
    // with -1.
    const LevelCase cases[] = {
        {kPen, kPenBezier, true, false, false},      {kPencil, -1, true, false, false},
        {kCorner, kRoundCorner, true, false, false}, {kTumble, kPointSelect, false, false, true},
        {kPick, kRoundCorner2, false, false, true},  {kArrow, kPointSelect, true, false, false},
        {kArrow, kCurveSelect, false, true, false},  {kArrow, kObjectSelect, false, false, true},
        {kShape, kSquareShape, false, true, false},  {kText, kTextOutline, false, true, false},
        {kText, kTextBlock, false, false, true},     {kSplit, kSplitSub, false, false, true},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(toolEditsPoints(c.tool, c.subTool), c.points) << c.tool << '/' << c.subTool;
        EXPECT_EQ(toolSelectsShapes(c.tool, c.subTool), c.shapes) << c.tool << '/' << c.subTool;
        EXPECT_EQ(toolSelectsObjects(c.tool, c.subTool), c.objects) << c.tool << '/' << c.subTool;
    }
}

TEST(ToolShelfLevels, ManipulatorModesAndTools) {
    // Ids 1 and 2 share manipulator mode 0, so the id cannot be recovered from the mode.
    const int modes[][2] = {{0, 2}, {1, 0}, {2, 0}, {3, 1}};
    for (const auto& m : modes) EXPECT_EQ(manipulatorModeOf(m[0]), m[1]) << m[0];
    // Several ids share a manipulator tool here too: 6 and 7 both give 2, and 9 and 10 both give
    // 4. The numbers do not follow the order of the ids, as 13 gives 5 and 11 gives 6.
    const int tools[][2] = {{4, 0}, {5, 1}, {6, 2}, {7, 2}, {8, 3}, {9, 4}, {10, 4}, {11, 6}, {19, 7}, {13, 5}};
    for (const auto& t : tools) EXPECT_EQ(manipulatorToolOf(t[0]), t[1]) << t[0];
}

// A tool other than the builder's Tumble is selected first, so that a refused call which fell back
// to the default would show.
TEST_F(ToolShelfTest, AModeIdGivenAsAToolOnlyRefreshesTheCursor) {
    VellToolShelf& s = previewShelf();
    s.selectTool(kTrack, -1, true);
    for (int mode : {kModeCamera, kModeObject, kModeLight}) {
        EXPECT_FALSE(s.selectTool(mode, -1, true)) << mode;
        EXPECT_EQ(s.currentTool(), kTrack);
    }
    EXPECT_FALSE(s.selectTool(kModeGroup, -1, true)) << "no button for the group mode";
    EXPECT_FALSE(s.selectTool(kPen, -1, true)) << "no Pen button on this shelf";
    EXPECT_EQ(s.currentTool(), kTrack);
}

// Enabling and selecting are separate: a change of mode can disable the current tool without
// replacing it, while a new request for a disabled tool is refused.
TEST_F(ToolShelfTest, LightModeLeavesOnlyTumble) {
    VellToolShelf& s = previewShelf();
    s.selectTool(kDolly, -1, true);
    EXPECT_FALSE(s.isToolEnabled(kScale)) << "the camera cannot be scaled";
    ASSERT_TRUE(s.selectMode(kModeLight));
    for (int tool : {kRoll, kTrack, kDolly, kScale}) {
        EXPECT_FALSE(s.isToolEnabled(tool)) << tool;
        EXPECT_FALSE(s.selectTool(tool, -1, true)) << tool;
    }
    EXPECT_EQ(s.currentTool(), kDolly) << "the current tool stays, though disabled";
    EXPECT_TRUE(s.selectTool(kTumble, -1, true));
    ASSERT_TRUE(s.selectMode(kModeObject));
    EXPECT_EQ(s.currentMode(), kModeObject);
    // Object mode gives back all four tools, including kScale, which camera mode had refused.
    for (int tool : {kRoll, kTrack, kDolly, kScale}) EXPECT_TRUE(s.selectTool(tool, -1, true)) << tool;
    EXPECT_FALSE(s.selectMode(kModeGroup)) << "no button for the group mode";
    // A tool id is no mode, even though the shelf has a button for it.
    EXPECT_FALSE(s.selectMode(kTumble));
}

// The view and the shelf are linked both ways, then commands alone are used, so the manipulator
// can only have changed through the shelf.
TEST_F(ToolShelfTest, ViewsFollowTheModeAndTool) {
    VellToolShelf& s = previewShelf();
    VellSceneView& view = makeView("|CamTop");
    view.setToolShelf(&s);
    s.addView(&view);
    // The commands below must still work after a null view has been offered.
    s.addView(nullptr);
    command(kModeLight, 0);
    EXPECT_EQ(view.manipulator()->mode(), 1);
    // Object mode has to be set before kScale is asked for, since light mode disables that tool.
    // The 6 expected below is the manipulator tool for id 11.
    command(kModeObject, 0);
    command(kScale, 0);
    EXPECT_EQ(view.manipulator()->mode(), 0);
    EXPECT_EQ(view.manipulator()->tool(), 6);
    EXPECT_EQ(s.currentTool(), kScale);
}

// Passing -1 as the sub-tool asks for the remembered one, or for the tool's first choice if
// nothing is remembered. Going from Arrow to Pen and back twice shows that each button keeps its
// own memory.
TEST_F(ToolShelfTest, PenTakesItsRememberedSubToolAndArrowKeepsPointSelect) {
    VellToolShelf& s = drawingShelf();
    EXPECT_EQ(s.currentSubTool(), kObjectSelect) << "the first entry of the Arrow row";
    ASSERT_TRUE(s.selectSubTool(kPointSelect, true));
    ASSERT_TRUE(s.selectTool(kPen, -1, true));
    EXPECT_EQ(s.currentSubTool(), kPenBezier) << "no remembered Pen sub-tool yet";
    ASSERT_TRUE(s.selectSubTool(kPenAuto, true));
    ASSERT_TRUE(s.selectTool(kArrow, -1, true));
    EXPECT_EQ(s.currentSubTool(), kPointSelect);
    ASSERT_TRUE(s.selectTool(kPen, -1, true));
    EXPECT_EQ(s.currentSubTool(), kPenAuto);
    EXPECT_EQ(s.rememberedSubTool(0), kPointSelect) << "the Arrow button is first";
    // Both refusals must leave the sub-tool chosen earlier in place, which the last expectation
    // checks.
    EXPECT_FALSE(s.selectSubTool(kGearShape - 100, true));
    EXPECT_FALSE(s.selectSubTool(kPencilMagnet, true)) << "no control for the magnet";
    EXPECT_EQ(s.currentSubTool(), kPenAuto);
}

// Remembered sub-tools are indexed by button position, not by tool id. Writing at the count
// itself, far beyond it or at -1 must neither add a button nor disturb the entry at 1.
TEST_F(ToolShelfTest, RememberedSubToolsPastTheButtonsAreIgnored) {
    VellToolShelf& s = drawingShelf();
    const int count = s.buttonCount();
    s.setRememberedSubTool(1, kPenConvert);
    s.setRememberedSubTool(count, kPenAdd);
    s.setRememberedSubTool(1000000, kPenAdd);
    s.setRememberedSubTool(-1, kPenAdd);
    EXPECT_EQ(s.buttonCount(), count);
    EXPECT_EQ(s.rememberedSubTool(count), -1);
    ASSERT_TRUE(s.selectTool(kPen, -1, true));
    // Selecting Pen without naming a sub-tool picks up the value stored at index 1.
    EXPECT_EQ(s.currentSubTool(), kPenConvert);
}

TEST_F(ToolShelfTest, ButtonsSitOnOneRowWithTheirSeparators) {
    VellToolShelf& s = previewShelf();
    // Buttons are 24 wide and the row starts at 5, so the first three stand at 5, 29 and 53. The
    // third ends at 77 and the separator adds 10, which puts id 4 at 87. Likewise id 11 at 183
    // ends at 207, and id 13 follows at 217.
    const int expectedLeft[][2] = {{0, 5},    {3, 29},   {1, 53},  {4, 87},        {5, 111},
                                   {11, 183}, {13, 217}, {9, 241}, {kShading, 275}};
    for (const auto& e : expectedLeft) {
        const ovRect r = boundsOf(s.findButton(e[0]));
        EXPECT_EQ(r.left(), e[1]) << e[0];
        EXPECT_EQ(r.bottom(), VellToolShelf::kRowBottom) << e[0];
        EXPECT_EQ(r.height(), VellToolShelf::kButtonHeight) << e[0];
    }
}

// The local-axes box is 140 wide, or wider where its label needs more in the font it draws with, so that the label
// shows on one line.
TEST_F(ToolShelfTest, TheLocalAxesLabelFitsItsBoxOnOneLine) {
    VellToolShelf& s = previewShelf();
    s.addTool(kLocalAxes);
    // The cast gives null both for a missing button and for a control of another class.
    auto* box = dynamic_cast<ovCheckbox*>(s.findButton(kLocalAxes));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->label(), "Drag Using Object's Axes");
    EXPECT_GE(boundsOf(box).width(), 140);
    EXPECT_LE(box->measureText(box->label(), true), box->labelRect().width());
}

TEST_F(ToolShelfTest, SubToolRowsStartAtFiveThePencilAtZeroAndPenGapsAreSeven) {
    VellToolShelf& s = drawingShelf();
    ASSERT_TRUE(s.selectTool(kPen, -1, true));
    // Id 41 at 5 ends at 29, and a gap of 7 puts id 45 at 36; that ends at 60, and another 7 puts
    // id 42 at 67. The last two follow without a gap, at 91 and 115.
    const int penLeft[][2] = {{41, 5}, {45, 36}, {42, 67}, {43, 91}, {44, 115}};
    for (const auto& e : penLeft) {
        ovControl* control = s.findSubToolButton(e[0]);
        EXPECT_EQ(boundsOf(control).left(), e[1]) << e[0];
        EXPECT_EQ(boundsOf(control).bottom(), VellToolShelf::kSubRowBottom) << e[0];
    }
    // The Arrow tool's sub-tool buttons still exist while Pen is current; changing tools hides
    // them, so finding one does not mean that it shows.
    EXPECT_TRUE(s.findSubToolButton(kObjectSelect)->isHidden());
    ASSERT_TRUE(s.selectTool(kPencil, -1, true));
    EXPECT_EQ(boundsOf(s.findSubToolButton(kPencilSlider)).left(), 0);
    EXPECT_EQ(boundsOf(s.findSubToolButton(kPencilSlider)).width(), 34);
    ASSERT_TRUE(s.selectTool(kShape, -1, true));
    EXPECT_EQ(boundsOf(s.findSubToolButton(kSquareShape)).left(), 5);
    EXPECT_EQ(s.currentSubTool(), kSquareShape);
}

// The Text row offers both of the Text tool's sub-tools: the text block and the outlines added to a path; the
// outline button is the one that lets the canvas pick shapes.
TEST_F(ToolShelfTest, TheTextRowOffersTheTextBlockAndTheTextOutlines) {
    VellToolShelf& s = drawingShelf();
    ASSERT_TRUE(s.selectTool(kText, -1, true));
    ovControl* block = s.findSubToolButton(kTextBlock);
    ovControl* outline = s.findSubToolButton(kTextOutline);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->isHidden());
    EXPECT_EQ(boundsOf(block).left(), 5);
    // In whole numbers this is the same as left >= right: the two buttons may touch but not
    // overlap.
    EXPECT_GT(boundsOf(outline).left(), boundsOf(block).right() - 1);
    EXPECT_FALSE(s.selectsShapes());
    // Goes through the command path, so the click on the outline button is checked along with the
    // level it leads to.
    command(kTextOutline, 0);
    EXPECT_EQ(s.currentSubTool(), kTextOutline);
    EXPECT_TRUE(s.selectsShapes());
}

TEST_F(ToolShelfTest, TheCursorFollowsTheToolOrItsSubTool) {
    VellToolShelf& s = drawingShelf();
    // The parent and the shelf are shown first, because a shelf that is hidden does not set the
    // cursor.
    parent->show();
    s.show();
    // Each row is a tool, a sub-tool and the expected cursor resource. The gear's -1 comes right
    // after Pen's 714, so it cannot be a value left over from the start.
    const int cases[][3] = {{kDolly, -1, 761},           {kZoom, -1, 764},      {kHand, -1, 760},
                            {kArrow, kPointSelect, 702}, {kPen, kPenAuto, 714}, {kShape, kGearShape, -1},
                            {kText, kTextBlock, 750}};
    for (const auto& c : cases) {
        ASSERT_TRUE(s.selectTool(c[0], c[1], true)) << c[0];
        EXPECT_EQ(shownCursorResource(), c[2]) << c[0] << '/' << c[1];
    }
    s.hide();
    // Clears the 750 left by the last row, so that 761 would appear if the hidden shelf still set
    // the cursor for kDolly.
    setCursorResource(-1);
    s.selectTool(kDolly, -1, true);
    EXPECT_EQ(shownCursorResource(), -1) << "a hidden shelf leaves the cursor alone";
}

TEST_F(ToolShelfTest, EveryButtonDrawsItsPictureRatherThanTheCross) {
    for (bool drawing : {false, true}) {
        VellToolShelf& s = drawing ? drawingShelf() : previewShelf();
        for (int id : kPictureButtonIds) {
            // An id may stand in the main row, in the sub-tool row or in neither on the current
            // shelf; those without a picture button are skipped.
            auto* button =
                dynamic_cast<ovPictureButton*>(s.findButton(id) ? s.findButton(id) : s.findSubToolButton(id));
            if (!button) continue;
            ASSERT_NE(button->currentPicture(), nullptr) << id;
            ASSERT_NE(button->pressedPicture(), nullptr) << id;
            ovOffscreenDevice device(button);
            ASSERT_NE(device.bits(), nullptr) << id;
            button->drawContent(device);
            // Rows are padded to four bytes; the drawn face has the glyph's colour besides the face's.
            const int stride = (device.columnCount() * 3 + 3) / 4 * 4;
            const auto* bits = static_cast<const uint8_t*>(device.bits());
            bool twoColours = false;
            // Every pixel is compared with the top left one, and both loops stop at the first that
            // differs. With 24 columns a row takes 72 bytes and needs no padding; 25 columns would
            // take 75, padded to 76.
            for (int y = 0; y < device.rowCount() && !twoColours; ++y)
                for (int x = 0; x < device.columnCount() && !twoColours; ++x)
                    twoColours = std::memcmp(bits + y * stride + x * 3, bits, 3) != 0;
            EXPECT_TRUE(twoColours) << (drawing ? "drawing shelf " : "preview shelf ") << id;
        }
    }
}

TEST_F(ToolShelfTest, DoubleClickingZoomSelectsItAndShadingTurnsOver) {
    VellToolShelf& s = previewShelf();
    VellSceneView& view = makeView("|CamTop");
    s.addView(&view);
    // The double-click notice arrives in value and must select the tool as a plain click does.
    command(kZoom, ovControl::kDoubleClicked);
    EXPECT_EQ(s.currentTool(), kZoom);
    // The button starts on, so the first command turns shading off, giving 0, and the second turns
    // it on again, giving 2.
    command(kShading, 0);
    EXPECT_EQ(view.displayState().shadingMode, 0) << "the shading button starts on";
    command(kShading, 0);
    EXPECT_EQ(view.displayState().shadingMode, 2);
}

// Each menu item is compared with the same standard view applied directly to a second camera, so
// the test checks that the menu reaches the right view, not what the angles of that view are.
TEST_F(ToolShelfTest, TheViewsMenuPlacesEachStandardViewAndFitsTheSelection) {
    VellToolShelf& s = previewShelf();
    VellSceneView& view = makeView("|CamTop");
    s.addView(&view);
    top->setProjection(Camera::kPerspective);
    const char* labels[] = {"Front",    "Back",  "High Right", "High Left", "Low Right",
                            "Low Left", "Right", "Left",       "Top",       "Bottom"};
    for (int item = 10512; item <= 10521; ++item) {
        // A negative result means that the item is no standard view.
        const int standard = standardViewOfMenuItem(item);
        ASSERT_GE(standard, 0) << item;
        const char* label = labels[item - 10512];
        CameraX reference(&scene, "reference");
        reference.setMode(Camera::kOrbit);
        applyStandardCameraView(&reference, standard, ViewFit{true, false});
        command(kViewsMenu, item);
        EXPECT_DOUBLE_EQ(top->tumbleLeftRight(), reference.tumbleLeftRight()) << label;
        EXPECT_DOUBLE_EQ(top->tumbleUpDown(), reference.tumbleUpDown()) << label;
    }
    // The camera still has the angles of the last item, and an unknown item number must leave them
    // exactly as they are.
    const double before = top->tumbleUpDown();
    command(kViewsMenu, -12345);
    EXPECT_EQ(top->tumbleUpDown(), before);
}

// The shelf's view-wide controls: the Views menu, the grid colour and opacity menu, and the Auto-Fit box, each of
// the size and kind its id asks for, and what they tell the views.
TEST_F(ToolShelfTest, TheViewsMenuGridMenuAndAutoFitAreBuiltAndReachTheViews) {
    VellToolShelf& s = previewShelf();
    VellSceneView& view = makeView("|CamTop");
    s.addView(&view);
    const struct {
        int id;
        int width, height;
    } cases[] = {{kViewsMenu, 60, 17}, {kGridMenu, 98, 31}, {kAutoFit, 60, 17}};
    for (const auto& c : cases) {
        // Controls can be added after the shelf is built and has a view.
        s.addTool(c.id);
        ovControl* control = s.findButton(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(boundsOf(control).width(), c.width) << c.id;
        EXPECT_EQ(boundsOf(control).height(), c.height) << c.id;
    }
    auto* views = dynamic_cast<ovMenu*>(s.findButton(kViewsMenu));
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->shownText(), "Views");
    EXPECT_EQ(views->itemCount(), 12);
    EXPECT_EQ(views->itemNumber(11), 10523);

    auto* grid = dynamic_cast<ovMenuSlider*>(s.findButton(kGridMenu));
    ASSERT_NE(grid, nullptr);
    // The menu holds two choices at once: currentId returns the line colour scheme and writes the
    // grid choice through the pointer.
    int shownGrid = 0;
    EXPECT_EQ(grid->menu()->currentId(&shownGrid), VellSceneView::kMedium);
    EXPECT_EQ(shownGrid, 100);
    // Selecting 101 replaces 100 and leaves the scheme at kDark. The view is told by the command
    // that follows, whose value says which part of the control changed.
    grid->menu()->selectItem(VellSceneView::kDark);
    grid->menu()->selectItem(101);
    command(kGridMenu, ovMenuSlider::kMenuId);
    EXPECT_EQ(view.lineColorScheme(), VellSceneView::kDark);
    EXPECT_FALSE(view.displayState().showGrid2D);
    // The flag picks the slider, true for the top one. Slider values are percentages: 80 becomes
    // an opacity of 0.8 and, for the bottom slider, 10 becomes 0.1.
    grid->setSliderValue(80, true);
    command(kGridMenu, ovMenuSlider::kTopSliderId);
    EXPECT_DOUBLE_EQ(view.displayState().editorSelectedOpacity, 0.8);
    grid->setSliderValue(10, false);
    command(kGridMenu, ovMenuSlider::kBottomSliderId);
    EXPECT_DOUBLE_EQ(view.displayState().editorOpacity, 0.1);

    auto* autoFit = dynamic_cast<ovCheckbox*>(s.findButton(kAutoFit));
    ASSERT_NE(autoFit, nullptr);
    EXPECT_TRUE(autoFit->isChecked());
    // As with the grid menu, the control's state is changed first and the command sent afterwards.
    autoFit->uncheck();
    command(kAutoFit, 0);
    EXPECT_FALSE(view.autoFit());
}

} // namespace
