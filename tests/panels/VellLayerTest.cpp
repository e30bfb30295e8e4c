// Tests of VellLayer: a row's geometry, menu, pictures, label, refresh and its bounded texts.
#include <cstdio>

#include "LayerListFixture.h"
#include "panels/layers/LayerRowPictures.h"
#include "panels/layers/LayerRowText.h"
#include "render/RenderItemUnit.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTriPictureButton.h"

namespace {

using layerlisttest::LayerListTest;

// One row of the geometry table. The fields up to textNull set the row up, and the numbers after
// them are what the row must answer for a width of 280.
struct GeometryCase {
    const char* what;
    int kind;
    int depth;
    bool warp;
    bool withChild;
    bool textNull;
    // Columns are 20 pixels wide and indent steps 12. In the table expandLeft is nameLeft less one
    // step, as in 52 and 40. An object row has 3 right columns, plus one for a child and one for
    // textNull, so both together give 5; track and render rows have 0.
    int columns, indent, nameLeft, expandLeft, rightColumns;
};

class LayerRowGeometry : public LayerListTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(LayerRowGeometry, ColumnsIndentAndNameArea) {
    const GeometryCase c = GetParam();
    makeList();
    ObjectP* object = ObjectP::createNullObject(&scene, "Row", c.textNull ? 1 : 0);
    // The child finds its parent by name, so the string has to match the object created above.
    if (c.withChild) ObjectP::createCubeObject(&scene, "Child", 1, 1, 1)->setParentByName("Row");
    VellLayer* row = createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, c.kind);
    // A render row is left without a member. For the other kinds the object and its child exist
    // before the bind.
    if (c.kind != VellLayer::kRenderRow) row->bindMember(object);
    row->setWarpTrack(c.warp);
    row->setDepth(c.depth);
    // The row is created 100 wide and gets its real width here. The nameRight check counts from
    // 280, so 3 right columns give 220.
    row->setBounds(ovRect(0, 0, 280, 20));
    EXPECT_EQ(row->switchColumnCount(), c.columns);
    // Checked by formula and, on the next line, by literal, so a wrong table entry shows up too. A
    // warp track row gives 20 * 3 + 12 * 2 = 84: it sits at depth 1 but is indented by two steps.
    EXPECT_EQ(row->nameLeft(), 20 * c.columns + 12 * c.indent);
    EXPECT_EQ(row->nameLeft(), c.nameLeft);
    EXPECT_EQ(row->expandLeft(), c.expandLeft);
    EXPECT_EQ(row->rightColumnCount(), c.rightColumns);
    EXPECT_EQ(row->nameRight(), 280 - 20 * c.rightColumns);
    // This row was created with the list's holder but not appended to the list, so the test
    // deletes it. The checks above are EXPECTs, which do not return early and so cannot skip this.
    delete row;
}

INSTANTIATE_TEST_SUITE_P(Rows, LayerRowGeometry,
                         ::testing::Values(GeometryCase{"ObjectAtDepthOne", 1, 1, false, false, false, 2, 1, 52, 40, 3},
                                           GeometryCase{"ObjectWithAChild", 1, 2, false, true, false, 2, 2, 64, 52, 4},
                                           GeometryCase{"TextNull", 1, 1, false, false, true, 2, 1, 52, 40, 4},
                                           GeometryCase{"TextNullWithAChild", 1, 1, false, true, true, 2, 1, 52, 40, 5},
                                           GeometryCase{"TrackRow", 2, 1, false, false, false, 3, 1, 72, 60, 0},
                                           GeometryCase{"WarpTrackRow", 2, 1, true, false, false, 3, 2, 84, 72, 0},
                                           GeometryCase{"RenderItem", 3, 1, false, false, false, 0, 1, 12, 0, 0}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             // The text becomes part of the test's name, so it has to be unique
                             // within the table and made of letters, digits or underscores.
                             return std::string(info.param.what);
                         });

// Returns the item texts in menu order. Separators are left out, so the expected lists hold only
// what a user can choose.
std::vector<std::string> menuItems(ovMenu* menu) {
    std::vector<std::string> items;
    for (int i = 0; i < menu->itemCount(); ++i)
        if (menu->itemNumber(i) != ovMenu::kSeparatorNumber) items.push_back(menu->itemText(i));
    return items;
}

TEST_F(LayerListTest, TheAnimationMenuOfAGroupListsSoftBeforeHard) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* b = list->findRowOfMember(cubeB);
    // Comparing the whole list fixes the order and also fails on an extra item. The checks through
    // back() fix only the last entry.
    EXPECT_EQ(menuItems(b->animationMenu()),
              (std::vector<std::string>{"Animate On", "Animate Off", "Soft Group", "Hard Group"}));
    VellLayer* text = list->findRowOfMember(caption);
    EXPECT_EQ(menuItems(text->animationMenu()).back(), "Animate By Character");
    EXPECT_EQ(menuItems(list->findRowOfMember(cubeA)->animationMenu()),
              (std::vector<std::string>{"Animate On", "Animate Off"}));
    EXPECT_EQ(menuItems(list->findRowOfMember(group)->animationMenu()).back(), "Per-Segment Grouping");
}

TEST_F(LayerListTest, ARefreshWritesBackTheNormalisedAnimationChoices) {
    buildProject();
    // Both values are set to 0 before the rows exist, because building the rows is what replaces
    // them.
    captionBlock->setAnimateByMode(0);
    cubeB->setGroupType(0);
    makeList();
    buildRows();
    // No setter runs between the zeros and these checks, so the 5 and the 1 were written into the
    // model by the rows themselves.
    EXPECT_EQ(captionBlock->animateByMode(), 5) << "by character";
    EXPECT_EQ(cubeB->groupType(), 1) << "a hard group";
    int second = 0;
    list->findRowOfMember(cubeB)->animationMenu()->currentId(&second);
    EXPECT_EQ(second, 3);
    list->findRowOfMember(caption)->animationMenu()->currentId(&second);
    // The variable still held 3 from the cube's menu, so a 7 can only come from this second call.
    EXPECT_EQ(second, 7);
}

TEST_F(LayerListTest, AWarpTrackRowsSoloSwitchShowsTheWarpPicture) {
    buildProject();
    makeList(VellLayerList::kTimeline, false);
    buildRows(VellLayer::kTrackRow);
    ovTriPictureButton* solo = list->findRowOfMember(warp)->trackSoloSwitch();
    const ovPicture* warpPicture = ovControl::pictureFromResource(layer_pictures::kWarpSolo);
    // Without this stop a null resource could equal a null current picture, and the loop would
    // pass without showing anything.
    ASSERT_NE(warpPicture, nullptr) << "the picture is compiled in";
    // A warp track's switch looks the same in all three states, so setting the state must not
    // bring back an ordinary picture.
    for (int state = 0; state < 3; ++state) {
        solo->setState(state);
        EXPECT_EQ(solo->currentPicture(), warpPicture) << state;
    }
    EXPECT_TRUE(solo->isDisabled());
    // The group's row is the counterexample: the switch is disabled for the warp, not for track
    // rows in general.
    EXPECT_FALSE(list->findRowOfMember(group)->trackSoloSwitch()->isDisabled());
}

TEST_F(LayerListTest, ARenderItemsLabelShowsItsOutputAndTextBatch) {
    makeList(VellLayerList::kRenderQueue);
    VellLayer* row = list->createRow(VellLayer::kRenderRow);
    auto* item = new RenderItemUnit(false);
    item->OutputPath.assign("/renders/title/logo");
    item->Type = RenderItemUnit::kPNG;
    // A negative index means no text batch and adds no suffix. Index 0 is a real batch, so the
    // label further down ends in (0).
    item->VariableIndex = -1;
    row->setItemLabel("Logo.ova");
    row->setRenderItem(item);
    EXPECT_EQ(row->label(), "Logo.ova    [logo_0000.png]");
    item->VariableIndex = 0;
    // Only the item changed since the last label and the row was not told, so the label is worked
    // out from the item on each call.
    EXPECT_EQ(row->label(), "Logo.ova    [logo_0000.png]    (0)");
    item->Type = RenderItemUnit::kAVI;
    item->VariableIndex = 3;
    // A movie is one file and shows its plain name, while the PNG sequence shows its first frame
    // number, as in logo_0000.png.
    EXPECT_EQ(row->label(), "Logo.ova    [logo.avi]    (3)");
    delete row;
}

TEST_F(LayerListTest, SwitchesWriteTheNodeFlags) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* a = list->findRowOfMember(cubeA);
    // The first argument is the full solo and the second the ghost solo. Each of the two calls
    // must set its own flag and clear the other.
    a->setEditorSolo(false, true);
    EXPECT_TRUE(cubeA->isEditorSoloGhost(false));
    EXPECT_FALSE(cubeA->isEditorSolo(false));
    a->setEditorSolo(true, false);
    EXPECT_TRUE(cubeA->isEditorSolo(false));
    EXPECT_FALSE(cubeA->isEditorSoloGhost(false));
    a->setEditorVisibility(false);
    EXPECT_FALSE(cubeA->isEditorVisible(false));
    // This change goes straight to the node, past the row, so the row is refreshed before it is
    // asked.
    cubeA->setVisible(false);
    a->refreshFromModel();
    EXPECT_FALSE(a->isVisible());
}

TEST(LayerRowTexts, MenuTextAndDumpLinesStayWithinTheirRoomHoweverDeep) {
    // Menu text is indented by three spaces a level, so depth 2 gives six.
    EXPECT_EQ(indentMenuText("Sphere", 2), "      Sphere");
    EXPECT_EQ(dumpLine("Sphere", 1), "     Name: Sphere\n");
    // A thousand levels would ask for 3000 spaces; the result has to stay within 255 bytes.
    const std::string deep = indentMenuText("Sphere", 1000);
    EXPECT_LE(deep.size(), 255u);
    const std::string line = dumpLine("Sphere", 1000);
    EXPECT_LE(line.size(), 255u);
    // The line break must survive the cut, or the next dump line would run on from this one.
    EXPECT_EQ(line.back(), '\n');
    // A name of two-byte characters is cut between characters, never inside one.
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
    const std::string cut = indentMenuText(accents.c_str(), 0);
    // The text holds 400 bytes in pairs. The limit of 255 would split the 128th pair, so the cut
    // falls back to 127 whole characters, 254 bytes.
    EXPECT_EQ(cut.size(), 254u);
    EXPECT_EQ(cutAtCharacter("abc", 2), "ab");
}

TEST_F(LayerListTest, ADumpOfAThousandLevelsOverrunsNothing) {
    makeList(VellLayerList::kTimeline, false);
    VellLayer* top = list->createRow(VellLayer::kObjectRow);
    VellLayer* at = top;
    for (int i = 0; i < 1000; ++i) {
        VellLayer* child = createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, VellLayer::kObjectRow);
        // Each new row goes under the previous one, which makes a single chain of 1001 rows, top
        // included, instead of a thousand siblings.
        at->insertChildFirst(child);
        at = child;
    }
    list->appendRow(top);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    top->dump(out, 0);
    // The size is read before the close, because closing a tmpfile deletes it. The file is binary,
    // so line breaks count as one byte on Windows as well.
    const long size = std::ftell(out);
    std::fclose(out);
    // Even a line without name or indent needs the 6 characters of "Name: " and a line break, 7
    // bytes in all. The upper bound allows each of the 1001 lines its full 255.
    EXPECT_GT(size, 1000L * 7);
    EXPECT_LE(size, 1001L * 255);
    // With the same argument the list counts the whole chain as one row, while the top row counts
    // itself and its 1000 descendants.
    EXPECT_EQ(list->countRows(false), 1);
    EXPECT_EQ(top->countRows(false), 1001);
}

} // namespace
