// The gradient shader's editor as the shader drives it: it edits a working copy, OK takes it, Cancel leaves the
// shader byte for byte, and the next editor opens where the last one closed, with the state it kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ShadingTestSupport.h"
#include "shading/GradientEditorHook.h"
#include "shading/ShaderGradient.h"

namespace {

// What the editor does in the running test. The hook is given the fixed function playedEditor,
// which calls whatever this holds at that moment, so a test can swap the behaviour without
// registering again.
std::function<bool(GradientEditorRequest&)> play;

bool playedEditor(GradientEditorRequest& request) {
    return play(request);
}

struct GradientEditor : ::testing::Test {
    void SetUp() override { setGradientEditorRunner(playedEditor); }
    // Both are cleared because the lambdas hold references to locals of the test, which are gone
    // once it ends.
    void TearDown() override {
        setGradientEditorRunner(nullptr);
        play = nullptr;
    }
};

} // namespace

TEST_F(GradientEditor, OkTakesTheWorkingCopyAndCancelLeavesTheShader) {
    ShaderGradient shader;
    shader.gradientUnit.setName("Kept");
    const std::string before = blockText(shader, 0);
    // Cancel runs first: OK changes the shader, and its text could then no longer be compared with
    // the one taken before.
    for (bool accept : {false, true}) {
        play = [&](GradientEditorRequest& request) {
            EXPECT_STREQ(request.title, "Gradient Editor");
            EXPECT_EQ(request.width, 544);
            EXPECT_EQ(request.height, 687);
            EXPECT_STREQ(request.libraryFolder, "Orvalis Gradients");
            EXPECT_EQ(request.option, 1);
            EXPECT_NE(request.workingCopy, &shader.gradientUnit);
            request.workingCopy->Rotation = 45;
            request.workingCopy->setName("Edited");
            EXPECT_DOUBLE_EQ(shader.gradientUnit.Rotation, 0); // the shader waits for OK
            return accept;
        };
        EXPECT_EQ(shader.openEditor(nullptr, 3, 1), accept);
        if (!accept) {
            EXPECT_EQ(blockText(shader, 0), before);
        }
    }
    EXPECT_DOUBLE_EQ(shader.gradientUnit.Rotation, 45);
    // OK takes the settings but not the name, though the working copy was renamed to "Edited".
    EXPECT_STREQ(shader.gradientUnit.Name, "Kept");
}

TEST_F(GradientEditor, TheNextEditorOpensWhereTheLastClosedWithItsState) {
    // Static because its address is kept beyond the call, and so must outlive this test.
    static int state = 7;
    std::vector<std::pair<int, int>> openedAt;
    std::vector<void*> states;
    play = [&](GradientEditorRequest& request) {
        openedAt.emplace_back(request.x, request.y);
        states.push_back(request.rememberedState);
        // Place and state go back through the request, and are kept even though this editor
        // returns false.
        request.x = 410;
        request.y = 220;
        request.rememberedState = &state;
        return false;
    };
    // Two shaders, to show that the place is remembered for all of them together.
    ShaderGradient first, second;
    first.openEditor(nullptr, 3, 0);
    second.openEditor(nullptr, 3, 0);
    // Only the second opening is checked; the first depends on what earlier tests left behind.
    ASSERT_EQ(openedAt.size(), 2u);
    EXPECT_EQ(openedAt[1], std::make_pair(410, 220));
    EXPECT_EQ(states[1], &state);
}

TEST_F(GradientEditor, WithoutAnEditorNothingChanges) {
    // Takes away the runner that SetUp installed; openEditor then answers false, as for Cancel.
    setGradientEditorRunner(nullptr);
    ShaderGradient shader;
    EXPECT_FALSE(shader.openEditor(nullptr, 3, 0));
}
