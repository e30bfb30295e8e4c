// The Material Splits panel in the program: its layout, its tools, and material swatches and dock markers dragged
// onto its canvas, through the canvas's drop target as the toolkit's drags reach it.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/app/TextObjectsFixture.h"

#include "app/StyleSettingEdit.h"
#include "app/VellFrameWindow.h"
#include "document/MemberCopying.h"
#include "document/SwatchFiles.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellObjectStyleManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/materials/VellPalettePanel.h"
#include "panels/materials/VellProfilePanel.h"
#include "panels/materials/VellProfileToolbar.h"
#include "panels/materials/VellProfileViewer.h"
#include "panels/materials/VellSwatchBinPanels.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovPictureButton.h"
#include "views/ProfileViewState.h"

#include <cstdio>
#include <memory>
#include <string>

namespace kinds = setup_panels;

namespace {

// Fixture for tests that drive the Material Splits canvas directly, calling its mouse, drag and
// paint handlers with events made by hand. It keeps raw pointers to the docks panel and the splits
// panel, which stay good until destroyPanels runs, and owns just the swatch control that a test
// drags from.
class MaterialSplitsTest : public AnsweredObjectManagerTest {
protected:
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        openPanels();
        app.frameManager()->setupWindow()->show();
        // Toggling is guarded by findPanel, so a panel that openPanels has already made is left as
        // it is.
        for (int kind : {kinds::kMaterialDocks, kinds::kMaterialSplits})
            if (app.frameManager()->findPanel(kind) == nullptr) app.frameManager()->togglePanel(kind);
        docks = dynamic_cast<VellPalettePanel*>(app.frameManager()->findPanel(kinds::kMaterialDocks));
        splits = dynamic_cast<VellProfilePanel*>(app.frameManager()->findPanel(kinds::kMaterialSplits));
        ASSERT_NE(docks, nullptr);
        ASSERT_NE(splits, nullptr);
        // The panel gets a fixed size and a size event before its refresh, because the helpers
        // below scan the canvas's client rectangle and need an area to search.
        splits->setBounds(ovRect(0, 0, 400, 300));
        ovEvent none;
        splits->onSize(none);
        splits->refreshFromModel();
        answerWith(VK_RETURN);
    }
    // The drag source was built with the docks panel as its parent, so it goes before the panels
    // do. The swatch records wrap materials made in the fixture's scene, so they are released
    // before the base class takes its turn.
    void TearDown() override {
        source.reset();
        app.frameManager()->destroyPanels();
        app.swatchLibraries()->releaseRecords();
        AnsweredObjectManagerTest::TearDown();
    }

    // Makes the object through the object manager and gives it a known name. The undo tests rely
    // on that name to find the object again in the current scene.
    ObjectX* vectorObject(const char* name) {
        ObjectX* made = objects->createVectorOrLatheObject(false, scene.get(), false, nullptr, true, false, false);
        made->rename(name);
        return made;
    }
    // Two extruded objects, selected, the first current.
    void selectTwoExtruded() {
        // Returns void because gtest's ASSERT macros leave a function with a plain return. The
        // selection is synced before the docks are told of it, and the check on shownStyle
        // confirms that the canvas has followed.
        first = vectorObject("first");
        second = vectorObject("second");
        select({first, second});
        objects->syncSelection(true);
        docks->selectionChanged(0);
        ASSERT_NE(splits->shownStyle(), nullptr);
        // With one shared style, a change to the first object would show on the second as well,
        // and the tests that look for an edit on both would prove nothing.
        ASSERT_NE(first->style(), second->style()) << "each object keeps a style of its own";
    }
    // Each call adds a new material to the fixture's scene, so a test that counts materials must
    // take its first count with this in mind. With binned true the record goes into the automatic
    // bin and plays the library material; with false it has no bin and serves to fill a dock.
    VellStyle* swatchOf(const char* name, bool binned) {
        VellMaterialManager& materials = app.swatchLibraries()->materials();
        auto* material = new MaterialX(scene.get(), name);
        VellStyle* record = materials.adopt(new VellMaterialStyle(scene.get(), material, kCopyReuse));
        const int bin = binned ? VellStyle::kAutomaticBin : VellStyle::kNoBin;
        materials.list().add(record, bin, bin);
        return record;
    }
    // A material swatch as a bin shows it, to drag from.
    VellSwatchControl* sourceFor(VellStyle* style) {
        // Each call replaces the control made before and destroys it, so a pointer from an earlier
        // call must not be used afterwards. The control belongs to the fixture; callers get a
        // plain pointer.
        source = std::make_unique<VellSwatchControl>(ovRect(0, 0, 60, 60), docks, 11200,
                                                     VellSwatchControl::kMaterialKind, VellSwatchControl::Options{});
        source->setStyle(style, false);
        return source.get();
    }
    ovEvent at(int x, int y) {
        ovEvent event;
        event.position = ovPoint(x, y);
        return event;
    }
    // Moves the accepted drag over the canvas until it rests on a piece of the profile; false when none is found.
    bool moveOntoPiece(ovDragCtl* dragged) {
        // Scans the canvas row by row on a grid of 3 pixels starting at 2 (2, 5, 8 and so on),
        // sending a dragOver at each point and stopping at the first one that hits. The drag stays
        // on that piece, so a drop can follow at once. The canvas must have accepted the drag with
        // dragEnter first.
        ovRect client;
        splits->viewer()->getClientRect(client);
        for (int y = 2; y < client.height(); y += 3)
            for (int x = 2; x < client.width(); x += 3) {
                ovEvent over = at(x, y);
                bool outline = true;
                splits->viewer()->dragOver(dragged, over, outline);
                // The hit is read from the view state after each move. The tests then drop with an
                // event at (0, 0), so they count on the piece found here and not on the drop's own
                // position.
                if (splits->profileViewState()->markerHit() != ProfileViewEdit::kModeNone) return true;
            }
        return false;
    }
    // Whether a face or a perimeter piece of the style shows the part.
    static bool takesPart(ObjectXStyle* style, int part) {
        // The two faces are looked at first, then the perimeter rows. One match anywhere is
        // enough, so a true result does not tell which piece took the part.
        if (style->frontMtlidx() == part || style->backMtlidx() == part) return true;
        // The rows are not counted beforehand: the loop ends at the first shape for which
        // perimPropertyAt returns null.
        for (int shape = 0; ProfileProperty::ShapeIntervals* row = style->perimPropertyAt(shape); ++shape)
            for (const MtlInterval& interval : row->intervals)
                if (interval.material == part) return true;
        return false;
    }
    // A point on an edge of the shown perimeter, well inside the shape, found as the pointer would hover it;
    // (-1, -1) when the canvas shows none.
    ovPoint pointOnPerimeterEdge() {
        // Tries every second pixel and lets the view work out what lies under it. Nothing is
        // clicked, so the style is not split by the search.
        ProfileViewState* view = splits->profileViewState();
        ovRect client;
        splits->viewer()->getClientRect(client);
        for (int y = 2; y < client.height(); y += 2)
            for (int x = 2; x < client.width(); x += 2) {
                view->drag(x, y);
                // Row 0 is the row whose intervals the tests count through perimPropertyAt(0). The
                // parameter must lie strictly between 0.2 and 0.8, so 0.5 is taken while 0.1 is
                // passed over as too near an end of the edge.
                if (view->hoverRow() == 0 && view->side == ProfileViewEdit::kPerimeterSide &&
                    view->hoverParameter() > 0.2 && view->hoverParameter() < 0.8)
                    return ovPoint(x, y);
            }
        return ovPoint(-1, -1);
    }
    // A snapshot of the record pointers in dock order, with null for an empty dock. Comparing two
    // snapshots notices a dock that was given another record, even one of the same name.
    std::vector<VellStyle*> dockStyles() {
        std::vector<VellStyle*> out;
        for (int i = 0; i < VellPalettePanel::kDockCount; ++i) out.push_back(docks->dock(i)->style());
        return out;
    }

    VellPalettePanel* docks = nullptr;
    VellProfilePanel* splits = nullptr;
    // Plain pointers into the scene. After an undo the tests look the objects up by name in the
    // current scene instead of using these.
    ObjectX* first = nullptr;
    ObjectX* second = nullptr;
    std::unique_ptr<VellSwatchControl> source;
};

TEST_F(MaterialSplitsTest, AShortPanelHidesTheCanvasAndTheLowerLineNeverRisesAboveForty) {
    // A height of 30 is less than the 40 at which the lower line stops, so there is no room for
    // the canvas and the line stays at 40, below the panel's own bottom edge.
    splits->setBounds(ovRect(0, 0, 300, 30));
    ovEvent none;
    splits->onSize(none);
    EXPECT_FALSE(splits->canvasShown());
    ovRect line;
    splits->separator(1)->getBounds(line);
    EXPECT_EQ(line.top(), 40);
    splits->setBounds(ovRect(0, 0, 300, 200));
    splits->onSize(none);
    EXPECT_TRUE(splits->canvasShown());
    ovRect canvas;
    splits->viewer()->getBounds(canvas);
    EXPECT_EQ(canvas.top(), VellProfilePanel::kCanvasTop);
    // The canvas takes what is left below its fixed top, down to the bottom of the 200 pixel
    // panel.
    EXPECT_EQ(canvas.height(), 200 - VellProfilePanel::kCanvasTop);
}

TEST_F(MaterialSplitsTest, ToolCodesComeBackAsSetAndChooseTheirButtons) {
    struct Case {
        int code, kind, button;
    };
    // Codes 3, 4 and 5 are of kind 1 and have a button each. Codes 0, 1 and 2 are of kind 0 and
    // share the split button, so the button alone cannot tell them apart and the code itself is
    // checked too.
    const Case cases[] = {{3, 1, VellProfileToolbar::kScale}, {4, 1, VellProfileToolbar::kMove},
                          {5, 1, VellProfileToolbar::kZoom},  {1, 0, VellProfileToolbar::kSplit},
                          {2, 0, VellProfileToolbar::kSplit}, {0, 0, VellProfileToolbar::kSplit}};
    for (const Case& c : cases) {
        splits->setTool(c.code);
        EXPECT_EQ(splits->currentToolCode(), c.code);
        EXPECT_EQ(splits->toolKind(), c.kind);
        EXPECT_EQ(splits->toolbar()->selectedToolButton(), splits->toolbar()->button(c.button)) << c.code;
        EXPECT_TRUE(splits->toolbar()->button(c.button)->isOn());
    }
    // Hidden splits come back with the split tool.
    ovEvent toggle;
    // The toolbar gets the button's id as a command, as a click would send it. The first command
    // turns visibility off; choosing the split tool must then turn it on again without a second
    // visibility command.
    toggle.commandId = VellProfileToolbar::kVisibility;
    splits->toolbar()->onCommand(toggle);
    EXPECT_FALSE(splits->toolbar()->button(VellProfileToolbar::kVisibility)->isOn());
    toggle.commandId = VellProfileToolbar::kSplit;
    splits->toolbar()->onCommand(toggle);
    EXPECT_TRUE(splits->toolbar()->button(VellProfileToolbar::kVisibility)->isOn());
}

TEST_F(MaterialSplitsTest, DropsOntoTheCanvasFollowTheDocks) {
    selectTwoExtruded();
    VellProfileViewer* canvas = splits->viewer();
    VellStyle* red = swatchOf("Red", false);
    VellStyle* blue = swatchOf("Blue", false);
    VellStyle* library = swatchOf("Library Gold", true);
    // Docks are counted from 0 here: filling 0 and 1 leaves index 2 as the first free one, which
    // is the number expected below for both the part and the dock.
    docks->setDockMaterial(0, red);
    docks->setDockMaterial(1, blue);
    docks->selectionChanged(0);
    ASSERT_EQ(docks->dock(0)->style(), red);
    ASSERT_EQ(docks->dock(2)->style(), nullptr);

    // Docks 1 and 2 full: a library material takes dock 3 and gives part 2, but only once it is dropped.
    const int materialsBefore = scene->materialCount();
    // If the style used part 2 already, the check after the drop would pass without the drop
    // having done anything.
    ASSERT_FALSE(takesPart(first->style(), 2));
    ovEvent enter = at(5, 5);
    ASSERT_TRUE(canvas->dragEnter(sourceFor(library), enter));
    EXPECT_EQ(canvas->dropPart(), 2);
    EXPECT_EQ(canvas->freeDock(), 2);
    // The canvas changes to the assignment tool for the length of the drag and goes back to split
    // editing at the drop.
    EXPECT_EQ(splits->currentToolCode(), VellProfileToolbar::kMaterialAssignment);
    ASSERT_TRUE(moveOntoPiece(source.get())) << "the profile shows pieces to drop on";
    ovEvent dropped = at(0, 0);
    canvas->drop(source.get(), dropped);
    // The count was taken after the three swatches had added their own materials, so the one extra
    // is the copy made for the dock.
    EXPECT_EQ(scene->materialCount(), materialsBefore + 1) << "one copy, made at the drop";
    ASSERT_NE(docks->dock(2)->style(), nullptr);
    EXPECT_NE(docks->dock(2)->style(), library) << "the dock holds the scene's copy";
    EXPECT_EQ(splits->currentToolCode(), VellProfileToolbar::kSplitEditing);
    for (ObjectX* object : {first, second})
        EXPECT_TRUE(takesPart(object->style(), 2)) << object->name() << ": every selected style's piece takes part 2";

    // A swatch whose material is docked already gives that dock's part and changes no dock.
    const std::vector<VellStyle*> before = dockStyles();
    // The dragged control is the dock's own swatch. Its material sits in dock 1, so the part is 1,
    // and a free dock of -1 says that no dock has to be filled at the drop.
    ASSERT_TRUE(canvas->dragEnter(docks->dock(1), enter));
    EXPECT_EQ(canvas->dropPart(), 1);
    EXPECT_EQ(canvas->freeDock(), -1);
    ASSERT_TRUE(moveOntoPiece(docks->dock(1)));
    canvas->drop(docks->dock(1), dropped);
    EXPECT_EQ(dockStyles(), before);

    // A marker gives its dock's part; dragged out again it leaves every dock and adds nothing.
    const int materialsNow = scene->materialCount();
    // This test has put no material into dock 3, and its marker is accepted all the same: a marker
    // stands for the part number.
    ASSERT_TRUE(canvas->dragEnter(docks->marker(3), enter));
    EXPECT_EQ(canvas->dropPart(), 3);
    ovEvent leave = at(-5, -5);
    canvas->dragLeave(docks->marker(3), leave);
    EXPECT_EQ(canvas->dropState(), VellProfileViewer::kNoDrop);
    EXPECT_EQ(dockStyles(), before);
    EXPECT_EQ(scene->materialCount(), materialsNow);

    // A library swatch that only passes over the canvas adds nothing and changes no dock or part.
    const DynArray<MtlInterval> intervals = first->style()->perimPropertyAt(0)->intervals;
    ASSERT_TRUE(canvas->dragEnter(sourceFor(library), enter));
    // The result is not needed here: what matters is that the swatch has passed over the canvas
    // before it leaves.
    moveOntoPiece(source.get());
    canvas->dragLeave(source.get(), leave);
    EXPECT_EQ(scene->materialCount(), materialsNow);
    EXPECT_EQ(dockStyles(), before);
    EXPECT_EQ(first->style()->perimPropertyAt(0)->intervals.count(), intervals.count());
}

TEST_F(MaterialSplitsTest, ALibraryMaterialIsRefusedWhenEveryDockIsFull) {
    selectTwoExtruded();
    // The name is a temporary string, which lives until the whole call has ended, so its c_str()
    // stays valid while swatchOf makes the material.
    for (int i = 0; i < VellPalettePanel::kDockCount; ++i)
        docks->setDockMaterial(i, swatchOf(("Dock " + std::to_string(i)).c_str(), false));
    docks->selectionChanged(0);
    // Counted before the library swatch is made in the dragEnter call below. That swatch brings
    // one material with it, so a total of one more means that the refused drag added none.
    const int materialsBefore = scene->materialCount();
    ovEvent enter = at(5, 5);
    EXPECT_FALSE(splits->viewer()->dragEnter(sourceFor(swatchOf("Library Gold", true)), enter));
    EXPECT_EQ(splits->viewer()->dropState(), VellProfileViewer::kNoDrop);
    EXPECT_EQ(scene->materialCount(), materialsBefore + 1) << "only the test's own new material";
}

TEST_F(MaterialSplitsTest, WithoutAnExtrudedObjectNothingCanBeDropped) {
    // A sphere is not an ObjectX and gives the canvas no style to show. Both kinds of drag are
    // tried, since a marker and a swatch find their part in different ways.
    ObjectP* ball = sphere("ball");
    select({ball});
    objects->syncSelection(true);
    EXPECT_EQ(splits->shownStyle(), nullptr);
    ovEvent enter = at(5, 5);
    EXPECT_FALSE(splits->viewer()->dragEnter(docks->marker(0), enter));
    EXPECT_FALSE(splits->viewer()->dragEnter(sourceFor(swatchOf("Gold", false)), enter));
}

TEST_F(MaterialSplitsTest, ASceneWithoutTheProfileCameraLeavesTheCanvasEmpty) {
    // This scene lives on the stack, so the fixture's scene must be current again, and the panel
    // refreshed, before the test body ends and destroys it.
    SceneX bare("Bare");
    app.sceneManager().setCurrentScene(&bare);
    splits->refreshFromModel();
    ASSERT_NE(splits->profileViewState(), nullptr);
    EXPECT_EQ(splits->profileViewState()->camera(), nullptr);
    const int paints = splits->viewer()->paintCount();
    ovEvent paint;
    splits->viewer()->onPaint(paint);
    // The paint is counted even with no camera to draw through, so an empty canvas still runs its
    // paint handler to the end.
    EXPECT_EQ(splits->viewer()->paintCount(), paints + 1);
    EXPECT_FALSE(VellProfileViewer::paintInProgress()) << "the paint's flag goes with the paint";
    splits->toolbar()->forgetScene();
    app.sceneManager().setCurrentScene(scene.get());
    splits->refreshFromModel();
}

// The object manager tells the canvas its style when the selection changes: a panel opened, or refreshed, on a
// selection made before shows that selection's profile all the same.
TEST_F(MaterialSplitsTest, APanelOpenedOnAnEarlierSelectionShowsItsStyle) {
    selectTwoExtruded();
    splits->refreshFromModel();
    EXPECT_EQ(splits->shownStyle(), first->style()) << "the refresh made new view states";

    // The panels made anew, the selection kept: the new canvas is told nothing by the object manager.
    VellFrameManager* frames = app.frameManager();
    frames->destroyPanels();
    // Both pointers went stale with the panels. Only splits is looked up again, so the helpers
    // that use docks cannot be called in the rest of this test.
    docks = nullptr, splits = nullptr;
    openPanels();
    if (frames->findPanel(kinds::kMaterialSplits) == nullptr) frames->togglePanel(kinds::kMaterialSplits);
    splits = dynamic_cast<VellProfilePanel*>(frames->findPanel(kinds::kMaterialSplits));
    ASSERT_NE(splits, nullptr);
    // Shown and laid out, as the Panel menu opens it.
    app.frameManager()->setupWindow()->show();
    splits->setBounds(ovRect(0, 0, 400, 300));
    ovEvent none;
    splits->onSize(none);
    EXPECT_EQ(splits->shownStyle(), first->style());
}

TEST_F(MaterialSplitsTest, ClosingTheSceneLetsTheCanvasForgetItsStyle) {
    selectTwoExtruded();
    // The hook is called on its own and the scene stays in place, so the empty canvas comes from
    // the hook and not from a scene that has gone.
    app.sceneManager().panelHooks().objects.forgetCurrentObjectAndStyle();
    EXPECT_EQ(splits->shownStyle(), nullptr);
    EXPECT_EQ(splits->profileViewState()->camera(), nullptr);
}

TEST_F(MaterialSplitsTest, SpaceHeldAtAPressMovesTheViewForThatGestureOnly) {
    selectTwoExtruded();
    splits->setTool(VellProfileToolbar::kSplitEditing);
    struct Case {
        bool ctrl;
        int during;
    };
    // Space alone moves the view; Space with Ctrl scales it. The starting tool is the same for
    // both, so the second case also shows that the first left nothing behind.
    for (const Case& c : {Case{false, VellProfileToolbar::kMoveView}, Case{true, VellProfileToolbar::kScaleView}}) {
        kinemora::win::injectKey(VK_SPACE, true);
        ovEvent press = at(50, 50);
        press.control = c.ctrl;
        splits->viewer()->onMouseDown(press);
        // Space is let go straight after the press, before the mouse moves. The temporary tool
        // must therefore last until the button comes up, whatever the key does meanwhile.
        kinemora::win::injectKey(VK_SPACE, false);
        EXPECT_TRUE(splits->viewer()->temporaryToolActive());
        EXPECT_EQ(splits->currentToolCode(), c.during);
        ovEvent move = at(70, 60);
        splits->viewer()->onMouseMove(move);
        splits->viewer()->onMouseUp(move);
        EXPECT_FALSE(splits->viewer()->temporaryToolActive());
        EXPECT_EQ(splits->currentToolCode(), VellProfileToolbar::kSplitEditing);
        EXPECT_EQ(splits->toolbar()->selectedToolButton(), splits->toolbar()->button(VellProfileToolbar::kSplit));
    }
}

TEST_F(MaterialSplitsTest, ASplitAndAPartMadeOnASelectedTextReachEveryGlyphInOneUndoStepEach) {
    // The fonts go in first, since the text below names one of them and its glyph outlines are
    // built from it.
    textobjects::installFonts();
    auto* block = new TextBlock(scene.get(), "HI Block");
    block->setOfficialName("HI");
    block->appendAttribute(nullptr)->setFontName(textobjects::kSans);
    // Each character points at attribute 0, the one appended just above, and so takes its font.
    for (unsigned char code : std::string("HI")) block->appendChar(new TextChar(code))->attrIndex = 0;
    // The order counts: fonts first, then the line layout that measures with them, then the glyph
    // objects built from the laid out block.
    rebuildTextBlockFonts(block);
    layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    ASSERT_EQ(objects->rebuildTextObjects(block, block, {}), 0);
    objects->linkTextBlocks(scene.get());
    DynArray<Object*> found;
    block->collectGlyphObjects(found);
    ASSERT_EQ(found.count(), 2);
    Object* title = scene->findObject("HI");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(found[0]->parent(), title) << "the glyphs hang under the text's null";
    // The whole text selected, as the 3D Text command leaves it.
    select({title});
    objects->syncSelection(true);
    docks->selectionChanged(0);
    ASSERT_NE(splits->shownStyle(), nullptr);
    // Names are kept instead of pointers. styleOf searches the current scene at each call, so it
    // can be used on both sides of an undo, and it gives null when the glyph is not there.
    std::vector<std::string> glyphNames;
    for (Object* glyph : found) glyphNames.emplace_back(glyph->name());
    auto styleOf = [&](const std::string& name) {
        auto* glyph = dynamic_cast<ObjectX*>(app.sceneManager().currentScene()->findMember(name.c_str()));
        return glyph != nullptr ? glyph->style() : nullptr;
    };
    ASSERT_NE(styleOf(glyphNames[0]), styleOf(glyphNames[1])) << "each glyph keeps a style of its own";
    const int pieces = styleOf(glyphNames[0])->perimPropertyAt(0)->intervals.count();
    ASSERT_EQ(styleOf(glyphNames[1])->perimPropertyAt(0)->intervals.count(), pieces);

    const ovPoint onEdge = pointOnPerimeterEdge();
    ASSERT_GE(onEdge.x(), 0) << "the perimeter shows an edge";
    // Two glyphs change but the count may rise by one, which is what lets a single undo take the
    // whole edit back.
    int steps = undoSteps();
    ovEvent click = at(onEdge.x(), onEdge.y());
    splits->viewer()->onMouseDown(click);
    splits->viewer()->onMouseUp(click);
    for (const std::string& name : glyphNames)
        EXPECT_EQ(styleOf(name)->perimPropertyAt(0)->intervals.count(), pieces + 1) << "the split reaches " << name;
    EXPECT_EQ(undoSteps(), steps + 1);

    // The part is set through the object manager, without the canvas: interval 0 of perimeter row
    // 0 gets part 3.
    StyleSettingEdit part;
    part.kind = StyleSettingEdit::kPerimeterInterval;
    part.index = 0;
    part.interval = 0;
    part.material = 3;
    // Counted anew, so that the rise of one below belongs to the part and not to the split before
    // it.
    steps = undoSteps();
    objects->applyStyleSettingToSelection(part);
    for (const std::string& name : glyphNames)
        EXPECT_EQ(styleOf(name)->perimPropertyAt(0)->intervals[0].material, 3) << "the part reaches " << name;
    EXPECT_EQ(undoSteps(), steps + 1);

    // Steps come back in reverse order. With one interval at the start there are two after the
    // split; the first undo removes part 3 and leaves two, and the second brings back one.
    app.sceneManager().undo();
    for (const std::string& name : glyphNames) {
        ASSERT_NE(styleOf(name), nullptr) << name;
        EXPECT_NE(styleOf(name)->perimPropertyAt(0)->intervals[0].material, 3)
            << "undo takes the part back from " << name;
        EXPECT_EQ(styleOf(name)->perimPropertyAt(0)->intervals.count(), pieces + 1) << name;
    }
    app.sceneManager().undo();
    for (const std::string& name : glyphNames)
        EXPECT_EQ(styleOf(name)->perimPropertyAt(0)->intervals.count(), pieces)
            << "undo takes the split back from " << name;
}

TEST_F(MaterialSplitsTest, AClickOnAnEdgeSplitsEverySelectedStyleInOneUndoStep) {
    selectTwoExtruded();
    const ovPoint onEdge = pointOnPerimeterEdge();
    ASSERT_GE(onEdge.x(), 0) << "the perimeter shows an edge";
    const int piecesBefore = first->style()->perimPropertyAt(0)->intervals.count();
    // Both styles start with the same number of pieces, so one number serves for the two objects
    // before the click, after it and after the undo.
    ASSERT_EQ(second->style()->perimPropertyAt(0)->intervals.count(), piecesBefore);
    const int stepsBefore = undoSteps();
    ovEvent click = at(onEdge.x(), onEdge.y());
    splits->viewer()->onMouseDown(click);
    splits->viewer()->onMouseUp(click);
    EXPECT_EQ(first->style()->perimPropertyAt(0)->intervals.count(), piecesBefore + 1);
    EXPECT_EQ(second->style()->perimPropertyAt(0)->intervals.count(), piecesBefore + 1)
        << "the split goes to every selected extruded object";
    EXPECT_EQ(undoSteps(), stepsBefore + 1);
    app.sceneManager().undo();
    // The scene and its objects are fetched again after the undo instead of going through first
    // and second, which were taken before it.
    SceneX* now = app.sceneManager().currentScene();
    for (const char* name : {"first", "second"}) {
        auto* object = dynamic_cast<ObjectX*>(now->findMember(name));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->style()->perimPropertyAt(0)->intervals.count(), piecesBefore) << name;
    }
}

// A dock marker dropped on a piece gives that piece its dock's part on every selected extruded object, and one
// Ctrl+Z takes it back from all of them.
TEST_F(MaterialSplitsTest, AMarkerDroppedOnAPieceGivesItsPartInOneUndoStep) {
    selectTwoExtruded();
    VellProfileViewer* canvas = splits->viewer();
    // The style must not hold part 1 yet; otherwise neither the drop nor the undo could be seen in
    // the checks below.
    ASSERT_FALSE(takesPart(first->style(), 1));
    const int stepsBefore = undoSteps();
    ovEvent enter = at(5, 5);
    ASSERT_TRUE(canvas->dragEnter(docks->marker(1), enter));
    ASSERT_TRUE(moveOntoPiece(docks->marker(1)));
    ovEvent dropped = at(0, 0);
    canvas->drop(docks->marker(1), dropped);
    for (ObjectX* object : {first, second}) EXPECT_TRUE(takesPart(object->style(), 1)) << object->name();
    EXPECT_EQ(undoSteps(), stepsBefore + 1);
    // Everything painted: the undo must ask the canvas to paint again, or it shows the part that went.
    canvas->setNeedsRedraw(false);
    app.sceneManager().undo();
    SceneX* now = app.sceneManager().currentScene();
    for (const char* name : {"first", "second"}) {
        auto* object = dynamic_cast<ObjectX*>(now->findMember(name));
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(takesPart(object->style(), 1)) << name;
    }
    auto* current = dynamic_cast<ObjectX*>(now->findMember("first"));
    ASSERT_NE(current, nullptr);
    // The canvas must show the style that the object has after the undo, not keep a pointer to the
    // one it showed before.
    EXPECT_EQ(splits->shownStyle(), current->style());
    EXPECT_TRUE(canvas->needsRedraw()) << "the canvas paints the undone part";
}

// A gesture on the canvas and a material put into a dock change the style the canvas shows: the object-style bin
// draws that style's swatch anew and writes its file again.
TEST_F(MaterialSplitsTest, TheCanvasAndTheDocksRedrawTheObjectStyleSwatchOfTheShownStyle) {
    selectTwoExtruded();
    ObjectXStyle* shown = splits->shownStyle();
    ASSERT_NE(shown, nullptr);
    VellObjectStyleManager& styles = app.swatchLibraries()->objectStyles();
    // The record is made for the very style the canvas shows, so an edit on the canvas is an edit
    // to what this swatch draws.
    VellStyle* swatch = styles.adopt(new VellObjectStyle(styles.libraryScene(), shown, kCopyReuse, true));
    ASSERT_TRUE(styles.list().add(swatch, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
    if (app.frameManager()->findPanel(kinds::kObjectStyles) == nullptr)
        app.frameManager()->togglePanel(kinds::kObjectStyles);
    auto* bin = dynamic_cast<VellObjectStylePanel*>(app.frameManager()->findPanel(kinds::kObjectStyles));
    ASSERT_NE(bin, nullptr);
    // The bin takes in its swatches here. The count of one confirms that it holds the new record
    // before anything is expected to redraw it.
    bin->selectionChanged(0);
    ASSERT_EQ(bin->swatchCount(), 1);
    FilePath file;
    swatchFilePath(file, kSwatchObjectStyle, swatch->name());
    // The swatch has no file at the start, so finding one later proves that it was written by the
    // gesture.
    ASSERT_FALSE(swatchFileExists(kSwatchObjectStyle, swatch->name()));

    // No edge is searched for: a press and release at a fixed point is enough of a gesture to have
    // the swatch written.
    ovEvent click = at(5, 5);
    splits->viewer()->onMouseDown(click);
    splits->viewer()->onMouseUp(click);
    EXPECT_TRUE(swatchFileExists(kSwatchObjectStyle, swatch->name())) << "after a gesture on the canvas";

    // The file is removed so that a second write can be told from the first. The check after it
    // also covers a removal that failed.
    std::remove(file.text());
    ASSERT_FALSE(swatchFileExists(kSwatchObjectStyle, swatch->name()));
    docks->setDockMaterial(1, swatchOf("Copper", false));
    EXPECT_TRUE(swatchFileExists(kSwatchObjectStyle, swatch->name())) << "after a material went into a dock";
}

} // namespace
