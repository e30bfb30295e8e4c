// The menus before they open: the Window menu's list of document windows and its mark, the plug-in bar of menu
// controls in place of the program's submenus; and what the Object menu and the start-up choices make.
#include "TextObjectsFixture.h"
#include "FileDialogScript.h"

#include "app/MenuBarSlots.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellObjectManager.h"
#include "app/VellStartupDialog.h"
#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "document/VellTextManager.h"
#include "TextWindowScript.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "text/TextBlock.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kw = kinemora::win;

namespace {

struct MenuStates : ::testing::Test {
    void SetUp() override {
        textobjects::installFonts();
        ASSERT_TRUE(app.initialize());
        ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
        std::snprintf(app.sceneManager().textManager().lastFontUsed(), 256, "%s", textobjects::kSans);
        app.frameManager()->buildPanels(false, 1280, 1024);
        kw::setDialogResponder([this](HWND dialog) {
            char text[1024] = {};
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            messages.push_back(text);
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        for (auto& window : renderWindows) app.removeRenderWindow(window.get());
        app.removeMenuBar();
        app.frameManager()->destroyPanels();
    }
    ovWindow* addRenderWindow(const char* title) {
        renderWindows.push_back(
            std::make_unique<ovWindow>(ovRect(10, 10, 200, 150), nullptr, title, ovWindowOptions{.popup = true}));
        renderWindows.back()->create();
        renderWindows.back()->show();
        app.addRenderWindow(renderWindows.back().get());
        return renderWindows.back().get();
    }
    VellFrameWindow& setupWindow() { return *app.frameManager()->setupWindow(); }
    SceneX& scene() { return *app.sceneManager().currentScene(); }
    static std::string textAt(HMENU menu, int position) {
        char text[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        return text;
    }
    static bool checkedAt(HMENU menu, int position) {
        return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED) != 0;
    }
    // The user types the text into the 3D Text window and presses OK.
    void typeIntoTextWindow(const char* text) { script.everyTime(apptest::TextWindowScript::typing(text)); }

    OrvalisApp app;
    apptest::TextWindowScript script;
    std::vector<std::unique_ptr<ovWindow>> renderWindows;
    std::vector<std::string> messages;
};

// The plug-ins' bar: menu controls with the bar's ids and the items the refresh speaks to.
struct PlugInBar {
    explicit PlugInBar(ovWindow* parent) {
        const std::vector<std::vector<int>> items = {{1001, 1002, 1008, 1009},
                                                     {2001, 2002, 2004, 2005, 2006, 2009, 2013},
                                                     {3001, 3003, 3005, 3010, 3012, 3013},
                                                     {4001, 4002, 4003, 4004, 4005, 4006},
                                                     {5004, 5005}};
        for (int i = 0; i < 5; ++i) {
            menus[i] = new ovMenu(ovRect(60 * i, 0, 60 * i + 55, 18), parent, 1000 * (i + 1), false, nullptr, false);
            for (int id : items[static_cast<std::size_t>(i)]) menus[i]->addItem(std::to_string(id).c_str(), id);
        }
        menus[3]->setCheckMode(true);
    }
    // Windows do not delete their children; the bar's owner does.
    ~PlugInBar() {
        for (ovMenu* menu : menus) delete menu;
    }
    PlugInBar(const PlugInBar&) = delete;
    PlugInBar& operator=(const PlugInBar&) = delete;
    ovMenu* menus[5] = {};
};

} // namespace

TEST_F(MenuStates, TheWindowMenuListsTheDocumentWindowsAndMarksTheFocusedOne) {
    app.installMenuBar();
    HMENU windowMenu = GetSubMenu(GetMenu(setupWindow().nativeHandle()), 4);
    ASSERT_NE(windowMenu, nullptr);
    addRenderWindow("Untitled: Frame 1");
    ovWindow* second = addRenderWindow("Untitled: Frame 2");
    ovSetFocus(&setupWindow());
    app.updateMenus();
    ASSERT_EQ(GetMenuItemCount(windowMenu), 6);
    EXPECT_EQ(textAt(windowMenu, 0), "About...");
    EXPECT_TRUE(GetMenuState(windowMenu, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(textAt(windowMenu, 3), setupWindow().title());
    EXPECT_EQ(GetMenuItemID(windowMenu, 3), 5004u);
    EXPECT_EQ(textAt(windowMenu, 5), "Untitled: Frame 2");
    EXPECT_EQ(GetMenuItemID(windowMenu, 5), 5006u);
    EXPECT_TRUE(checkedAt(windowMenu, 3));
    EXPECT_FALSE(checkedAt(windowMenu, 4));

    ovSetFocus(second);
    app.updateMenus();
    EXPECT_FALSE(checkedAt(windowMenu, 3));
    EXPECT_FALSE(checkedAt(windowMenu, 4));
    EXPECT_TRUE(checkedAt(windowMenu, 5));
    // A refresh lists each window once.
    app.updateMenus();
    EXPECT_EQ(GetMenuItemCount(windowMenu), 6);
}

TEST_F(MenuStates, ThePlugInBarsControlsTakeThePlaceOfTheSubmenus) {
    PlugInBar bar(&setupWindow());
    app.updateMenus();
    EXPECT_TRUE(bar.menus[0]->isItemEnabled(1008));
    EXPECT_FALSE(bar.menus[1]->isItemEnabled(2001));
    EXPECT_FALSE(bar.menus[1]->isItemEnabled(2009));
    EXPECT_FALSE(bar.menus[2]->isItemEnabled(3012));
    EXPECT_TRUE(bar.menus[2]->isItemEnabled(3010));
    // The Panels control's marks follow the panels shown.
    for (int position = 0; position < 6; ++position) {
        const int kind = setup_panels::panelKindOfMenuPosition(position);
        EXPECT_EQ(bar.menus[3]->isChecked(position), app.frameManager()->isPanelShown(kind)) << position;
    }
    // The Window control's current item is the focused window's.
    EXPECT_EQ(bar.menus[4]->currentId(), 5004);
    addRenderWindow("Untitled: Frame 1");
    ovSetFocus(renderWindows.back().get());
    app.updateMenus();
    EXPECT_EQ(bar.menus[4]->currentId(), 5005);

    // A lathe object made and current: undo, delete and the conversion (named for what it converts to) are on.
    ASSERT_EQ(app.applyStartupChoice(VellStartupDialog::kLatheObject, -1), 0);
    app.updateMenus();
    EXPECT_TRUE(bar.menus[1]->isItemEnabled(2009));
    EXPECT_TRUE(bar.menus[2]->isItemEnabled(3012));
    std::string text;
    ASSERT_TRUE(bar.menus[2]->itemTextById(3012, text));
    EXPECT_EQ(text, "Convert To Vector Object");
}

TEST_F(MenuStates, ConvertAsksTheObjectManagerAndTextIsMadeThroughTheTextWindow) {
    // Nothing current: the object manager says why it converts nothing.
    EXPECT_TRUE(routeMenuCommand(app, 3012));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].empty());

    typeIntoTextWindow("Go");
    const int blocks = scene().textBlockCount();
    EXPECT_TRUE(routeMenuCommand(app, 3003));
    EXPECT_GT(scene().textBlockCount(), blocks);
    EXPECT_NE(scene().findObject("TextBlock.1"), nullptr);
}

TEST_F(MenuStates, TheTextChoiceOfTheStartUpDialogStartsTheTextAndLooksAtItFromTheStartingView) {
    typeIntoTextWindow("Hi");
    ASSERT_EQ(app.applyStartupChoice(VellStartupDialog::kEmptyScene, -1), 0);
    const int blocks = scene().textBlockCount();
    ASSERT_EQ(app.applyStartupChoice(VellStartupDialog::k3DText, -1), 0);
    EXPECT_GT(scene().textBlockCount(), blocks);
    EXPECT_NE(scene().findObject("TextBlock.1"), nullptr);
    auto* camera = static_cast<Camera*>(scene().cameraAt(0));
    const double left = camera->tumbleLeftRight(), up = camera->tumbleUpDown();
    VellCameraManager& cameras = *app.sceneManager().cameraManager();
    cameras.setStandardView(0, false, camera, true);
    cameras.setStandardView(5, false, camera, true);
    EXPECT_DOUBLE_EQ(camera->tumbleLeftRight(), left);
    EXPECT_DOUBLE_EQ(camera->tumbleUpDown(), up);

    // The model choice asks for the file to import; cancelled, it leaves an empty new scene.
    FileDialogScript dialogs;
    dialogs.cancel();
    app.applyStartupChoice(VellStartupDialog::kImport3DModels, -1);
    ASSERT_EQ(dialogs.fileDialogs(), 1);
    EXPECT_EQ(dialogs.titles()[0], "Select 3D Object to Import");
    EXPECT_EQ(scene().textBlockCount(), blocks);
}

// The plug-ins' own bar lists the set-up window and each render window in its Window menu as windows come and
// go, and names the set-up window by its project.
TEST_F(MenuStates, ThePlugInBarsWindowMenuFollowsTheRenderWindows) {
    app.frameManager()->destroyPanels();
    app.frameManager()->buildPanels(true, 1280, 1024);
    ovMenu* bar[5] = {};
    ASSERT_TRUE(findMenuBarControls(&setupWindow(), bar));
    ovMenu* windows = bar[4];
    EXPECT_EQ(windows->itemCount(), 2) << "the set-up window and a separator";
    ovWindow* first = addRenderWindow("Untitled: Frame 1");
    addRenderWindow("Untitled: Frame 2");
    ASSERT_EQ(windows->itemCount(), 4);
    std::string text;
    ASSERT_TRUE(windows->itemTextById(5006, text));
    EXPECT_EQ(text, "Untitled: Frame 2");
    app.removeRenderWindow(first);
    renderWindows.erase(renderWindows.begin());
    ASSERT_EQ(windows->itemCount(), 3);
    ASSERT_TRUE(windows->itemTextById(5005, text));
    EXPECT_EQ(text, "Untitled: Frame 2");
    app.renameDocumentWindows("Untitled", "Opening.ova");
    ASSERT_TRUE(windows->itemTextById(5004, text));
    EXPECT_EQ(text, "Opening.ova");
}
