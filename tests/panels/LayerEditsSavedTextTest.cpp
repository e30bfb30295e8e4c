// Group, Ungroup and a Ctrl-drop on the layer list's project, as the saved project's keyword text tells them: the
// objects in the order the scene saves them, each with its name, parent, primitive type and place, against the
// golden files of tests/data/panels/layer_edits.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LayerEditingFixture.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

// The lines of the saved objects that carry the hierarchy: a block's begin, name, translate, parent and primitive
// type, the numbers as the project file writes them.
std::string hierarchyLines(const std::string& saved) {
    std::istringstream in(saved);
    std::string line, kept;
    bool inObject = false;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        const std::string text = line.substr(start);
        if (text == "begin ObjectP" || text == "begin ObjectX" || text.rfind("begin FlagCluster", 0) == 0) {
            inObject = true;
            kept += text + "\n";
            continue;
        }
        if (!inObject) continue;
        if (text.rfind("end ", 0) == 0 && text.find("Object") != std::string::npos) {
            inObject = false;
            continue;
        }
        for (const char* key : {"name ", "translate ", "parent ", "primitiveType "})
            if (text.rfind(key, 0) == 0 && line.size() - start == text.size() && start <= 3) kept += text + "\n";
    }
    return kept;
}

std::string golden(const char* name) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/panels/layer_edits/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class LayerEditsSavedText : public layerlisttest::LayerEditingTest {
protected:
    void placeApart() {
        group->transform().setTranslate({1, 2, 3});
        cubeA->transform().setTranslate({10, 0, 0});
        cubeB->transform().setTranslate({0, 20, -4});
    }
    std::string saved() {
        const std::string text = hierarchyLines(writeInUse(&scene));
        // KINEMORA_WRITE_GOLDEN names a folder that takes what was saved: a new golden file is made that way, read
        // and checked by hand before it replaces the old one.
        if (const char* folder = std::getenv("KINEMORA_WRITE_GOLDEN")) {
            std::ofstream out(std::string(folder) + "/" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
            out << text;
        }
        return text;
    }
};

} // namespace

TEST_F(LayerEditsSavedText, GroupSavesTheGroupNullAtTheCentreInTheFirstMembersPlace) {
    buildEditingProject();
    placeApart();
    click(row("A"));
    click(row("B"), false, true);
    ASSERT_NE(list->groupSelection(), nullptr);
    const std::string text = saved();
    ASSERT_NE(text.find("name \"Group.1\""), std::string::npos) << text;
    EXPECT_EQ(text, golden("group.txt"));
}

TEST_F(LayerEditsSavedText, UngroupSavesTheMembersBackAndNoGroup) {
    buildEditingProject();
    placeApart();
    click(row("A"));
    click(row("B"), false, true);
    ASSERT_NE(list->groupSelection(), nullptr);
    click(row("Group.1"));
    list->ungroupSelection(true);
    const std::string text = saved();
    ASSERT_NE(text.find("name \"A\""), std::string::npos) << text;
    EXPECT_EQ(text, golden("ungroup.txt"));
}

TEST_F(LayerEditsSavedText, ACtrlDropSavesANewNullInTheTarget) {
    buildEditingProject();
    placeApart();
    click(row("A"));
    click(row("C"), false, true);
    list->dropSelectedRows(row("Flag"), false, true, true);
    list->applyRowOrderToTracks();
    const std::string text = saved();
    ASSERT_NE(text.find("name \"Group.1\""), std::string::npos) << text;
    EXPECT_EQ(text, golden("ctrl_drop.txt"));
}
