// Every edit of the Object Controls panel, taken back and brought again: Undo gives the project the program
// saved before the edit, and Redo the one it saved after it. The project file is the oracle, so an edit that
// records the wrong step (a style edit stored with the objects only, a pose edit without its track) shows.
#include "tests/app/ObjectControlsFixture.h"

#include "extrude/ObjectXStyle.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMenu.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

using objectcontrols::kBegins;
using objectcontrols::kNotify;

// The lines where two saved projects part, with the line numbers: the projects themselves are too long to show.
std::string differences(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string left, right, out, member;
    int line = 0, shown = 0;
    while (shown < 6) {
        const bool moreLeft = static_cast<bool>(std::getline(a, left));
        const bool moreRight = static_cast<bool>(std::getline(b, right));
        if (!moreLeft && !moreRight) break;
        ++line;
        if (moreLeft && left.find(" name ") != std::string::npos) member = left;
        if (moreLeft && moreRight && left == right) continue;
        out += "line " + std::to_string(line) + " (" + member + "): expected [" + (moreLeft ? left : "") + "] saved [" +
               (moreRight ? right : "") + "]\n";
        ++shown;
    }
    return out;
}

// Library indexes of "Bevel, Large" and "Bevel with Point", and their items in the bevel menus.
constexpr int kLargeBevel = 10;
constexpr int kPointBevel = 16;
constexpr int kLargeBevelItem = 1007;
constexpr int kPointBevelItem = 1010;

class ObjectControlsUndo : public objectcontrols::ObjectControlsPanel {
protected:
    void SetUp() override {
        ObjectControlsPanel::SetUp();
        if (HasFatalFailure()) return;
        project = ::testing::TempDir() + "object-controls-undo-" + std::to_string(getpid()) + ".ova";
        vectorObject("V");
        sphere("P");
        // The bevels the menus choose are kept in use by an object nobody selects: a save drops the members
        // nothing uses, and an undone choice would otherwise lose its bevel before it is redone.
        ObjectXStyle* kept = vectorObject("Keeper")->style();
        ASSERT_NE(objects->edgeProfileForMenuIndex(scene.get(), kLargeBevel), nullptr);
        ASSERT_NE(objects->edgeProfileForMenuIndex(scene.get(), kPointBevel), nullptr);
        kept->setPerimProfileByName("Bevel, Large");
        kept->setTrackProfile(false);
        kept->setHoleProfileByName("Bevel with Point");
    }
    void TearDown() override {
        std::remove(project.c_str());
        ObjectControlsPanel::TearDown();
    }

    // The vector first, so that the panel shows its pages and the primitive is the second object edited.
    void showBoth() { show({scene->findMember("V"), scene->findMember("P")}); }

    // The project as the program writes it, its history kept. The extents of a material mapping are left out:
    // a primitive's mesh stores them when it is built, which a pivot reset does and a restored copy does later.
    std::string saved() {
        EXPECT_EQ(app.sceneManager().writeFile(project.c_str(), true), 0);
        std::ifstream in(project);
        std::string text, line;
        while (std::getline(in, line))
            if (line.find("applyWidth ") == std::string::npos && line.find("applyHeight ") == std::string::npos)
                text += line + "\n";
        return text;
    }

    void click(int id) { panel->sendCommand(id, 0, kNotify); }
    void toggle(int id) {
        auto* box = dynamic_cast<ovCheckbox*>(panel->findPageControl(id));
        ASSERT_NE(box, nullptr) << id;
        if (box->isChecked())
            box->uncheck();
        else
            box->check();
        panel->sendCommand(id, box->isChecked() ? 1 : 0, kNotify);
    }
    void choose(int menuId, int item) {
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(menuId));
        ASSERT_NE(menu, nullptr) << menuId;
        menu->selectItem(item);
        panel->sendCommand(menuId, item, kNotify);
    }

    std::string project;
};

TEST_F(ObjectControlsUndo, UndoGivesBackTheSavedProjectAndRedoTheEdit) {
    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"Depth",
         [this] {
             drag(54, {25, 30, 35});
         }},
        {"SpikeBuster", [this] { drag(55, {40}); }},
        {"Bevel Scale", [this] { drag(47, {150}); }},
        {"Edge Offset", [this] { drag(48, {2}); }},
        {"Outside Bevels", [this] { choose(46, kLargeBevelItem); }},
        {"Use Same Profile", [this] { toggle(49); }},
        {"Hole Bevels", [this] { choose(50, kPointBevelItem); }},
        {"Use Same Scale", [this] { toggle(52); }},
        {"Hole Bevel Scale", [this] { drag(53, {60}); }},
        {"Back Face", [this] { toggle(57); }},
        {"Position X", [this] { type(24, "50"); }},
        {"Rotation Y", [this] { type(29, "30"); }},
        {"Scale X", [this] { type(33, "150"); }},
        {"Pivot X", [this] { type(20, "5"); }},
        {"Pivot Reset", [this] { click(23); }},
        {"Scale Reset", [this] { click(36); }},
        {"Hard Shading Angle", [this] { type(19, "35"); }},
        {"Preview smoothness", [this] { drag(44, {30}); }},
        {"Final smoothness", [this] { drag(45, {80}); }},
        {"Meshing", [this] { toggle(37); }},
        {"Preview mesh X", [this] { type(38, "40"); }},
        {"Final edge mesh", [this] { type(43, "30"); }},
        {"Name",
         [this] {
             panel->nameField()->setText("Renamed");
             for (int value : {kBegins, 1, 0}) panel->sendCommand(13, value, kNotify);
         }},
    };
    for (const Edit& edit : edits) {
        showBoth();
        ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kVectorPages) << edit.name;
        const std::string before = saved();
        const int steps = undoSteps();
        edit.apply();
        EXPECT_EQ(undoSteps(), steps + 1) << edit.name << " is one undo step";
        const std::string after = saved();
        EXPECT_FALSE(after == before) << edit.name << " changed nothing that is saved";
        app.sceneManager().undo();
        const std::string undone = saved();
        EXPECT_TRUE(undone == before) << edit.name << " undone\n" << differences(before, undone);
        app.sceneManager().redo();
        const std::string redone = saved();
        EXPECT_TRUE(redone == after) << edit.name << " redone\n" << differences(after, redone);
    }
}

} // namespace
