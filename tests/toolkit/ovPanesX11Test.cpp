// Collapsible panes and the rotation ball on the X11 back-end, driven by the real pointer: a
// click on a twirl restacks a column of panes (the screenshot shows each pane 5 pixels below the
// previous), and a drag along a ring of the ball turns it about that ring's axis alone.
#include <gtest/gtest.h>

#include <vector>

#include "ControlOwner.h"
#include "VectorCompare.h"
#include "X11Tools.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovRotation.h"
#include "toolkit/ovTwirlyPane.h"

using toolkittest::ControlOwner;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pointerTo;
using toolkittest::pressAndMove;
using toolkittest::runTool;
using toolkittest::settle;
using toolkittest::takeScreenShot;

namespace {

constexpr int kGap = 5;
constexpr int kPaneCount = 3;
// The title caption's box: preset 1, grey 140.
constexpr std::uint32_t kCaptionGrey = 0x8C8C8C;

// A panel column that places each shown pane kGap pixels below the previous one.
class PaneColumn : public ControlOwner {
public:
    PaneColumn() : ControlOwner(240, 400, 100, 100) {}
    bool onCommand(ovEvent& event) override {
        ControlOwner::onCommand(event);
        restack();
        return true;
    }
    void restack() {
        int y = kGap;
        for (ovTwirlyPane* pane : panes) {
            pane->moveToY(y);
            ovRect r;
            pane->getBounds(r);
            y = r.bottom() + kGap;
        }
    }
    std::vector<ovTwirlyPane*> panes;
};

struct PanesOnX11 : ::testing::Test {
    void SetUp() override {
        if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    }
    void TearDown() override { setRealtimeSliders(true); }
};

void clickAt(POINT p) {
    pointerTo(p);
    settle();
    runTool({"xdotool", "click", "1"});
    settle();
}

} // namespace

TEST_F(PanesOnX11, ClickingATwirlRestacksTheColumn) {
    PaneColumn column;
    for (int i = 0; i < kPaneCount; ++i)
        column.panes.push_back(new ovTwirlyPane(ovRect(10, 0, 210, 100), &column, 80 + i, "Section", true, false, 0));
    column.restack();
    for (ovTwirlyPane* pane : column.panes) pane->show();
    column.show();
    settle();
    clickAt(onScreen(column.panes[0]->twirl(), 3, 4));
    EXPECT_FALSE(column.panes[0]->isOpen());
    ASSERT_FALSE(column.heard.empty());
    EXPECT_EQ(column.heard.back(), std::make_pair(80, 0));
    column.invalidateNow();
    settle();
    const auto shot = takeScreenShot("pane-column.png");
    ASSERT_GT(shot.width, 0) << "ImageMagick's import could not take the screen";
    // The closed pane is its 15-pixel head; each pane below starts 5 pixels under the previous.
    const int tops[kPaneCount] = {kGap, kGap + 15 + kGap, kGap + 15 + kGap + 100 + kGap};
    for (int i = 0; i < kPaneCount; ++i) {
        ovRect r;
        column.panes[i]->getBounds(r);
        EXPECT_EQ(r.top(), tops[i]) << "pane " << i;
        EXPECT_EQ(shot.at(onScreen(&column, 120, tops[i] + 7)), kCaptionGrey) << "title of pane " << i;
        EXPECT_NE(shot.at(onScreen(&column, 120, tops[i] - 2)), kCaptionGrey) << "gap above pane " << i;
    }
    for (ovTwirlyPane* pane : column.panes) delete pane;
}

TEST_F(PanesOnX11, ARingDragTurnsTheBallAboutOneAxis) {
    setRealtimeSliders(false);
    ControlOwner owner(200, 120, 100, 100);
    // A ball of radius 30 centred on (80, 41) of the owner.
    ovRotation ball("Turn", ovRect(10, 10, 145, 70), &owner, 9, 10, 20, 30, 49, false);
    owner.show();
    settle();
    // On the horizontal ring below the centre, then 24 pixels right and 6 down.
    ASSERT_TRUE(pressAndMove(onScreen(&ball, 70, 44), onScreen(&ball, 94, 50)));
    runTool({"xdotool", "mouseup", "1"});
    settle();
    EXPECT_EQ(ball.values(), Vector3(10, 20 + 24, 30));
    EXPECT_EQ(owner.values(), (std::vector<int>{-12345, 0}));
}
