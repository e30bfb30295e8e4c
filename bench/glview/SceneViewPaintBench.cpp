// A scene view's paint of a bevelled DejaVu Sans Bold title (40 and 500 glyphs) at 1280 x 720 on Mesa's
// llvmpipe, beside a minimal program that draws the same triangles from one vertex buffer in the view's own
// context: the view's overhead over the device's limit for that geometry. And setObjects of 5,000 glyphs beside
// copying the same names into references: the drawn lists are indexed, so giving a view its objects stays linear.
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
