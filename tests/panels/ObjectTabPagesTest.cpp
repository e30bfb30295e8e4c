// The four object tab pages in a twirly pane of a test window, over a recording host: the primitive page's type
// change and sizes, the common page's name and commands, the sequence page's fields and menus, the text page.
#include "LayerListFixture.h"

#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileSequenceClock.h"
#include "extrude/ProfileT.h"
#include "panels/object_tabs/ObjectTabControls.h"
#include "panels/object_tabs/VellObjCommonPanel.h"
#include "panels/object_tabs/VellObjectTabHost.h"
#include "panels/object_tabs/VellPrimitivePanel.h"
#include "panels/object_tabs/VellProfileMPanel.h"
#include "panels/object_tabs/VellProfileTPanel.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <climits>
#include <cmath>

namespace layerlisttest {
namespace {

// The buffer starts zeroed and its size goes along with it, so a field that writes nothing reads
// as an empty string. Texts of 256 characters or more do not fit.
std::string textOf(const ovEditField& field) {
    char text[256] = {};
    field.getText(text, sizeof text);
    return text;
}

// Notes what the pages ask of the program.
class TabHost : public VellObjectTabHost {
public:
    // The scene is borrowed, so it has to outlive the host. What the pages see as selected is set
    // through the public fields, not taken from the scene.
    explicit TabHost(SceneX* scene) : scene_(scene) {}
    SceneX* scene() override { return scene_; }
    Object* currentObject() override { return current; }
    void selectedObjects(DynArray<Object*>& out) override {
        out.clear();
        for (Object* object : selected) out.append(object);
    }
    void syncSelection() override { calls.push_back("syncSelection"); }
    // Writes at most 260 bytes with the terminator, so the caller's buffer must be that large.
    // With no file set, out still becomes an empty string and the answer is false.
    bool sourceFileName(char* out) override {
        std::snprintf(out, 260, "%s", file.c_str());
        return !file.empty();
    }
    bool isFrameEnabled() override { return frameEnabled; }
    void setFrameEnabled(bool on) override {
        frameEnabled = on;
        calls.push_back(on ? "enableFrame" : "disableFrame");
    }
    // Notes whether the frame was enabled at the moment of the call, and does so before throwing.
    // Since called() compares whole strings, finding "stats" proves that the frame was disabled
    // while the statistics ran.
    void showObjectStats() override {
        calls.push_back(frameEnabled ? "stats with the frame enabled" : "stats");
        if (statsThrow) throw std::runtime_error("no memory");
    }
    void reloadSelectedObjects() override { calls.push_back("reload"); }
    void replaceCurrentObject() override { calls.push_back("replace"); }
    // The block's name becomes part of the note, so a test can tell which block was opened. The
    // block must not be null.
    void editTextBlock(TextBlock* block) override { calls.push_back(std::string("edit ") + block->name()); }
    void refreshPreview() override { calls.push_back("preview"); }
    void refreshObjectControls() override { calls.push_back("object controls"); }
    void refreshTimeline() override { calls.push_back("timeline"); }
    void refreshMaterialDocks() override { calls.push_back("material docks"); }

    // Matches the whole note, not a part of it, and looks at everything since the last clear.
    // Tests that care about order look at calls.back() instead.
    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    // The object shown and the selection are separate: a page can show one object while its
    // command changes several, as the slider drag over two primitives does.
    Object* current = nullptr;
    std::vector<Object*> selected;
    std::string file;
    bool frameEnabled = true;
    // Makes showObjectStats fail after it has been noted, to check what the page puts back when an
    // exception passes through it.
    bool statsThrow = false;
    std::vector<std::string> calls;

private:
    SceneX* scene_;
};

// Pages are made inside a pane whose parent is the base fixture's owner window, and they work on
// the base fixture's scene through the host. A test usually sets the host's selection with choose,
// makes a page, updates it and then sends commands as the controls would.
class ObjectTabPagesTest : public LayerListTest {
protected:
    void SetUp() override {
        // The base comes first because the host takes the address of its scene and the pane needs
        // its owner window.
        LayerListTest::SetUp();
        tabHost = std::make_unique<TabHost>(&scene);
        pane = std::make_unique<ovTwirlyPane>(ovRect(0, 0, 170, 200), owner.get(), 77, "Object", true, false, 15);
        pane->show();
        // Shown, as a page in a panel is: the pages show and hide their parts only while seen.
        owner->show();
    }
    void TearDown() override {
        // The teardown runs from the inside out: the pages hold plain pointers to the pane, the
        // pane to the owner window, and the base fixture comes last.
        pages.clear();
        pane.reset();
        LayerListTest::TearDown();
    }
    // The fixture owns the page and the test gets a plain pointer, taken before the move empties
    // the local one. The pointer stays good when more pages are added, because a growing vector
    // moves the owning pointers and not the pages.
    template <class Page>
    Page* makePage() {
        auto page = std::make_unique<Page>(ovRect(0, 0, 160, 180), pane.get(), tabHost.get());
        Page* made = page.get();
        pages.push_back(std::move(page));
        return made;
    }
    // Changes only what the host answers. A page that is already open shows the new object after
    // its own update call.
    void choose(Object* object) {
        tabHost->current = object;
        tabHost->selected = {object};
    }
    // Builds the notification a control would send and hands it straight to the page. The result
    // is the page's word on whether it handled the command.
    bool send(ovWindow& page, int id, int value) {
        ovEvent event;
        event.eventKind = ovControl::kNotifyKind;
        event.commandId = id;
        event.value = value;
        return page.onCommand(event);
    }
    // Tests compare this before and after an action, so steps recorded while the scene was being
    // set up do not matter.
    int undoPosition() {
        int position = 0, redo = 0;
        undoPositionAndCount(&scene, &position, &redo);
        return position;
    }

    std::unique_ptr<TabHost> tabHost;
    std::unique_ptr<ovTwirlyPane> pane;
    std::vector<std::unique_ptr<ovWindow>> pages;
};

// ---- the primitive page

TEST_F(ObjectTabPagesTest, ASphereOfRadiusTenSwitchedToACubeIsTwentyEachWay) {
    ObjectP* sphere = ObjectP::createSphereObject(&scene, "Ball", 10);
    choose(sphere);
    auto* page = makePage<VellPrimitivePanel>();
    page->updateForObject(sphere);
    EXPECT_TRUE(send(*page, VellPrimitivePanel::kTypeMenuId, kPrimitiveCube));
    EXPECT_EQ(sphere->primitiveType(), kPrimitiveCube);
    // The radius becomes an edge that spans the old sphere: 10 * 2 = 20 in all three directions.
    EXPECT_DOUBLE_EQ(sphere->primVal1(), 20);
    EXPECT_DOUBLE_EQ(sphere->primVal2(), 20);
    EXPECT_DOUBLE_EQ(sphere->primVal3(), 20);
    for (int face = 0; face < 6; ++face) EXPECT_TRUE(sphere->faceOn(face));
    EXPECT_TRUE(tabHost->called("object controls"));
    EXPECT_TRUE(tabHost->called("material docks"));
    // The preview has to be refreshed last, once the object and the other controls hold their
    // final state.
    EXPECT_EQ(tabHost->calls.back(), "preview");
    EXPECT_EQ(page->typeMenu()->currentId(), kPrimitiveCube);
    EXPECT_STREQ(page->slider(2)->title(), "Depth");
    // One undo step brings the sphere back.
    undoSceneStep(&scene);
    // The object is looked up by name because the undo may have put another one in its place; the
    // old pointer is not used after it.
    auto* back = static_cast<ObjectP*>(scene.findMember("Ball"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->primitiveType(), kPrimitiveSphere);
    EXPECT_DOUBLE_EQ(back->primVal1(), 10);
}

// One type change and the sizes it should give. All three numbers are written down, but only those
// the target type shows are compared.
struct SizeCase {
    int from;
    int to;
    double expected[3];
};

// Says how many leading sizes count for a type: one for the sphere, three for the cube and the
// torus, two for the rest. For a change to a plane the third expected number is thus never looked
// at.
int shownSizes(int type) {
    if (type == kPrimitiveSphere) return 1;
    return type == kPrimitiveCube || type == kPrimitiveTorus ? 3 : 2;
}

TEST_F(ObjectTabPagesTest, EveryRowOfTheSizeTableCarriesTheSizesOver) {
    // Round shapes keep a radius and the others a full width, so sizes double or halve on the way.
    // From a start of 40, 30, 20, a cylinder of radius 40 becomes a cube 80 wide and still 30
    // high, while a plane 40 wide becomes a cylinder of radius 20. In the torus rows the third
    // size comes to a quarter of the first: 20 gives 5, 40 gives 10.
    constexpr int kSphere = kPrimitiveSphere, kPlane = kPrimitivePlane, kCube = kPrimitiveCube,
                  kCylinder = kPrimitiveCylinder, kCone = kPrimitiveCone, kTorus = kPrimitiveTorus,
                  kPyramid3 = kPrimitivePyramid3, kPyramid4 = kPrimitivePyramid4;
    // Every object starts at 40, 30, 20.
    const SizeCase cases[] = {
        {kPlane, kSphere, {20, 30, 20}},
        {kCube, kSphere, {20, 30, 20}},
        {kPyramid3, kSphere, {20, 30, 20}},
        {kPyramid4, kSphere, {20, 30, 20}},
        {kTorus, kSphere, {40, 30, 20}},
        {kSphere, kPlane, {80, 80, 20}},
        {kCylinder, kPlane, {80, 30, 20}},
        {kCone, kPlane, {80, 30, 20}},
        {kTorus, kPlane, {80, 60, 20}},
        {kSphere, kCube, {80, 80, 80}},
        {kCylinder, kCube, {80, 30, 80}},
        {kCone, kCube, {80, 30, 80}},
        {kTorus, kCube, {80, 80, 60}},
        {kPlane, kCube, {40, 30, 40}},
        {kPyramid3, kCube, {40, 30, 40}},
        {kPyramid4, kCube, {40, 30, 40}},
        {kSphere, kCylinder, {40, 80, 20}},
        {kSphere, kCone, {40, 80, 20}},
        {kPlane, kCylinder, {20, 30, 20}},
        {kCube, kCone, {10, 30, 20}},
        {kTorus, kCylinder, {40, 80, 20}},
        {kPyramid3, kCone, {20, 30, 20}},
        {kPyramid4, kCylinder, {20, 30, 20}},
        {kPlane, kTorus, {20, 15, 5}},
        {kCube, kTorus, {20, 10, 5}},
        {kPyramid3, kTorus, {20, 20, 5}},
        {kPyramid4, kTorus, {20, 20, 5}},
        {kSphere, kTorus, {40, 40, 10}},
        {kCylinder, kTorus, {40, 40, 10}},
        {kCone, kTorus, {40, 40, 10}},
        {kSphere, kPyramid3, {80, 80, 20}},
        {kCylinder, kPyramid4, {80, 80, 20}},
        {kCone, kPyramid3, {80, 80, 20}},
        {kTorus, kPyramid4, {80, 80, 20}},
        {kPlane, kPyramid3, {40, 30, 20}},
        {kPlane, kPyramid4, {40, 30, 20}},
        // Pairs the table does not list keep their sizes.
        {kCylinder, kCone, {40, 30, 20}},
        {kPyramid3, kPyramid4, {40, 30, 20}},
    };
    auto* page = makePage<VellPrimitivePanel>();
    int n = 0;
    for (const SizeCase& row : cases) {
        // Each row gets an object of its own, named P0, P1 and so on, so no row starts from sizes
        // an earlier change left behind.
        ObjectP* object = ObjectP::createCubeObject(&scene, ("P" + std::to_string(n++)).c_str(), 1, 1, 1);
        // The type is set before the sizes, so that 40, 30, 20 are given to an object that already
        // has its starting type.
        object->setPrimitiveType(row.from);
        object->setPrimVal1(40);
        object->setPrimVal2(30);
        object->setPrimVal3(20);
        choose(object);
        // The page was never updated for this object, so the command has to find it through the
        // host's current object and selection.
        send(*page, VellPrimitivePanel::kTypeMenuId, row.to);
        EXPECT_EQ(object->primitiveType(), row.to);
        // The sizes the new type shows; its size rules set the others from them.
        const double sizes[3] = {object->primVal1(), object->primVal2(), object->primVal3()};
        for (int i = 0; i < shownSizes(row.to); ++i)
            EXPECT_DOUBLE_EQ(sizes[i], row.expected[i]) << row.from << " to " << row.to << ", size " << i + 1;
    }
}

TEST_F(ObjectTabPagesTest, TheSlidersAreLabelledAndShownByType) {
    // A null title stands for a slider that must be hidden, and a thirdMaximum of 0 means that the
    // limit is not checked for that type.
    struct Labels {
        int type;
        const char* titles[3];
        double thirdMaximum;
    };
    const Labels table[] = {
        {kPrimitiveSphere, {"Radius", nullptr, nullptr}, 0},   {kPrimitivePlane, {"Width", "Height", nullptr}, 0},
        {kPrimitiveCube, {"Width", "Height", "Depth"}, 1000},  {kPrimitiveCylinder, {"Radius", "Height", nullptr}, 0},
        {kPrimitiveCone, {"Radius", "Height", nullptr}, 0},    {kPrimitiveTorus, {"Width", "Depth", "Radius"}, 100},
        {kPrimitivePyramid3, {"Width", "Height", nullptr}, 0}, {kPrimitivePyramid4, {"Width", "Height", nullptr}, 0},
    };
    auto* page = makePage<VellPrimitivePanel>();
    // Before the first object arrives the sliders carry placeholder titles, which the update then
    // replaces.
    EXPECT_STREQ(page->slider(0)->title(), "Prim1");
    EXPECT_STREQ(page->slider(2)->title(), "Prim3");
    ObjectP* object = ObjectP::createCubeObject(&scene, "Shape", 50, 50, 50);
    choose(object);
    for (const Labels& row : table) {
        // Setting the type on the object itself does not go through the page, hence the update
        // that follows.
        object->setPrimitiveType(row.type);
        page->updateForObject(object);
        EXPECT_FALSE(page->typeMenu()->isHidden());
        EXPECT_EQ(page->typeMenu()->currentId(), row.type);
        for (int i = 0; i < 3; ++i) {
            ovSlider* slider = page->slider(i);
            EXPECT_EQ(slider->isHidden(), row.titles[i] == nullptr) << row.type << " slider " << i;
            if (row.titles[i] != nullptr) {
                EXPECT_STREQ(slider->title(), row.titles[i]) << row.type;
            }
            // Checked for hidden sliders too: the minimum of 1 holds for all three, whatever the
            // type.
            EXPECT_DOUBLE_EQ(slider->minimum(), 1);
        }
        if (row.thirdMaximum > 0) {
            EXPECT_DOUBLE_EQ(page->slider(2)->maximum(), row.thirdMaximum) << row.type;
        }
    }
    // Custom geometry and nothing at all hide the page's controls.
    object->setPrimitiveType(kPrimitiveCustom);
    page->updateForObject(object);
    EXPECT_TRUE(page->typeMenu()->isHidden());
    page->updateForObject(nullptr);
    EXPECT_TRUE(page->slider(0)->isHidden());
}

TEST_F(ObjectTabPagesTest, ASliderDragOverTwoPrimitivesIsOneUndoStep) {
    ObjectP* a = ObjectP::createCubeObject(&scene, "A", 50, 50, 50);
    ObjectP* b = ObjectP::createCubeObject(&scene, "B", 60, 60, 60);
    choose(a);
    // Widens the selection that choose had set to a alone, while a stays the object shown.
    tabHost->selected = {a, b};
    auto* page = makePage<VellPrimitivePanel>();
    page->updateForObject(a);
    const int before = undoPosition();
    // The start of the drag is what records the undo step, for both objects at once. The three
    // changes after it must add none, so the position rises by one and not by three.
    send(*page, VellPrimitivePanel::kFirstSliderId, ovControl::kChangeStarts);
    for (double value : {70.0, 80.0, 90.0}) {
        page->slider(0)->setValue(value);
        send(*page, VellPrimitivePanel::kFirstSliderId, ovControl::kActionDone);
    }
    EXPECT_DOUBLE_EQ(a->primVal1(), 90);
    EXPECT_DOUBLE_EQ(b->primVal1(), 90);
    EXPECT_EQ(undoPosition(), before + 1);
    undoSceneStep(&scene);
    // Each object gets back its own size, 50 and 60, although the drag had made both 90.
    EXPECT_DOUBLE_EQ(static_cast<ObjectP*>(scene.findMember("A"))->primVal1(), 50);
    EXPECT_DOUBLE_EQ(static_cast<ObjectP*>(scene.findMember("B"))->primVal1(), 60);
}

// ---- the common page

ObjectX* extrudedWithFace(SceneX& scene, const char* name, Profile* face) {
    auto* object = new ObjectX(&scene, name);
    // The face is attached by name, not by pointer, so the profile must already be in the scene
    // under that name. That is why callers construct it in the argument itself.
    object->setFaceByName(face->name());
    return object;
}

TEST_F(ObjectTabPagesTest, TheFileAndTheReloadAndReplaceButtonsShowByKind) {
    auto* block = new TextBlock(&scene, "Block");
    // The caption and the buttons are expected separately, so a kind that shows a file but cannot
    // be reloaded would fit in as one more row.
    struct Case {
        Object* object;
        bool showsFile;
        bool reloads;
    };
    ObjectP* imported = ObjectP::createCubeObject(&scene, "Imported", 1, 1, 1);
    imported->setPrimitiveType(kPrimitiveCustom);
    const Case cases[] = {
        {extrudedWithFace(scene, "Logo", new ProfileI(&scene, "Art")), true, true},
        {extrudedWithFace(scene, "Cycle", new ProfileM(&scene, "Frames")), true, true},
        {extrudedWithFace(scene, "Glyph", new ProfileT(&scene, "G-face", block, 0)), false, false},
        {imported, true, true},
        {ObjectP::createSphereObject(&scene, "Ball", 10), false, false},
    };
    auto* page = makePage<VellObjCommonPanel>();
    // No object has been given to the page yet, and the buttons must already be disabled.
    EXPECT_TRUE(page->statsButton()->isDisabled());
    EXPECT_TRUE(page->reloadButton()->isDisabled());
    EXPECT_TRUE(page->replaceButton()->isDisabled());
    for (const Case& row : cases) {
        choose(row.object);
        tabHost->file = "art.ai";
        page->updateForObject(row.object);
        EXPECT_EQ(textOf(*page->nameField()), std::string(row.object->name()));
        // The host offers a file name for every row, so the caption receives the text even where
        // it is hidden; only its visibility depends on the kind.
        EXPECT_STREQ(page->fileCaption()->text(), "art.ai");
        EXPECT_EQ(page->fileCaption()->isHidden(), !row.showsFile) << row.object->name();
        EXPECT_EQ(page->fileLabel()->isHidden(), !row.showsFile) << row.object->name();
        EXPECT_EQ(page->rule()->isHidden(), !row.showsFile) << row.object->name();
        EXPECT_EQ(page->reloadButton()->isHidden(), !row.reloads) << row.object->name();
        EXPECT_EQ(page->replaceButton()->isHidden(), !row.reloads) << row.object->name();
        EXPECT_FALSE(page->statsButton()->isDisabled());
        EXPECT_FALSE(page->replaceButton()->isDisabled());
    }
    // Without a selection the page empties and disables its buttons.
    tabHost->current = nullptr;
    tabHost->selected.clear();
    // The name and the file caption must be emptied as well, or they would go on showing the last
    // object of the table.
    page->updateForObject(nullptr);
    EXPECT_EQ(textOf(*page->nameField()), "");
    EXPECT_STREQ(page->fileCaption()->text(), "");
    EXPECT_TRUE(page->statsButton()->isDisabled());
    EXPECT_TRUE(page->reloadButton()->isDisabled());
}

TEST_F(ObjectTabPagesTest, ARenameIsOneUndoStepAndAUsedOrBuiltInNameIsRefused) {
    ObjectP* ball = ObjectP::createSphereObject(&scene, "Ball", 10);
    ObjectP::createSphereObject(&scene, "Other", 10);
    // The track is named after its object, so a rename has to take it along: Ball_AnimTrack
    // becomes Sun_AnimTrack, within the same undo step.
    auto* track = trackFor(ball, AnimTrack::kObjectTrack, {ball});
    choose(ball);
    auto* page = makePage<VellObjCommonPanel>();
    page->updateForObject(ball);
    // An alert would otherwise wait for a key. Its text is collected in shown, which the checks
    // below count and read.
    answerAlertsWith(VK_RETURN);

    page->nameField()->setText("Other");
    EXPECT_TRUE(send(*page, VellObjCommonPanel::kNameId, 0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("That name already exists. Please choose another."), std::string::npos);
    EXPECT_STREQ(ball->name(), "Ball");
    // A refusal also puts the object's real name back into the field, so that the page does not
    // show a name the object lacks.
    EXPECT_EQ(textOf(*page->nameField()), "Ball");

    page->nameField()->setText("|ExtMap1");
    send(*page, VellObjCommonPanel::kNameId, 0);
    EXPECT_STREQ(ball->name(), "Ball");
    // This name is refused without a word: the count is still 1, from the alert before.
    EXPECT_EQ(shown.size(), 1u);

    const int before = undoPosition();
    page->nameField()->setText("Sun");
    send(*page, VellObjCommonPanel::kNameId, 0);
    EXPECT_STREQ(ball->name(), "Sun");
    EXPECT_STREQ(track->name(), "Sun_AnimTrack");
    EXPECT_EQ(undoPosition(), before + 1);
    EXPECT_TRUE(tabHost->called("object controls"));
    EXPECT_TRUE(tabHost->called("syncSelection"));
    EXPECT_EQ(tabHost->calls.back(), "preview");
    undoSceneStep(&scene);
    EXPECT_NE(scene.findMember("Ball"), nullptr);
}

TEST_F(ObjectTabPagesTest, StatsRunWithTheFrameDisabledAndEnableItAgainOnEveryPath) {
    ObjectP* ball = ObjectP::createSphereObject(&scene, "Ball", 10);
    auto* page = makePage<VellObjCommonPanel>();
    answerAlertsWith(VK_RETURN);
    // The host has no current object yet, so the page must explain itself and leave the statistics
    // alone.
    send(*page, VellObjCommonPanel::kStatsId, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("You must have a selection"), std::string::npos);
    EXPECT_FALSE(tabHost->called("stats"));

    choose(ball);
    send(*page, VellObjCommonPanel::kStatsId, 0);
    // The exact note "stats" is recorded only when the frame was disabled during the call; the
    // next check then sees it enabled again.
    EXPECT_TRUE(tabHost->called("stats"));
    EXPECT_TRUE(tabHost->frameEnabled);
    EXPECT_TRUE(tabHost->called("timeline"));

    tabHost->statsThrow = true;
    // The exception must reach the caller, yet the frame has to be enabled on the way out.
    // Otherwise the program's window would stay locked after a failure.
    EXPECT_THROW(send(*page, VellObjCommonPanel::kStatsId, 0), std::runtime_error);
    EXPECT_TRUE(tabHost->frameEnabled);

    // A frame already disabled (another modal window) shows nothing.
    tabHost->statsThrow = false;
    tabHost->frameEnabled = false;
    // Notes from the earlier runs would make the check below find an old "stats".
    tabHost->calls.clear();
    send(*page, VellObjCommonPanel::kStatsId, 0);
    EXPECT_FALSE(tabHost->called("stats"));
}

TEST_F(ObjectTabPagesTest, ReplaceOfAnObjectOfAnotherKindIsRefusedAndReloadGoesToTheObjectManager) {
    auto* flagObject = new FlagCluster(&scene, "Flag");
    choose(flagObject);
    auto* page = makePage<VellObjCommonPanel>();
    answerAlertsWith(VK_RETURN);
    // The refusal belongs to the page: it shows the alert and the host's replace is never reached.
    send(*page, VellObjCommonPanel::kReplaceId, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Selected type of object cannot be replaced."), std::string::npos);
    EXPECT_FALSE(tabHost->called("replace"));
    ObjectP* imported = ObjectP::createCubeObject(&scene, "Imported", 1, 1, 1);
    // Custom geometry is what makes this primitive replaceable and reloadable; no alert is
    // expected to stand in the way.
    imported->setPrimitiveType(kPrimitiveCustom);
    choose(imported);
    send(*page, VellObjCommonPanel::kReplaceId, 0);
    send(*page, VellObjCommonPanel::kReloadId, 0);
    EXPECT_TRUE(tabHost->called("replace"));
    EXPECT_TRUE(tabHost->called("reload"));
}

// ---- the sequence page

class SequencePage : public VellProfileMPanel {
public:
    using VellProfileMPanel::VellProfileMPanel;
    // Stands in for the question to the user and keeps the value it was offered. A null reply acts
    // as a cancel and leaves answer untouched; any other is cut to the given size.
    bool askCustomValue(int current, char* answer, int size) override {
        asked = current;
        if (reply == nullptr) return false;
        std::snprintf(answer, static_cast<std::size_t>(size), "%s", reply);
        return true;
    }
    const char* reply = nullptr;
    // Holds the value of the last question only; -1 means that none was asked.
    int asked = -1;
};

// Adds a sequence profile on an extruded object, a clock of 30 frames and a page already showing
// both. The profile and the page are plain pointers: the page belongs to the base fixture's list,
// and the profile is made in the scene.
class SequencePageTest : public ObjectTabPagesTest {
protected:
    void SetUp() override {
        ObjectTabPagesTest::SetUp();
        cycle = new ProfileM(&scene, "Frames");
        choose(extrudedWithFace(scene, "Cycle", cycle));
        // Set before the page is updated, because the total and the upper limit for the start
        // frame come from this clock.
        setProfileSequenceFrameCount(&scene, 30);
        page = makePage<SequencePage>();
        page->updateForProfile(cycle);
    }
    ProfileM* cycle = nullptr;
    SequencePage* page = nullptr;
};

TEST_F(SequencePageTest, TheFieldsShowTheProfileAndTheClock) {
    EXPECT_EQ(textOf(*page->totalFramesField()), "30");
    // Shown counting from 1, while the profile counts from 0.
    EXPECT_EQ(textOf(*page->startFrameField()), "1");
    EXPECT_EQ(page->sequenceMenu()->currentId(), ProfileM::kLoop);
    EXPECT_EQ(page->changeEveryMenu()->currentId(), 1);
    // The menu has no item for 6, so it falls back to its custom item; the profile still holds 6.
    cycle->setChangeCounter(6);
    page->updateForProfile(cycle);
    EXPECT_EQ(page->changeEveryMenu()->currentId(), VellProfileMPanel::kCustomItem);
    page->updateForProfile(nullptr);
    EXPECT_TRUE(page->startFrameField()->isDisabled());
    EXPECT_TRUE(page->sequenceMenu()->isDisabled());
}

TEST_F(SequencePageTest, ACustomValueSelectsAListedNumberAndOtherwiseStaysCustom) {
    struct Case {
        const char* reply;
        int counter;
        int shownId;
    };
    const Case cases[] = {
        {"12", 12, 12},
        {"6", 6, VellProfileMPanel::kCustomItem},
        // Garbage, a sign, an overflow, zero and a cancel change nothing.
        {"12abc", 6, VellProfileMPanel::kCustomItem},
        {"-3", 6, VellProfileMPanel::kCustomItem},
        {"99999999999999999999", 6, VellProfileMPanel::kCustomItem},
        {"0", 6, VellProfileMPanel::kCustomItem},
        {nullptr, 6, VellProfileMPanel::kCustomItem},
        {"25", 25, 25},
    };
    // The rows build on one another: the refused replies expect 6 because the second row left it
    // there, so their order matters.
    for (const Case& row : cases) {
        page->reply = row.reply;
        send(*page, VellProfileMPanel::kChangeEveryId, VellProfileMPanel::kCustomItem);
        EXPECT_EQ(cycle->changeCounter(), row.counter) << (row.reply ? row.reply : "cancel");
        EXPECT_EQ(page->changeEveryMenu()->currentId(), row.shownId) << (row.reply ? row.reply : "cancel");
    }
    // The last question came with the reply "25", while the counter was still 6. It must offer
    // that value and not the new one.
    EXPECT_EQ(page->asked, 6) << "the question offers the current value";
    // For a listed number the item's id is the value itself, so 7 is stored without a question.
    send(*page, VellProfileMPanel::kChangeEveryId, 7);
    EXPECT_EQ(cycle->changeCounter(), 7);
}

TEST_F(SequencePageTest, AStartFrameEqualToTheFrameCountIsAcceptedAndZeroRefused) {
    answerAlertsWith(VK_RETURN);
    page->startFrameField()->setText("30");
    send(*page, VellProfileMPanel::kStartFrameId, 0);
    // The field counts from 1 and the profile from 0, so the last frame, 30, is stored as 29.
    EXPECT_EQ(cycle->startFrame(), 29);
    EXPECT_TRUE(shown.empty());
    // 4294967297 is 2 to the 32nd plus 1. Cut down to 32 bits it would be 1 and pass as a valid
    // frame, so the text must be refused before it is narrowed.
    for (const char* refused : {"0", "31", "", "4294967297"}) {
        page->startFrameField()->setText(refused);
        send(*page, VellProfileMPanel::kStartFrameId, 0);
        EXPECT_EQ(cycle->startFrame(), 29) << refused;
        // The field goes back to the stored frame plus one: 29 shows as 30.
        EXPECT_EQ(textOf(*page->startFrameField()), "30");
    }
    // One alert for each of the four refused texts, and none for the accepted one.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("Start frame must be between 1 and Total number of frames."), std::string::npos);
}

TEST_F(SequencePageTest, ASeedOfZeroIsRefusedAndTheOtherControlsSetTheProfile) {
    answerAlertsWith(VK_RETURN);
    page->randomSeedField()->setText("0");
    send(*page, VellProfileMPanel::kRandomSeedId, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Random seed must be greater than 0."), std::string::npos);
    // The refused 0 must leave the seed at the 1 it had.
    EXPECT_EQ(cycle->randomSeed(), 1);
    page->randomSeedField()->setText("42");
    send(*page, VellProfileMPanel::kRandomSeedId, 0);
    EXPECT_EQ(cycle->randomSeed(), 42);

    send(*page, VellProfileMPanel::kSequenceId, ProfileM::kPingPong);
    EXPECT_EQ(cycle->cycleOption(), ProfileM::kPingPong);
    // The box is changed before the command, which carries 0 and so cannot say which way the box
    // was switched.
    page->showBeforeStartBox()->uncheck();
    send(*page, VellProfileMPanel::kShowBeforeStartId, 0);
    EXPECT_EQ(cycle->showBeforeStart(), 0);
    EXPECT_EQ(tabHost->calls.back(), "preview");
}

TEST_F(SequencePageTest, TheTotalFrameCountIsBoundedByTheClock) {
    page->totalFramesField()->setText("120");
    send(*page, VellProfileMPanel::kTotalFramesId, 0);
    EXPECT_EQ(scene.sequenceClock().frameCount, 120);
    EXPECT_TRUE(tabHost->called("timeline"));
    // 2147483648 is one more than the largest int, the next text overflows 64 bits as well, and
    // the last has a letter after its digits. None may change the 120 or stay in the field.
    for (const char* refused : {"0", "2147483648", "99999999999999999999", "12x"}) {
        page->totalFramesField()->setText(refused);
        send(*page, VellProfileMPanel::kTotalFramesId, 0);
        EXPECT_EQ(scene.sequenceClock().frameCount, 120) << refused;
        EXPECT_EQ(textOf(*page->totalFramesField()), "120");
    }
    page->totalFramesField()->setText("2147483647");
    send(*page, VellProfileMPanel::kTotalFramesId, 0);
    // The largest int is accepted as a number, but what the clock then holds is its own limit,
    // kMostProfileSequenceFrames.
    EXPECT_EQ(scene.sequenceClock().frameCount, kMostProfileSequenceFrames);
}

TEST(WholeNumberText, OnlyDigitsWithinTheRangeAreNumbers) {
    // Starts at a value that no text here stands for, so a 42 afterwards can only come from the
    // parse.
    int value = 7;
    EXPECT_TRUE(parseWholeNumber("42", 1, 100, &value));
    EXPECT_EQ(value, 42);
    // The range includes both ends, so 0 and 101 fall just outside 1 to 100. Spaces, signs and a
    // decimal point are refused even where the number itself would fit.
    for (const char* text : {"", "0", "101", " 4", "4 ", "+4", "-4", "4.0", "99999999999999999999999"})
        EXPECT_FALSE(parseWholeNumber(text, 1, 100, &value)) << text;
    EXPECT_FALSE(parseWholeNumber(nullptr, 1, 100, &value));
    // A refusal leaves the output alone: after ten of them, the null text included, the earlier 42
    // is still there.
    EXPECT_EQ(value, 42);
    // With INT_MAX as the upper end, the largest int has to pass without overflowing on the way.
    EXPECT_TRUE(parseWholeNumber("2147483647", 1, INT_MAX, &value));
    EXPECT_EQ(value, INT_MAX);
}

// ---- the text page

TEST_F(ObjectTabPagesTest, TheTextPageShowsTheBlocksFirstCharactersAndEditsThem) {
    auto* block = new TextBlock(&scene, "Block");
    auto* glyph = extrudedWithFace(scene, "Glyph", new ProfileT(&scene, "G-face", block, 0));
    auto* page = makePage<VellProfileTPanel>();
    EXPECT_STREQ(page->textCaption()->text(), "");
    choose(glyph);
    // The text page is given the object's face profile rather than the object, and from it reaches
    // the block.
    page->updateForProfile(glyph->faceProfile());
    EXPECT_FALSE(page->editButton()->isHidden());
    EXPECT_FALSE(page->textFill()->isHidden());
    EXPECT_TRUE(send(*page, VellProfileTPanel::kEditTextId, 0));
    // The note carries the block's name, which shows that the page passed on the block behind this
    // very profile.
    EXPECT_TRUE(tabHost->called("edit Block"));
    EXPECT_EQ(tabHost->calls.back(), "preview");
    page->enablePage(false);
    EXPECT_TRUE(page->editButton()->isHidden());
    EXPECT_TRUE(page->textCaption()->isHidden());
    // Only the host's selection changes, with no update of the page, so enabling the page again
    // has to look at the current object for itself.
    choose(ObjectP::createSphereObject(&scene, "Ball", 10));
    page->enablePage(true);
    EXPECT_TRUE(page->textFill()->isHidden());
    // With a sphere selected there is no text to edit, so the command is reported as not handled.
    EXPECT_FALSE(send(*page, VellProfileTPanel::kEditTextId, 0));
}

} // namespace
} // namespace layerlisttest
