// The font menus of the text window: favourites first, a separator, then the installed faces.
#include "document/VellTextManager.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

namespace {

// Builds the font menu from made-up faces and favourites and checks its order and lookups, then
// the window settings and the reset of original character indexes. The installed list is shared by
// the static lookups, so the first test puts the real one back at its end.
InstalledFace face(const char* fullName) {
    InstalledFace result;
    result.fullName = fullName;
    result.file = "/fonts/face.ttf";
    return result;
}

TEST(VellTextManager, FavouritesComeFirstThenASeparatorThenTheInstalledFaces) {
    // The faces are given unsorted; the menu must list them as Sans, Serif, Serif Bold.
    InstalledFontList::buildFrom({face("Serif Bold"), face("Serif"), face("Sans")});
    TextAttr bold, missing;
    bold.setFontName("Serif Bold");
    bold.setDisplayName("Headline");
    missing.setFontName("Gone");
    DynArray<TextAttr*> favourites;
    favourites.append(&bold);
    favourites.append(&missing);
    VellTextManager manager;
    manager.buildFontList(false, favourites);
    const std::vector<FontEntry>& menu = manager.menuList();
    ASSERT_EQ(menu.size(), 6u);
    EXPECT_EQ(menu[0].menuId, 1);
    EXPECT_EQ(menu[0].sortName, "Headline");
    EXPECT_EQ(menu[0].fullName, "Serif Bold");
    EXPECT_EQ(bold.fontIndex, VellTextManager::indexOfFullName("Serif Bold"));
    // A favourite that is not installed keeps its place, so the separator stays at index 2 and
    // Serif lands on 4.
    EXPECT_EQ(menu[1].sortName, "<unknown>");
    EXPECT_EQ(menu[2].sortName, "|");
    EXPECT_EQ(menu[2].menuId, 3);
    EXPECT_EQ(menu[3].sortName, "Sans");
    EXPECT_EQ(manager.menuIndexOfFullName("Serif"), 4);
    // Index 0 is also a valid answer, as for Sans below, so only found tells a miss from a hit; it
    // starts true to prove that it gets cleared.
    bool found = true;
    EXPECT_EQ(manager.menuIndexOf("Gone", &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(VellTextManager::findFont("Sans", &found), 0);
    EXPECT_TRUE(found);
    InstalledFontList::build(true);
}

TEST(VellTextManager, WindowSettingsAndOriginalIndexes) {
    VellTextManager manager;
    int x = 0, y = 0;
    manager.dialogPos(&x, &y);
    EXPECT_EQ(x, 100);
    manager.dialogSize(&x, &y);
    EXPECT_EQ(y, 500);
    manager.setDialogSize(640, 480);
    manager.dialogSize(&x, &y);
    EXPECT_EQ(x, 640);

    SceneX scene("S");
    auto* block = new TextBlock(&scene, "T");
    TextAttr run;
    block->insertChar(0, 'a', run, false);
    block->renumberChars();
    block->editorBlock()->copyWithFonts(*block);
    // The reset must reach the editor's copy as well as the block itself.
    VellTextManager::resetOriginalIndexes(&scene);
    EXPECT_EQ(block->charAt(0)->origIndex, -1);
    EXPECT_EQ(block->editorBlock()->charAt(0)->origIndex, -1);
}

} // namespace
