// The profile view of a bevel of 2,000 points (the holes keep a plain one) beside drawing its flattened polyline
// alone on the same context: what the frame, labels, guides, markers and badges add to the profile's own lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/glview/BenchGLWindow.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/InputProfile2.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/ProfileMarksGL.h"
#include "render/gl/ProfileViewEdit.h"
#include "render/gl/ProfileViewGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "tests/render/glview/GLViewTestSupport.h"
#include "tests/render/glview/OutlineFixtures.h"

namespace {

// Builds one scene in which a style takes its perimeter and hole outlines from two named profiles,
// then times the full profile view against a bare draw of the perimeter outline. Both timed sides
// use the same context, display state and edit record, so they differ only in what they draw. One
// untimed draw of the view comes first and keeps first-use work out of the figures.
constexpr int kWidth = 400, kHeight = 300;
constexpr int kBevelPoints = 2000;

// A wavy bevel from the front face to the back, of straight segments through every point.
InputProfile2 wavyBevel(int points) {
    std::vector<Point2D> through;
    for (int i = 0; i < points; ++i) {
        // Runs from 0 to 1 inclusive, so it needs at least two points: one would divide by zero.
        // With 4 points the heights are 0, 33.3, 66.7 and 100, while x stays between 4 and 12.
        const double t = static_cast<double>(i) / (points - 1);
        through.emplace_back(8 + 4 * std::sin(t * 40), 100 * t);
    }
    return glview::outlineThrough(through, false);
}

void BM_ProfileViewVsPolyline(benchmark::State& state) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(kWidth, kHeight);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        SceneX scene("bench");
        auto* style = new ObjectXStyle(&scene, "Style", 15);
        auto* perim = new ProfileI(&scene, "Perim");
        perim->profilePort().setProfile(wavyBevel(kBevelPoints));
        perim->refreshInputProfile();
        auto* hole = new ProfileI(&scene, "Hole");
        hole->profilePort().setProfile(wavyBevel(4));
        hole->refreshInputProfile();
        style->setTrackProfile(false);
        // Looked up by name, so the string must match the one its profile was constructed with.
        style->setPerimProfileByName("Perim");
        style->setHoleProfileByName("Hole");
        style->setTrackProperties(false);
        auto* camera = new CameraX(&scene, "profile_cam");
        camera->setMode(Camera::kLookAt);
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(300);
        // Eye and target differ only in z, so the camera looks straight at the profile plane from
        // 500 units, inside the clip range set below.
        camera->setEye(Vector3(-20, 50, 500));
        camera->setTarget(Vector3(-20, 50, 0));
        camera->setClip(1, 5000);
        ViewDisplayState view = glview::viewState(kWidth, kHeight);
        ProfileViewEdit edit;
        edit.editedObject = style;
        edit.flags = ProfileViewEdit::kShowIntervals;
        drawBevelProfileView(scene, view, *camera, nullptr, &edit); // flattens the profiles once
        pairedtiming::runPaired(
            state,
            [&] {
                return pairedtiming::secondsOf([&] {
                    drawBevelProfileView(scene, view, *camera, nullptr, &edit);
                    // GL may queue commands, so the clock must wait for them to finish rather than
                    // stop at submission.
                    glFinish();
                });
            },
            [&] {
                return pairedtiming::secondsOf([&] {
                    // Only the perimeter is drawn here; the four-point hole profile is left out of
                    // the baseline.
                    glDrawProfileOutline(perim, edit.flatten, kProfilePerimeterSide | kProfileFullWire, view);
                    glFinish();
                });
            },
            30);
    }
}

BENCHMARK(BM_ProfileViewVsPolyline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
