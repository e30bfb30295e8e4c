// The program's Object Drawing panel: built inside its workspace panel on the document's current scene, its
// canvases reach the preferences' bevel library and paste offset, a click of the Text tool on the outline canvas
// makes a 3D text object at the clicked point through the 3D Text window, and a Pen click with the new-object
// switch makes its object in one undo step; a TextOutline click appends the typed text's outlines.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/app/TextObjectsFixture.h"
#include "tests/views/ToolGestureScript.h"

#include "app/ObjectPanels.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "app/VellFrameWindow.h"
#include "app/VellPrefs.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "panels/VellObjectEditorPanel.h"
#include "TextWindowScript.h"
#include "text/TextBlock.h"
#include "toolkit/ovEvent.h"
#include "views/ToolShelfIds.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <cstring>
#include <string>
#include <vector>

namespace kinds = setup_panels;

namespace {

// What the test reaches of the canvas's own tool state, as the mouse handlers set it.
struct CanvasTools : VellSceneViewVector {
    static void setTool(VellSceneViewVector& canvas, int tool, int subTool) {
        (canvas.*&CanvasTools::setCurrentTool)(tool, subTool);
    }
};

class ObjectDrawingInProgram : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        textobjects::installFonts();
        std::snprintf(app.sceneManager().textManager().lastFontUsed(), 256, "%s", textobjects::kSans);
    }
    void TearDown() override { ObjectManagerTest::TearDown(); }
    // The user types the title into the 3D Text window and presses OK.
    void typeTitleInTextWindow() { script.everyTime(apptest::TextWindowScript::typing("Kinemora")); }
    apptest::TextWindowScript script;
    VellObjectEditorPanel* openDrawing() {
        openPanels();
        app.frameManager()->setupWindow()->show();
        // The Panel menu's Object Drawing brings the panel to the front of its frame.
        app.frameManager()->togglePanel(kinds::kObjectDrawing);
        return findOpenPanel<VellObjectEditorPanel>(kinds::kObjectDrawing);
    }
};

TEST_F(ObjectDrawingInProgram, TheWorkspacePanelIsBuiltOnTheCurrentSceneAndFollowsIt) {
    VellObjectEditorPanel* drawing = openDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(drawing->built()) << "the shelf and canvases are built inside the panel";
    EXPECT_EQ(drawing->multiView()->layout(), VellObjectEditorPanel::kInsetLayout);
    EXPECT_EQ(drawing->vectorCanvas()->cameraMember(), scene->findCamera(VellObjectEditorPanel::kCanvasCamera));
    EXPECT_EQ(drawing->bevelCanvas()->cameraMember(), scene->findCamera(VellObjectEditorPanel::kBevelCamera));
    EXPECT_EQ(drawing->shelf()->currentTool(), ToolShelfId::kArrow);

    // Another document: the next idle moment brings the canvases to its scene and its cameras.
    std::unique_ptr<SceneX> other(createDefaultScene("Other", true));
    app.sceneManager().setCurrentScene(other.get());
    app.frameManager()->setupWindow()->broadcastIdle();
    ASSERT_NE(other->findCamera(VellObjectEditorPanel::kCanvasCamera), nullptr);
    EXPECT_EQ(drawing->vectorCanvas()->cameraMember(), other->findCamera(VellObjectEditorPanel::kCanvasCamera));
    app.sceneManager().setCurrentScene(scene.get());
    app.frameManager()->setupWindow()->broadcastIdle();
    EXPECT_EQ(drawing->vectorCanvas()->cameraMember(), scene->findCamera(VellObjectEditorPanel::kCanvasCamera));
}

TEST_F(ObjectDrawingInProgram, TheCanvasHooksReachThePreferencesAndTheObjectManager) {
    app.prefs()->settings().duplicationOffset[0] = 12;
    app.prefs()->settings().duplicationOffset[1] = -7;
    const VellObjectEditorPanel::CanvasHooks hooks = objectDrawingHooks(&app);
    ASSERT_TRUE(hooks.bevel.userBevels && hooks.bevel.saveUserBevels && hooks.bevel.pasteOffset);
    EXPECT_EQ(hooks.bevel.userBevels(), app.prefs()->userDrawnBevels());
    const Point2D offset = hooks.bevel.pasteOffset();
    EXPECT_DOUBLE_EQ(offset.x, 12);
    EXPECT_DOUBLE_EQ(offset.y, -7);
    ASSERT_TRUE(hooks.tools.createVectorObject && hooks.tools.createTextObject);
    const int before = scene->objectCount();
    Profile* outline = hooks.tools.createVectorObject();
    ASSERT_NE(outline, nullptr);
    EXPECT_GT(scene->objectCount(), before) << "a new vector object holds the outline";
    EXPECT_EQ(scene->selectionCount(), 1);
}

// The Text tool's outline mode reaches the program's text command from the built canvas.
TEST_F(ObjectDrawingInProgram, TheBuiltCanvasHasTheTextToolsOutlineRoad) {
    ASSERT_TRUE(objectDrawingHooks(&app).tools.textOutlines);
    VellObjectEditorPanel* drawing = openDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(drawing->built());
    EXPECT_TRUE(drawing->vectorCanvas()->pathTools().hooks.textOutlines);
}

TEST_F(ObjectDrawingInProgram, ATextToolClickOnTheCanvasMakesTextAtThePoint) {
    VellObjectEditorPanel* drawing = openDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(drawing->built());
    VellSceneViewVector& canvas = *drawing->vectorCanvas();
    typeTitleInTextWindow();
    drawing->shelf()->selectTool(ToolShelfId::kText, -1, true);
    CanvasTools::setTool(canvas, ToolShelfId::kText, ToolShelfId::kTextBlock);
    ovRect client;
    canvas.getClientRect(client);
    const ovPoint at(client.width() / 3, client.height() / 2);
    canvas.setPressCanvasPoint(canvas.screenToCanvas(at.x(), at.y(), nullptr));
    const Vector3 pressed = canvas.screenToCanvas(at.x(), at.y(), nullptr);
    ovEvent release;
    canvas.textToolRelease(release, ToolShelfId::kTextBlock, false, false, false);

    auto* block = static_cast<TextBlock*>(scene->findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr) << "the click made a text block";
    EXPECT_EQ(block->charCount(), 8);
    EXPECT_DOUBLE_EQ(block->origin()[0], pressed.x);
    EXPECT_DOUBLE_EQ(block->origin()[1], pressed.y);
    int glyphs = 0;
    for (int i = 0; i < scene->objectCount(); ++i)
        glyphs += std::strncmp(scene->objectAt(i)->name(), "TextBlock.1 ", 12) == 0;
    EXPECT_EQ(glyphs, 8) << "one character object per letter";
}

// With the new-object switch on, a Pen click makes its object through the program's creation command: one undo
// step holds the object with its first point, and undoing it leaves no object behind, empty or not.
TEST_F(ObjectDrawingInProgram, APenClickMakesANewObjectInOneUndoStep) {
    VellObjectEditorPanel* drawing = openDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(drawing->built());
    VellSceneViewVector& canvas = *drawing->vectorCanvas();
    canvas.pathTools().newObjectSwitch = true;
    drawing->shelf()->selectTool(ToolShelfId::kPen, ToolShelfId::kPenBezier, true);
    ovRect client;
    canvas.getClientRect(client);
    ovEvent click;
    click.window = &canvas;
    click.position = ovPoint(client.width() / 3, client.height() / 2);
    // The objects the creation makes (a vector object and its track's node) are the ones named after it.
    auto vectorObjects = [&] {
        std::vector<ObjectX*> found;
        for (int i = 0; i < scene->objectCount(); ++i)
            if (std::strncmp(scene->objectAt(i)->name(), "Vector Object", 13) == 0)
                found.push_back(static_cast<ObjectX*>(scene->objectAt(i)));
        return found;
    };
    const int objects = scene->objectCount();
    int before = 0;
    undoPositionAndCount(scene.get(), &before, nullptr);
    canvas.updateHover(click.position);
    canvas.penToolInput(click, kToolPress, ToolShelfId::kPenBezier, false, false, false);
    canvas.penToolInput(click, kToolRelease, ToolShelfId::kPenBezier, false, false, false);
    const std::vector<ObjectX*> made = vectorObjects();
    ASSERT_EQ(made.size(), 1u);
    int after = 0;
    undoPositionAndCount(scene.get(), &after, nullptr);
    EXPECT_EQ(after, before + 1);
    ASSERT_NE(made[0]->outlineProfile(), nullptr);
    const InputProfile2& outline = *made[0]->outlineProfile()->inputProfile();
    ASSERT_EQ(outline.shapes.count(), 1);
    ASSERT_EQ(outline.shapes[0].curves.count(), 1);
    EXPECT_TRUE(outline.shapes[0].curves[0].points[0].isAnchor());
    EXPECT_TRUE(scene->isSelected(made[0]));
    undoSceneStep(scene.get());
    EXPECT_TRUE(vectorObjects().empty());
    EXPECT_EQ(scene->objectCount(), objects);
}

// A TextOutline click on the built canvas with one selected outline appends the typed text as the outline road
// gives it for the same point: FreeType's outlines of the letters, placed as the text's objects would be.
TEST_F(ObjectDrawingInProgram, ATextOutlineClickAppendsTheTypedTextToTheSelectedOutline) {
    VellObjectEditorPanel* drawing = openDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(drawing->built());
    VellSceneViewVector& canvas = *drawing->vectorCanvas();
    typeTitleInTextWindow();
    const VellObjectEditorPanel::CanvasHooks hooks = objectDrawingHooks(&app);
    Profile* target = hooks.tools.createVectorObject();
    ASSERT_NE(target, nullptr);
    drawing->selectionChanged(0);
    canvas.refreshSelection(true);
    ASSERT_EQ(canvas.selectedProfileCount(), 1);
    const int before = target->inputProfile()->shapes.count();

    ovRect client;
    canvas.getClientRect(client);
    const ovPoint at(client.width() / 3, client.height() / 2);
    const Vector3 pressed = canvas.screenToCanvas(at.x(), at.y(), nullptr);
    drawing->shelf()->selectTool(ToolShelfId::kText, -1, true);
    CanvasTools::setTool(canvas, ToolShelfId::kText, ToolShelfId::kTextOutline);
    canvas.setPressCanvasPoint(pressed);
    canvas.updateHover(at);
    ovEvent release;
    canvas.textToolRelease(release, ToolShelfId::kTextOutline, false, false, false);

    DynArray<CompositeCurve2> expected;
    ASSERT_TRUE(hooks.tools.textOutlines(pressed, expected));
    const InputProfile2& outline = *target->inputProfile();
    ASSERT_GT(expected.count(), 0);
    ASSERT_EQ(outline.shapes.count(), before + expected.count());
    for (int s = 0; s < expected.count(); ++s) {
        const CompositeCurve2& got = outline.shapes[before + s];
        EXPECT_TRUE(got.shapeSelected);
        ASSERT_EQ(got.curves.count(), expected[s].curves.count());
        for (int c = 0; c < got.curves.count(); ++c) {
            ASSERT_EQ(got.curves[c].pointCount(), expected[s].curves[c].pointCount());
            for (int p = 0; p < got.curves[c].pointCount(); ++p) {
                EXPECT_DOUBLE_EQ(got.curves[c].points[p].x, expected[s].curves[c].points[p].x);
                EXPECT_DOUBLE_EQ(got.curves[c].points[p].y, expected[s].curves[c].points[p].y);
            }
        }
    }
    EXPECT_EQ(canvas.selectedShapeCount(), expected.count());
}

} // namespace

// A star drawn into a new object and Delete pressed while the whole star is selected: the object goes with its
// outline, through the program's object deletion (which asks before it takes the object's track), as one undo
// step.
TEST_F(ObjectDrawingInProgram, DeleteOfAWhollySelectedOutlineDeletesItsObject) {
    VellObjectEditorPanel* drawing = openDrawing();
    ASSERT_NE(drawing, nullptr);
    VellSceneViewVector* canvas = drawing->vectorCanvas();
    ObjectX* made = objects->createVectorObjectCommand(false, false, 0);
    ASSERT_NE(made, nullptr);
    const std::string name = made->name();
    drawing->refreshSelection();
    drawing->shelf()->selectTool(ToolShelfId::kShape, 57, true);
    ovRect client;
    canvas->getClientRect(client);
    const ovPoint middle(client.width() / 2, client.height() / 2);
    viewtest::ToolGestureScript script(*canvas);
    script.drag(&VellSceneViewVector::shapeToolInput, 57, middle, ovPoint(middle.x() + 40, middle.y() + 30));
    ASSERT_EQ(made->outlineProfile()->inputProfile()->shapes.count(), 1) << "the star was not drawn";
    ASSERT_EQ(canvas->selectedShapeCount(), 1);

    std::vector<std::string> asked;
    kinemora::win::setDialogResponder([&asked](HWND dialog) {
        char text[512] = {};
        if (GetDlgItemTextA(dialog, 11, text, sizeof text) == 0) GetDlgItemTextA(dialog, -1, text, sizeof text);
        asked.push_back(text);
        kinemora::win::injectKeyStroke(VK_RETURN);
    });
    ovEvent del;
    del.eventKind = ovEvent::kKeyDown;
    del.key = VellSceneViewVector::kKeyDelete;
    canvas->onKeyDown(del);
    EXPECT_EQ(scene->findObject(name.c_str()), nullptr) << "the wholly selected outline's object is deleted";
    kinemora::win::setDialogResponder(nullptr);
    // The object was its track's only one: the track goes with it, once the user agrees.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("will remove the track"), std::string::npos) << asked[0];
    app.sceneManager().undo();
    EXPECT_NE(scene->findObject(name.c_str()), nullptr) << "and Undo brings it back";
}
