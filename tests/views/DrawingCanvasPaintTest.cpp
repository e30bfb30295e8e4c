// What the Object Drawing panel's two canvases show of their display switches, painted by Mesa and read back: the
// bevel canvas's border as wide as its grip, and the outline canvas's label naming the selected object.
#include "SceneViewReadBack.h"
#include "VectorCanvasFixture.h"
#include "views/VellSceneViewProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include "platform/sys/Sanitizers.h"

namespace viewtest {
namespace {

class DrawingCanvasPaint : public VectorCanvasFixture {
protected:
    // Mesa 22.3's llvmpipe faults now and then under the address sanitizer on a fragment program's first draw, as
    // the other paints read back here; these are left to the default build.
    void SetUp() override {
#if defined(KINEMORA_ADDRESS_SANITIZER)
        GTEST_SKIP() << "Mesa's fault on a fragment program's first draw";
#endif
        VectorCanvasFixture::SetUp();
    }
    // A black canvas without grid or picture, so that only the border, the objects and the label show.
    static void blacken(VellSceneView& view) {
        view.setBounds(ovRect(0, 0, kWidth, kHeight));
        ViewDisplayState& s = view.displayState();
        s.setBackgroundColor(RGBAColor{0, 0, 0, 1});
        s.clearColor = RGBAColor{0, 0, 0, 1};
        s.showBackgroundPicture = false;
        s.showGrid2D = false;
        s.showFloor = false;
    }
    // Drawn over the background, which the bevel canvas shades as the bevel editors do: the empty middle of
    // the paint is the background's colour.
    static bool lit(const std::vector<unsigned char>& bytes, int x, int row) {
        const unsigned char* p = &bytes[(size_t(row) * kWidth + x) * 4];
        const unsigned char* b = &bytes[(size_t(kHeight / 2) * kWidth + kWidth / 2) * 4];
        return std::abs(p[0] - b[0]) + std::abs(p[1] - b[1]) + std::abs(p[2] - b[2]) > 30;
    }
    // How many columns from the left edge are drawn, at the middle row.
    static int litColumnsFromLeft(const std::vector<unsigned char>& bytes) {
        int n = 0;
        while (n < kWidth && lit(bytes, n, kHeight / 2)) ++n;
        return n;
    }
};

TEST_F(DrawingCanvasPaint, TheBevelCanvasBorderIsAsWideAsItsGrip) {
    auto* edgeCam = orbitCamera("|VectorEdgeCam");
    edgeCam->setProjection(Camera::kOrthographic);
    VellSceneViewProfile bevel(context, ovRect(0, 0, kWidth, kHeight), parent.get(), 10, "|VectorEdgeCam");
    blacken(bevel);
    ASSERT_EQ(bevel.insetBorderWidth(), 5);
    std::vector<unsigned char> bytes = paintAndReadBack(bevel, kWidth, kHeight);
    EXPECT_EQ(litColumnsFromLeft(bytes), 5);
    EXPECT_FALSE(lit(bytes, kWidth / 2 - 10, kHeight / 2 + 5)) << "inside the border the canvas is empty";

    // A press within that width grips the edge.
    ovEvent press;
    press.eventKind = ovEvent::kLeftButtonDown;
    press.position = ovPoint(4, kHeight / 2);
    ovEvent move = press;
    move.eventKind = ovEvent::kMouseMove;
    bevel.onMouseMove(move);
    EXPECT_EQ(bevel.gripCursor(), VellSceneViewProfile::kEdgeCursor);

    bevel.setInsetBorder(false);
    bytes = paintAndReadBack(bevel, kWidth, kHeight);
    EXPECT_EQ(litColumnsFromLeft(bytes), 1) << "without the inset border a one-pixel border";
}

TEST_F(DrawingCanvasPaint, TheBevelCanvasShowsTheSelectedObjectsBevelsInsteadOfTheObject) {
    auto* edgeCam = orbitCamera("|VectorEdgeCam");
    edgeCam->setProjection(Camera::kOrthographic);
    edgeCam->setOrthoWidth(100.0);
    auto* bevelProfile = new ProfileI(&scene, "Chisel");
    InputProfile2 outline;
    outline.shapes.append(polylineShape({{0, 0}, {10, 10}, {10, 30}}, false));
    bevelProfile->profilePort().setProfile(outline);
    bevelProfile->refreshInputProfile();
    auto* style = static_cast<ObjectXStyle*>(scene.findObjectStyle("Style"));
    style->setPerimProfileByName("Chisel");
    ObjectX* object = outlineObject("A", {squareShape(30, 30, 10)});
    scene.selectOnly(object, false);
    VellSceneViewProfile bevel(context, ovRect(0, 0, kWidth, kHeight), parent.get(), 10, "|VectorEdgeCam");
    blacken(bevel);
    bevel.setInsetBorder(false);
    DynArray<AString> names;
    names.append(AString::fromCString("A"));
    bevel.setObjects(names, false);
    // A fixed view: the canvas's middle at the origin, 100 units across.
    edgeCam->setTarget(Vector3(0, 0, 0));
    bevel.attachCamera(edgeCam, ovRect(0, 0, kWidth, kHeight));
    const std::vector<unsigned char> bytes = paintAndReadBack(bevel, kWidth, kHeight);
    auto litNear = [&](double x, double y) {
        int px = 0, py = 0;
        bevel.canvasToScreen(Vector3(x, y, 0), px, py, nullptr);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = px + dx, row = kHeight - 1 - (py + dy);
                if (cx >= 0 && cx < kWidth && row >= 0 && row < kHeight && lit(bytes, cx, row)) return true;
            }
        return false;
    };
    // The perim copy mirrored left of the middle, the hole copy (following the perim) right of it.
    EXPECT_TRUE(litNear(-30, 20)) << "the perim bevel's upright";
    EXPECT_TRUE(litNear(30, 20)) << "the hole bevel's upright";
    EXPECT_FALSE(litNear(0, -15)) << "nothing below the bevels";
    EXPECT_FALSE(litNear(40, -15));
    EXPECT_FALSE(litNear(38, 30)) << "the letter's own outline is not drawn";
}

TEST_F(DrawingCanvasPaint, TheOutlineCanvasLabelNamesTheSelectedObject) {
    ObjectX* object = outlineObject("A", {squareShape(30, 30, 10)});
    scene.selectOnly(object, false);
    edit({"A"});
    blacken(*canvas);
    // The label's pixels: those the label adds to the same paint.
    const std::vector<unsigned char> plain = paintAndReadBack(*canvas, kWidth, kHeight);
    canvas->setSelectionNameLabel(true);
    const std::vector<unsigned char> labelled = paintAndReadBack(*canvas, kWidth, kHeight);
    int added = 0, white = 0, outsideCorner = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = &plain[(size_t(row) * kWidth + x) * 4];
            const unsigned char* q = &labelled[(size_t(row) * kWidth + x) * 4];
            if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
            ++added;
            if (q[0] > 200 && q[1] > 200 && q[2] > 200) ++white;
            // The label stands at the top left: 5 pixels in, its 16-pixel row 5 pixels below the top.
            if (x > 20 || row < kHeight - 22) ++outsideCorner;
        }
    EXPECT_GT(white, 4) << "white letters on the dark canvas";
    EXPECT_GT(added, 4);
    EXPECT_EQ(outsideCorner, 0);

    // Light canvases get dark grey letters.
    canvas->displayState().setBackgroundColor(RGBAColor{0.9f, 0.9f, 0.9f, 1});
    canvas->displayState().clearColor = RGBAColor{0.9f, 0.9f, 0.9f, 1};
    const std::vector<unsigned char> light = paintAndReadBack(*canvas, kWidth, kHeight);
    int dark = 0;
    for (int row = kHeight - 22; row < kHeight; ++row)
        for (int x = 0; x <= 20; ++x)
            if (light[(size_t(row) * kWidth + x) * 4] < 120) ++dark;
    EXPECT_GT(dark, 4);
}

} // namespace
} // namespace viewtest
