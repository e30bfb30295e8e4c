// The gradient editor's preview: the placement its drags and double clicks give the unit handed back on OK, and
// its picture against the gradient manager's render composited over the preview background by numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GradientEditorSession.h"
#include "tests/support/ScratchPath.h"
#include "document/VellGradientManager.h"
#include "panels/materials/GradientEditorResources.h"
#include "panels/materials/GradientEditorRunner.h"
#include "panels/materials/VellGradientEditor.h"
#include "shading/Gradient.h"
#include "shading/GradientEditorHook.h"
#include "shading/ShaderGradient.h"
#include "tests/support/CommandOutput.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"

namespace {

// These give a preview centre of (88, 71), which the non-Linear cases expect as their start. The
// numpy scripts spell out 142, 176, 88 and 71 themselves, so a change here has to be made there
// too.
constexpr int kWidth = 176, kHeight = 142;

ovEvent mouseAt(int x, int y, bool alt = false, bool control = false) {
    ovEvent event;
    event.position.set(x, y);
    event.alt = alt;
    event.control = control;
    return event;
}

// A press, a move to (x + dx, y) and a release, with the modifiers held throughout.
void drag(VellGradientEditor& editor, int x, int y, int dx, bool alt, bool control) {
    // The release reuses the move's event, so both happen at the same point. With dx 0 the pointer
    // never leaves the press point, and any turn comes from where the press landed.
    ovEvent press = mouseAt(x, y, alt, control), move = mouseAt(x + dx, y, alt, control);
    editor.onMouseDown(press);
    editor.onMouseMove(move);
    editor.onMouseUp(move);
}

void doubleClickAtCentre(VellGradientEditor& editor) {
    // The centre in the editor's coordinates: (126, 111) less the preview's own centre (88, 71)
    // puts the preview's corner at (38, 40).
    ovEvent click = mouseAt(126, 111);
    editor.onDoubleClick(click);
}

// The start of a Linear band for the angle and scale, as numpy turns the point (0, 71 a) about the z axis.
void numpyLinearStart(double angle, double scale, double& x, double& y) {
    // Scale is a percentage, clipped to 5 to 400. For 30 degrees and 150 %, a is 1.5, the turned
    // point is (-53.25, 92.23) and the start is (141.25, -21.23). The degree factor is slightly
    // larger than pi/180: at 450 degrees the exact value would move the start by about 8e-6, more
    // than the caller's 1e-6 tolerance.
    char script[400];
    std::snprintf(
        script, sizeof script,
        "/usr/bin/python3 -c \"import numpy as np; a=np.clip(%.17g/100,0.05,4); t=%.17g*0.01745329278; "
        "r=np.array([[np.cos(t),-np.sin(t)],[np.sin(t),np.cos(t)]]); p=np.array([88,71])-r@np.array([0,71*a]);"
        " print('%%.9f %%.9f' %% (p[0],p[1]))\"",
        scale, angle);
    // A failed ASSERT leaves only this helper, which must return void for it. The caller goes on
    // with the zeros it put in x and y.
    ASSERT_EQ(std::sscanf(commandOutput(script).c_str(), "%lf %lf", &x, &y), 2) << "python3-numpy is needed";
}

struct PreviewCase {
    const char* what;
    int type;
    std::function<void(VellGradientEditor&)> act;
    // Degrees as handed back, not wrapped to one turn: 450 and 540 are expected as they stand.
    double rotation;
    // For Linear, 142 is 100 %, so the 50 pixel Alt-drag to 150 % gives 213. The Circle's 344.96
    // is four times 86.24, which shows the 1000 pixel drag stopping at a limit.
    double size;
};

} // namespace

TEST(GradientEditorPreview, DragsAndDoubleClicksPlaceTheUnitHandedBackOnOK) {
    // The hook keeps its runner after the test body ends, so the last line sets it back to null.
    setGradientEditorRunner(runVellGradientEditor);
    const PreviewCase cases[] = {
        {"Linear at 30 degrees, Alt-dragged to 150 %", Gradient::kLinear,
         [](VellGradientEditor& e) {
             // Set before the drag, so the expected 30 also shows that an Alt-drag changes the
             // size and leaves the angle alone.
             e.previewState().angle = 30;
             drag(e, 60, 100, 50, true, false);
         },
         30, 213},
        {"Triangle Alt-dragged 1000 pixels", Gradient::kTriangle,
         [](VellGradientEditor& e) { drag(e, 60, 100, 1000, true, false); }, 0, 400},
        {"Circle Alt-dragged 1000 pixels", Gradient::kCircle,
         [](VellGradientEditor& e) { drag(e, 60, 100, 1000, true, false); }, 0, 344.96},
        {"Square Ctrl-pressed at the centre", Gradient::kSquare,
         [](VellGradientEditor& e) { drag(e, 126, 111, 0, false, true); }, 270, 86.24},
        {"Linear Ctrl-pressed at the centre", Gradient::kLinear,
         [](VellGradientEditor& e) { drag(e, 126, 111, 0, false, true); }, 450, 142},
        {"Linear double-clicked after a turn", Gradient::kLinear,
         [](VellGradientEditor& e) {
             drag(e, 60, 100, 0, false, true);
             doubleClickAtCentre(e);
         },
         180, 142},
        {"Square double-clicked after a turn and a size", Gradient::kSquare,
         [](VellGradientEditor& e) {
             drag(e, 60, 100, 0, false, true);
             // Turn and size are both changed first, so the expected 0 and 86.24 show that one
             // double click puts both back.
             drag(e, 60, 100, 200, true, false);
             doubleClickAtCentre(e);
         },
         0, 86.24},
        {"Radial Ctrl-dragged straight above the centre", Gradient::kRadial,
         [](VellGradientEditor& e) {
             // 61 pixels above the centre in the same column. There is no move here, so the press
             // alone must set the angle.
             ovEvent press = mouseAt(126, 50, false, true);
             e.onMouseDown(press);
             e.onMouseUp(press);
         },
         540, 142},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShaderGradient shader;
        shader.gradientUnit.gradient.type = c.type;
        // A starting value other than 1, so that the check for 1.0 below proves OK wrote the
        // field.
        shader.gradientUnit.Boost = 0.3;
        // The call blocks until the editor closes, which is why the lambda may capture by
        // reference.
        const bool accepted = gradienteditortest::openWith(shader, [&](VellGradientEditor& editor) {
            c.act(editor);
            // This must come after the act, because it ends the modal loop that openWith is
            // waiting on.
            editor.sendCommand(VellGradientEditor::kOK, 0, ovControl::kNotifyKind);
        });
        ASSERT_TRUE(accepted);
        const GradientUnit& unit = shader.gradientUnit;
        EXPECT_EQ(unit.TargetType, 2);
        EXPECT_DOUBLE_EQ(unit.Boost, 1.0);
        EXPECT_EQ(unit.Oversampling, 1);
        EXPECT_FALSE(unit.CompositeOnOriginal);
        // The editor's degree constants put a quarter turn a few millionths of a degree past 90.
        EXPECT_NEAR(unit.Rotation, c.rotation, 1e-5);
        EXPECT_NEAR(unit.Size, c.size, 1e-9);
        if (c.type == Gradient::kLinear) {
            double x = 0, y = 0;
            // Dividing by 1.42 turns the size back into a percentage, 213 into 150. The unit's own
            // rotation goes in because the 1e-5 degrees allowed above could shift the start by
            // more than 1e-6.
            numpyLinearStart(unit.Rotation, c.size / 1.42, x, y);
            EXPECT_NEAR(unit.StartPosition[0], x, 1e-6);
            EXPECT_NEAR(unit.StartPosition[1], y, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(unit.StartPosition[0], 88);
            EXPECT_DOUBLE_EQ(unit.StartPosition[1], 71);
        }
    }
    setGradientEditorRunner(nullptr);
}

TEST(GradientEditorPreview, ThePictureIsTheManagersRenderOverTheBackgroundAsNumpyCompositesIt) {
    GradientUnit unit;
    Gradient& g = unit.gradient;
    g.reset();
    g.type = Gradient::kLinear;
    g.colorStops.append(ColorStop(0.0, 65535, 10000, 0));
    g.colorStops.append(ColorStop(1.0, 0, 20000, 65535));
    // Opacity falls from full to none at 0.7, so the picture holds covered, blended and bare
    // background pixels, which the last two checks rely on.
    g.opacityStops.append(ColorStop(0.0, 65535, 65535, 65535));
    g.opacityStops.append(ColorStop(0.7, 0, 0, 0));
    VellGradientEditor editor(ovRect(0, 0, 544, 687), "Gradient Editor", -10000, -10000, unit);
    // No modal loop runs in this test. The angle has to be set before the refresh and the render
    // that use it.
    editor.previewState().angle = 60;
    editor.refreshPreview(true);
    editor.renderPreviewPicture();
    ovPicture* shown = editor.previewPicture();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->width(), kWidth);
    ASSERT_EQ(shown->height(), kHeight);

    // The oracle's inputs: the manager's render of the handed-back unit over white, and picture 1133's bytes.
    GradientUnit placed(editor.editedUnit());
    VellGradientManager manager;
    manager.setSettings(&placed);
    std::vector<RGBAColor> white(kWidth * kHeight, RGBAColor{1, 1, 1, 1}), rendered(kWidth * kHeight);
    ASSERT_EQ(manager.renderWipe(white.data(), 0, rendered.data(), 0, kWidth, kHeight, 1.0, false), 0);
    ovPicture background(kPreviewBackgroundPicture);
    ASSERT_EQ(background.width(), kWidth);
    ScratchPath renderFile("gradient-preview-render", ".f32"), underFile("gradient-preview-under", ".rgb"),
        gotFile("gradient-preview-shown", ".rgb");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Python reads it. Each pixel is four floats, 16 bytes.
    std::ofstream(renderFile.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(rendered.data()), static_cast<std::streamsize>(rendered.size() * 16));
    std::ofstream under(underFile.str(), std::ios::binary), got(gotFile.str(), std::ios::binary);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* b = background.pixelAddress(x, y);
            const uint8_t* p = shown->pixelAddress(x, y);
            // Picture pixels are stored blue first; the bytes are swapped so that the files hold
            // the red, green, blue order of the render.
            const char under3[3] = {static_cast<char>(b[2]), static_cast<char>(b[1]), static_cast<char>(b[0])};
            const char got3[3] = {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
            under.write(under3, 3);
            got.write(got3, 3);
        }
    // These streams are still in scope when the script runs, so they are closed by hand to flush
    // their last bytes.
    under.close();
    got.close();
    // Colour is multiplied by alpha only where alpha is below 1, then added to the background's
    // remaining share, and the result is floored, not rounded. Colour 1 at alpha 0.5 over 0.4
    // gives 0.7, or 178.5, which becomes 178.
    const std::string script =
        "/usr/bin/python3 -c \"import numpy as np; c=np.fromfile('" + renderFile.str() +
        "',np.float32).reshape(142,176,4); u=np.fromfile('" + underFile.str() +
        "',np.uint8).reshape(142,176,3)/255.0; p=np.fromfile('" + gotFile.str() +
        "',np.uint8).reshape(142,176,3).astype(int); a=c[...,3:]; "
        "rgb=np.where(a<1,c[...,:3]*a,c[...,:3]); o=u*(1-a)+rgb; "
        "e=np.clip(np.floor(o*255),0,255).astype(int); print(np.abs(e-p).max(), (a<1).mean(), (a>0).mean())\"";
    int worst = -1;
    double seeThrough = 0, covered = 0;
    ASSERT_EQ(std::sscanf(commandOutput(script).c_str(), "%d %lf %lf", &worst, &seeThrough, &covered), 3)
        << "python3-numpy is needed";
    // One level of difference is allowed for rounding between float and double arithmetic.
    EXPECT_LE(worst, 1);
    // A fully opaque or fully empty preview could match without testing the blend, so both shares
    // must pass a fifth of the pixels.
    EXPECT_GT(seeThrough, 0.2) << "the background shows through part of the preview";
    EXPECT_GT(covered, 0.2) << "and the gradient covers part of it";
}
