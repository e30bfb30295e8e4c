// The Material Editor over real swatch libraries: the rows each material style shows, the values the rows store,
// the layer stack's pitch and refusals, the menu's enabling, pasting by kind, the interface state, and the mends
// (layers keep their luminance-for-alpha flag, style boxes and renames are undo steps, library writes wait for
// the idle pass, a failed file rename keeps the name).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../document/SwatchTestSupport.h"
#include "../document/ThumbnailTestSupport.h"
#include "ToolkitTestWindows.h"
#include "document/ObjectScrap.h"
#include "document/SwatchList.h"
#include "document/UndoSteps.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "panels/materials/VellMaterialChannelKinds.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellShaderBlock.h"
#include "panels/materials/VellSwatchControl.h"
#include "foundation/BlendMode.h"
#include "shading/MaterialChannelBump.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialX.h"
#include "shading/ShaderColor.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/ShaderImage.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFrame.h"

namespace {

// Third argument of the sendCommand calls here, marking them as notifications from a control.
constexpr int kNotify = ovControl::kNotifyKind;

// Sets up a working editor: a data folder, swatch libraries, a scrap for copy and paste, a parent
// window and the panel. Beeps and panel messages go into members that tests can read. The
// callbacks capture this, so a desk must stay where it was built.
struct EditorDesk {
    explicit EditorDesk(const char* folder) : home(folder) {
        // The context is filled in before the panel is built, since the panel receives it in its
        // constructor.
        context.libraries = desk.libraries.get();
        context.scrap = &scrap;
        context.beep = [this] { ++beeps; };
        // Packs both numbers into one: kind 3 at level 2 is stored as 32.
        context.tellPanel = [this](int kind, int level) { told.push_back(kind * 10 + level); };
        parent.reset(toolkittest::makePopup(400, 1200));
        panel = std::make_unique<VellMaterialPanel>(ovRect(0, 0, 358, 1100), parent.get(), "Material Editor", context);
        panel->create();
        panel->refreshFromModel();
    }
    // The panel goes first, while everything its callbacks reach is still alive. Left to member
    // order, told and beeps would be destroyed before it, because they are declared after it.
    ~EditorDesk() { panel.reset(); }

    // Looks the material up on each call and dereferences it unchecked, so the panel must have a
    // current one.
    MaterialX& material() { return *panel->currentMaterial(); }
    // Reports the row to the panel as changed. Setting a slider or colour from code is followed by
    // this call, which carries the row's values into the material.
    void applyRow(int row) { panel->sendCommand(VellMaterialPanel::kFirstRow + row, 2, kNotify); }
    void addLayer(int row) { panel->row(row)->sendCommand(VellMaterialChannel::kAddButton, 0, kNotify); }
    std::string libraryFile(const std::string& name) { return home.kindFolder("Material Swatches") + "/" + name; }

    // Comes before the desk so that the data folder is in place when the libraries are made and is
    // removed only after they are gone.
    DataHomeFolder home;
    SwatchDesk desk;
    ObjectScrap scrap;
    MaterialEditorContext context;
    std::unique_ptr<ovWindow> parent;
    std::unique_ptr<VellMaterialPanel> panel;
    int beeps = 0;
    std::vector<int> told;
};

// Gives the visible rows in screen order as numbers counted from kFirstRow, the same numbering
// that row() and applyRow() take.
std::vector<int> shownRowIds(const VellMaterialPanel& panel) {
    std::vector<int> ids;
    for (const VellMaterialChannel* row : panel.visibleRows()) ids.push_back(row->id() - VellMaterialPanel::kFirstRow);
    return ids;
}

} // namespace

TEST(MaterialEditor, StartsOnAFreshUntouchedMaterialMadeUniqueFromNewMaterial) {
    EditorDesk editor("editor-fresh");
    ASSERT_NE(editor.panel->currentSwatch(), nullptr);
    EXPECT_TRUE(editor.panel->untouched());
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. What follows the dot is left open.
    EXPECT_EQ(std::string(editor.material().name()).rfind("New Material.", 0), 0u);
    EXPECT_FALSE(editor.panel->currentSwatch()->hasBin());
    // The libraries keep their own pointer to the editor's swatch, and it has to agree with the
    // panel's.
    EXPECT_EQ(editor.desk.libraries->panels().materialEditor, editor.panel->currentSwatch());
}

TEST(MaterialEditor, EachStyleShowsItsRowsInItsOrder) {
    struct Case {
        int style;
        std::vector<int> rows;
        // A height of -1 means that it is not checked. Only the two styles without rows have a
        // fixed one, 110.
        int contentHeight;
    };
    const std::vector<Case> cases = {
        {MaterialX::kStandard, {0, 1, 2, 3, 4}, -1},   {MaterialX::kAbsolute, {0, 3}, -1},
        {MaterialX::kCartoon, {0, 1, 2, 3, 4}, -1},    {MaterialX::kMatte, {}, 110},
        {MaterialX::kShadowCatcher, {}, 110},          {MaterialX::kWireframe, {0, 1, 2, 3, 4}, -1},
        {MaterialX::kHiddenLine, {0, 1, 2, 3, 4}, -1}, {MaterialX::kFresnel, {0, 5, 1, 6, 2, 7, 3, 8, 4, 9}, -1},
    };
    // One editor goes through all the styles in turn, so each switch must also remove what the
    // style before it showed: Matte comes after the five rows of Cartoon and has to end up with
    // none.
    EditorDesk editor("editor-styles");
    for (const Case& c : cases) {
        editor.panel->sendCommand(VellMaterialPanel::styleBoxId(c.style), 0, kNotify);
        EXPECT_EQ(editor.material().materialStyle(), c.style);
        // Order matters as well as membership. Fresnel puts each of the rows 0 to 4 directly
        // before its partner five higher, giving 0, 5, 1, 6 and so on.
        EXPECT_EQ(shownRowIds(*editor.panel), c.rows) << "style " << c.style;
        if (c.contentHeight > 0) {
            EXPECT_EQ(editor.panel->contentHeight(), c.contentHeight);
        }
        const bool options =
            c.style == MaterialX::kWireframe || c.style == MaterialX::kHiddenLine || c.style == MaterialX::kFresnel;
        // The options button is enabled for exactly the three styles named above and must go back
        // to disabled when the style changes to another.
        EXPECT_EQ(!editor.panel->optionsButton()->isDisabled(), options) << "style " << c.style;
    }
}

TEST(MaterialEditor, SlidersStoreTheirChannelsValues) {
    EditorDesk editor("editor-sliders");
    // row() returns the base type, so the casts also check that bump has one slider and specular
    // two.
    auto* bump = dynamic_cast<VellMaterialChannelSingleSlider*>(editor.panel->row(MaterialX::kBump));
    auto* specular = dynamic_cast<VellMaterialChannelDoubleSlider*>(editor.panel->row(MaterialX::kSpecular));
    ASSERT_NE(bump, nullptr);
    ASSERT_NE(specular, nullptr);
    EXPECT_EQ(bump->slider()->minimum(), -100.0);
    EXPECT_EQ(bump->slider()->maximum(), 100.0);
    bump->setSliderValue(-100.0);
    editor.applyRow(MaterialX::kBump);
    // The slider works in percent and the channel in fractions, so -100 is stored as -1.0. Both
    // ends are tried because bump may be negative.
    EXPECT_DOUBLE_EQ(editor.material().bumpChannel().amount, -1.0);
    bump->setSliderValue(100.0);
    editor.applyRow(MaterialX::kBump);
    EXPECT_DOUBLE_EQ(editor.material().bumpChannel().amount, 1.0);
    specular->setSliderValue(0, 55.0);
    specular->setSliderValue(1, 40.0);
    editor.applyRow(MaterialX::kSpecular);
    // The two specular sliders have different scales: sharpness is stored as shown, 55, while
    // brightness is divided by 100, so 40 becomes 0.4.
    EXPECT_DOUBLE_EQ(editor.material().specularChannel().sharpness, 55.0);
    EXPECT_DOUBLE_EQ(editor.material().specularChannel().brightness, 0.4);
    // Applying a row ends the fresh state in which the editor started.
    EXPECT_FALSE(editor.panel->untouched());
}

TEST(MaterialEditor, LayersStackAt81PixelsAndRefuseMovesPastTheEnds) {
    EditorDesk editor("editor-stack");
    VellMaterialChannel* row = editor.panel->row(MaterialX::kSpecular);
    for (int i = 0; i < 3; ++i) editor.addLayer(MaterialX::kSpecular);
    // Stops here on a wrong count, since the lines below index the blocks directly.
    ASSERT_EQ(row->blockCount(), 3);
    EXPECT_EQ(editor.material().specularChannel().layerCount(), 3);
    EXPECT_TRUE(row->isOpen());
    for (int i = 1; i < 3; ++i) {
        ovRect above, below;
        row->block(i - 1)->getBounds(above);
        row->block(i)->getBounds(below);
        // Measured from top to top, so the 81 includes any gap between blocks. The ids must run on
        // from kFirstBlockId in the same order.
        EXPECT_EQ(below.top() - above.top(), 81);
        EXPECT_EQ(row->block(i)->id(), VellMaterialChannel::kFirstBlockId + i);
    }
    // The first layer cannot go up and the last cannot go down. Each refusal beeps once, and the
    // counter adds up over both.
    row->block(0)->sendCommand(VellShaderBlock::kMoveUp, 0, kNotify);
    EXPECT_EQ(editor.beeps, 1);
    row->block(2)->sendCommand(VellShaderBlock::kMoveDown, 0, kNotify);
    EXPECT_EQ(editor.beeps, 2);
    // Deleting every layer closes the row and hides its arrow.
    for (int i = 0; i < 3; ++i) row->block(0)->sendCommand(VellShaderBlock::kDelete, 0, kNotify);
    EXPECT_EQ(row->blockCount(), 0);
    EXPECT_EQ(editor.material().specularChannel().layerCount(), 0);
    EXPECT_FALSE(row->isOpen());
}

TEST(MaterialEditor, TheMenuFollowsTheSelectionAndPastesOnlyWhatFits) {
    EditorDesk editor("editor-menu");
    ovMenu* menu = editor.panel->commandsMenu();
    // Item states are read only after this call, which works them out from the current selection
    // and the scrap.
    editor.panel->updateCommandMenu();
    // Runs over the item numbers as a range, so every item between these two constants has to
    // depend on a selection. An item that is available without one must be numbered outside them.
    for (int item = VellMaterialPanel::kDeleteSelectedBlock; item <= VellMaterialPanel::kPasteSelection; ++item)
        EXPECT_FALSE(menu->isItemEnabled(item)) << item;
    EXPECT_TRUE(menu->isItemEnabled(VellMaterialPanel::kNewMaterial));
    editor.addLayer(MaterialX::kColor);
    editor.addLayer(MaterialX::kColor);
    VellMaterialChannel* row = editor.panel->row(MaterialX::kColor);
    row->block(0)->selectPreview();
    editor.panel->updateCommandMenu();
    EXPECT_EQ(editor.panel->selectionKind(), VellMaterialPanel::kLayerSelected);
    EXPECT_TRUE(menu->isItemEnabled(VellMaterialPanel::kDeleteSelectedBlock));
    EXPECT_TRUE(menu->isItemEnabled(VellMaterialPanel::kCopySelection));
    // A layer is selected, but nothing has been copied yet, so there is nothing to paste.
    EXPECT_FALSE(menu->isItemEnabled(VellMaterialPanel::kPasteSelection));
    ASSERT_TRUE(editor.panel->copy());
    EXPECT_TRUE(editor.panel->canPaste(nullptr));
    // A copied layer does not go onto a shader thumbnail.
    row->clearThumbnailSelection();
    row->block(1)->rgbFrame()->select();
    int kind = 0;
    // The refusal still reports what is selected, through the optional pointer; the call above
    // passes null when only the answer matters.
    EXPECT_FALSE(editor.panel->canPaste(&kind));
    EXPECT_EQ(kind, VellMaterialPanel::kShaderSelected);
    EXPECT_FALSE(editor.panel->paste());
    // Delete and Duplicate without a selected layer beep and change nothing.
    editor.panel->sendCommand(VellMaterialPanel::kCommandsMenu, VellMaterialPanel::kDeleteSelectedBlock, kNotify);
    // The count is exactly one, so the paste refused just before made no sound of its own.
    EXPECT_EQ(editor.beeps, 1);
    EXPECT_EQ(row->blockCount(), 2);
    // Duplicate puts a copy of the selected layer just below it.
    row->clearThumbnailSelection();
    // Screen mode marks the first layer, and the apply stores it in the material. Finding the mark
    // at index 1 afterwards shows that the copy sits directly below its original rather than at
    // the end of the stack.
    row->block(0)->layer().blendingStyle = kBlendScreen;
    editor.applyRow(MaterialX::kColor);
    row->block(0)->selectPreview();
    EXPECT_TRUE(editor.panel->duplicateSelectedBlock());
    ASSERT_EQ(editor.material().colorChannel().layerCount(), 3);
    EXPECT_EQ(editor.material().colorChannel().layerAt(1)->blendingStyle, kBlendScreen);
}

TEST(MaterialEditor, APastedStackReplacesOnlyThatChannelsLayers) {
    EditorDesk editor("editor-stack-paste");
    editor.addLayer(MaterialX::kColor);
    editor.addLayer(MaterialX::kColor);
    editor.addLayer(MaterialX::kBump);
    VellMaterialChannel* colour = editor.panel->row(MaterialX::kColor);
    // Selecting the channel's own thumbnail, not a layer's, makes copy take the whole stack, here
    // two layers.
    colour->thumbnail()->select();
    ASSERT_TRUE(editor.panel->copy());
    // The colour row's selection is cleared so that the transparency thumbnail is the only target
    // left for the paste.
    editor.panel->row(MaterialX::kColor)->clearThumbnailSelection();
    editor.panel->row(MaterialX::kTransparency)->thumbnail()->setSelected(true, false);
    ASSERT_TRUE(editor.panel->paste());
    // Transparency had no layers and now has the two copied ones. The source keeps its two and
    // bump its one, so the paste reached no other channel.
    EXPECT_EQ(editor.material().transparencyChannel().layerCount(), 2);
    EXPECT_EQ(editor.material().colorChannel().layerCount(), 2);
    EXPECT_EQ(editor.material().bumpChannel().layerCount(), 1);
}

TEST(MaterialEditor, LoadingAndStoringAChannelKeepsEachLayersLuminanceForAlpha) {
    EditorDesk editor("editor-lum");
    MaterialChannel& channel = editor.material().transparencyChannel();
    ShaderBlock own;
    // Set to the opposite of the channel's default. If the row rebuilt the layer from the template
    // instead of from the layer itself, the flag would come back flipped.
    own.useLumForAlpha = !channel.newLayerTemplate().useLumForAlpha;
    own.setRgbShader(new ShaderColor());
    channel.appendLayer(&own);
    // The layer was appended directly to the channel, behind the panel. Sending the style command
    // makes the rows load from the material again, and the block count below confirms that it
    // arrived.
    editor.panel->sendCommand(VellMaterialPanel::styleBoxId(MaterialX::kStandard), 0, kNotify);
    VellMaterialChannel* row = editor.panel->row(MaterialX::kTransparency);
    ASSERT_EQ(row->blockCount(), 1);
    // Sends the row's layers back into the channel, the second half of the round trip.
    editor.applyRow(MaterialX::kTransparency);
    ASSERT_EQ(channel.layerCount(), 1);
    EXPECT_EQ(channel.layerAt(0)->useLumForAlpha, own.useLumForAlpha);
}

TEST(MaterialEditor, StyleBoxesAndRenamesAreUndoSteps) {
    EditorDesk editor("editor-undo");
    SceneX* scene = editor.desk.scene();
    // Room for undo steps is set before the starting position is read, and later positions are
    // compared with that start rather than with fixed numbers.
    setUndoCapacity(scene, 10);
    int before = 0;
    undoPositionAndCount(scene, &before, nullptr);
    editor.panel->sendCommand(VellMaterialPanel::styleBoxId(MaterialX::kFresnel), 0, kNotify);
    int position = 0;
    undoPositionAndCount(scene, &position, nullptr);
    EXPECT_EQ(position, before + 1);
    // The material goes into a bin so that its swatch file follows the renames.
    editor.panel->sendCommand(VellMaterialPanel::kCommandsMenu, VellMaterialPanel::kSaveMaterialToBin, kNotify);
    const std::string oldName = editor.material().name();
    ASSERT_TRUE(std::filesystem::exists(editor.libraryFile(oldName + ".ovm")));
    editor.panel->nameField()->setText("Gold");
    editor.panel->sendCommand(VellMaterialPanel::kNameField, 0, kNotify);
    EXPECT_STREQ(editor.material().name(), "Gold");
    EXPECT_TRUE(std::filesystem::exists(editor.libraryFile("Gold.ovm")));
    undoPositionAndCount(scene, &position, nullptr);
    // Two steps for three actions: the style change and the rename count, while saving to the bin
    // in between adds none.
    EXPECT_EQ(position, before + 2);
    // Takes back one step, the rename, and must also rename the file on disk. The panel shows the
    // old name after refreshAfterUndo().
    ASSERT_GE(editor.desk.manager->undo(), 0);
    editor.panel->refreshAfterUndo();
    EXPECT_EQ(std::string(editor.panel->currentSwatch()->name()), oldName);
    char shown[64] = {};
    editor.panel->nameField()->getText(shown, sizeof shown);
    EXPECT_EQ(std::string(shown), oldName);
    EXPECT_TRUE(std::filesystem::exists(editor.libraryFile(oldName + ".ovm")));
    EXPECT_FALSE(std::filesystem::exists(editor.libraryFile("Gold.ovm")));
}

TEST(MaterialEditor, LibraryWritesWaitForTheIdlePassAfterTheGesture) {
    EditorDesk editor("editor-idle");
    editor.panel->sendCommand(VellMaterialPanel::kCommandsMenu, VellMaterialPanel::kSaveMaterialToBin, kNotify);
    const std::string file = editor.libraryFile(std::string(editor.material().name()) + ".ovm");
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file is removed by hand, so if it exists again later, the editor must have written it
    // anew.
    std::filesystem::remove(file);
    auto* bump = dynamic_cast<VellMaterialChannelSingleSlider*>(editor.panel->row(MaterialX::kBump));
    for (int step = 0; step < 10; ++step) {
        // The gesture runs from 0 to 90 in ten applied steps, so the last stored amount is 0.9.
        bump->setSliderValue(step * 10.0);
        editor.applyRow(MaterialX::kBump);
    }
    EXPECT_TRUE(editor.panel->hasPendingWrite());
    // Ten changes have been applied and still nothing is on disk; they leave a single pending mark
    // for the idle pass.
    EXPECT_FALSE(std::filesystem::exists(file));
    editor.panel->onIdle();
    EXPECT_FALSE(editor.panel->hasPendingWrite());
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file holds the value at the end of the gesture, not the one from its first step.
    EXPECT_NE(fileText(file).find("amount 0.9"), std::string::npos);
}

TEST(MaterialEditor, AFailedFileRenameKeepsTheNameAndSaysSo) {
    EditorDesk editor("editor-rename-fails");
    editor.panel->sendCommand(VellMaterialPanel::kCommandsMenu, VellMaterialPanel::kSaveMaterialToBin, kNotify);
    const std::string oldName = editor.material().name();
    // With the swatch file gone, the rename on disk has nothing to work on and fails.
    std::filesystem::remove(editor.libraryFile(oldName + ".ovm"));
    editor.panel->nameField()->setText("Silver");
    editor.panel->sendCommand(VellMaterialPanel::kNameField, 0, kNotify);
    // The material's name and its file name must stay in step, so a failed file rename leaves the
    // old name on the material too.
    EXPECT_EQ(std::string(editor.material().name()), oldName);
    // These are the messages of the library desk, not the editor's own list of the same name. The
    // size is asserted because the next line reads the first entry.
    ASSERT_EQ(editor.desk.told.size(), 1u);
    EXPECT_NE(editor.desk.told[0].find("could not be renamed"), std::string::npos);
}

TEST(MaterialEditor, TheInterfaceStateNamesTheMaterialAndItsOpenRows) {
    EditorDesk editor("editor-state");
    // Adding a layer opens the specular row, which gives the state one open row to record.
    editor.addLayer(MaterialX::kSpecular);
    VellMaterialPanelUIState state;
    editor.panel->captureUIState(state);
    EXPECT_STREQ(state.materialName.cString(), editor.material().name());
    // All ten rows are recorded, including the Fresnel partners that the current style may not
    // show.
    ASSERT_EQ(state.channelOpen.count(), 10);
    EXPECT_EQ(state.channelOpen[MaterialX::kSpecular], 1);
    EXPECT_EQ(state.channelOpen[MaterialX::kColor], 0);
    const std::string text = recordText(state, "editor-state.txt");
    EXPECT_NE(text.find("CurrentMaterial \""), std::string::npos);
    EXPECT_NE(text.find("ChannelOpen 1 1\n"), std::string::npos);
    // Closes the row but leaves its layer in place, so the restore below has something to open
    // again.
    editor.panel->row(MaterialX::kSpecular)->relayoutClosed(true);
    editor.panel->restoreUIState(state);
    EXPECT_TRUE(editor.panel->row(MaterialX::kSpecular)->isOpen());
}

TEST(MaterialEditorState, ChannelOpenLinesInAnyOrderAndOutsideTheRows) {
    struct Case {
        // Pairs of row index and open flag, given to the state in this order.
        std::vector<std::pair<int, int>> lines;
        int count;
    };
    const std::vector<Case> cases = {
        {{{3, 1}}, 4}, {{{3, 1}, {1, 0}}, 2}, {{{2, 1}, {2147483647, 1}}, 3}, {{{-5, 1}, {9, 1}}, 10}, {{{10, 1}}, 0},
    };
    for (const Case& c : cases) {
        VellMaterialPanelUIState state;
        // A valid index sets the count to index + 1, even when that makes it smaller: 3 gives 4,
        // and a following 1 brings it down to 2. Valid means 0 to 9. Both -5 and 10 are ignored,
        // as is the largest int, for which index + 1 would not fit.
        for (const auto& [index, flag] : c.lines) state.setChannelOpen(index, flag != 0);
        EXPECT_EQ(state.channelOpen.count(), c.count);
    }
}

TEST(SwatchControlLooks, FramesFollowTheDisplayStateAndTheBadgeSitsInTheCorner) {
    // frameColors fills five entries, so the array must not be shorter.
    unsigned colors[5];
    VellSwatchControl::frameColors(VellSwatchControl::kNormalFrame, colors);
    EXPECT_EQ(colors[1], 0x8D8DA9u);
    EXPECT_EQ(colors[3], 0xD6D6FEu);
    VellSwatchControl::frameColors(VellSwatchControl::kPrimaryFrame, colors);
    EXPECT_EQ(colors[0], 0u);
    EXPECT_EQ(colors[2], 0xFC0000u);
    VellSwatchControl::frameColors(VellSwatchControl::kFurtherFrame, colors);
    EXPECT_EQ(colors[2], 0x00FC00u);
    int x = 0, y = 0;
    // On a 60 by 60 swatch the badge starts 4 pixels from the left and 20 above the bottom edge.
    VellSwatchControl::badgePosition(60, 60, x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 40);

    EditorDesk editor("swatch-frames");
    VellSwatchControl* swatch = editor.panel->swatch();
    VellStyle* shown = editor.panel->currentSwatch();
    struct Case {
        int state;
        bool showsSelection;
        VellSwatchControl::FrameLook look;
    };
    for (const Case& c : {Case{VellStyle::kNotSelected, true, VellSwatchControl::kNormalFrame},
                          Case{VellStyle::kPrimarySelected, true, VellSwatchControl::kPrimaryFrame},
                          Case{VellStyle::kSecondarySelected, true, VellSwatchControl::kFurtherFrame}}) {
        // Each case starts from no selection, so one state cannot carry over into the next.
        shown->clearSelected();
        if (c.state == VellStyle::kPrimarySelected) shown->setPrimarySelected();
        if (c.state == VellStyle::kSecondarySelected) shown->setSecondarySelected();
        // The frame is worked out from the style's present state: the selection changed without
        // the control being told.
        EXPECT_EQ(swatch->frameLook(), c.look);
    }
    // A click on the editor's swatch selects its material in the library.
    editor.panel->sendCommand(VellMaterialPanel::kSwatch, 0, kNotify);
    // The last case left the swatch as a further selection, so the click has to promote it to the
    // primary one.
    EXPECT_EQ(shown->displayState(), VellStyle::kPrimarySelected);
    // An editor's swatch lights its drop frame for any material swatch dragged over it.
    VellSwatchControl dragged(ovRect(0, 0, 60, 60), editor.parent.get(), 9, VellSwatchControl::kMaterialKind, {});
    ovEvent event;
    EXPECT_TRUE(swatch->dragEnter(&dragged, event));
    EXPECT_EQ(swatch->frameLook(), VellSwatchControl::kDropFrame);
    // Leaving must put the drop frame out again, or the swatch would go on looking like a target.
    swatch->dragLeave(&dragged, event);
    EXPECT_FALSE(swatch->dropFrameLit());
    VellSwatchControl light(ovRect(0, 0, 60, 60), editor.parent.get(), 10, VellSwatchControl::kLightKind, {});
    // The kind decides: a light swatch is turned away where a material swatch was accepted.
    EXPECT_FALSE(swatch->dragEnter(&light, event));
}

TEST(MaterialEditor, AnAppliedRowRendersTheSwatchAgain) {
    EditorDesk editor("editor-swatch-render");
    VellMaterialStyle* shown = editor.panel->currentSwatch();
    // Given to the style before its first thumbnail is asked for, so both pictures are made with
    // the same studio.
    shown->setStudio(&editor.desk.libraries->studio());
    ovPicture* before = shown->thumbnail(50, 50);
    ASSERT_NE(before, nullptr);
    RGBAColor middleBefore;
    // The pixel is copied out before the edit, so the comparison does not need the first picture
    // to stay as it was.
    before->getPixel(25, 25, middleBefore);
    auto* colour = dynamic_cast<VellMaterialChannelColor*>(editor.panel->row(MaterialX::kColor));
    colour->setBaseColor(1.0f, 0.0f, 0.0f);
    editor.applyRow(MaterialX::kColor);
    ovPicture* after = shown->thumbnail(50, 50);
    ASSERT_NE(after, nullptr);
    RGBAColor middleAfter;
    after->getPixel(25, 25, middleAfter);
    // Compares how far red exceeds green instead of red alone. A merely brighter grey leaves that
    // difference near 0, while a red base colour has to raise it by more than 0.2.
    EXPECT_GT(middleAfter.r - middleAfter.g, middleBefore.r - middleBefore.g + 0.2f);
}

TEST(MaterialEditor, TheBadgeOfMissingMapsAsksAndDeleteTakesTheSwatchOutOfItsBin) {
    EditorDesk editor("editor-missing-maps");
    editor.panel->sendCommand(VellMaterialPanel::kCommandsMenu, VellMaterialPanel::kSaveMaterialToBin, kNotify);
    VellMaterialStyle* shown = editor.panel->currentSwatch();
    // The swatch has to be in a bin first, or the last check of this test would hold without any
    // deletion.
    ASSERT_TRUE(shown->hasBin());
    ShaderBlock layer;
    auto* image = new ShaderImage();
    layer.setRgbShader(image);
    editor.material().colorChannel().appendLayer(&layer);
    // Works on the shader that the channel now holds, fetched back through its layer, not on the
    // pointer handed over above.
    auto* placed = static_cast<ShaderImage*>(editor.material().colorChannel().layerAt(0)->rgbShader());
    placed->setSource("/nowhere/missing-map.png");
    placed->attachToScene(editor.desk.scene());
    ASSERT_NE(placed->imageMap(), nullptr);
    ASSERT_NE(placed->imageMap()->imageFile(), nullptr);
    // The image file is marked missing by hand, so the result does not depend on a load being
    // tried.
    placed->imageMap()->imageFile()->setMissing(true);
    ASSERT_TRUE(shown->hasMissingImages());
    // The reply is queued before the press, because the question is asked while the press is being
    // handled. Here 2 is the answer that takes the swatch out of its bin.
    editor.desk.answers = {2};
    VellSwatchControl* swatch = editor.panel->swatch();
    int x = 0, y = 0;
    VellSwatchControl::badgePosition(60, 60, x, y);
    ovEvent press;
    // The badge begins at 4, 40, so the press lands at 6, 58: inside it, close to the swatch's
    // bottom edge.
    press.position = ovPoint(x + 2, 58);
    swatch->onMouseDown(press);
    ASSERT_EQ(editor.desk.asked.size(), 1u);
    EXPECT_NE(editor.desk.asked[0].find("missing one or more texture maps"), std::string::npos);
    // The editor keeps showing its material, now in no bin.
    EXPECT_EQ(editor.panel->currentSwatch(), shown);
    EXPECT_FALSE(shown->hasBin());
}
