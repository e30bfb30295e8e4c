// The wait sign of a multipass OpenGL final render: where it goes on the screen, the flat colour it paints, that
// it is up exactly while the render runs, that the picture is the same with it as without it, and that a sign
// that cannot be made ends the render with the program's message.
#include "tests/app/RenderOutputFixture.h"

#include "panels/output/VellGLRenderWindow.h"

namespace {

using namespace renderoutputtest;

TEST(VellGLRenderWindow, SitsAtTheScreensBottomRightAndStaysOnIt) {
    struct Case {
        int width, height, screenWidth, screenHeight;
        ovRect expected;
    };
    for (const Case& c : {Case{320, 240, 1280, 1024, ovRect(960, 784, 1280, 1024)},
                          Case{1920, 1080, 1280, 1024, ovRect(0, 0, 1280, 1024)},
                          Case{1920, 200, 1280, 1024, ovRect(0, 824, 1280, 1024)},
                          Case{1280, 1024, 1280, 1024, ovRect(0, 0, 1280, 1024)}}) {
        const ovRect r = VellGLRenderWindow::placeOnScreen(c.width, c.height, c.screenWidth, c.screenHeight);
        EXPECT_EQ(r.left(), c.expected.left()) << c.width << "x" << c.height;
        EXPECT_EQ(r.top(), c.expected.top()) << c.width << "x" << c.height;
        EXPECT_EQ(r.right(), c.expected.right()) << c.width << "x" << c.height;
        EXPECT_EQ(r.bottom(), c.expected.bottom()) << c.width << "x" << c.height;
    }
}

TEST(VellGLRenderWindow, PaintsItsClientAreaInTheFillColour) {
    VellGLRenderWindow window(ovRect(0, 0, 80, 60), VellGLRenderWindow::kTitle, VellGLRenderWindow::kFill);
    ASSERT_NE(window.nativeHandle(), nullptr);
    window.show();
    kinemora::win::dispatchPending();
    const kinemora::win::Capture shot = kinemora::win::captureWindow(window.nativeHandle());
    ASSERT_GT(shot.width, 0);
    // 0.2 and 0.6 of 65535 are 13107 and 39321: 51 and 153 of 255.
    EXPECT_EQ(shot.at(0, 0), 0x339933u);
    EXPECT_EQ(shot.at(shot.width - 1, shot.height - 1), 0x339933u);
    EXPECT_STREQ(window.title(), "OpenGL Render Buffer - Please Wait");
    window.hide();
}

// Counts the renderer's signs and what was done with them.
struct SignLog {
    int made = 0, shown = 0, hidden = 0, width = 0, height = 0;
};

class LoggedSign : public GLRenderBufferSign {
public:
    explicit LoggedSign(SignLog& log) : log_(log) {}
    void show() override { ++log_.shown; }
    void hide() override { ++log_.hidden; }

private:
    SignLog& log_;
};

class GLRenderBufferTest : public RenderOutputTest {
protected:
    void SetUp() override {
        RenderOutputTest::SetUp();
        if (IsSkipped()) return;
        RenderSettingsRecord& record = app.sceneManager().renderSettings();
        record.renderMethod = ViewDisplayState::kRenderOpenGL;
        projectTiming(app.sceneManager())->setMotionBlurPasses(8);
        app.trackManager().setCurrentTime(6, true);
    }
    VellSceneRenderer& renderer() { return app.sceneManager().sceneRenderer(); }
};

TEST_F(GLRenderBufferTest, AnEightPassRenderShowsTheSignWhileItRunsAndGivesTheSamePicture) {
    SignLog log;
    renderer().setBufferSignMaker([&log](int width, int height) -> std::unique_ptr<GLRenderBufferSign> {
        ++log.made;
        log.width = width;
        log.height = height;
        return std::make_unique<LoggedSign>(log);
    });
    fileCommand(kRenderFrameMenu);
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.hidden, 1);
    EXPECT_EQ(log.width, 320);
    EXPECT_EQ(log.height, 240);
    // The program's own sign, a real window, changes nothing in the picture.
    renderer().setBufferSignMaker(VellGLRenderWindow::signMaker());
    fileCommand(kRenderFrameMenu);
    renderer().setBufferSignMaker(nullptr);
    fileCommand(kRenderFrameMenu);
    ASSERT_EQ(app.renderWindows().size(), 3u);
    EXPECT_TRUE(dialogs.alerts().empty()) << dialogs.alerts()[0];
    EXPECT_EQ(differingPixels(*renderWindow(0)->picture(), *renderWindow(2)->picture()), 0);
    EXPECT_EQ(differingPixels(*renderWindow(1)->picture(), *renderWindow(2)->picture()), 0);
    // One pass draws no sign.
    projectTiming(app.sceneManager())->setMotionBlurPasses(1);
    app.sceneManager().renderSettings().antiAliasLevel = 1;
    log = {};
    renderer().setBufferSignMaker([&log](int, int) -> std::unique_ptr<GLRenderBufferSign> {
        ++log.made;
        return std::make_unique<LoggedSign>(log);
    });
    fileCommand(kRenderFrameMenu);
    EXPECT_EQ(log.made, 0);
}

TEST_F(GLRenderBufferTest, ASignThatCannotBeMadeEndsTheRenderWithTheMessage) {
    renderer().setBufferSignMaker([](int, int) { return std::unique_ptr<GLRenderBufferSign>(); });
    fileCommand(kRenderFrameMenu);
    EXPECT_TRUE(app.renderWindows().empty());
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rUnable to create temporary OpenGL render window.");
    EXPECT_FALSE(outputPanel()->rendering());
}

} // namespace
