// Text in the OpenGL views: the label font's atlas, advances and placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLViewTestSupport.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "foundation/NameRef.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/RenderResources.h"
#include "render/gl/UtilityTextures.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewTextGL.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

using glview::Frame;

// Draws text through OpenGL into a 64-pixel-square view, reads the pixels back and compares them
// with values taken from the font atlas or from reference drawings. The fixture gives each test a
// matching viewport, a black picture and a fresh scene. Tests of single characters predict pixels
// from the atlas alpha, a grid of 16 by 16 cells found by character code. The test of the view's
// own lines compares glDrawViewText with the same strings drawn by glDrawWindowText, so its result
// means something only while the window text tests hold.
constexpr int kSize = 64;
constexpr int kAtlas = 256;
constexpr unsigned char kEGrave = 200; // row 12, column 8

// GoogleTest builds a new fixture object for each test, so display flags, selection and scene
// objects set in one test do not reach the next.
class ViewTextTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        // The viewport, the square view state and the frames read back share kSize, so text
        // positions can be compared with pixel indices directly.
        glViewport(0, 0, kSize, kSize);
        state = glview::squareView(kSize);
        glview::clearTo(0, 0, 0);
    }
    // The atlas's alpha, texture row 0 being the picture's top row.
    std::vector<float> atlasAlpha() {
        registerRenderResources();
        glBindTexture(GL_TEXTURE_2D, labelFontTexture());
        const std::vector<float> texels = rendergl::readTexture2D(kAtlas, kAtlas);
        std::vector<float> alpha(kAtlas * kAtlas);
        // Texels are read as four floats each and the glyph's coverage is the fourth, so texel i
        // has its alpha at i * 4 + 3.
        for (int i = 0; i < kAtlas * kAtlas; ++i) alpha[i] = texels[i * 4 + 3];
        glDisable(GL_TEXTURE_2D); // on since the atlas was made
        return alpha;
    }
    SceneX scene;
    ViewDisplayState state;
};

TEST_F(ViewTextTest, TheProgramsLabelFontHasAGlyphPerCodeAndItsWidths) {
    const std::vector<float> alpha = atlasAlpha();
    const int* widths = labelGlyphWidths();
    EXPECT_EQ(widths[' '], 4);
    EXPECT_EQ(widths[10], 0) << "control codes are empty";
    // Each width is the last column of its cell lit above 64/255.
    for (int code : {int{'A'}, int{'i'}, int{'W'}, int{'0'}, int{kEGrave}, 0xFC}) {
        // Starting from 0 means that a blank cell gives 0, which would agree with a zero width;
        // the later check for more than 0 rules that out. 'A' is code 65, row 4 and column 1, so
        // its cell starts at texel x = 16, y = 64.
        int last = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (alpha[((code / 16) * 16 + y) * kAtlas + (code % 16) * 16 + x] > 64.0f / 255.0f)
                    last = std::max(last, x);
        EXPECT_EQ(widths[code], last) << code;
        EXPECT_GT(last, 0) << code;
    }
    // The gap of 2 pixels lies between characters; none follows the last one.
    EXPECT_EQ(textWidth(state, "AB", false), widths['A'] + 2 + widths['B']);
    // The scale applies only when the last argument of textWidth is true: the same pixel width is
    // then multiplied by 0.25 units per pixel.
    state.unitsPerPixel = 0.25;
    EXPECT_DOUBLE_EQ(textWidth(state, "AB", true), 0.25 * (widths['A'] + 2 + widths['B']));
    EXPECT_EQ(textWidth(state, "", false), 0.0);
}

// One texel per pixel: every pixel of the drawn cell shows its texel's alpha over black.
TEST_F(ViewTextTest, WindowTextTakesEachCharactersCellOfTheAtlas) {
    const std::vector<float> alpha = atlasAlpha();
    const char text[] = {static_cast<char>(kEGrave), 0};
    // The position is the cell's top left corner with y counted down from the top of the view,
    // while the frame read back counts rows up from the bottom.
    glDrawWindowText(state, text, 10, 8, false, nullptr);
    const Frame f = glview::readFrame(kSize, kSize);
    // The cell's bottom row is at y = 64 - 16 - 8.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            // Row j counts up and atlas rows count down, hence 15 - j: j = 0 reads texel row 12 *
            // 16 + 15 = 207, the cell's last, and j = 15 reads row 192, its first.
            const float texel = alpha[(12 * 16 + 15 - j) * kAtlas + 8 * 16 + i];
            ASSERT_NEAR(f.red(10 + i, 40 + j), texel, 1.5f / 255) << i << "," << j;
        }
    // With the cell at x = 10 and y = 40, the columns 0 to 9 and the rows 0 to 39 have to stay
    // black.
    EXPECT_EQ(f.maxIn(0, 0, 9, 0, 63), 0.0f);
    EXPECT_EQ(f.maxIn(0, 0, 63, 0, 39), 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Starts as GL_FALSE so that a query which writes nothing cannot pass the check.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites) << "the caller's depth writes";
}

TEST_F(ViewTextTest, CharactersAdvanceByTheirWidthPlusTwoOrStackCentred) {
    glDrawWindowText(state, "II", 10, 8, false, nullptr);
    Frame f = glview::readFrame(kSize, kSize);
    int right = -1;
    for (int x = 0; x < kSize; ++x)
        if (f.maxIn(0, x, x, 0, kSize - 1) > 64.0f / 255.0f) right = x;
    EXPECT_EQ(right, 10 + static_cast<int>(textWidth(state, "II", false)));

    const RGBAColor green{0, 1, 0, 1};
    glview::clearTo(0, 0, 0);
    glDrawWindowText(state, "I", 20, 4, true, &green);
    f = glview::readFrame(kSize, kSize);
    const int g = labelGlyphWidths()['I'];
    right = -1;
    for (int x = 0; x < kSize; ++x)
        if (f.maxIn(1, x, x, 0, kSize - 1) > 64.0f / 255.0f) right = x;
    // The 16-pixel cell at x = 20 has its middle at 28, and the glyph starts half its width to the
    // left, rounded down: a width of 5 would start at 26 and end at 31.
    EXPECT_EQ(right, 20 + 8 - g / 2 + g) << "centred on the cell";
    EXPECT_EQ(f.maxIn(0, 0, kSize - 1, 0, kSize - 1), 0.0f) << "in the caller's colour";
}

// One world unit per pixel: the left 13 texel columns of the cell at the pen point, or rotated with the
// matrix.
TEST_F(ViewTextTest, WorldTextSitsAtThePenPointAndTakesTheMatrixRotation) {
    const std::vector<float> alpha = atlasAlpha();
    // Extents of 64 units over 64 pixels make one unit one pixel, so the world text can be checked
    // texel by texel like the window text.
    glview::lookAtExtents(state, 0, kSize, 0, kSize, kSize);
    const char text[] = {static_cast<char>(kEGrave), 0};
    glDrawWorldText(state, text, Vector3(10, 20, 0), false, nullptr, nullptr, 1.0);
    Frame f = glview::readFrame(kSize, kSize);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 13; ++i)
            ASSERT_NEAR(f.red(10 + i, 20 + j), alpha[(12 * 16 + 15 - j) * kAtlas + 8 * 16 + i], 1.5f / 255);
    // The pen is at x = 10, so 13 columns fill 10 to 22 and column 23 is the first that has to
    // stay black.
    EXPECT_EQ(f.maxIn(0, 23, 63, 0, 63), 0.0f) << "13 columns only";

    // Half a turn about z around the pen point (40, 44) = M (0, 0, 0).
    Matrix4 turn;
    turn.makeEulerRotation(0, 0, 180, "xyz");
    // Row 3 holds the translation. The pen point passed below is the origin, so this row alone
    // decides where the text lands.
    turn.setRow(3, Vector3(40, 44, 0));
    glview::clearTo(0, 0, 0);
    glDrawWorldText(state, text, Vector3(), false, &turn, nullptr, 1.0);
    f = glview::readFrame(kSize, kSize);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 13; ++i)
            ASSERT_NEAR(f.red(39 - i, 43 - j), alpha[(12 * 16 + 15 - j) * kAtlas + 8 * 16 + i], 1.5f / 255);
}

// Fixed answers for the values the view text asks its host for; they reappear in the expected time
// and frame lines and in the playing title.
struct TitleHost : GLViewHost {
    bool timelinePlaying() const override { return true; }
    std::string currentTimecode() const override { return "00:00:01:05"; }
    int currentFrame() const override { return 30; }
    int frameEnd() const override { return 90; }
};

// The view's lines drawn by hand at their places, beside the view text.
Frame expectedLines(const ViewDisplayState& state, const std::vector<std::pair<std::string, double>>& lines) {
    glview::clearTo(0, 0, 0);
    const RGBAColor white{1, 1, 1, 1};
    // The lines overlap in this small view, so they have to be drawn in the order the view text
    // uses for the pixels to match exactly.
    for (const auto& [text, y] : lines) glDrawWindowText(state, text.c_str(), state.letterboxX + 5, y, false, &white);
    return glview::readFrame(kSize, kSize);
}

Frame viewText(SceneX& scene, const ViewDisplayState& state) {
    glview::clearTo(0, 0, 0);
    glDrawViewText(scene, state);
    return glview::readFrame(kSize, kSize);
}

// Counts differing colour components, not pixels. It walks a's length, so b has to be at least as
// large; both come from readFrame with the same size.
int differences(const Frame& a, const Frame& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

TEST_F(ViewTextTest, ViewTextPicksTheTitleAndPlacesTheLinesInsideTheLetterbox) {
    auto* group = ObjectP::createNullObject(&scene, "Group", 0);
    auto* child = ObjectP::createCubeObject(&scene, "Child", 1, 1, 1);
    child->setParentByName("Group");
    auto* other = ObjectP::createCubeObject(&scene, "Other", 1, 1, 1);
    for (const char* name : {"Group", "Child", "Other"}) state.drawMembers.append(NameRef(&scene.nameTable(), name));
    // A black background goes with white text, the colour expectedLines draws in.
    state.setBackgroundColor(RGBAColor{0, 0, 0, 1});
    state.letterboxX = 3;
    state.letterboxY = 2;

    using Lines = std::vector<std::pair<std::string, double>>;
    const auto shows = [&](const Lines& lines) {
        return differences(viewText(scene, state), expectedLines(state, lines));
    };
    EXPECT_EQ(viewText(scene, state).maxIn(0, 0, kSize - 1, 0, kSize - 1), 0.0f) << "nothing to say";
    state.showSelectionName = true;
    scene.addToSelection(group, {});
    scene.addToSelection(child, {});
    // The title stands 5 pixels inside the letterbox on both axes: x = 3 + 5 = 8 and y = 2 + 5 =
    // 7.
    EXPECT_EQ(shows(Lines{{"Group", 7}}), 0) << "a child of a selected group is not counted";
    scene.addToSelection(other, {});
    EXPECT_EQ(shows(Lines{{"multiple selected", 7}}), 0);
    state.showViewName = true;
    state.viewName.assignCString("Front");
    // The selection name is still switched on here, so this also shows that the view name takes
    // precedence over it. The steps below put the playing notice above the view name, and the
    // title text above both.
    EXPECT_EQ(shows(Lines{{"Front", 7}}), 0);

    TitleHost host;
    // The host is a local object, so it has to be uninstalled before the test returns. The checks
    // in between are EXPECTs, which do not leave the test on a mismatch.
    GLViewHost::install(&host);
    state.showPlayingNotice = true;
    state.showWindInfo = true;
    state.windSpeed = 2.5;
    state.noticeText.assignCString("Rendering");
    // Time, frame and wind 50, 35 and 20 pixels above the bottom margin; the notice 30 below the top one.
    const Lines lines{{"Time: 00:00:01:05", kSize - 2 - 50},
                      {"Frame: 30 of 90", kSize - 2 - 35},
                      {"Wind Speed: 2.50", kSize - 2 - 20},
                      {"Rendering", 2 + 30}};
    // Drawn in that order over each other: title first.
    Lines playing{{"Animation Playing...", 7}};
    // With 16-pixel cells the title at y = 7 reaches into the time line at 64 - 2 - 50 = 12, and
    // the frame line at 27 into the notice at 32, so the order shows in the pixels.
    playing.insert(playing.end(), lines.begin(), lines.end());
    EXPECT_EQ(shows(playing), 0);
    state.titleText.assignCString("Title");
    Lines titled{{"Title", 7}};
    titled.insert(titled.end(), lines.begin(), lines.end());
    EXPECT_EQ(shows(titled), 0) << "the title text wins";
    GLViewHost::install(nullptr);
}

TEST_F(ViewTextTest, DarkTextOnLightBackgrounds) {
    state.setBackgroundColor(RGBAColor{0.9f, 0.9f, 0.9f, 1});
    state.titleText.assignCString("W");
    // Cleared to white because dark text would not show on the fixture's black. The text colour
    // follows the background colour in the state, not the cleared pixels.
    glview::clearTo(1, 1, 1);
    glDrawViewText(scene, state);
    const Frame f = glview::readFrame(kSize, kSize);
    // Starts at the cleared value, so text that is missing or drawn in white leaves 1 and fails
    // the check for 0.15.
    float darkest = 1.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) darkest = std::min(darkest, f.red(x, y));
    EXPECT_NEAR(darkest, 0.15f, 0.02f);
}

} // namespace
