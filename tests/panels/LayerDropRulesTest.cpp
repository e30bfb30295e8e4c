// The rules that refuse moving rows, and where a drop onto the dragged rows themselves goes instead.
#include <cctype>

#include "LayerEditingFixture.h"

using layerlisttest::LayerEditingTest;

namespace {

struct DropCase {
    // Shown on failure and also turned into the test's name, so it must stay unique once spaces
    // and punctuation are dropped.
    const char* name;
    std::vector<const char*> dragged;
    const char* target;
    bool above;
    // True drops the rows inside the target; otherwise they go beside it, on the side that above
    // gives.
    bool into;
    // Rows made selected or locked before the drop is judged.
    const char* selectedTarget;
    const char* locked;
    // 0 means the drop is allowed; other values name the rule that refused it.
    int code;
};

class DropRules : public LayerEditingTest, public ::testing::WithParamInterface<DropCase> {};

} // namespace

TEST_P(DropRules, ValidateDropGivesTheCodeOfTheFirstRuleThatApplies) {
    buildEditingProject();
    const DropCase& c = GetParam();
    if (c.selectedTarget != nullptr) row(c.selectedTarget)->setRowSelected(true);
    if (c.locked != nullptr) row(c.locked)->setLocked(true);
    DynArray<VellLayer*> dragged;
    for (const char* name : c.dragged) {
        // A misspelt row name stops the test here, before a null row can reach validateDrop.
        ASSERT_NE(row(name), nullptr) << name;
        dragged.append(row(name));
    }
    ASSERT_NE(row(c.target), nullptr) << c.target;
    EXPECT_EQ(list->validateDrop(dragged, row(c.target), c.above, c.into), c.code) << c.name;
    if (c.code != 0) {
        // Every refusal in the table must also have text to show the user.
        EXPECT_STRNE(VellLayerList::dropRefusalMessage(c.code), "");
    }
}

// Several cases differ in one detail to pin down a rule's edge. T1 is refused above Text but
// accepted into it, and T1 may leave its block once Text is dragged along.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropRules,
    ::testing::Values(
        DropCase{"an object into another", {"A"}, "Flag", false, true, nullptr, nullptr, 0},
        DropCase{"onto a selected row", {"A"}, "B", false, true, "B", nullptr, 1},
        DropCase{"a locked row", {"A"}, "Flag", false, true, nullptr, "A", 2},
        DropCase{"one glyph out of its block", {"T1"}, "Flag", false, true, nullptr, nullptr, 4},
        DropCase{"a glyph above its own text group", {"T1"}, "Text", true, false, nullptr, nullptr, 4},
        DropCase{"a glyph into its own text group", {"T1"}, "Text", false, true, nullptr, nullptr, 0},
        DropCase{"the block's row takes its glyphs along", {"Text", "T1"}, "Group", false, false, nullptr, nullptr, 0},
        DropCase{"an object onto a glyph", {"A"}, "T1", false, true, nullptr, nullptr, 5},
        DropCase{"a row onto its own descendant", {"B"}, "C", false, true, nullptr, nullptr, 8},
        DropCase{"a warp track below the camera", {"Warp"}, "Group", true, false, nullptr, nullptr, 9},
        DropCase{"an object track between warp tracks", {"Text"}, "Warp", false, false, nullptr, nullptr, 10},
        DropCase{"a track beside an object", {"Group"}, "A", false, false, nullptr, nullptr, 11},
        DropCase{"a track into a track", {"Text"}, "Group", false, true, nullptr, nullptr, 11}),
    [](const ::testing::TestParamInfo<DropCase>& info) {
        // GoogleTest names may hold only letters and digits here, so "a locked row" becomes
        // "alockedrow".
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(LayerEditingTest, ADropOntoADraggedRowMovesToTheNearestRowThatIsNotDragged) {
    buildEditingProject();
    // The selected rows play the part of the dragged ones, so B and Flag can't be the answer.
    row("B")->setRowSelected(true);
    row("Flag")->setRowSelected(true);
    VellLayer* target = row("B");
    bool above = false;
    // Both target and above are passed by reference and may be rewritten, so each step sets them
    // again.
    list->adjustDropTarget(target, above, false);
    EXPECT_EQ(target, row("Caption")) << "the parent's last unselected child";

    target = row("B");
    above = true;
    list->adjustDropTarget(target, above, false);
    EXPECT_EQ(target, row("A")) << "the row before";
    // The slot above B is the same as the one below A, so the side flips together with the target.
    EXPECT_FALSE(above);

    target = row("A");
    above = true;
    list->adjustDropTarget(target, above, false);
    EXPECT_EQ(target, row("Group")) << "a first child gives its parent";

    target = row("Camera1");
    above = true;
    list->adjustDropTarget(target, above, false);
    // Callers have to handle a null target.
    EXPECT_EQ(target, nullptr) << "nothing is before the first top-level row";
}

TEST_F(LayerEditingTest, ARefusedDropShowsItsMessageAndChangesNothing) {
    buildEditingProject();
    select({"B"});
    // The answer is set up before the drop, which raises the alert.
    answerAlertsWith(0x0D);
    const std::vector<std::string> before = rowNames();
    // C lies under B, the same drop that gives code 8 in the table.
    list->dropSelectedRows(row("C"), false, true, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("infinite loop"), std::string::npos);
    EXPECT_EQ(rowNames(), before);
    // The name list alone doesn't show nesting, so the parent is checked separately.
    EXPECT_STREQ(cubeC->parent()->name(), "B");
}
