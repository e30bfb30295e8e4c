// The vector canvas over a paragraph of DejaVu Sans glyphs as one outline: the hover test at a point of a glyph's
// outline beside cairo_in_stroke at the same place on the same paths, a nudge of the selected points with the
// outline's refresh beside the extrusion rebuild of the same outline alone, and thinning a long stroke.
#include "bench/support/PairedTiming.h"
#include "tests/geometry/GlyphOutlines.h"

#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfilePorts.h"
#include "scene/PortVariant.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <geos_c.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 800, kHeight = 600;
// Glyphs sit in fixed cells whatever their own width: glyph i of row n goes to (1400 i, -2400 n),
// so the third glyph of the second row is at (2800, -2400).
constexpr double kAdvance = 1400, kLineHeight = 2400;
const std::string kLine = "The quick brown fox jumps over the lazy dog.";

// One paragraph of glyphs as one outline, and its glyph placements for cairo.
struct Paragraph {
    // `outline` and `placed` are filled together, one glyph at a time, so the canvas and cairo see
    // the same glyphs at the same places. `points` is the size reported in the counters.
    InputProfile2 outline;
    std::vector<std::pair<glyphs::Glyph, Point2D>> placed;
    int points = 0;
};

// Writes the sentence row after row until `wantedPoints` is reached. The count is tested before a
// glyph is added and glyphs are not split, so the result can go over: asking for 1 point gives one
// whole glyph. The sentence must yield at least one glyph with points, since only added points end
// the outer loop.
Paragraph paragraph(int wantedPoints) {
    Paragraph out;
    const std::vector<glyphs::Glyph> glyphs = glyphs::loadGlyphs(kLine);
    for (int line = 0; out.points < wantedPoints; ++line) {
        for (size_t i = 0; i < glyphs.size() && out.points < wantedPoints; ++i) {
            const InputProfile2 glyph = glyphs::profileOf(glyphs[i]);
            const Point2D at(double(i) * kAdvance, -line * kLineHeight);
            out.outline.appendTranslatedShapes(glyph, at.x, at.y);
            out.placed.emplace_back(glyphs[i], at);
            for (const CompositeCurve2& shape : glyph.shapes)
                for (const Curve2& curve : shape.curves) out.points += curve.pointCount();
        }
    }
    return out;
}

// The paragraph's glyphs as one cairo path, each glyph at its place.
void appendParagraphPath(cairo_t* cr, const Paragraph& text) {
    for (const auto& [glyph, offset] : text.placed) {
        // The save and restore undo the translation but leave the path alone, as cairo does not
        // keep the path in its saved state. The glyphs therefore add up to one path, and the
        // matrix is back to where it was for whatever the caller does next.
        cairo_save(cr);
        cairo_translate(cr, offset.x, offset.y);
        glyphs::appendCairoPath(cr, glyph);
        cairo_restore(cr);
    }
}

// A canvas showing one extruded object whose face is the paragraph.
struct Canvas {
    // Declared first so that it is destroyed last, after the manager and the context that refer to
    // it.
    std::unique_ptr<SceneX> scene;
    VellSceneManager scenes;
    // Holds a pointer to the `scenes` member beside it, so a Canvas has to stay where it was
    // built. Its unique_ptr members already forbid copying.
    SceneViewContext context;
    std::unique_ptr<ovWindow> parent;
    std::unique_ptr<VellSceneViewVector> view;
    std::unique_ptr<VellToolShelf> shelf;
    // Plain pointers to members made for the scene; the Canvas itself does not delete them.
    ObjectX* object = nullptr;
    ProfileI* face = nullptr;

    explicit Canvas(const InputProfile2& outline) {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("bench");
        auto* camera = new CameraX(scene.get(), "|CamTop");
        camera->setMode(Camera::kOrbit);
        camera->setDistance(100.0);
        camera->setProjection(Camera::kOrthographic);
        // The camera looks at the centre of the outline's box and takes its width plus a tenth: a
        // box 1,000 wide is framed at 1,100. The height plays no part in the zoom.
        const Bounds2 box = Profile::outlineBox(outline, true);
        camera->setTarget(Vector3((box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2, 0));
        camera->setOrthoWidth((box.xmax - box.xmin) * 1.1);
        auto* style = new ObjectXStyle(scene.get(), "Style", 15);
        style->setDepth(100.0);
        face = new ProfileI(scene.get(), "Face");
        face->profilePort().setProfile(outline);
        face->refreshInputProfile();
        object = new ObjectX(scene.get(), "Paragraph");
        // The object is tied to its face and style by the names given just above, so a rename has
        // to be made in both places.
        object->setFaceByName("Face");
        object->setStyleByName("Style");
        object->setParentByName(scene->root()->name());
        object->pushSettings();
        // The scene becomes current and the context gets its manager before the view is built from
        // that context.
        scenes.setCurrentScene(scene.get());
        context.scenes = &scenes;
        parent.reset(new ovWindow(ovRect(0, 0, kWidth, kHeight), nullptr, "bench", {.popup = true}));
        parent->create();
        view =
            std::make_unique<VellSceneViewVector>(context, ovRect(0, 0, kWidth, kHeight), parent.get(), 9, "|CamTop");
        shelf = std::make_unique<VellToolShelf>(ovRect(0, 0, 600, 70), parent.get(), 1,
                                                VellToolShelf::Options{.showSubTools = true});
        // The range includes kLastTool. The tools are added before one of them is selected below.
        for (int id = ToolShelfId::kFirstTool; id <= ToolShelfId::kLastTool; ++id) shelf->addTool(id);
        // View and shelf each learn of the other here, which is why both must exist before the
        // first tool is selected.
        view->setToolShelf(shelf.get());
        shelf->addView(view.get());
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        DynArray<AString> names;
        // This must be the name the ObjectX was given, because the view is told what to show by
        // name.
        names.append(AString::fromCString("Paragraph"));
        view->setObjects(names, false);
    }
    ~Canvas() {
        // The view and the shelf were built on the parent window and go before it. The manager
        // lets go of the scene last, while the scene still exists.
        view.reset();
        shelf.reset();
        parent.reset();
        scenes.setCurrentScene(nullptr);
    }
};

void BM_UpdateHoverVsCairoInStroke(benchmark::State& state) {
    const Paragraph text = paragraph(20000);
    Canvas canvas(text.outline);
    // A point on the outline of a glyph in the middle of the paragraph.
    const CompositeCurve2& shape = text.outline.shapes[text.outline.shapes.count() / 2];
    const CurvePoint& target = shape.curves[0].points[0];
    int px = 0, py = 0;
    double u = 1;
    canvas.view->canvasToScreen(Vector3(target.x, target.y, 0), px, py, &u);
    // The point goes to whole pixels and back again, so `at` is the place of that pixel and not
    // the exact outline point. Cairo is thus asked about the same spot the hover test gets.
    const Vector3 at = canvas.view->screenToCanvas(px, py, &u);

    // One pixel is enough: cairo_in_stroke works from the path's geometry, takes no notice of the
    // surface's size and draws nothing.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    appendParagraphPath(cr, text);
    // A stroke reaches half its width to each side, so this accepts points up to 3.2 * u from the
    // path: with u = 10 the width is 64 and the reach 32.
    cairo_set_line_width(cr, 2 * 3.2 * u);
    bool ownHit = false, peerHit = false;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                canvas.view->updateHover(ovPoint(px, py));
                ownHit = canvas.view->hover().profile != nullptr;
            });
        },
        [&] { return pairedtiming::secondsOf([&] { peerHit = cairo_in_stroke(cr, at.x, at.y); }); }, 20);
    state.counters["points"] = text.points;
    // The label gives the canvas's answer first and cairo's second. Anything but "hit/hit" means
    // that the two times stand for different outcomes.
    state.SetLabel(std::string(ownHit ? "hit" : "miss") + "/" + (peerHit ? "hit" : "miss"));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_NudgeVsExtrusionRebuild(benchmark::State& state) {
    const Paragraph text = paragraph(5000);
    Canvas canvas(text.outline);
    canvas.scene->selectOnly(canvas.object, false);
    for (CompositeCurve2& shape : canvas.face->inputProfile()->shapes) {
        // The selection is written straight into the outline, past the view, so the view's own
        // lists have to be rebuilt afterwards or the nudge would work from stale ones.
        shape.shapeSelected = 1;
        PointRefList points;
        shape.collectPoints(points, true);
    }
    canvas.view->rebuildSelectionLists();
    canvas.view->setBoxShown(true);
    // The same request is sent in each run and nothing moves the outline back in between.
    NudgeRequest nudge;
    nudge.direction = 1;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                // Both sides end with the same geometry evaluation, so the difference between them
                // is the nudge against the bare refresh.
                canvas.view->nudgeSelection(nudge);
                benchmark::DoNotOptimize(canvas.object->evaluateGeometry(kVariantPreview, nullptr));
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                canvas.face->refreshInputProfile();
                benchmark::DoNotOptimize(canvas.object->evaluateGeometry(kVariantPreview, nullptr));
            });
        },
        5);
    state.counters["points"] = canvas.view->selectedPointCount();
}

// One drag step of the Arrow over n selected anchors of a paragraph of n points: the move, the outline's refresh
// and the flattened outline the canvas draws, beside cairo flattening the same glyph paths.
// One drag step of the first `wanted` anchors of a paragraph of `size` points beside cairo flattening the whole
// paragraph.
void dragStepVsCairoFlatten(benchmark::State& state, int size, int wanted) {
    const Paragraph text = paragraph(size);
    Canvas canvas(text.outline);
    canvas.scene->selectOnly(canvas.object, false);
    int selected = 0;
    for (CompositeCurve2& shape : canvas.face->inputProfile()->shapes) {
        for (Curve2& curve : shape.curves) {
            for (CurvePoint& point : curve.points) {
                // Handles are passed over and do not count towards `wanted`. Once enough anchors
                // are marked the loops run on without changing anything.
                if (selected >= wanted || !point.isAnchor()) continue;
                point.selected = 1;
                shape.shapeSelected = 1;
                ++selected;
            }
        }
    }
    // The flags were set behind the view's back, so it has to gather them before selectedPoint can
    // be asked.
    canvas.view->refreshSelection(true);
    const CurvePoint* lead = canvas.view->selectedPoint(0);
    int px = 0, py = 0;
    // The press must land on a selected point; the pixel is worked out once, before any drag has
    // moved that point.
    canvas.view->canvasToScreen(Vector3(lead->x, lead->y, 0), px, py, nullptr);
    auto mouse = [](int kind, int x, int y) {
        ovEvent event;
        event.eventKind = kind;
        event.position = ovPoint(x, y);
        return event;
    };
    ovEvent down = mouse(ovEvent::kLeftButtonDown, px, py);
    canvas.view->onMouseDown(down);
    int step = 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    appendParagraphPath(cr, text);
    // The path lies under an identity matrix, so cairo may stray from the curve by up to 1.5
    // outline units when it flattens.
    cairo_set_tolerance(cr, 1.5);
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                ++step;
                // Successive moves differ, so no step repeats the position before it: step 1 is at
                // (+21, -21) from the press and step 7 at (+20, -22). The pattern starts over
                // after 35 steps.
                ovEvent move = mouse(ovEvent::kMouseMove, px + 20 + step % 7, py - 20 - step % 5);
                canvas.view->onMouseMove(move);
                // Asking for the flattened outline here puts that work inside the measured step.
                benchmark::DoNotOptimize(canvas.face->flattenedProfile(kVariantPreview2D));
                benchmark::DoNotOptimize(canvas.view->paintState().showEditBox);
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                // cairo returns a newly allocated path on each call, which is released inside the
                // timing as well.
                cairo_path_t* flat = cairo_copy_path_flat(cr);
                benchmark::DoNotOptimize(flat->num_data);
                cairo_path_destroy(flat);
            });
        },
        5);
    ovEvent up = mouse(ovEvent::kLeftButtonUp, px + 20, py - 20);
    canvas.view->onMouseUp(up);
    state.counters["selected"] = canvas.view->selectedPointCount();
    state.counters["points"] = text.points;
    // The shapes a step flattens anew (those with a moved point) beside all of them: cairo flattens all.
    auto* flat = static_cast<Profile::FlattenedProfilePort*>(canvas.face->findPort("Preview2DFlattenedProfile"));
    if (flat != nullptr) state.counters["reflattened"] = flat->reflattenedShapes();
    state.counters["shapes"] = canvas.face->inputProfile()->shapes.count();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_DragStepVsCairoFlatten(benchmark::State& state) {
    dragStepVsCairoFlatten(state, int(state.range(0)), int(state.range(0)));
}

// The same step when the selection is one glyph's first anchors in a paragraph of the given size: only the
// moved glyph's shapes are flattened anew, while the peer still flattens the whole paragraph.
void BM_DragStepOfOneGlyphVsCairoFlatten(benchmark::State& state) {
    dragStepVsCairoFlatten(state, int(state.range(0)), 10);
}

// A refresh with ten selected points of one glyph while the rest of the scene, shown but not selected, grows from
// 10,000 to 100,000 points: the time should stay the same.
void BM_RefreshSelectionBesideSceneSize(benchmark::State& state) {
    const Paragraph text = paragraph(int(state.range(0)));
    Canvas canvas(text.outline);
    const std::vector<glyphs::Glyph> one = glyphs::loadGlyphs("B");
    // The second object has a face of its own but shares the paragraph's style, which the Canvas
    // has already made.
    auto* face = new ProfileI(canvas.scene.get(), "OneFace");
    face->profilePort().setProfile(glyphs::profileOf(one[0]));
    face->refreshInputProfile();
    auto* glyph = new ObjectX(canvas.scene.get(), "One");
    glyph->setFaceByName("OneFace");
    glyph->setStyleByName("Style");
    glyph->setParentByName(canvas.scene->root()->name());
    glyph->pushSettings();
    DynArray<AString> names;
    names.append(AString::fromCString("Paragraph"));
    names.append(AString::fromCString("One"));
    canvas.view->setObjects(names, false);
    canvas.scene->selectOnly(glyph, false);
    CompositeCurve2& shape = face->inputProfile()->shapes[0];
    shape.shapeSelected = 1;
    // Takes the first point of up to ten curves, one per curve. An outline with fewer curves
    // selects fewer, which the "selected" counter shows.
    for (int i = 0; i < 10 && i < shape.curves.count(); ++i) shape.curves[i].points[0].selected = 1;
    // No peer is timed here: the result to compare is this benchmark's own time at its two scene
    // sizes.
    for (auto _ : state) canvas.view->refreshSelection(false);
    state.counters["scenePoints"] = text.points;
    state.counters["selected"] = canvas.view->selectedPointCount();
}

void BM_ThinPolyline(benchmark::State& state) {
    const int n = int(state.range(0));
    DynArray<Point2D> stroke(n, 10);
    for (int i = 0; i < n; ++i) stroke.append(Point2D(i * 0.1, std::sin(i * 0.01) * 5));
    for (auto _ : state) {
        state.PauseTiming();
        // Thinning changes the array it is given, so each iteration needs a full copy, made while
        // the clock is stopped.
        DynArray<Point2D> points = stroke;
        state.ResumeTiming();
        VellSceneViewVector::thinPolyline(points, 0.25, 1.0);
        benchmark::DoNotOptimize(points.count());
    }
    // The rate is points per second and inverting it gives seconds per point: 100 iterations of
    // 10,000 points in 0.01 s come to ten billionths of a second each.
    state.counters["ns/point"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}

// A Pencil release of a long freehand stroke (thinning and curve fitting into the outline) beside GEOS
// simplifying the same polyline at the same tolerance.
void BM_PencilReleaseVsGeosSimplify(benchmark::State& state) {
    const int n = int(state.range(0));
    InputProfile2 frame;
    CompositeCurve2 box;
    // The frame lies clear of the stroke's ends, so the stroke becomes a shape of its own.
    box.makeRect(1200, 600);
    box.translate(500, 0);
    frame.shapes.append(box);
    Canvas canvas(frame);
    double u = 1;
    // Called only for the scale it writes to `u`; the point it returns is not used.
    canvas.view->screenToCanvas(0, 0, &u);
    DynArray<Point2D> stroke(n, 10);
    // The stroke spans x from 0 to just under 1,000 for any n and stays within 153 of the axis.
    // More samples lie closer together and also hold more waves: about two thirds of a slow wave
    // at n = 1,000 and about 64 at n = 100,000.
    for (int i = 0; i < n; ++i)
        stroke.append(Point2D(i * 1000.0 / n, 150 * std::sin(i * 0.004) + 3 * std::sin(i * 0.9)));

    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, unsigned(n), 2);
    for (int i = 0; i < n; ++i) GEOSCoordSeq_setXY_r(geos, sequence, unsigned(i), stroke[i].x, stroke[i].y);
    // The line string takes over the coordinate sequence, so only the line is destroyed at the
    // end.
    GEOSGeometry* line = GEOSGeom_createLineString_r(geos, sequence);
    const double tolerance = u * 10;
    ovEvent release;
    release.position = ovPoint(kWidth / 2, kHeight / 2);
    int shapes = 0, kept = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            *canvas.face->inputProfile() = frame;
            // Each run starts again from the frame alone, with no shape or selection left from the
            // run before.
            canvas.view->clearSelection(true);
            VectorToolState& tools = canvas.view->pathTools();
            // The drag is not played through mouse events: the tool state is filled in as if the
            // whole stroke had just been drawn. This copy is made before the clock starts, so only
            // the release is measured.
            tools.stroke = stroke;
            tools.strokeStarted = true;
            tools.dragged = true;
            tools.pressOnBox = false;
            canvas.view->setUndoPending(false);
            const double seconds = pairedtiming::secondsOf([&] {
                canvas.view->pencilToolInput(release, kToolRelease, ToolShelfId::kPencilSlider, false, false, false);
            });
            shapes = canvas.face->inputProfile()->shapes.count();
            return seconds;
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                // The result is a new geometry that has to be destroyed here; `line` itself stays
                // unchanged and serves all runs.
                GEOSGeometry* simple = GEOSSimplify_r(geos, line, tolerance);
                kept = GEOSGeomGetNumPoints_r(geos, simple);
                GEOSGeom_destroy_r(geos, simple);
            });
        },
        15);
    state.counters["samples"] = n;
    state.counters["geos_points"] = kept;
    // Two shapes are the frame and the fitted stroke. Any other count in the last run means that
    // the stroke did not become a single shape of its own.
    state.SetLabel(shapes == 2 ? "fitted" : "not fitted");
    // The geometry needs its context to be destroyed, so the context is finished last.
    GEOSGeom_destroy_r(geos, line);
    GEOS_finish_r(geos);
}

// One drag step of the Pen pulling a handle of an anchor in the middle of a long Bezier path beside cairo
// flattening the same path.
void BM_PenDragStepVsCairoFlatten(benchmark::State& state) {
    constexpr int kCurves = 1666;
    CompositeCurve2 path;
    for (int i = 0; i < kCurves; ++i) {
        Curve2 c;
        c.type = Curve2::Bezier;
        const double x = i * 6.0, y = 40 * std::sin(i * 0.05);
        // The end uses the same expressions as the next curve's start, so neighbouring curves meet
        // exactly. The first curve has the points (0, 0), (2, 3), (4, -1) and (6, 2), rounded.
        const double nx = (i + 1) * 6.0, ny = 40 * std::sin((i + 1) * 0.05);
        c.points.append(CurvePoint(x, y));
        CurvePoint h1(x + 2, y + 3), h2(nx - 2, ny - 3);
        h1.pType = h2.pType = CurvePoint::HANDLE_FIXED;
        c.points.append(h1);
        c.points.append(h2);
        c.points.append(CurvePoint(nx, ny));
        path.curves.append(c);
    }
    path.detectClosedCurves();
    path.shapeSelected = 1;
    InputProfile2 outline;
    outline.shapes.append(path);
    // The canvas frames a small piece around the pulled anchor, where its handles lie pixels apart.
    const CurvePoint& middle = path.curves[kCurves / 2].points[0];
    InputProfile2 piece;
    CompositeCurve2 around;
    around.makeRect(200, 150);
    around.translate(middle.x, middle.y);
    piece.shapes.append(around);
    // The camera is set from the small piece, about 220 units across instead of nearly 11,000. The
    // long outline is put in only afterwards, which leaves the camera alone but makes the view's
    // lists out of date.
    Canvas canvas(piece);
    *canvas.face->inputProfile() = outline;
    canvas.view->rebuildSelectionLists();
    canvas.shelf->selectTool(ToolShelfId::kPen, ToolShelfId::kPenConvert, true);
    int px = 0, py = 0;
    canvas.view->canvasToScreen(Vector3(middle.x, middle.y, 0), px, py, nullptr);
    ovEvent press;
    press.position = ovPoint(px, py);
    // The pointer is over the anchor before the press, in the order a real mouse would bring the
    // two.
    canvas.view->updateHover(press.position);
    canvas.view->penToolInput(press, kToolPress, ToolShelfId::kPenConvert, false, false, false);
    int points = 0;
    for (const Curve2& c : path.curves) points += c.pointCount();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_move_to(cr, path.curves[0].points[0].x, path.curves[0].points[0].y);
    // A cairo curve starts at the current point, so only the last three points of each curve are
    // given; its first is the end of the curve before.
    for (const Curve2& c : path.curves)
        cairo_curve_to(cr, c.points[1].x, c.points[1].y, c.points[2].x, c.points[2].y, c.points[3].x, c.points[3].y);
    int step = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            ovEvent move;
            // The pull moves between 10 and 29 pixels to the right, a different place from the
            // step before. The event is built outside the timed part.
            move.position = ovPoint(px + 10 + (step++ % 20), py + 8);
            return pairedtiming::secondsOf(
                [&] { canvas.view->penToolInput(move, kToolDrag, ToolShelfId::kPenConvert, false, false, false); });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                cairo_path_t* flat = cairo_copy_path_flat(cr);
                benchmark::DoNotOptimize(flat->num_data);
                cairo_path_destroy(flat);
            });
        },
        20);
    state.counters["points"] = points;
    // Read while the drag is still open, as no release is sent. "not pulling" would mean that the
    // steps timed did not move a handle.
    state.SetLabel(canvas.view->pathTools().handlePulled ? "pulling" : "not pulling");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(BM_UpdateHoverVsCairoInStroke)->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(BM_NudgeVsExtrusionRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DragStepVsCairoFlatten)->Arg(1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DragStepOfOneGlyphVsCairoFlatten)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshSelectionBesideSceneSize)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilReleaseVsGeosSimplify)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000);
BENCHMARK(BM_PenDragStepVsCairoFlatten)->Unit(benchmark::kMicrosecond)->Iterations(3);
// The sizes are 10,000, 100,000 and 1,000,000. The fit to a straight line uses the n that the
// benchmark reports through SetComplexityN.
BENCHMARK(BM_ThinPolyline)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity(benchmark::oN);
