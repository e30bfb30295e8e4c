// The Light Editor over a set-up scene: the light menu's texts, what the ambient light disables, one undo step
// per slider drag, the viewer's drag turning the light (a full width once round, the tilt held at 90), the
// light kept by its index across replaced lights, and "Save Light To Bin" writing the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../document/SwatchTestSupport.h"
#include "ToolkitTestWindows.h"
#include "document/DefaultScene.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/UndoSteps.h"
#include "document/VellLightManager.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellLightingViewer.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

namespace {

constexpr int kNotify = ovControl::kNotifyKind;

// The members are built from the top down, so the home folder exists before the libraries in desk
// can use it and outlives them at the end. The callback given to the panel captures this, which
// ties it to this one object, so an EditorDesk has to stay where it was built.
struct EditorDesk {
    explicit EditorDesk(const char* folder) : home(folder) {
        createDefaultLights(desk.scene(), false);
        context.libraries = desk.libraries.get();
        // Each message is packed into one number, kind * 10 + level, so kind 10 at level 0 is
        // noted as 100. The packing tells messages apart only while the level stays below 10.
        context.tellPanel = [this](int kind, int level) { told.push_back(kind * 10 + level); };
        parent.reset(toolkittest::makePopup(400, 400));
        panel = std::make_unique<VellLightPanel>(ovRect(0, 0, 360, 275), parent.get(), "Light Editor", context);
        panel->create();
        panel->refreshFromModel();
    }
    // The panel goes first, by hand. Left to the members' own order, told would be destroyed
    // before the panel, and a message sent while the panel closes would push into a dead vector.
    ~EditorDesk() { panel.reset(); }

    // Looks the light up afresh on every call, so it gives the light now at that index even after
    // an undo or a replacement. The result is null when what stands there is no LightX.
    LightX* light(int index) { return dynamic_cast<LightX*>(desk.scene()->lightAt(index)); }
    int undoPosition() {
        int position = 0;
        undoPositionAndCount(desk.scene(), &position, nullptr);
        return position;
    }
    // Goes through the same command as a pick from the menu. Item ids are shifted by
    // kFirstLightItem, so light 2 is sent as kFirstLightItem + 2.
    void choose(int index) {
        panel->sendCommand(VellLightPanel::kLightMenu, VellLightPanel::kFirstLightItem + index, kNotify);
    }
    // Takes the handler as a member pointer, so press, move and release share one path. Every call
    // builds a new event, so the viewer itself has to remember where a drag began.
    void mouse(bool (VellLightingViewer::*handler)(ovEvent&), int x, int y, bool shift = false) {
        ovEvent event;
        event.position.set(x, y);
        event.shift = shift;
        (panel->viewer()->*handler)(event);
    }

    DataHomeFolder home;
    SwatchDesk desk;
    LightEditorContext context;
    std::unique_ptr<ovWindow> parent;
    std::unique_ptr<VellLightPanel> panel;
    std::vector<int> told;
};

TEST(LightEditor, TheLightMenuNamesEachLightWithItsState) {
    EditorDesk editor("light-menu");
    editor.light(2)->setCastsShadows(true);
    // The light was changed behind the panel's back, so the menu texts are stale until the panel
    // is told to read the scene again.
    editor.panel->selectionChanged(0);
    ovMenu* menu = editor.panel->lightMenu();
    // Index 4 is read below, so a shorter menu has to end the test here.
    ASSERT_GT(menu->itemCount(), 4);
    ASSERT_EQ(menu->itemCount(), editor.desk.scene()->lightCount());
    EXPECT_STREQ(menu->itemText(0), "Ambient");
    EXPECT_STREQ(menu->itemText(2), "Light 2 (ON, Shadows)");
    EXPECT_STREQ(menu->itemText(4), "Light 4 (OFF)");
    // Nothing has been chosen yet: the editor starts at index 1 and passes over the ambient light
    // at 0.
    EXPECT_EQ(editor.panel->selectedIndex(), 1);
    // Turning a light off names it so at once; shadows off leaves it plainly on.
    editor.choose(2);
    // The command carries 0 both for switching on and for switching off, so the panel has to read
    // the new state from the box. The box must therefore be set before the command is sent.
    editor.panel->checkbox(VellLightPanel::kTurnOn)->uncheck();
    editor.panel->sendCommand(VellLightPanel::kTurnOn, 0, kNotify);
    EXPECT_STREQ(menu->itemText(2), "Light 2 (OFF)");
    editor.panel->checkbox(VellLightPanel::kTurnOn)->check();
    editor.panel->sendCommand(VellLightPanel::kTurnOn, 0, kNotify);
    editor.panel->checkbox(VellLightPanel::kShadowCasting)->uncheck();
    editor.panel->sendCommand(VellLightPanel::kShadowCasting, 0, kNotify);
    EXPECT_STREQ(menu->itemText(2), "Light 2 (ON)");
    EXPECT_FALSE(editor.light(2)->castsShadows());
    EXPECT_TRUE(editor.panel->slider(VellLightPanel::kShadowDarkness)->isDisabled());
}

TEST(LightEditor, TheAmbientLightDisablesTheShadowControlsWithoutChangingTheSetting) {
    EditorDesk editor("light-ambient");
    // The box states the opposite of the setting: renderShadows false shows as a checked "disable"
    // box, and unchecking it further down gives true.
    editor.desk.manager->renderSettings().renderShadows = false;
    editor.panel->selectionChanged(0);
    EXPECT_TRUE(editor.panel->checkbox(VellLightPanel::kDisableAllShadows)->isChecked());
    editor.choose(0);
    for (int id :
         {VellLightPanel::kShadowCasting, VellLightPanel::kDisableAllShadows, VellLightPanel::kTransparentShadows})
        EXPECT_TRUE(editor.panel->checkbox(id)->isDisabled()) << id;
    // With the ambient light chosen the box is shown unchecked although shadows are still off in
    // the scene. That is display only, and the check of renderShadows below fails if clearing the
    // box writes back.
    EXPECT_FALSE(editor.panel->checkbox(VellLightPanel::kDisableAllShadows)->isChecked());
    EXPECT_TRUE(editor.panel->slider(VellLightPanel::kShadowDarkness)->isDisabled());
    EXPECT_TRUE(editor.panel->slider(VellLightPanel::kShadowSoftness)->isDisabled());
    EXPECT_FALSE(editor.desk.manager->renderSettings().renderShadows);
    EXPECT_FALSE(editor.panel->viewer()->dragEnabled());
    // The scene-wide switches are no undo step.
    editor.choose(1);
    const int before = editor.undoPosition();
    editor.panel->checkbox(VellLightPanel::kDisableAllShadows)->uncheck();
    editor.panel->sendCommand(VellLightPanel::kDisableAllShadows, 0, kNotify);
    EXPECT_TRUE(editor.desk.manager->renderSettings().renderShadows);
    EXPECT_EQ(editor.undoPosition(), before);
}

TEST(LightEditor, TheShadowControlsLieOverTheFrameRoundThem) {
    EditorDesk editor("light-editor-frame");
    editor.choose(1);
    editor.light(1)->setCastsShadows(true);
    editor.panel->refreshFromModel();
    // The lower half of the Shadow Casting box, where the frame's top edge runs, and the middle of each slider.
    struct Target {
        ovWindow* control;
        bool lowerEdge;
    };
    const Target targets[] = {{editor.panel->checkbox(VellLightPanel::kShadowCasting), true},
                              {editor.panel->slider(VellLightPanel::kShadowDarkness), false},
                              {editor.panel->slider(VellLightPanel::kShadowSoftness), false}};
    for (const Target& target : targets) {
        ASSERT_NE(target.control, nullptr);
        ovRect bounds;
        target.control->getBoundsInRoot(bounds, true);
        const int x = target.lowerEdge ? bounds.left() + 6 : (bounds.left() + bounds.right()) / 2;
        const int y = target.lowerEdge ? bounds.bottom() - 3 : (bounds.top() + bounds.bottom()) / 2;
        // A point belongs to one child only, so a frame lying on top would be returned here in
        // place of the control.
        EXPECT_EQ(editor.parent->childAt(x, y), target.control)
            << target.control->className() << " at " << x << ", " << y;
    }
}

TEST(LightEditor, ASliderDragIsOneUndoStep) {
    EditorDesk editor("light-intensity");
    editor.choose(1);
    const int before = editor.undoPosition();
    ovSlider* slider = editor.panel->slider(VellLightPanel::kIntensity);
    slider->setValue(60);
    // This command opens the undo step. The three values after it belong to that step, and the
    // last one, 40, is stored as 0.4.
    editor.panel->sendCommand(VellLightPanel::kIntensity, VellLightPanel::kChangeBegins, kNotify);
    for (int value : {55, 50, 40}) {
        slider->setValue(value);
        editor.panel->sendCommand(VellLightPanel::kIntensity, value, kNotify);
    }
    EXPECT_DOUBLE_EQ(editor.light(1)->intensity(), 0.4);
    EXPECT_EQ(editor.undoPosition(), before + 1);
}

TEST(LightEditor, AnAmbientOnlySceneIgnoresIndexOne) {
    EditorDesk editor("light-only-ambient");
    SceneX* scene = editor.desk.scene();
    while (scene->lightCount() > 1) scene->destroyMember(scene->lightAt(scene->lightCount() - 1));
    // Only index 0 is left, so the editor's usual index 1 points past the end and must give no
    // selection rather than fall back to the ambient light.
    editor.panel->refreshFromModel();
    EXPECT_FALSE(editor.panel->hasSelection());
    EXPECT_EQ(editor.panel->selectedLight(), nullptr);
    // The controls change nothing while no light is chosen.
    editor.panel->sendCommand(VellLightPanel::kIntensity, VellLightPanel::kChangeBegins, kNotify);
    EXPECT_DOUBLE_EQ(dynamic_cast<LightX*>(scene->lightAt(0))->intensity(), 1.0);
}

TEST(LightEditor, TheViewerTurnsTheLightOnceRoundAcrossItsWidthAndHoldsTheTilt) {
    EditorDesk editor("light-viewer");
    editor.choose(1);
    LightX* light = editor.light(1);
    light->transform().setRotate(Vector3(0, 0, 0));
    editor.desk.manager->setUndoCapacity(10);
    const int before = editor.undoPosition();
    ovRect client;
    editor.panel->viewer()->getClientRect(client);
    const int w = client.width(), h = client.height();
    editor.mouse(&VellLightingViewer::onMouseDown, 0, 0);
    // The last column is w - 1, so a full turn of 360 degrees takes w - 1 pixels of movement, not
    // w.
    editor.mouse(&VellLightingViewer::onMouseMove, w - 1, 0);
    EXPECT_NEAR(light->transform().rotate().y, 360.0, 1e-9);
    // Ten heights down would tilt far past the limit, so exactly 90 shows that the value is held
    // and not wrapped.
    editor.mouse(&VellLightingViewer::onMouseMove, w - 1, 10 * h);
    EXPECT_NEAR(light->transform().rotate().x, 90.0, 1e-9);
    editor.mouse(&VellLightingViewer::onMouseUp, w - 1, 10 * h);
    EXPECT_EQ(editor.undoPosition(), before + 1);
    // Undo gives the light back its direction, and the editor finds the light that came back.
    editor.desk.manager->undo();
    // The undo may have put another object in the light's place, so the pointer taken before it is
    // not used again; the light is looked up by index.
    editor.panel->selectionChanged(0);
    EXPECT_NEAR(editor.light(1)->transform().rotate().y, 0.0, 1e-9);
    EXPECT_EQ(editor.panel->selectedLight(), editor.light(1));
}

TEST(LightEditor, KeepsItsLightByIndexWhenTheLightsAreReplaced) {
    EditorDesk editor("light-replaced");
    editor.choose(3);
    SceneX* scene = editor.desk.scene();
    scene->destroyMember(scene->lightAt(3));
    // The constructor enters the light into the scene, which is why nothing here keeps or deletes
    // the pointer. The check below compares with whichever light stands at index 3, not with this
    // pointer.
    auto* replacement = new LightX(scene, "Light 3");
    (void)replacement;
    editor.panel->selectionChanged(0);
    EXPECT_EQ(editor.panel->selectedIndex(), 3);
    EXPECT_EQ(editor.panel->selectedLight(), dynamic_cast<LightX*>(scene->lightAt(3)));
    // Releasing has to clear both ends, the panel's style and the library's lightEditor entry, so
    // that the library no longer refers to a style the editor gave up.
    editor.panel->releaseLightStyle();
    EXPECT_EQ(editor.panel->lightStyle(), nullptr);
    EXPECT_EQ(editor.desk.libraries->panels().lightEditor, nullptr);
}

TEST(LightEditor, SaveLightToBinAddsASwatchAndWritesTheLibrary) {
    EditorDesk editor("light-save");
    editor.choose(2);
    editor.panel->sendCommand(VellLightPanel::kCommandMenu, VellLightPanel::kSaveLightToBin, kNotify);
    SwatchList& lights = editor.desk.libraries->lights().list();
    ASSERT_EQ(lights.count(), 1);
    const std::string folder = editor.home.kindFolder("Light Swatches");
    const std::string name = lights.at(0)->name();
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name + ".ovl")) << name;
    // The index holds one name per line, so a single saved swatch makes it exactly the name and a
    // line break.
    EXPECT_EQ(fileText(folder + "/_Light Swatches.idx"), name + "\n");
    EXPECT_NE(std::find(editor.told.begin(), editor.told.end(), 100), editor.told.end());
}

} // namespace
