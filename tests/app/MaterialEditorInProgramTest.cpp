// The Material Editor inside the program: its swatch dragged onto the ball in the 3D Preview puts the editor's
// material on it, an undo step reaches the editor again, and the editor's state goes with the workspace.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "document/MemberCopying.h"
#include "document/SwatchFiles.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellObjectStyleManager.h"
#include "extrude/ObjectXStyle.h"
#include "panels/Vell3DPanel.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellSwatchBinPanels.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "shading/MaterialX.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameWindow.h"
#include "views/VellSceneView.h"

#include <string>

namespace kinds = setup_panels;

namespace {

const char* firstPartMaterial(Object* object) {
    DynArray<MaterialStack>& stacks = object->materialStacks(true);
    if (stacks.count() == 0 || stacks[0].count() == 0 || stacks[0].item(0)->material() == nullptr) return "";
    return stacks[0].item(0)->material()->name();
}

class MaterialEditorInProgram : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        openPanels();
        app.frameManager()->setupWindow()->show();
        preview = dynamic_cast<Vell3DPanel*>(app.frameManager()->findPanel(kinds::k3DPreview));
        editor = findOpenPanel<VellMaterialPanel>(kinds::kMaterialEditor);
    }
    void TearDown() override {
        app.frameManager()->destroyPanels();
        // The editor's swatches live in the fixture's scene, which goes before the application.
        app.swatchLibraries()->releaseRecords();
        ObjectManagerTest::TearDown();
    }
    Vell3DPanel* preview = nullptr;
    VellMaterialPanel* editor = nullptr;
};

} // namespace

TEST_F(MaterialEditorInProgram, TheEditorsSwatchDroppedOnTheBallGivesItTheEditorsMaterial) {
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(editor, nullptr);
    editor->refreshFromModel();
    ASSERT_NE(editor->currentSwatch(), nullptr);
    editor->nameField()->setText("Gold");
    editor->sendCommand(VellMaterialPanel::kNameField, 0, ovControl::kNotifyKind);
    ASSERT_STREQ(editor->currentSwatch()->name(), "Gold");
    ObjectP* ball = sphere("ball");
    objects->refreshAfterObjectChange(false, false);
    VellSceneView* main = preview->mainCameraView();
    ASSERT_NE(main, nullptr);
    ovRect client;
    main->getClientRect(client);
    ovEvent point;
    point.position = ovPoint(client.width() / 2, client.height() / 2);
    point.alt = true;
    // The swatch is the view's kind of dragged swatch: the view takes it and the library applies its material.
    ASSERT_TRUE(main->dragEnter(editor->swatch(), point));
    main->drop(editor->swatch(), point);
    EXPECT_TRUE(main->dropApplied());
    EXPECT_STREQ(firstPartMaterial(ball), "Gold");
}

TEST_F(MaterialEditorInProgram, UndoReachesTheEditorAndItsStateGoesWithTheWorkspace) {
    ASSERT_NE(editor, nullptr);
    editor->refreshFromModel();
    setUndoCapacity(scene.get(), 10);
    editor->sendCommand(VellMaterialPanel::styleBoxId(MaterialX::kFresnel), 0, ovControl::kNotifyKind);
    ASSERT_EQ(editor->visibleRows().count(), 10);
    ASSERT_GE(app.sceneManager().undo(), 0);
    // The scene manager's refresh after undo shows the material's own style again.
    EXPECT_EQ(editor->currentSwatch()->materialStyle(), MaterialX::kStandard);
    EXPECT_EQ(editor->visibleRows().count(), 5);
    app.frameManager()->storePanelStates();
    auto* state = dynamic_cast<VellMaterialPanelUIState*>(app.frameManager()->stateRecord(kinds::kMaterialEditor));
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->materialName.cString(), editor->currentSwatch()->name());
    EXPECT_EQ(state->channelOpen.count(), 10);
}

// Closing the set-up window's panels remembers the material the editor showed, by name, for the next window.
TEST_F(MaterialEditorInProgram, ThePanelsRememberTheEditorsMaterialWhenTheyClose) {
    ASSERT_NE(editor, nullptr);
    editor->refreshFromModel();
    ASSERT_NE(editor->currentMaterial(), nullptr);
    editor->nameField()->setText("Brushed Steel");
    editor->sendCommand(VellMaterialPanel::kNameField, 0, ovControl::kNotifyKind);
    ASSERT_STREQ(editor->currentMaterial()->name(), "Brushed Steel");
    app.sceneManager().setEditorMaterialName("");
    app.frameManager()->destroyPanels();
    EXPECT_EQ(app.sceneManager().editorMaterialName(), "Brushed Steel");
}

// An edit in the editor redraws, and writes again, the object-style swatches whose style uses the edited material,
// and only those.
TEST_F(MaterialEditorInProgram, AnEditRedrawsTheObjectStyleSwatchesUsingTheMaterial) {
    ASSERT_NE(editor, nullptr);
    editor->refreshFromModel();
    MaterialX* edited = editor->currentMaterial();
    ASSERT_NE(edited, nullptr);
    new MaterialX(scene.get(), "Other");
    VellObjectStyleManager& styles = app.swatchLibraries()->objectStyles();
    const std::string names[] = {"Uses The Edited", "Uses Another"};
    for (const std::string& name : names) {
        auto* member = new ObjectXStyle(scene.get(), name.c_str(), 15);
        member->assignMaterialByName(0, &name == &names[0] ? edited->name() : "Other", true);
        VellStyle* style = styles.adopt(new VellObjectStyle(styles.libraryScene(), member, kCopyReuse, true));
        ASSERT_TRUE(styles.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
    }
    if (app.frameManager()->findPanel(kinds::kObjectStyles) == nullptr)
        app.frameManager()->togglePanel(kinds::kObjectStyles);
    auto* bin = dynamic_cast<VellObjectStylePanel*>(app.frameManager()->findPanel(kinds::kObjectStyles));
    ASSERT_NE(bin, nullptr);
    bin->selectionChanged(0);
    ASSERT_EQ(bin->swatchCount(), 2);
    for (const std::string& name : names) ASSERT_FALSE(swatchFileExists(kSwatchObjectStyle, name.c_str()));

    editor->sendCommand(VellMaterialPanel::styleBoxId(MaterialX::kFresnel), 0, ovControl::kNotifyKind);
    EXPECT_TRUE(swatchFileExists(kSwatchObjectStyle, names[0].c_str())) << "the style using the material";
    EXPECT_FALSE(swatchFileExists(kSwatchObjectStyle, names[1].c_str()));
}
