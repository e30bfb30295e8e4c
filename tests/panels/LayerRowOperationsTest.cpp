// A row's own operations on the selection and its text group, and rows that make their windows only when shown.
#include "LayerEditingFixture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTriPictureButton.h"

#include <algorithm>
#include <memory>

namespace layerlisttest {
namespace {

// Notes the undoable delete a row asks for besides what the editing host notes.
class UndoableDeleteHost : public EditingHost {
public:
    using EditingHost::EditingHost;
    // Noted with the argument 0, so the tests look for the text
    // "deleteSelectedObjectsUndoably(0)". Nothing is deleted, and the scene keeps its objects.
    void deleteSelectedObjectsUndoably() override { note("deleteSelectedObjectsUndoably", 0); }
};

class LayerRowOperationsTest : public LayerEditingTest {
protected:
    // The base set-up runs first so that this host is the one left in place. The raw editingHost
    // pointer is taken before the move empties the local made, which hides the member of the same
    // name; host then owns the object.
    void SetUp() override {
        LayerEditingTest::SetUp();
        auto made = std::make_unique<UndoableDeleteHost>(&scene);
        editingHost = made.get();
        host = std::move(made);
    }
    // A row of no member over rows of the given glyphs, as the list shows a text group.
    VellLayer* textGroupOver(std::initializer_list<ObjectX*> glyphs) {
        VellLayer* group = createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, VellLayer::kObjectRow);
        for (ObjectX* glyph : glyphs) {
            VellLayer* child = createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, VellLayer::kObjectRow);
            child->bindMember(glyph);
            group->appendChildRow(child);
        }
        made.emplace_back(group);
        return group;
    }
    std::vector<std::unique_ptr<VellLayer>> made;
};

TEST_F(LayerRowOperationsTest, SelectChildrenPutsEveryDescendantInTheSelectionInsteadOfWhatWasSelected) {
    buildEditingProject();
    // Text lies outside Group, so its absence from the result shows that the old selection was
    // replaced and not added to.
    select({"Text"});
    VellLayer* group = row("Group");
    ovEvent press;
    press.commandId = group->id() + VellLayer::kSelectChildren;
    press.value = 0;
    group->onCommand(press);
    std::vector<std::string> selected = selectedMembers();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"A", "B", "C", "Caption", "Flag"}));
    // A row of no object selects nothing.
    scene.clearSelection(false);
    // The glyph's row below does have a member, yet nothing is selected: the group row's own lack
    // of one decides.
    textGroupOver({glyph1})->selectAllChildren();
    EXPECT_TRUE(selectedMembers().empty());
}

TEST_F(LayerRowOperationsTest, ARowsDeleteIsTheUndoableOneAndNeedsAnObject) {
    buildEditingProject();
    row("A")->deleteSelectedObjects();
    EXPECT_TRUE(editingHost->called("deleteSelectedObjectsUndoably(0)"));
    // Emptied so that the entry left by A's delete cannot be taken for one made by the text group.
    editingHost->calls.clear();
    textGroupOver({glyph1})->deleteSelectedObjects();
    EXPECT_FALSE(editingHost->called("deleteSelectedObjectsUndoably(0)"));
}

// Three conditions are tried: the row has no member of its own, it has rows below it, and these
// cover both characters of the block, glyph1 and glyph2.
TEST_F(LayerRowOperationsTest, ATextGroupIsCompleteWithARowForEveryCharacterOfItsBlock) {
    buildEditingProject();
    EXPECT_TRUE(textGroupOver({glyph1, glyph2})->isCompleteTextGroup());
    EXPECT_FALSE(textGroupOver({glyph1})->isCompleteTextGroup()) << "a character without its row";
    EXPECT_FALSE(row("Text")->isCompleteTextGroup()) << "a row with an object is no text group";
    VellLayer* plain = createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, VellLayer::kObjectRow);
    made.emplace_back(plain);
    EXPECT_FALSE(plain->isCompleteTextGroup()) << "no rows below";
}

// Tracks of one null each over a 400-pixel list: far more rows than it shows.
class ManyRowsTest : public LayerListTest {
protected:
    void buildManyTracks(int count) {
        for (int i = 0; i < count; ++i) {
            ObjectP* null = ObjectP::createNullObject(&scene, ("N" + std::to_string(i)).c_str(), 0);
            trackFor(null, AnimTrack::kObjectTrack, {null});
        }
        makeList();
        buildRows();
    }
    int realizedRows() const {
        DynArray<VellLayer*> rows;
        list->collectAllRows(rows);
        int count = 0;
        for (VellLayer* row : rows) count += row->isRealized() ? 1 : 0;
        return count;
    }
};

TEST_F(ManyRowsTest, OnlyTheRowsInViewMakeTheirWindowsAndScrollingMakesTheOnesItShows) {
    buildManyTracks(200);
    // Rounded up, so that a row cut off at the bottom edge counts as shown. With, say, 370 pixels
    // left for rows of 20, (370 + 19) / 20 gives 19: 18 whole rows and half of another.
    const int shown = (kHeight - VellLayerList::kButtonBarHeight + VellLayer::kRowHeight - 1) / VellLayer::kRowHeight;
    EXPECT_EQ(realizedRows(), shown);
    EXPECT_EQ(list->rowAtIndex(shown - 1)->isRealized(), true);
    EXPECT_EQ(list->rowAtIndex(shown)->isRealized(), false);
    EXPECT_EQ(list->rowAtIndex(shown)->nativeHandle(), nullptr);
    // The position counts rows, not pixels: 100 brings row 100 to the top, and the last row in
    // view is then 100 + shown - 1.
    list->scrollBar()->setPosition(100);
    list->layoutRows();
    EXPECT_TRUE(list->rowAtIndex(100)->isRealized());
    EXPECT_TRUE(list->rowAtIndex(100 + shown - 1)->isRealized());
    EXPECT_FALSE(list->rowAtIndex(100 + shown)->isRealized());
    EXPECT_EQ(list->countRows(true), 200);
}

TEST_F(ManyRowsTest, ARowNotShownYetAnswersFromTheModelAndItsSwitchesShowTheSameOnceMade) {
    buildManyTracks(100);
    VellLayer* far = list->rowAtIndex(90);
    ASSERT_FALSE(far->isRealized());
    DAGNode* node = far->node();
    // The states are set on the node and not through the row, so the row can answer rightly only
    // by reading the model.
    node->setVisible(false);
    node->setLocked(true);
    node->setEditorSoloGhost(true);
    list->refreshAllRows();
    EXPECT_FALSE(far->isVisible());
    EXPECT_TRUE(far->isLocked());
    EXPECT_TRUE(far->isEditorGhost());
    EXPECT_FALSE(far->isRealized()) << "reading a switch makes nothing";
    // Setting a switch of a row not shown writes the model.
    far->setVisibility(true);
    EXPECT_TRUE(node->isVisible(false));
    // Asking for the switch is what makes the row's windows, so this must follow the check that
    // the row is still unmade. The new switch has to show the visibility written while it did not
    // exist.
    ovPictureButton* visibility = far->visibilitySwitch();
    ASSERT_NE(visibility, nullptr);
    EXPECT_TRUE(far->isRealized());
    EXPECT_TRUE(visibility->isOn());
    EXPECT_TRUE(far->lockSwitch()->isOn());
    EXPECT_EQ(far->editorSoloSwitch()->state(), 2);
    EXPECT_EQ(far->visibilitySwitch()->id(), far->id() + VellLayer::kVisibility) << "numbered with its row";
}

} // namespace
} // namespace layerlisttest
