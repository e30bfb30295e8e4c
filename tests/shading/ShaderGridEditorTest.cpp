// The grid editor as the shader drives it: its rows start at the shader's values, every change reaches the
// shader, an opacity row only sets its colour's alpha, Cancel gives back the keyword text byte for byte, and the
// next editor opens where the last one closed. The dialog is played by a runner that moves rows as a user would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShadingTestSupport.h"
#include "shading/ShaderEditorHook.h"
#include "shading/ShaderGrid.h"

namespace {

// What the played dialog does with its request; it answers accepted or not.
std::function<bool(ShaderEditorRequest&)> play;

bool playedDialog(ShaderEditorRequest& request) {
    return play(request);
}

struct GridEditor : ::testing::Test {
    void SetUp() override { setShaderEditorRunner(playedDialog); }
    void TearDown() override {
        setShaderEditorRunner(nullptr);
        play = nullptr;
    }
};

VellShaderParamSlider& sliderAt(ShaderEditorRequest& request, int index) {
    return static_cast<VellShaderParamSlider&>(*(*request.rows)[index]);
}

// A change of a row as the dialog makes it: the row's value, then the rows applied to the shader.
void change(ShaderEditorRequest& request, int index, double value) {
    sliderAt(request, index).value = value;
    request.shader->applyEditorRows(*request.rows);
}

} // namespace

TEST_F(GridEditor, CancelAfterMovingSlidersGivesBackTheKeywordTextByteForByte) {
    ShaderGrid grid;
    grid.settings.HColor = RGBAColor{0.3f, 0.4f, 0.5f, 0.6f};
    const std::string before = blockText(grid, 0);
    std::vector<double> widthsSeen;
    play = [&](ShaderEditorRequest& request) {
        for (double w : {3.0, 7.5, 42.0}) {
            change(request, 8, w); // "H Line Width"
            widthsSeen.push_back(static_cast<ShaderGrid*>(request.shader)->settings.HWidth);
        }
        change(request, 6, 0.1);  // an opacity
        change(request, 23, -90); // the rotation
        return false;
    };
    EXPECT_FALSE(grid.openEditor(nullptr, 3, 0));
    EXPECT_EQ(widthsSeen, (std::vector<double>{3.0, 7.5, 42.0})); // the preview saw every change
    EXPECT_EQ(blockText(grid, 0), before);
}

TEST_F(GridEditor, HLineOpacityOnlySetsTheAlphaOfHColor) {
    ShaderGrid grid;
    grid.settings.HColor = RGBAColor{0.3f, 0.4f, 0.5f, 1.0f};
    play = [](ShaderEditorRequest& request) {
        auto& color = static_cast<VellShaderParamColor&>(*(*request.rows)[5]);
        EXPECT_EQ(color.label(), "H Line Color");
        color.color = RGBAColor{0.9f, 0.8f, 0.7f, 1.0f};
        EXPECT_EQ(sliderAt(request, 6).label(), "H Line Opacity");
        change(request, 6, 0.25);
        return true;
    };
    EXPECT_TRUE(grid.openEditor(nullptr, 3, 0));
    const RGBAColor& h = grid.settings.HColor;
    EXPECT_FLOAT_EQ(h.r, 0.9f);
    EXPECT_FLOAT_EQ(h.g, 0.8f);
    EXPECT_FLOAT_EQ(h.b, 0.7f);
    EXPECT_FLOAT_EQ(h.a, 0.25f);
    EXPECT_FLOAT_EQ(grid.settings.VColor.a, 1.0f);
}

TEST_F(GridEditor, TheRowsStartAtTheShadersValuesBelowAnEmptyPresetsMenu) {
    ShaderGrid grid;
    grid.settings.Style = GridSettings::kRadialSquares;
    grid.settings.VShift = -33;
    grid.settings.VVisible = false;
    play = [](ShaderEditorRequest& request) {
        EXPECT_STREQ(request.title, "Grid Editor");
        EXPECT_EQ(request.width, 485);
        EXPECT_EQ(request.height, 800);
        const VellShaderParamRows& rows = *request.rows;
        EXPECT_EQ(rows.size(), 24u);
        const auto& presets = static_cast<const VellShaderParamMenu&>(*rows[0]);
        EXPECT_EQ(presets.label(), "Presets");
        EXPECT_TRUE(presets.items.empty());
        EXPECT_EQ(presets.selected, -1);
        EXPECT_EQ(rows[1]->kind(), VellShaderParam::kDivider);
        EXPECT_EQ(static_cast<const VellShaderParamMenu&>(*rows[2]).selected, GridSettings::kRadialSquares);
        EXPECT_FALSE(static_cast<const VellShaderParamCheckBox&>(*rows[12]).checked);
        EXPECT_DOUBLE_EQ(static_cast<const VellShaderParamSlider&>(*rows[18]).value, -33);
        EXPECT_DOUBLE_EQ(static_cast<const VellShaderParamSlider&>(*rows[7]).trackReference, 10);
        return true;
    };
    EXPECT_TRUE(grid.openEditor(nullptr, 4, 0));
    EXPECT_EQ(grid.settings.Style, GridSettings::kRadialSquares);
}

TEST_F(GridEditor, TheNextEditorOpensWhereTheLastOneClosed) {
    ShaderGrid grid;
    std::vector<std::pair<int, int>> openedAt;
    play = [&](ShaderEditorRequest& request) {
        openedAt.emplace_back(request.x, request.y);
        request.x = 120 + static_cast<int>(openedAt.size());
        request.y = 80;
        return false;
    };
    grid.openEditor(nullptr, 3, 0);
    ShaderGrid other;
    other.openEditor(nullptr, 3, 0);
    ASSERT_EQ(openedAt.size(), 2u);
    EXPECT_EQ(openedAt[1], std::make_pair(121, 80));
}

TEST_F(GridEditor, WithoutADialogTheEditorIsCancelled) {
    setShaderEditorRunner(nullptr);
    ShaderGrid grid;
    const std::string before = blockText(grid, 0);
    EXPECT_FALSE(grid.openEditor(nullptr, 3, 0));
    EXPECT_EQ(blockText(grid, 0), before);
}
