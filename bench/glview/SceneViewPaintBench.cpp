// A scene view's paint of a bevelled DejaVu Sans Bold title (40 and 500 glyphs) at 1280 x 720 on Mesa's
// llvmpipe, beside a minimal program that draws the same triangles from one vertex buffer in the view's own
// context: the view's overhead over the device's limit for that geometry. The 3D Preview's playback of a 20-glyph
// title flying in over 60 frames, each frame's positions set and the view painted, beside the minimal program
// drawing the same triangles under each glyph's matrix of that frame (the aim: 30 frames a second, a ratio of at
// most 1.3). And setObjects of 5,000 glyphs beside copying the same names into references: the drawn lists are
// indexed, so giving a view its objects stays linear.
#define GL_GLEXT_PROTOTYPES 1
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/glview/WorldMeshBuffers.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileT.h"
#include "geometry/PackedObjDB.h"
#include "platform/gl/OpenGL.h"
#include "render/VellSceneRenderer.h"
#include "geometry/DisplayBatches.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/SceneDrawGL.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/TextureCacheGL.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "text/Font.h"
#include "tests/geometry/GlyphOutlines.h"
#include "toolkit/ovEvent.h"
#include "views/VellSceneView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kText = "Kinemora titles: Bold 3D logos, 2026 ok!";
// Units: 100 to the em, depth 8 with a round bevel of 2; rows of 40 glyphs, 130 units apart.
constexpr double kEm = 100.0, kDepth = 8.0, kBevel = 2.0, kRowStep = 130.0;

// The title: glyph objects of one bevelled style, in rows of the 40-character text.
struct Title {
    SceneX scene{"bench"};
    std::vector<ObjectX*> glyphs;

    explicit Title(int count) {
        registerMemberKinds();
        orvalis::Font font(false, orvalis::TrueType, "DejaVu Sans Bold", kFontPath, nullptr);
        auto* bevel = new ProfileI(&scene, "Round Bevel");
        bevel->setShape(1, static_cast<int>(kBevel), static_cast<int>(kBevel));
        auto* style = new ObjectXStyle(&scene, "Title Style", 15);
        style->setDepth(kDepth);
        style->setPerimProfileByName("Round Bevel");
        for (int i = 0, c = 0; i < count; ++c) {
            const char ch = kText[size_t(c) % kText.size()];
            if (ch == ' ') continue;
            InputProfile2 outline(font.outlineFor(static_cast<uint16_t>(static_cast<unsigned char>(ch))));
            outline.scale(kEm);
            auto* face = new ProfileT(&scene, ("glyph " + std::to_string(i)).c_str(), nullptr, i);
            face->setOutline(outline);
            auto* object = new ObjectX(&scene, ("title " + std::to_string(i)).c_str());
            object->setFaceByName(face->name());
            object->setStyleByName(style->name());
            const int column = c % int(kText.size()), row = c / int(kText.size());
            object->DAGNode::transform().setTranslate(Vector3(column * 60.0, -row * kRowStep, 0.0));
            glyphs.push_back(object);
            ++i;
        }
        new CameraX(&scene, "C");
        new LightX(&scene, "Key");
    }
    DynArray<AString> names() const {
        DynArray<AString> list;
        for (ObjectX* glyph : glyphs) list.append(AString::fromCString(glyph->name()));
        return list;
    }
};

// A view on the title's camera in its own window, framing the whole title.
struct TitleView {
    Title& title;
    VellSceneManager scenes;
    VellSceneRenderer renderer;
    TextureCacheGL cache;
    std::unique_ptr<ovWindow> parent;
    std::unique_ptr<VellSceneView> view;
    ovGLContextRecord gl;

    explicit TitleView(Title& t) : title(t) {
        MapTextureCache::install(&cache);
        scenes.setCurrentScene(&title.scene);
        SceneViewContext context;
        context.scenes = &scenes;
        context.renderer = &renderer;
        parent =
            std::make_unique<ovWindow>(ovRect(0, 0, kWidth, kHeight), nullptr, "paint", ovWindowOptions{.popup = true});
        parent->create();
        view = std::make_unique<VellSceneView>(context, ovRect(0, 0, kWidth, kHeight), parent.get(), 1, "C", true);
        view->setBounds(ovRect(0, 0, kWidth, kHeight));
        view->setObjects(title.names(), true);
        ViewDisplayState& s = view->displayState();
        s.quality.antiAliasFactor = 1;
        s.shadingMode = 1;
        view->glContext(gl);
        wglMakeCurrent(gl.dc, gl.context);
    }
    ~TitleView() {
        view.reset();
        parent.reset();
        renderer.releaseRenderContext();
        cache.clear(false);
        MapTextureCache::install(nullptr);
        scenes.setCurrentScene(nullptr);
    }
    void paint() {
        ovEvent event;
        view->onPaint(event);
        glFinish();
    }
};

// The title's preview triangles in world space in one buffer, drawn through the view's camera and lights.
struct MinimalProgram {
    GLuint buffers[2] = {};
    GLsizei indexCount = 0;

    explicit MinimalProgram(Title& title) {
        WorldMeshBuffers world;
        for (ObjectX* glyph : title.glyphs)
            if (PackedObjDB* mesh = glyph->evaluateGeometry(kVariantPreview, nullptr))
                world.append(*mesh, glyph->worldMatrix());
        indexCount = world.upload(buffers);
    }
    ~MinimalProgram() { glDeleteBuffers(2, buffers); }

    void draw(TitleView& tv) {
        ViewDisplayState state = tv.view->paintState();
        state.viewWidth = kWidth, state.viewHeight = kHeight;
        glViewport(0, 0, kWidth, kHeight);
        glInitFrame(state);
        glSetupCamera(state, *static_cast<Camera*>(tv.title.scene.findCamera("C")));
        glApplySceneLights(tv.title.scene, state);
        glEnable(GL_LIGHTING);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, nullptr);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDisable(GL_LIGHTING);
        glFinish();
    }
};

void BM_SceneViewPaintVsVertexBuffer(benchmark::State& state) {
    Title title(int(state.range(0)));
    {
        TitleView tv(title);
        if (!tv.gl.context) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        tv.paint(); // builds the glyphs' geometry and display batches once
        wglMakeCurrent(tv.gl.dc, tv.gl.context);
        MinimalProgram minimal(title);
        pairedtiming::runPaired(
            state, [&] { return pairedtiming::secondsOf([&] { tv.paint(); }); },
            [&] { return pairedtiming::secondsOf([&] { minimal.draw(tv); }); }, 5);
        state.counters["triangles"] = minimal.indexCount / 3;
    }
    releaseSharedGLContexts();
}
// Argument: the glyphs of the title.
BENCHMARK(BM_SceneViewPaintVsVertexBuffer)->Arg(40)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

// The title flies in from the right over the frames, as the animation's time steps place it.
constexpr int kPlaybackFrames = 60;
constexpr double kFlightDistance = 1500.0;

struct FlyIn {
    std::vector<Vector3> rest;

    explicit FlyIn(Title& title) {
        for (ObjectX* glyph : title.glyphs) rest.push_back(glyph->DAGNode::transform().translate());
    }
    void place(Title& title, int frame) const {
        const double away = kFlightDistance * (kPlaybackFrames - 1 - frame) / (kPlaybackFrames - 1);
        for (size_t i = 0; i < title.glyphs.size(); ++i)
            title.glyphs[i]->DAGNode::transform().setTranslate(rest[i] + Vector3(away, 0.0, 0.0));
    }
};

// Each glyph's preview triangles in its own coordinates, one range of one buffer each, drawn under the glyph's
// world matrix of the frame.
struct MovingMinimalProgram {
    GLuint buffers[2] = {};
    std::vector<GLsizei> firsts, counts;

    explicit MovingMinimalProgram(Title& title) {
        WorldMeshBuffers local;
        for (ObjectX* glyph : title.glyphs) {
            firsts.push_back(static_cast<GLsizei>(local.indices.size()));
            if (PackedObjDB* mesh = glyph->evaluateGeometry(kVariantPreview, nullptr)) local.append(*mesh, Matrix4());
            counts.push_back(static_cast<GLsizei>(local.indices.size()) - firsts.back());
        }
        local.upload(buffers);
    }
    ~MovingMinimalProgram() { glDeleteBuffers(2, buffers); }

    void draw(TitleView& tv) {
        ViewDisplayState state = tv.view->paintState();
        state.viewWidth = kWidth, state.viewHeight = kHeight;
        glViewport(0, 0, kWidth, kHeight);
        glInitFrame(state);
        glSetupCamera(state, *static_cast<Camera*>(tv.title.scene.findCamera("C")));
        glApplySceneLights(tv.title.scene, state);
        glEnable(GL_LIGHTING);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, nullptr);
        glMatrixMode(GL_MODELVIEW);
        for (size_t i = 0; i < tv.title.glyphs.size(); ++i) {
            glPushMatrix();
            glMultMatrixd(&tv.title.glyphs[i]->worldMatrix().m[0][0]);
            glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(firsts[i]) * sizeof(GLuint)));
            glPopMatrix();
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDisable(GL_LIGHTING);
        glFinish();
    }
};

void BM_PreviewPlaybackVsVertexBuffer(benchmark::State& state) {
    Title title(int(state.range(0)));
    {
        TitleView tv(title);
        if (!tv.gl.context) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        const FlyIn flight(title);
        tv.paint(); // builds the glyphs' geometry and display batches once, as the first frame shown does
        wglMakeCurrent(tv.gl.dc, tv.gl.context);
        MovingMinimalProgram minimal(title);
        std::vector<double> ownFrames;
        pairedtiming::runPaired(
            state,
            [&] {
                double seconds = 0.0;
                for (int frame = 0; frame < kPlaybackFrames; ++frame) {
                    flight.place(title, frame);
                    const double one = pairedtiming::secondsOf([&] { tv.paint(); });
                    ownFrames.push_back(one);
                    seconds += one;
                }
                return seconds;
            },
            [&] {
                double seconds = 0.0;
                for (int frame = 0; frame < kPlaybackFrames; ++frame) {
                    flight.place(title, frame);
                    seconds += pairedtiming::secondsOf([&] { minimal.draw(tv); });
                }
                return seconds;
            },
            5);
        const double frameSeconds = pairedtiming::median(ownFrames);
        state.counters["frame_ms"] = frameSeconds * 1000.0;
        state.counters["frames_per_second"] = frameSeconds > 0 ? 1.0 / frameSeconds : 0.0;
        int triangles = 0;
        for (GLsizei count : minimal.counts) triangles += count / 3;
        state.counters["triangles"] = triangles;
    }
    releaseSharedGLContexts();
}
// Argument: the glyphs of the title.
BENCHMARK(BM_PreviewPlaybackVsVertexBuffer)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SetObjectsVsCopyingNames(benchmark::State& state) {
    Title title(int(state.range(0)));
    TitleView tv(title);
    const DynArray<AString> names = title.names();
    NameTable& table = title.scene.nameTable();
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { tv.view->setObjects(names, false); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                DynArray<NameRef> copy;
                copy.reserve(names.count());
                for (const AString& name : names) copy.append(NameRef(&table, name.cString()));
                benchmark::DoNotOptimize(copy.count());
            });
        },
        5);
}
BENCHMARK(BM_SetObjectsVsCopyingNames)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
