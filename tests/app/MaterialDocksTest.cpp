// The Material Docks panel in the program: which docks show for the primary selection, how they lie in rows,
// what the mapping pane corrects and asks, and that every dock command is one undo step for the selection.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "toolkit/ovFrameWindow.h"
#include "document/MemberCopying.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "panels/materials/MappingSpread.h"
#include "panels/materials/VellPalettePanel.h"
#include "render/VellSceneRenderer.h"
#include "shading/Camera.h"
#include "shading/CameraX.h"
#include "foundation/Transform.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "scene/SceneMaterial.h"
#include "shading/MaterialX.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovTwirlyPane.h"

#include <string>

namespace kinds = setup_panels;

namespace {

// Drives the panel without real mouse or menu input: a test selects objects, sends the panel the
// command a control would send, and then reads both the panel and the objects' material stacks. A
// test that uses docks first asserts that it is not null, because SetUp may end without finding
// the panel.
class MaterialDocksTest : public AnsweredObjectManagerTest {
protected:
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        openPanels();
        app.frameManager()->setupWindow()->show();
        docks = dynamic_cast<VellPalettePanel*>(app.frameManager()->findPanel(kinds::kMaterialDocks));
        // The panel may not be among those just opened; toggling it makes it, so it has to be
        // looked up a second time.
        if (docks == nullptr) {
            app.frameManager()->togglePanel(kinds::kMaterialDocks);
            docks = dynamic_cast<VellPalettePanel*>(app.frameManager()->findPanel(kinds::kMaterialDocks));
        }
    }
    // The panels go first, while the library records their docks may show still exist; the records
    // follow, and the base fixture ends last.
    void TearDown() override {
        app.frameManager()->destroyPanels();
        app.swatchLibraries()->releaseRecords();
        AnsweredObjectManagerTest::TearDown();
    }

    // Gives the name of the first material in the part's stack, or an empty text when there is
    // none, so that the string comparisons always get a valid pointer.
    const char* partMaterial(Object* object, int part) {
        SceneMaterial* first = object->ensureMaterialStack(part, true)->firstMaterial();
        return first != nullptr ? first->name() : "";
    }

    // A binned library swatch of a new material of the scene.
    VellStyle* librarySwatch(const char* name) {
        // The style wraps a new scene material and is handed to the manager; the tests go on with
        // the record that adopt returns, not with the pointer passed in.
        VellMaterialManager& materials = app.swatchLibraries()->materials();
        auto* material = new MaterialX(scene.get(), name);
        VellStyle* record = materials.adopt(new VellMaterialStyle(scene.get(), material, kCopyReuse));
        materials.list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        return record;
    }

    // Makes a primitive through the object manager. The type must be one that yields an ObjectP,
    // as the result is renamed and cast without a check.
    ObjectP* basic(int type, const char* name) {
        Object* made = nullptr;
        objects->createBasicObject(scene.get(), false, type, false, false, nullptr, nullptr, &made);
        made->rename(name);
        return static_cast<ObjectP*>(made);
    }

    // The order matters: the selection is set, the object manager is synced to it, and only then
    // is the panel told, so that it reads the new state. An empty list clears the selection.
    void showSelection(std::initializer_list<SceneMember*> members) {
        select(members);
        objects->syncSelection(true);
        docks->selectionChanged(0);
    }

    // Calls the panel's handler directly. The value carries the chosen item for a menu and is 0
    // for a dock or a field; shift adds a dock to those already selected.
    void command(int id, int value, bool shift = false) {
        ovEvent event;
        event.commandId = id;
        event.value = value;
        event.shift = shift;
        docks->onCommand(event);
    }

    // Belongs to the frame manager, which destroys it in TearDown.
    VellPalettePanel* docks = nullptr;
};

// Checks the count and also which docks are shown: it is always the first ones, so a cylinder with
// 3 shows docks 0, 1 and 2 and hides 3 to 5.
TEST_F(MaterialDocksTest, TheDocksShownFollowThePrimarySelectionsKind) {
    ASSERT_NE(docks, nullptr);
    struct Case {
        int type;
        int shown;
    };
    // The counts fit the faces of each solid: a cylinder has its side and two ends, a pyramid on a
    // triangle has three sides and a base, and a cube has six. The null object has none.
    const Case cases[] = {{kPrimitiveSphere, 1},   {kPrimitiveCylinder, 3}, {kPrimitiveCone, 2},
                          {kPrimitivePyramid3, 4}, {kPrimitivePyramid4, 5}, {kPrimitiveCube, 6},
                          {kPrimitiveSlab, 6},     {kPrimitivePlane, 1},    {kPrimitiveTorus, 1},
                          {kPrimitiveDisk, 1},     {kPrimitiveNull, 0}};
    int index = 0;
    for (const Case& c : cases) {
        // The running index gives each object a name of its own, since they all stay in the same
        // scene.
        ObjectP* object = basic(c.type, ("object" + std::to_string(index++)).c_str());
        showSelection({object});
        EXPECT_EQ(docks->shownDockCount(), c.shown) << "primitive type " << c.type;
        for (int i = 0; i < VellPalettePanel::kDockCount; ++i) EXPECT_EQ(docks->isDockShown(i), i < c.shown);
    }
    // A whole sphere shows one dock, as the table above checks, so the six expected here can come
    // only from the fragments flag.
    ObjectP* broken = basic(kPrimitiveSphere, "broken");
    broken->setObjectFlag(kObjectHasFragments, true);
    showSelection({broken});
    EXPECT_EQ(docks->shownDockCount(), 6) << "an object with fragments shows every part";
    showSelection({});
    EXPECT_EQ(docks->shownDockCount(), 0);
    EXPECT_FALSE(docks->mappingPaneShown()) << "nothing selected: no mapping pane";
    EXPECT_STREQ(docks->selectionCaption()->text(), "");
}

// The expected values fit (width + 2) / 90 in whole numbers, held between 1 and 6. A width of 177
// gives 179 / 90 = 1, 178 gives 180 / 90 = 2, and 2000 would give 22 but stops at the six docks
// there are.
TEST_F(MaterialDocksTest, RowsHoldOneMoreDockForEachNinetyPixels) {
    const std::pair<int, int> cases[] = {{100, 1}, {177, 1}, {178, 2}, {267, 2}, {268, 3}, {358, 4}, {2000, 6}};
    for (auto [width, perRow] : cases) EXPECT_EQ(VellPalettePanel::docksPerRow(width), perRow) << width;
}

// Both conditions are tried apart: one object is too few even for a planar mapping, and UV is not
// asked about even with three objects.
TEST_F(MaterialDocksTest, TheSpreadQuestionComesOnlyForTwoObjectsAndNotForUV) {
    EXPECT_FALSE(VellPalettePanel::asksToSpread(1, MaterialStackItem::kPlanarZ));
    EXPECT_TRUE(VellPalettePanel::asksToSpread(2, MaterialStackItem::kPlanarZ));
    EXPECT_FALSE(VellPalettePanel::asksToSpread(3, MaterialStackItem::kUV));
}

TEST_F(MaterialDocksTest, ADockSwatchShowsItsMappingAndTheTilingIsCorrected) {
    ASSERT_NE(docks, nullptr);
    VellStyle* gold = librarySwatch("Gold");
    ObjectP* ball = sphere("ball");
    showSelection({ball});
    docks->setDockMaterial(0, gold);
    EXPECT_STREQ(partMaterial(ball, 0), "Gold");
    // The mapping pane works on the current dock, so a dock has to be selected before any tiling
    // or mapping command is sent.
    command(VellPalettePanel::kFirstDock, 0);
    ASSERT_EQ(docks->currentDock(), 0);
    EXPECT_TRUE(docks->mappingPaneShown());

    ovCapEd* x = docks->tilingField(false);
    // Setting the text only fills the field; the command that follows makes the panel take the
    // value, correct 0 to 1, and write it to both the field and the stack item.
    x->field()->setText("0");
    command(VellPalettePanel::kTilingX, 0);
    EXPECT_EQ(x->field()->getDouble(), 1.0) << "a tiling below 1 becomes 1";
    EXPECT_EQ(ball->ensureMaterialStack(0, true)->item(0)->tilingX, 1.0);

    // The item is selected in the menu and also sent as the command's value, so that the two agree
    // as they would after a real choice.
    docks->tilingMenu()->selectItem(VellPalettePanel::kNoTiling);
    command(VellPalettePanel::kTilingMenu, VellPalettePanel::kNoTiling);
    EXPECT_TRUE(docks->tilingField(false)->field()->isDisabled());
    EXPECT_TRUE(docks->tilingField(true)->field()->isDisabled());
    EXPECT_EQ(ball->ensureMaterialStack(0, true)->item(0)->tilingStyle, VellPalettePanel::kNoTiling);
    EXPECT_EQ(docks->tilingMenu()->shownText(), "None - Last Color");
    // The tiling help's dashes are the en dash of the program's Windows-1252 texts.
    const std::string help = docks->tilingMenu()->helpText();
    // The space after \x96 also ends the hex escape; a hex digit standing directly behind it would
    // be read as part of the number.
    EXPECT_NE(help.find("Repeating Tiling \x96 each repeat"), std::string::npos);
    EXPECT_EQ(help.find('\xD0'), std::string::npos);
}

TEST_F(MaterialDocksTest, ChoosingAMappingForTwoObjectsAsksAndSpreadsOverTheirUnionBox) {
    ASSERT_NE(docks, nullptr);
    VellStyle* gold = librarySwatch("Gold");
    ObjectP* a = ObjectP::createCubeObject(scene.get(), "a", 10, 20, 30);
    ObjectP* b = ObjectP::createCubeObject(scene.get(), "b", 10, 20, 30);
    b->transform().setTranslate(Vector3(40, 5, -2));
    showSelection({a, b});
    // Set before the first material goes on, so that any question from here on is answered with
    // Return, which accepts the spread.
    answerWith(VK_RETURN);
    docks->setDockMaterial(0, gold);
    command(VellPalettePanel::kFirstDock, 0);
    ASSERT_EQ(docks->currentDock(), 0);
    // Forgets whatever was shown during the setup, so that the count below covers the mapping
    // choice alone.
    shown.clear();
    docks->mappingMenu()->selectItem(MaterialStackItem::kPlanarZ);
    command(VellPalettePanel::kMappingMenu, MaterialStackItem::kPlanarZ);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "\rWould you like to spread this mapping across all selected objects?");
    // The expected box is built here from the world bounds, after b has been moved, and not read
    // back from the panel.
    Bounds3 box;
    box.extendByBounds(a->worldBounds());
    box.extendByBounds(b->worldBounds());
    // Both objects must hold the same width, height and centre, those of the union; a box worked
    // out per object would give b another centre than a.
    for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b)}) {
        const MaterialStackItem* item = object->ensureMaterialStack(0, true)->item(0);
        EXPECT_EQ(item->mappingStyle, MaterialStackItem::kPlanarZ);
        EXPECT_EQ(item->applySpread, 1);
        // The stored extents are whole numbers, with the fraction cut off and not rounded.
        EXPECT_EQ(item->applyWidth, static_cast<int>(box.xmax - box.xmin));
        EXPECT_EQ(item->applyHeight, static_cast<int>(box.ymax - box.ymin));
        EXPECT_DOUBLE_EQ(item->applyCenter.x, (box.xmin + box.xmax) / 2);
        EXPECT_DOUBLE_EQ(item->applyCenter.y, (box.ymin + box.ymax) / 2);
        EXPECT_DOUBLE_EQ(item->applyCenter.z, (box.zmin + box.zmax) / 2);
    }
    // No side of either cube is longer than 30, so a width above 40 is possible only for the two
    // together.
    EXPECT_GT(box.xmax - box.xmin, 40.0) << "the box holds both cubes";
}

TEST_F(MaterialDocksTest, SwappingTwoDocksIsOneUndoStepForEverySelectedObject) {
    ASSERT_NE(docks, nullptr);
    VellStyle* gold = librarySwatch("Gold");
    VellStyle* red = librarySwatch("Red");
    ObjectP* a = ObjectP::createCubeObject(scene.get(), "a", 10, 10, 10);
    ObjectP* b = ObjectP::createCubeObject(scene.get(), "b", 10, 10, 10);
    showSelection({a, b});
    answerWith(VK_RETURN);
    docks->setDockMaterial(0, gold);
    docks->setDockMaterial(1, red);
    for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b)}) {
        EXPECT_STREQ(partMaterial(object, 0), "Gold");
        EXPECT_STREQ(partMaterial(object, 1), "Red");
    }
    // Only one dock selected: the swap needs two.
    command(VellPalettePanel::kFirstDock, 0);
    // Cleared so that the comparison below sees the refusal message and nothing from the setup.
    shown.clear();
    command(VellPalettePanel::kCommandMenu, VellPalettePanel::kSwapMaterials);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "\rPrimary and secondary materials must be selected in the palette for swapping."});
    // Shift keeps dock 0 selected and adds dock 1, which makes up the pair that the swap needs.
    command(VellPalettePanel::kFirstDock + 1, 0, true);
    // Counted after the materials are set and the refused swap is over, so the difference is the
    // work of the real swap alone.
    const int before = undoSteps();
    command(VellPalettePanel::kCommandMenu, VellPalettePanel::kSwapMaterials);
    for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b)}) {
        EXPECT_STREQ(partMaterial(object, 0), "Red") << object->name();
        EXPECT_STREQ(partMaterial(object, 1), "Gold") << object->name();
    }
    EXPECT_EQ(undoSteps(), before + 1) << "a swap is one step";
    app.sceneManager().undo();
    // After the undo the current scene is fetched anew and the objects are found by name, so the
    // check does not depend on scene, a and b still being the ones in use.
    SceneX* now = app.sceneManager().currentScene();
    for (const char* name : {"a", "b"}) {
        auto* object = dynamic_cast<Object*>(now->findMember(name));
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(partMaterial(object, 0), "Gold") << name;
        EXPECT_STREQ(partMaterial(object, 1), "Red") << name;
    }
}

TEST_F(MaterialDocksTest, ABinSwatchDroppedOnADockGoesToEverySelectedObjectInOneStep) {
    ASSERT_NE(docks, nullptr);
    VellStyle* gold = librarySwatch("Gold");
    ObjectP* a = ObjectP::createCubeObject(scene.get(), "a", 10, 10, 10);
    ObjectP* b = ObjectP::createCubeObject(scene.get(), "b", 10, 10, 10);
    showSelection({a, b});
    // A swatch control made by hand plays the source of the drag. It gets its libraries, style and
    // cell before the drop, because the dock takes what it needs from the control it is handed.
    VellSwatchControl bin(ovRect(0, 0, 60, 60), docks, 11200, VellSwatchControl::kMaterialKind,
                          VellSwatchControl::Options{});
    bin.setLibraries(app.swatchLibraries());
    bin.setStyle(gold, false);
    bin.setCell(0, 0);
    const int before = undoSteps();
    ovEvent event;
    docks->dock(1)->drop(&bin, event);
    EXPECT_TRUE(docks->dock(1)->lastDropResult());
    // The drop is checked by its effect: the part no longer has the default material, and the two
    // objects agree on the new one. The material's exact name is left open.
    for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b)})
        EXPECT_STRNE(partMaterial(object, 1), VellPalettePanel::kDefaultMaterial) << object->name();
    EXPECT_STREQ(partMaterial(a, 1), partMaterial(b, 1));
    EXPECT_NE(docks->dock(1)->style(), nullptr);
    // The drop changes two objects and the dock itself, yet one undo must bring all of it back.
    EXPECT_EQ(undoSteps(), before + 1) << "the drop and the dock's material are one step";
    app.sceneManager().undo();
    SceneX* now = app.sceneManager().currentScene();
    for (const char* name : {"a", "b"})
        EXPECT_STREQ(partMaterial(dynamic_cast<Object*>(now->findMember(name)), 1), VellPalettePanel::kDefaultMaterial)
            << name;
}

TEST_F(MaterialDocksTest, DeletingSelectedDocksPutsTheDefaultMaterialBackInOneStep) {
    ASSERT_NE(docks, nullptr);
    VellStyle* gold = librarySwatch("Gold");
    VellStyle* red = librarySwatch("Red");
    ObjectP* a = ObjectP::createCubeObject(scene.get(), "a", 10, 10, 10);
    showSelection({a});
    docks->setDockMaterial(0, gold);
    docks->setDockMaterial(1, red);
    command(VellPalettePanel::kFirstDock, 0);
    // With shift, both docks are selected when the key arrives, so a single key press has to clear
    // two parts.
    command(VellPalettePanel::kFirstDock + 1, 0, true);
    const int before = undoSteps();
    ovEvent key;
    key.key = 1046;
    docks->onKeyDown(key);
    // The objects and the docks are reset differently: a part gets the default material by name,
    // while its dock holds no style at all.
    EXPECT_STREQ(partMaterial(a, 0), VellPalettePanel::kDefaultMaterial);
    EXPECT_STREQ(partMaterial(a, 1), VellPalettePanel::kDefaultMaterial);
    EXPECT_EQ(docks->dock(0)->style(), nullptr);
    EXPECT_EQ(docks->dock(1)->style(), nullptr);
    EXPECT_EQ(undoSteps(), before + 1);
}

} // namespace

namespace {

// Adds a known camera and output size to the docks fixture, because a Camera View mapping is
// computed from both. SetUp ends with the two cubes selected and dock 0 current, so a test can set
// up the camera and then call chooseCameraView.
class CameraViewSpread : public MaterialDocksTest {
protected:
    // Camera View chosen for the two cubes a at (3, 4, 5) and b at (40, 5, -2), spread over both; the scene
    // camera stands where the default scene puts it.
    void chooseCameraView() {
        // With two objects selected this raises the spread question, which the Return set in SetUp
        // accepts.
        docks->mappingMenu()->selectItem(MaterialStackItem::kProjection);
        command(VellPalettePanel::kMappingMenu, MaterialStackItem::kProjection);
    }
    void SetUp() override {
        MaterialDocksTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests below can use
        // docks and camera without checking them again.
        ASSERT_NE(docks, nullptr);
        camera = app.sceneManager().sceneCamera();
        ASSERT_NE(camera, nullptr);
        // These give the aspect the tests expect: 640 x 1.0 / 480, about 1.333.
        output().viewWidth = 640;
        output().viewHeight = 480;
        output().pixelAspect = 1.0;
        a = ObjectP::createCubeObject(scene.get(), "a", 10, 10, 10);
        b = ObjectP::createCubeObject(scene.get(), "b", 10, 10, 10);
        a->transform().setTranslate(Vector3(3, 4, 5));
        b->transform().setTranslate(Vector3(40, 5, -2));
        showSelection({a, b});
        answerWith(VK_RETURN);
        docks->setDockMaterial(0, librarySwatch("Gold"));
        command(VellPalettePanel::kFirstDock, 0);
        ASSERT_EQ(docks->currentDock(), 0);
    }
    ViewDisplayState& output() { return app.sceneManager().sceneRenderer().outputSettings(); }
    // Returns a reference to the live item, so a value that must survive the next mapping choice
    // has to be copied first.
    const MaterialStackItem& itemOf(Object* object) { return *object->ensureMaterialStack(0, true)->item(0); }

    Camera* camera = nullptr;
    ObjectP* a = nullptr;
    ObjectP* b = nullptr;
};

TEST_F(CameraViewSpread, EachObjectIsPlacedRelativeToTheCameraAndTheCentreHoldsTheProjection) {
    struct Case {
        int projection;
        Vector3 center;
    };
    // Orthographic: 1 / width 50, 640 x 1 / 480, 0; perspective: lens 35 / aperture 36, the same aspect, 1.
    const Case cases[] = {{Camera::kOrthographic, Vector3(1.0 / 50, 640.0 / 480, 0)},
                          {Camera::kPerspective, Vector3(35.0 / 36, 640.0 / 480, 1)}};
    // Both passes set the same width, lens and aperture, so that only the kind of projection
    // differs. The expected centres are about (0.02, 1.333, 0) and (0.972, 1.333, 1).
    for (const Case& c : cases) {
        camera->setProjection(c.projection);
        camera->setOrthoWidth(50);
        camera->setLens(35);
        camera->setAperture(36);
        // The mapping is chosen after the camera is set, because the item stores the values worked
        // out at that moment; the second pass overwrites those of the first.
        chooseCameraView();
        // The stored matrix carried back through the camera is the object's world matrix again.
        const Matrix4 cameraWorld = camera->worldMatrix();
        for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b)}) {
            const MaterialStackItem& item = itemOf(object);
            // The spread is on, yet width and height stay 0, since this mapping is described by
            // the matrix and the centre and not by a box.
            EXPECT_EQ(item.applySpread, 1);
            EXPECT_EQ(item.applyWidth, 0);
            EXPECT_EQ(item.applyHeight, 0);
            // The item holds the object's matrix relative to the camera, so multiplying by the
            // camera's world matrix on the right cancels the camera out.
            const Matrix4 back = item.applyObjectMatrix * cameraWorld;
            const Matrix4& world = object->worldMatrix();
            // The origin shows just the translation; the other two points would also reveal a
            // wrong rotation or scale.
            for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0, 9)}) {
                const Vector3 got = back.transformPoint(p), want = world.transformPoint(p);
                EXPECT_NEAR(got.x, want.x, 1e-9) << object->name();
                EXPECT_NEAR(got.y, want.y, 1e-9) << object->name();
                EXPECT_NEAR(got.z, want.z, 1e-9) << object->name();
            }
            // Guards the check above: with a camera at the origin, a plain copy of the world
            // matrix would pass it too.
            EXPECT_FALSE(item.applyObjectMatrix == world) << "the camera is not at the origin";
            EXPECT_NEAR(item.applyCenter.x, c.center.x, 1e-12) << c.projection;
            EXPECT_NEAR(item.applyCenter.y, c.center.y, 1e-12) << c.projection;
            EXPECT_NEAR(item.applyCenter.z, c.center.z, 1e-12) << c.projection;
        }
    }
}

TEST_F(CameraViewSpread, AZeroHeightOrApertureOrASingularCameraLeavesTheMappingAsItWas) {
    camera->setProjection(Camera::kPerspective);
    chooseCameraView();
    // Taken by value, as the item itself may change when the mapping is chosen again below.
    const Vector3 before = itemOf(a).applyCenter;
    const Matrix4 placed = itemOf(a).applyObjectMatrix;
    MappingSpread::Frame frame;
    frame.camera = camera;
    frame.renderWidth = 640;
    frame.renderHeight = 480;
    MappingSpread out;
    Bounds3 box;
    box.extendByBounds(a->worldBounds());
    // The same frame first has to succeed, so that each refusal below can be put down to the one
    // value that was changed.
    EXPECT_TRUE(MappingSpread::prepare(MaterialStackItem::kProjection, true, box, frame, out));
    frame.renderHeight = 0;
    EXPECT_FALSE(MappingSpread::prepare(MaterialStackItem::kProjection, true, box, frame, out));
    // Put back so that the next refusal is due to the camera and not to the height.
    frame.renderHeight = 480;
    // A camera placed by its own transform, squashed flat: its matrix has no inverse.
    auto* flat = new CameraX(scene.get(), "flat_cam");
    flat->setMode(Camera::kTransform);
    // A valid aperture leaves the flattened matrix as the reason for the refusal.
    flat->setAperture(36);
    flat->transform().setScale(Vector3(0, 1, 1));
    frame.camera = flat;
    EXPECT_FALSE(MappingSpread::prepare(MaterialStackItem::kProjection, true, box, frame, out));
    // Through the panel, with no render height: the mapping is left as it was.
    output().viewHeight = 0;
    // Chooses the mapping a second time; if the panel stored anything in spite of the missing
    // height, the centre or the matrix would differ from the copies.
    chooseCameraView();
    EXPECT_EQ(itemOf(a).applyCenter.x, before.x);
    EXPECT_EQ(itemOf(a).applyCenter.y, before.y);
    EXPECT_TRUE(itemOf(a).applyObjectMatrix == placed);
    output().viewHeight = 480;
    // The frame still holds the flattened camera that was refused above; a planar mapping takes
    // its spread from the box and succeeds all the same.
    EXPECT_TRUE(MappingSpread::prepare(MaterialStackItem::kPlanarZ, true, box, frame, out))
        << "only Camera View projects";
}

// The three extents become 10, 5 and 3, all different, so each expected pair names its axes:
// mapping 3 with 3 and 5 takes z for the width and y for the height, while mapping 9 with 3 and 10
// takes z and x.
TEST(MappingExtents, EachMappingCoversTheTwoAxesItProjectsAlong) {
    Bounds3 box;
    box.extendByPoint(Vector3(-1.5, 2, 10));
    box.extendByPoint(Vector3(8.9, 7.5, 13.2));
    // Extents x 10.4, y 5.5, z 3.2, cut to whole numbers.
    struct Case {
        int mapping, width, height;
    };
    const Case cases[] = {{3, 3, 5},  {6, 3, 5},   {4, 10, 3},  {7, 10, 3}, {11, 10, 3}, {9, 3, 10}, {5, 10, 5},
                          {8, 10, 5}, {10, 10, 5}, {12, 10, 5}, {1, 0, 0},  {2, 0, 0},   {13, 0, 0}};
    for (const Case& c : cases) {
        // Starting from -1 shows that mappings 1, 2 and 13 really write their zeros and do not
        // just leave the variables alone.
        int width = -1, height = -1;
        MaterialStackItem::mappingExtents(c.mapping, box, &width, &height);
        EXPECT_EQ(width, c.width) << c.mapping;
        EXPECT_EQ(height, c.height) << c.mapping;
    }
}

} // namespace
