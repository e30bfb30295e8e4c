// Moving swatches between bins and applying them: insertion in front of an occupied bin, Alt-drag copies,
// lighting styles applied to the scene's lights by index, lights onto the Light Editor, materials dropped on the
// parts of objects in a view, object styles refused by lathe objects.
#include "SwatchTestSupport.h"
#include "../extrude/ProfileTestSupport.h"

#include "document/MemberCopying.h"
#include "document/SwatchControl.h"
#include "document/VellLightManager.h"
#include "document/VellLightStyle.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellObjectStyleManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "render/VellSceneRenderer.h"
#include "scene/BuiltInScene.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "scene/Object.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the swatches in list order, whatever bins they hold, so the tests check order here and
// check rows and columns separately.
std::vector<std::string> names(SwatchList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.emplace_back(list.at(i)->name());
    return out;
}

// Builds one end of a gesture, the dragged swatch or the place it is dropped on. Row and column
// are read from the record at this moment. A control made before a move therefore still names the
// old bin, and has to be built again for the next drop.
SwatchControl control(int kind, VellStyle* record, int command = SwatchControl::kFirstBinCommand) {
    SwatchControl made;
    made.kind = kind;
    made.record = record;
    made.command = command;
    // The comma makes both assignments the body of the if. With a null record, row and column keep
    // the defaults of SwatchControl.
    if (record != nullptr) made.row = record->binRow(), made.column = record->binColumn();
    return made;
}

// A bin with no swatch in it has no record to read a position from, so row and column are set by
// hand.
SwatchControl emptyBin(int kind, int row, int column) {
    SwatchControl made = control(kind, nullptr);
    made.row = row, made.column = column;
    return made;
}

// Name of the first material in the stack of one part, counted from 0. A part beyond the stacks,
// an empty stack and an item without a material all give "", so the result can go straight into a
// string comparison. Callers that compare it across a later drop keep it in a std::string.
const char* partMaterial(Object* object, int part) {
    DynArray<MaterialStack>& stacks = object->materialStacks(true);
    if (part >= stacks.count() || stacks[part].count() == 0 || stacks[part].item(0)->material() == nullptr) return "";
    return stacks[part].item(0)->material()->name();
}

// The order of the members matters: the data folder is made before the desk and outlives it, and
// the materials reference reads desk.libraries, so it has to come after the desk.
struct SwatchGestures : ::testing::Test {
    DataHomeFolder data{"gestures"};
    SwatchDesk desk;
    VellMaterialManager& materials = desk.libraries->materials();

    // Adopts and lists materials M0, M1 and so on. An index into the result is the number in the
    // name, and it keeps pointing at the same record after drops have reordered the list. The
    // automatic bins fill rows of five, so with seven materials M5 starts at row 1, column 0 and
    // M6 at row 1, column 1.
    std::vector<VellStyle*> fillMaterials(int count) {
        std::vector<VellStyle*> made;
        for (int i = 0; i < count; ++i) {
            const std::string name = "M" + std::to_string(i);
            made.push_back(materials.adopt(
                new VellMaterialStyle(desk.scene(), new MaterialX(desk.scene(), name.c_str()), kCopyReuse)));
            materials.list().add(made.back(), VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        }
        return made;
    }
};

// The cases build on each other, since both work on one list. Dropping M6 on M1 gives M0 M6 M1 M2
// M3 M4 M5. From there M0 is taken out and put in front of M4, which gives M6 M1 M2 M3 M0 M4 M5.
TEST_F(SwatchGestures, DroppingOnAnOccupiedBinInsertsInFrontOfIt) {
    std::vector<VellStyle*> made = fillMaterials(7);
    struct Case {
        int dragged, target;
        std::vector<std::string> order;
    } cases[] = {
        {6, 1, {"M0", "M6", "M1", "M2", "M3", "M4", "M5"}},
        {0, 4, {"M6", "M1", "M2", "M3", "M0", "M4", "M5"}},
    };
    for (const Case& c : cases) {
        // Both controls are made inside the loop because the drop before has moved the swatches,
        // and a control copies the bin it finds.
        SwatchControl source = control(SwatchControl::kMaterial, made[c.dragged]);
        SwatchControl target = control(SwatchControl::kMaterial, made[c.target]);
        EXPECT_TRUE(materials.dropSwatch(source, &target));
        EXPECT_EQ(names(materials.list()), c.order);
        // After a drop the bins must follow list order without holes, five to a row: index 4 is
        // row 0, column 4, and index 5 is row 1, column 0.
        for (int i = 0; i < materials.list().count(); ++i) {
            EXPECT_EQ(materials.list().at(i)->binRow(), i / 5);
            EXPECT_EQ(materials.list().at(i)->binColumn(), i % 5);
        }
    }
    // A hidden swatch dropped into a full first row pushes the last swatch of the row into a new one.
    SwatchList& list = materials.list();
    while (list.count() > 5) list.remove(list.at(list.count() - 1));
    // Trimming from the back has left M6 M1 M2 M3 M0, which exactly fill row 0. One more swatch
    // among them has to open a second row.
    VellStyle* hidden = materials.addHiddenSwatch(new MaterialX(desk.scene(), "Loose"));
    // The swatch has no bin to be dragged from, so the source carries the editor's command instead
    // of a bin's.
    SwatchControl source = control(SwatchControl::kMaterial, hidden, SwatchControl::kEditorCommand);
    SwatchControl target = control(SwatchControl::kMaterial, list.at(2));
    EXPECT_TRUE(materials.dropSwatch(source, &target));
    EXPECT_EQ(names(list)[2], "Loose");
    EXPECT_EQ(list.rows(), 2);
    EXPECT_EQ(list.at(5)->binRow(), 1);
}

// M1 is shown in the editor and M3 sits in a dock, while M0 and M2 are in neither. Removing
// everything must drop the last two and leave the first two in the list without a bin.
TEST_F(SwatchGestures, RemovingMaterialsKeepsTheEditorsAndTheDockedOnesHidden) {
    std::vector<VellStyle*> made = fillMaterials(4);
    // Nothing selected: a removal of the selected removes nothing.
    materials.removeSwatches(true, false);
    EXPECT_EQ(materials.list().count(), 4);
    SwatchPanelModel& panels = desk.libraries->panels();
    panels.open[6] = panels.open[7] = true;
    // The removal finds out what is in use from this shared panel model, so the records have to be
    // entered before it runs.
    panels.materialEditor = made[1];
    panels.docks[2] = made[3];
    SceneMember* edited = made[1]->member();
    materials.removeSwatches(false, false);
    EXPECT_EQ(names(materials.list()), (std::vector<std::string>{"M1", "M3"}));
    EXPECT_FALSE(made[1]->hasBin());
    EXPECT_FALSE(made[3]->hasBin());
    // Setting a record's bin to none clears the keep flag of its member. Here the bin is gone but
    // the flag must still be 1, since the editor goes on showing this material.
    EXPECT_EQ(edited->keep(), 1);
    // The material itself has left the scene, not just its swatch.
    EXPECT_EQ(desk.scene()->findMember("M0"), nullptr);
    // The model holds plain pointers to the records, so they are cleared before the desk is torn
    // down.
    panels.materialEditor = nullptr;
    panels.docks[2] = nullptr;
}

TEST_F(SwatchGestures, AltDragOntoAnEmptyBinCopiesTheSwatch) {
    std::vector<VellStyle*> made = fillMaterials(2);
    SwatchControl source = control(SwatchControl::kMaterial, made[1]);
    // The flag stands for the Alt key: with it set, the drop makes a second swatch and leaves the
    // dragged one in its bin.
    source.copyFlag = true;
    SwatchControl target = emptyBin(SwatchControl::kMaterial, 0, 4);
    ASSERT_TRUE(materials.dropSwatch(source, &target));
    ASSERT_EQ(materials.list().count(), 3);
    // The original still sits at column 1, so this was no move.
    EXPECT_EQ(made[1]->binColumn(), 1);
    // The copy is appended behind M0 and M1, hence index 2. It must have a material of its own, or
    // editing one swatch would change the other.
    VellStyle* copy = materials.list().at(2);
    EXPECT_NE(copy->member(), made[1]->member());
    EXPECT_TRUE(copy->hasBin());
    // Gestures between kinds and onto the dragged swatch itself are refused.
    SwatchControl self = control(SwatchControl::kMaterial, made[0]);
    EXPECT_FALSE(materials.dropSwatch(self, &self));
    SwatchControl light = control(SwatchControl::kLight, nullptr);
    EXPECT_FALSE(materials.dropSwatch(self, &light));
}

// A style dropped on itself is accepted and changes nothing, whereas the material manager returns
// false for the same gesture.
TEST_F(SwatchGestures, ObjectStylesDroppedOnTheirOwnRowStay) {
    VellObjectStyleManager& styles = desk.libraries->objectStyles();
    std::vector<VellStyle*> made;
    for (const char* name : {"Flat", "Round", "Sharp"}) {
        made.push_back(
            styles.adopt(new VellObjectStyle(desk.scene(), new ObjectXStyle(desk.scene(), name, 1), kCopyReuse, true)));
        styles.list().add(made.back(), VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    }
    SwatchControl source = control(SwatchControl::kObjectStyle, made[1]);
    SwatchControl same = control(SwatchControl::kObjectStyle, made[1]);
    EXPECT_TRUE(styles.dropSwatch(source, &same, false));
    EXPECT_EQ(names(styles.list()), (std::vector<std::string>{"Flat", "Round", "Sharp"}));
    SwatchControl top = control(SwatchControl::kObjectStyle, made[0]);
    SwatchControl last = control(SwatchControl::kObjectStyle, made[2]);
    // Sharp goes in front of Flat, the swatch it is dropped on, and the other two move back by
    // one.
    EXPECT_TRUE(styles.dropSwatch(last, &top, false));
    EXPECT_EQ(names(styles.list()), (std::vector<std::string>{"Sharp", "Flat", "Round"}));
}

// Lights are paired by index and not by name. The style has three, with intensities 0.1, 0.2 and
// 0.3. On a stage of two lights, Key takes 0.1 and Fill takes 0.2, and the third has no partner. A
// scene with more lights than the style is refused as a whole.
TEST_F(SwatchGestures, ALightingStyleIsAppliedToTheScenesLightsByIndex) {
    SceneX look("look");
    const char* lookNames[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) (new LightX(&look, lookNames[i]))->setIntensity(0.1 * (i + 1));
    VellLightingStyleManager& styles = desk.libraries->lightingStyles();
    auto* style = static_cast<VellLightingStyle*>(styles.adopt(new VellLightingStyle(desk.scene(), &look)));
    styles.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);

    SceneX stage("stage");
    new LightX(&stage, "Key");
    new LightX(&stage, "Fill");
    EXPECT_TRUE(styles.applyToScene(style, &stage));
    EXPECT_NEAR(static_cast<LightX*>(stage.lightAt(0))->intensity(), 0.1, 1e-9);
    EXPECT_NEAR(static_cast<LightX*>(stage.lightAt(1))->intensity(), 0.2, 1e-9);
    // Applying also works backwards: the style's own lights take the names of the lights they were
    // paired with. C had no partner and keeps its name.
    EXPECT_STREQ(style->lightingScene()->lightAt(0)->name(), "Key");
    EXPECT_STREQ(style->lightingScene()->lightAt(1)->name(), "Fill");
    EXPECT_STREQ(style->lightingScene()->lightAt(2)->name(), "C");

    SceneX crowded("crowded");
    for (const char* name : {"1", "2", "3", "4"}) (new LightX(&crowded, name))->setIntensity(0.9);
    EXPECT_FALSE(styles.applyToScene(style, &crowded));
    // The refusal comes before any light is touched, so the first light still has 0.9 although the
    // style has a partner for it.
    EXPECT_NEAR(static_cast<LightX*>(crowded.lightAt(0))->intensity(), 0.9, 1e-9);

    // A double click applies it to the current scene.
    SwatchControl source = control(SwatchControl::kLightingStyle, style);
    // The number of lights in the desk's scene is not set by this test. With more than three the
    // style would be refused as above, so the check runs for three or fewer.
    const int lights = desk.scene()->lightCount();
    if (lights <= 3) {
        // A null target stands for the double click, which has no place to drop on.
        EXPECT_TRUE(styles.dropSwatch(source, nullptr));
        if (lights > 0) {
            EXPECT_NEAR(static_cast<LightX*>(desk.scene()->lightAt(0))->intensity(), 0.1, 1e-9);
        }
    }
}

TEST_F(SwatchGestures, ALightDroppedOnTheEditorKeepsTheEditedLightsVisibility) {
    VellLightManager& lights = desk.libraries->lights();
    auto* swatchLight = new LightX(desk.manager->lightBinScene(), "Warm");
    swatchLight->setIntensity(0.7);
    VellLightStyle* swatch = lights.addLightSwatch(swatchLight, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    ASSERT_NE(swatch, nullptr);
    auto* edited = new LightX(desk.scene(), "Edited");
    edited->setVisible(false);
    // The record wraps the edited light itself and not a copy, which is why the result of the drop
    // can be read from the light below.
    VellLightStyle editorRecord(desk.scene(), edited, kCopyReuse);
    SwatchPanelModel& panels = desk.libraries->panels();
    SwatchControl source = control(SwatchControl::kLight, swatch);
    SwatchControl editor = control(SwatchControl::kLight, &editorRecord, SwatchControl::kEditorCommand);
    // Nothing happens while the Light Editor is closed.
    EXPECT_FALSE(lights.dropSwatch(source, &editor));
    // The refused drop above ran with neither the open flag nor the editor's record set. Both are
    // in place before the same gesture is tried again.
    panels.open[9] = true;
    panels.lightEditor = &editorRecord;
    EXPECT_TRUE(lights.dropSwatch(source, &editor));
    // The intensity comes from the swatch, but the light was hidden before the drop and has to
    // stay hidden.
    EXPECT_NEAR(edited->intensity(), 0.7, 1e-9);
    EXPECT_FALSE(edited->hasNodeFlag(kNodeVisible));
    // The record is a local of this test while the panel model lives on in the desk, so the
    // pointer must not outlast it.
    panels.lightEditor = nullptr;
}

// Sets up a square view of 100 by 100 with a camera at z 400. One ball lies at the origin, under
// the centre pixel (50, 50), and the other is 200 to the left, out of the way of a drop at the
// centre.
struct DropsOnViews : SwatchGestures {
    static constexpr int kSize = 100;
    ViewDisplayState view;
    CameraX* camera = nullptr;
    Object* middle = nullptr;
    Object* side = nullptr;

    void SetUp() override {
        view.viewWidth = kSize, view.viewHeight = kSize;
        camera = new CameraX(desk.scene(), "viewCam");
        camera->DAGNode::transform().setTranslate(Vector3(0, 0, 400));
        camera->setAspect(1.0);
        middle = ball("middle", Vector3(0, 0, 0));
        side = ball("side", Vector3(-200, 0, 0));
    }
    // Copies the built-in sphere and scales it to a width of 80 whatever its own size is: one 2
    // wide is scaled by 40, one 4 wide by 20. Balls 200 apart therefore do not touch.
    Object* ball(const char* name, const Vector3& place) {
        auto* made =
            dynamic_cast<Object*>(copyMemberIntoScene(desk.scene(), findBuiltInMember("sphere"), kCopyNew, name));
        made->transform().setTranslate(place);
        // The bounds are in the object's own coordinates, so the translation set just before does
        // not enter into the size.
        const Bounds3 box = made->localBounds(0);
        made->transform().setScale(Vector3(40, 40, 40) * (2.0 / (box.xmax - box.xmin)));
        return made;
    }
    VellStyle* redSwatch() {
        auto* material = new MaterialX(desk.scene(), "Red");
        material->setBaseColor(1, 0, 0, 1);
        VellStyle* record = materials.adopt(new VellMaterialStyle(desk.scene(), material, kCopyReuse));
        materials.list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        return record;
    }
};

// Three drops on the same two balls, each starting from the state the one before left. The flag
// before the camera says whether the objects share the swatch's material or get a copy.
TEST_F(DropsOnViews, AMaterialGoesToTheHitPartOfOneObjectOrOfTheSelection) {
    VellStyle* red = redSwatch();
    const std::string sideBefore = partMaterial(side, 0);
    materials.dropOnView(view, red, kSize, kSize, kSize / 2, kSize / 2, true, camera);
    EXPECT_STREQ(partMaterial(middle, 0), "Red");
    EXPECT_EQ(partMaterial(side, 0), sideBefore);
    // Without sharing, the objects take a copy of their own that stays in the scene.
    desk.scene()->selectOnly(middle, false);
    // Both balls are now selected, so a drop that hits the middle one must reach the side one as
    // well.
    desk.scene()->toggleSelected(side, false);
    materials.dropOnView(view, red, kSize, kSize, kSize / 2, kSize / 2, false, camera);
    const std::string copied = partMaterial(middle, 0);
    EXPECT_NE(copied, "Red");
    // Searching backwards from position 0 tests for a prefix: the copy's name begins with Red and
    // goes on from there.
    EXPECT_EQ(copied.rfind("Red", 0), 0u);
    // The selection shares a single copy; the side ball does not get another one.
    EXPECT_EQ(partMaterial(side, 0), copied);
    ASSERT_NE(desk.scene()->findMember(copied.c_str()), nullptr);
    EXPECT_EQ(desk.scene()->findMember(copied.c_str())->keep(), 1);
    // Over empty space nothing changes.
    materials.dropOnView(view, red, kSize, kSize, 1, 1, true, camera);
    // Both balls are still selected and sharing is on, so a drop that fell back on the selection
    // would have put Red here.
    EXPECT_EQ(partMaterial(middle, 0), copied);
}

// Builds an extruded object, turns it into a lathe object, then looks for it in the view by trying
// an object style at one point after another until the refusal is reported.
TEST_F(DropsOnViews, LatheObjectsRefuseObjectStyles) {
    SceneX* scene = desk.scene();
    auto* face = new ProfileI(scene, "Face");
    face->profilePort().setProfile(profiletest::outlineOf({profiletest::square(10, -40, 30)}));
    // The outline is refreshed before the object looks the face up by name; face and style both
    // have to be in the scene by then.
    face->refreshInputProfile();
    auto* latheStyle = new ObjectXStyle(scene, "Turned", 15);
    latheStyle->setDepth(20.0);
    auto* lathe = new ObjectX(scene, "lathe");
    lathe->setFaceByName("Face");
    lathe->setStyleByName("Turned");
    // The square becomes the section turned about the axis.
    lathe->convertExtrusionKind(nullptr);
    lathe->pushSettings();
    ASSERT_EQ(lathe->style()->kind(), ObjectXStyle::kLong);
    // The ball at the origin would otherwise be in the way of the drops around the centre.
    middle->setVisible(false);
    VellObjectStyleManager& styles = desk.libraries->objectStyles();
    VellStyle* swatch =
        styles.adopt(new VellObjectStyle(desk.scene(), new ObjectXStyle(desk.scene(), "Chisel", 1), kCopyReuse, true));
    styles.list().add(swatch, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    ViewDisplayState look = view;
    Object* hit = nullptr;
    // Tries x and y from 10 to 85 in steps of 5, at most 256 points, and stops at the first
    // message. Where the lathe object appears in the picture need not be known.
    for (int y = 10; y < kSize - 10 && hit == nullptr; y += 5)
        for (int x = 10; x < kSize - 10 && hit == nullptr; x += 5) {
            styles.applyToObjectAt(look, swatch, kSize, kSize, x, y, true, camera);
            // A hit is recognised by its message alone: the desk collects what the user is told,
            // and the text is checked after the loop.
            if (!desk.told.empty()) hit = lathe;
        }
    ASSERT_EQ(hit, lathe) << "the lathe object was not under any point of the view";
    EXPECT_EQ(desk.told.back(),
              "\rObject Styles cannot be applied to Lathe Objects. Only materials can be applied to Lathe Objects.");
    // Comparing pointers shows that the object still has the very style it was given by name; the
    // refused one has not taken its place.
    EXPECT_EQ(lathe->style(), latheStyle);
}

} // namespace
