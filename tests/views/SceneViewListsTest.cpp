// Which objects a scene view draws, draws as ghosts and lets be picked, and framing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneViewFixture.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "scene/ObjectP.h"
#include "text/TextBlock.h"
#include "views/ViewManipulator.h"

using viewtest::SceneViewFixture;

namespace {

// Reads the name stored in the reference without resolving it, so a reference to an object that
// does not exist still appears, as "Nobody" does below.
std::vector<std::string> namesOf(const DynArray<NameRef>& list) {
    std::vector<std::string> names;
    for (const NameRef& ref : list) names.emplace_back(ref.name());
    return names;
}

DynArray<AString> nameList(std::initializer_list<const char*> names) {
    DynArray<AString> list;
    for (const char* name : names) list.append(AString::fromCString(name));
    return list;
}

// Holds four cubes, A to D, and a list of layer rows. Until lendRows is called the view has no
// rows and draws what setObjects gives it; after that the rows and the flags of their objects
// decide.
class SceneViewListsTest : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        for (const char* name : {"A", "B", "C", "D"}) ObjectP::createCubeObject(&scene, name, 10, 10, 10);
    }
    Object* object(const char* name) { return scene.findObject(name); }
    void listAll() {
        for (const char* name : {"A", "B", "C", "D"}) layers.append(object(name)->nameRef());
        lendRows();
    }
    // The Object List lends its rows' members, as the program's Object List does while it is open.
    void lendRows() {
        // The rows are copied at each call, not when the callback is installed, so a test may
        // append to layers after listAll. Returning true tells the view that there is a list to go
        // by.
        context.collectRowMembers = [this](DynArray<NameRef>& members) {
            members = layers;
            return true;
        };
    }
    DynArray<NameRef> layers;
};

} // namespace

TEST_F(SceneViewListsTest, WithoutALayerListTheViewDrawsExactlyTheLastObjectsGivenHiddenOnesToo) {
    VellSceneView& view = makeView("|CamTop");
    object("C")->setVisible(false);
    // This first list must be replaced, not added to: A appears here alone, and isShown(A) has to
    // be false at the end.
    view.setObjects(nameList({"A", "C", "Nobody"}), false);
    view.setObjects(nameList({"D", "C", "B", "Nobody"}), false);
    // The draw list keeps the order given and even a name without an object. The edited objects
    // and the pick list drop it, so the lists can differ in length and must not be indexed by one
    // another's positions.
    EXPECT_EQ(namesOf(view.displayState().drawMembers), (std::vector<std::string>{"D", "C", "B", "Nobody"}));
    EXPECT_TRUE(view.displayState().useMemberLists);
    EXPECT_EQ(namesOf(view.editedObjects()), (std::vector<std::string>{"D", "C", "B"})) << "only what resolves";
    EXPECT_EQ(namesOf(view.manipulator()->pickList()), (std::vector<std::string>{"D", "C", "B"}));
    EXPECT_TRUE(view.isShown(object("D")));
    EXPECT_FALSE(view.isShown(object("C"))) << "drawn, but hidden objects do not count as shown";
    EXPECT_FALSE(view.isShown(object("A")));
    // One entry for each of the three objects found, although cubes have no outline profile; their
    // entries are null.
    EXPECT_EQ(view.editedProfiles().count(), 3);
}

// One arrangement of object flags over the rows A to D, with the lists it must produce. The flags
// member is a plain function pointer, so the lambdas passed for it cannot capture and get the
// scene as an argument.
struct RowCase {
    const char* name;
    void (*flags)(SceneX& scene);
    bool showHidden;
    std::vector<std::string> shown, ghosts, picks;
    // One number for each name in shown, in the same order: 1 for a locked object, else 0.
    std::vector<int> shownLocks;
};

class LayerRowsTest : public SceneViewListsTest, public ::testing::WithParamInterface<RowCase> {};

// GoogleTest finds this through the type's namespace and prints the case's name on failure, not
// the raw bytes of the struct. It has to stay in the same namespace as RowCase.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_P(LayerRowsTest, RowsDecideShownGhostAndPickable) {
    const RowCase& c = GetParam();
    listAll();
    c.flags(scene);
    VellSceneView& view = makeView("|CamTop");
    view.setShowHidden(c.showHidden);
    // The flags and setShowHidden come first, since the lists read below are those this call
    // builds.
    view.rebuildDrawnMembers();
    const ViewDisplayState& s = view.displayState();
    EXPECT_EQ(namesOf(s.drawMembers), c.shown);
    EXPECT_EQ(namesOf(s.ghostMembers), c.ghosts);
    EXPECT_EQ(namesOf(view.manipulator()->pickList()), c.picks);
    std::vector<int> locks(s.drawMemberNoPoints.begin(), s.drawMemberNoPoints.end());
    EXPECT_EQ(locks, c.shownLocks);
    EXPECT_EQ(namesOf(view.editedObjects()), c.shown);
    for (const std::string& name : c.shown) {
        Object* o = scene.findObject(name.c_str());
        // Being drawn is not enough to count as shown. In the "locked" case B is in the draw list,
        // yet isShown(B) must be false; the same holds for A in "hiddenShown".
        EXPECT_EQ(view.isShown(o), !o->isLocked(true) && o->isVisible(true)) << name;
    }
}

// Three rules run through the cases. Solo narrows what is drawn but not what can be picked; a lock
// takes an object out of the pick list but leaves it drawn; a hidden object is not drawn unless
// hidden ones are asked for, yet stays pickable.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayerRowsTest,
    ::testing::Values(
        RowCase{"plain", [](SceneX&) {}, false, {"A", "B", "C", "D"}, {}, {"A", "B", "C", "D"}, {0, 0, 0, 0}},
        RowCase{
            "solo", [](SceneX& s) { s.findObject("C")->setSolo(true); }, false, {"C"}, {}, {"A", "B", "C", "D"}, {0}},
        RowCase{"soloGhost",
                [](SceneX& s) {
                    // B is solo and D solo as a ghost, so both are drawn and the remaining A and C
                    // become ghosts. In the "solo" case, where no object has the ghost flag, the
                    // others are simply left out.
                    s.findObject("B")->setSolo(true);
                    s.findObject("D")->setSoloGhost(true);
                },
                false,
                {"B", "D"},
                {"A", "C"},
                {"A", "B", "C", "D"},
                {0, 0}},
        RowCase{"locked",
                [](SceneX& s) { s.findObject("B")->setLocked(true); },
                false,
                {"A", "B", "C", "D"},
                {},
                {"A", "C", "D"},
                {0, 1, 0, 0}},
        RowCase{"hidden",
                [](SceneX& s) { s.findObject("A")->setVisible(false); },
                false,
                {"B", "C", "D"},
                {},
                {"A", "B", "C", "D"},
                {0, 0, 0}},
        RowCase{"hiddenShown",
                [](SceneX& s) { s.findObject("A")->setVisible(false); },
                true,
                {"A", "B", "C", "D"},
                {},
                {"A", "B", "C", "D"},
                {0, 0, 0, 0}},
        RowCase{"hiddenSoloIsNotShown",
                [](SceneX& s) {
                    // A hidden object's solo is ignored. Were it honoured, B, C and D would
                    // disappear and nothing would be drawn.
                    s.findObject("A")->setVisible(false);
                    s.findObject("A")->setSolo(true);
                },
                false,
                {"B", "C", "D"},
                {},
                {"A", "B", "C", "D"},
                {0, 0, 0}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(SceneViewListsTest, HiddenNullsAndUnselectedObjectsCanBeLeftOut) {
    ObjectP::createNullObject(&scene, "N", 0);
    listAll();
    // Appended after listAll has lent the rows, which works because the callback copies layers
    // when it is called.
    layers.append(object("N")->nameRef());
    scene.selectOnly(object("B"), false);
    VellSceneView& view = makeView("|CamTop");
    view.setIncludeNonUnitObjects(true);
    view.rebuildDrawnMembers();
    EXPECT_EQ(namesOf(view.displayState().drawMembers), (std::vector<std::string>{"A", "B", "C", "D", "N"}));
    // The switches add up over the three rebuilds: null objects stay hidden when the view is then
    // limited to the selection. The selection of B has no effect until that last step.
    view.setHideNullObjects(true);
    view.rebuildDrawnMembers();
    EXPECT_EQ(namesOf(view.displayState().drawMembers), (std::vector<std::string>{"A", "B", "C", "D"}));
    view.setSelectedOnly(true);
    view.rebuildDrawnMembers();
    EXPECT_EQ(namesOf(view.displayState().drawMembers), (std::vector<std::string>{"B"}));
}

TEST_F(SceneViewListsTest, FittingNothingSelectedFitsAnEmptyListAsOneTextBlock) {
    VellSceneView& view = makeView("|CamTop");
    view.setObjects(nameList({"A", "B"}), false);
    // Two cubes turn the switch off first, so that the true found after the second fit is known to
    // come from that fit.
    view.fitView(false, nullptr, true);
    EXPECT_FALSE(view.singleTextBlock()) << "two cubes are no text block";
    // Limited to the selection, the list is empty because nothing is selected. No object is there
    // to clear the switch, so it ends up true.
    view.fitView(true, nullptr, true);
    EXPECT_TRUE(view.singleTextBlock());
}

TEST_F(SceneViewListsTest, ATopLevelNullDoesNotCountAndAnotherPrimitiveClearsTheSwitch) {
    ObjectP::createNullObject(&scene, "N", 0);
    VellSceneView& view = makeView("|CamTop");
    view.setObjects(nameList({"N", "A"}), false);
    view.fitView(false, nullptr, true);
    EXPECT_FALSE(view.singleTextBlock());
    view.setObjects(nameList({"A"}), false);
    // The third argument decides whether the switch is updated. A alone would turn it on, as the
    // next call shows, but here it must keep the false left by the earlier fit.
    view.fitView(false, nullptr, false);
    EXPECT_FALSE(view.singleTextBlock()) << "not asked to update";
    view.fitView(false, nullptr, true);
    EXPECT_TRUE(view.singleTextBlock()) << "one object alone";
}

TEST_F(SceneViewListsTest, FittingAimsTheCameraAtTheObjects) {
    // Moves A far from the origin, so a camera that was never aimed could not pass by chance.
    object("A")->transform().setTranslate(Vector3(300, 200, 0));
    VellSceneView& view = makeView("|CamTop");
    // The second argument asks for framing at once; no fitView call follows.
    view.setObjects(nameList({"A"}), true);
    const Vector3 at = top->target();
    EXPECT_NEAR(at.x, 300, 1.0);
    EXPECT_NEAR(at.y, 200, 1.0);
}

// Glyphs of one text block frame as one block; a glyph of another block or any other object clears the switch,
// a top-level null leaves it alone.
TEST_F(SceneViewListsTest, GlyphsOfOneTextBlockFrameAsOneBlock) {
    auto* first = new TextBlock(&scene, "Title");
    auto* second = new TextBlock(&scene, "Credits");
    // Makes a glyph in two parts tied together by name: a profile such as "K face", which belongs
    // to a text block at an index, and an object that takes it as its face. The object's text
    // block is known only through that profile.
    auto glyph = [&](const char* name, TextBlock* block, int index) {
        const std::string face = std::string(name) + " face";
        new ProfileT(&scene, face.c_str(), block, index);
        auto* object = new ObjectX(&scene, name);
        object->setFaceByName(face.c_str());
    };
    glyph("K", first, 0);
    glyph("i", first, 1);
    glyph("n", second, 0);
    ObjectP::createNullObject(&scene, "N", 0);
    struct Case {
        std::initializer_list<const char*> objects;
        // K and i share the block Title, so they frame as one, and the null N changes nothing. The
        // cube A clears the switch, and so does n, a glyph of Credits.
        bool single;
    } cases[] = {{{"K", "i"}, true}, {{"K", "i", "N"}, true}, {{"K", "i", "A"}, false}, {{"K", "n"}, false}};
    VellSceneView& view = makeView("|CamTop");
    for (const Case& c : cases) {
        view.setObjects(nameList(c.objects), false);
        view.fitView(false, nullptr, true);
        EXPECT_EQ(view.singleTextBlock(), c.single) << c.objects.size() << " objects, first " << *c.objects.begin();
    }
    // Sets a known false before the last check. With tracking on, setObjects alone must turn the
    // switch on, without a fitView call that asks for the update.
    view.setSingleTextBlock(false);
    view.setFramingTracksTextBlock(true);
    view.setObjects(nameList({"K", "i"}), true);
    EXPECT_TRUE(view.singleTextBlock()) << "framing that tracks the text block updates it always";
}

// Each edited object that is an extruded object the view shows brings its outline profile; the bevel canvas keeps
// the profiles it edits when its objects change.
TEST_F(SceneViewListsTest, EditedProfilesAreTheOutlinesOfTheShownExtrudedObjects) {
    auto* block = new TextBlock(&scene, "Title");
    for (int i = 0; i < 3; ++i) {
        const std::string name = "X" + std::to_string(i), face = name + " face";
        new ProfileT(&scene, face.c_str(), block, i);
        (new ObjectX(&scene, name.c_str()))->setFaceByName(face.c_str());
    }
    // X1 is hidden and X2 locked to set the two apart: a hidden object brings no outline, a locked
    // one does when there are no layer rows.
    object("X1")->setVisible(false);
    object("X2")->setLocked(true);
    Profile* outline = VellSceneView::outlineProfileOf(object("X0"));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline, static_cast<ObjectX*>(object("X0"))->outlineProfile());
    EXPECT_EQ(VellSceneView::outlineProfileOf(object("A")), nullptr) << "a cube has no outline";
    EXPECT_EQ(VellSceneView::outlineProfileOf(nullptr), nullptr);

    VellSceneView& view = makeView("|CamTop");
    view.setObjects(nameList({"X0", "A", "X1", "X2"}), false);
    // The profiles line up with the objects given, with null holding the place of one that brings
    // none: X0's outline, null for the cube, null for the hidden X1, then X2's outline.
    const std::vector<Profile*> expected{outline, nullptr, nullptr, VellSceneView::outlineProfileOf(object("X2"))};
    EXPECT_EQ(std::vector<Profile*>(view.editedProfiles().begin(), view.editedProfiles().end()), expected)
        << "the cube and the hidden object bring none; without a layer list no object is drawn as locked";
    // In bevel mode setObjects still replaces the edited objects but leaves the profiles alone.
    // The view then has one object and four profiles, so the two lists no longer match by
    // position.
    view.bevelSwitches().bevelMode = true;
    view.setObjects(nameList({"A"}), false);
    EXPECT_EQ(std::vector<Profile*>(view.editedProfiles().begin(), view.editedProfiles().end()), expected);
    EXPECT_EQ(namesOf(view.editedObjects()), (std::vector<std::string>{"A"}));
}

// Translucent drawing takes only extruded objects that select as a unit and counts an invisible-opacity object
// as shown; the editor's visibility flags replace the ordinary ones when the view is told to use them.
TEST_F(SceneViewListsTest, TranslucentDrawingAndEditorVisibilityFilterTheRows) {
    auto* block = new TextBlock(&scene, "Title");
    new ProfileT(&scene, "X face", block, 0);
    (new ObjectX(&scene, "X"))->setFaceByName("X face");
    new ProfileT(&scene, "Y face", block, 1);
    (new ObjectX(&scene, "Y"))->setFaceByName("Y face");
    // Three flags, each meant for its own case: Y does not select as a unit, X has opacity 0, and
    // B is hidden by the editor's flag while its ordinary visibility is untouched.
    object("Y")->setObjectFlag(kObjectSelectsAsUnit, false);
    object("X")->setOpacity(0.0);
    object("B")->setEditorVisible(false);
    for (const char* name : {"A", "B", "X", "Y"}) layers.append(object(name)->nameRef());
    lendRows();
    struct Case {
        const char* what;
        bool translucent, editorVisibility;
        std::vector<std::string> shown;
        bool xShown;
    } cases[] = {
        {"plain", false, false, {"A", "B", "X", "Y"}, false},
        {"translucent", true, false, {"X"}, true},
        {"editor visibility", false, true, {"A", "X", "Y"}, false},
    };
    for (const Case& c : cases) {
        VellSceneView& view = makeView("|CamTop");
        // On in all three cases, so Y can appear among the rows. Translucent drawing still leaves
        // Y out, and the cubes too, as they are not extruded.
        view.setIncludeNonUnitObjects(true);
        view.setTranslucentObjects(c.translucent);
        view.setEditorVisibility(c.editorVisibility);
        view.rebuildDrawnMembers();
        EXPECT_EQ(namesOf(view.displayState().drawMembers), c.shown) << c.what;
        // X is in the draw list each time, but at opacity 0 it counts as shown only while the view
        // draws translucent objects.
        EXPECT_EQ(view.isShown(object("X")), c.xShown) << c.what << ": an object of opacity 0";
    }
}

// A scene that is replaced or closed leaves nothing of itself in the view.
TEST_F(SceneViewListsTest, ForgettingTheSceneDropsItsObjectsAndItsBackground) {
    VellSceneView& view = makeView("|CamTop");
    view.setObjects(nameList({"A", "B"}), false);
    // This and the next two settings are the opposite of what forgetScene must leave behind, so
    // the checks cannot pass on values that were there from the start.
    view.displayState().showBackgroundPicture = true;
    view.setPictureMode(true);
    view.setNeedsRedraw(false);
    view.forgetScene();
    EXPECT_FALSE(view.pictureMode());
    EXPECT_EQ(view.editedObjects().count(), 0);
    EXPECT_EQ(view.editedProfiles().count(), 0);
    EXPECT_EQ(view.displayState().drawMembers.count(), 0);
    // A itself still exists in the scene; it is not shown because the view no longer lists it.
    EXPECT_FALSE(view.isShown(object("A")));
    EXPECT_FALSE(view.displayState().showBackgroundPicture);
    EXPECT_TRUE(view.needsRedraw());
}
