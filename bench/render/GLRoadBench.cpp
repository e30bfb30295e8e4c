// A final frame of the OpenGL road at 1920 x 1080 (offscreen targets on Mesa's llvmpipe, composite and read
// back into a float picture) for a title-sized scene of eight lit letter slabs, beside POV-Ray 3.7 and
// Blender's workbench engine rendering the same triangles from the same camera at the same size. The peers
// run as programs and report their own render time (POV-Ray's trace time, Blender's render call), so their
// start-up and scene parsing are left out; a peer that is not installed is skipped.
#include "bench/support/ScratchFolder.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "geometry/PackedObjDB.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

namespace {

// Builds one scene in memory, writes its triangles out as text for a peer program, and sets the
// time found in that program's log beside the median time of the OpenGL frames. LetterScene owns
// the scene, the texture cache and the triangle list; the two peer functions read that list and
// return seconds, with a negative value for failure. BM_GLRoadFrame runs the peer first, then
// draws one untimed frame, then the timed ones. The camera, light and colour are repeated by hand
// in the peers' scene text, so a change in LetterScene has to be made there too.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLetters = 8;
// Shared by the scene's orbit camera and both peers' cameras, so the letters keep the same size in
// all three pictures.
constexpr double kCameraDistance = 260.0;

// A letter-sized slab of columns x rows cells whose face ripples, so that the triangles light unevenly
// like a bevelled character's.
PackedObjDB letterSlab(int columns, int rows, double width, double height) {
    PackedObjDB mesh;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const double u = static_cast<double>(i) / columns, v = static_cast<double>(j) / rows;
            // The face is the height field z = 1.5 sin(6u) cos(5v). The normal is (-dz/dx, -dz/dy,
            // 1) made unit length; the divisions by width and height turn slopes in u and v into
            // slopes in x and y. A change to the ripple needs the matching change in nx and ny, or
            // the shading no longer fits the shape.
            const double z = 1.5 * std::sin(u * 6.0) * std::cos(v * 5.0);
            const double nx = -1.5 * 6.0 / width * std::cos(u * 6.0) * std::cos(v * 5.0);
            const double ny = 1.5 * 5.0 / height * std::sin(u * 6.0) * std::sin(v * 5.0);
            const double n = std::sqrt(nx * nx + ny * ny + 1.0);
            mesh.appendVertex(static_cast<float>(width * (u - 0.5)), static_cast<float>(height * (v - 0.5)),
                              static_cast<float>(z), static_cast<float>(u), static_cast<float>(v),
                              static_cast<float>(nx / n), static_cast<float>(ny / n), static_cast<float>(1.0 / n));
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Vertices lie row by row with columns + 1 to a row. With 80 columns the first cell
            // has corners 0, 1, 82, 81, which run counter-clockwise seen from +z, the side the
            // camera is on.
            const int a = j * (columns + 1) + i;
            const int quad[4] = {a, a + 1, a + columns + 2, a + columns + 1};
            mesh.addFaceOfVertices(4, quad, 0, 0, -1);
        }
    }
    return mesh;
}

struct Triangle {
    double p[3][3];
};

// Not just data: while one exists, its cache is the installed map texture cache, so two should not
// overlap in time.
struct LetterScene {
    SceneX scene;
    TextureCacheGL cache;
    ViewDisplayState state;
    std::vector<Triangle> triangles; // world space, for the peers

    LetterScene() {
        // The installed pointer refers to a member of this object, which is why the destructor
        // takes it out again before the member is destroyed.
        MapTextureCache::install(&cache);
        auto* camera = new CameraX(&scene, "C");
        camera->setMode(Camera::kOrbit);
        camera->setDistance(kCameraDistance);
        auto* key = new LightX(&scene, "Key");
        key->transform().setTranslate(Vector3(-100.0, 150.0, 300.0));
        auto* paint = new MaterialX(&scene, "Gold");
        paint->setMaterialStyle(MaterialX::kStandard);
        paint->setBaseColor(0.9f, 0.7f, 0.2f, 1.0f);
        const PackedObjDB slab = letterSlab(80, 120, 18.0, 27.0);
        for (int k = 0; k < kLetters; ++k) {
            auto* letter = new ObjectP(&scene, ("Letter" + std::to_string(k)).c_str(), slab);
            // Centres run from -84 to -84 + 24 * 7 = 84, so the row is centred on x = 0, with gaps
            // of 6 between slabs 18 wide.
            letter->transform().setTranslate(Vector3(-84.0 + 24.0 * k, 0.0, 0.0));
            letter->assignMaterial(0, "Gold", true);
            // Comes after the translation is set, since the matrix read here is baked into the
            // peers' copy of the vertices.
            collectTriangles(slab, letter->worldMatrix());
        }
        state.camera.name.assignCString("C");
        state.viewWidth = state.frameWidth = kWidth;
        state.viewHeight = state.frameHeight = kHeight;
        state.clearColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
        state.showBackgroundPicture = false;
        state.finalOutput = true;
    }
    ~LetterScene() {
        cache.clear(false);
        MapTextureCache::install(nullptr);
    }

    void collectTriangles(const PackedObjDB& mesh, const Matrix4& world) {
        for (int f = 0; f < mesh.polygons.count(); ++f) {
            const PackedPolygon& polygon = mesh.polygons[f];
            if (polygon.kind != 0) continue;
            const int* v = &mesh.indices[polygon.firstIndex];
            // Cuts the polygon into a fan around its first corner: a quad gives t = 1 and 2, hence
            // corners 0 1 2 and 0 2 3, with the winding kept. Normals are not collected, so the
            // peers shade from the bare triangles.
            for (int t = 1; t + 1 < polygon.vertexCount; ++t) {
                Triangle tri;
                const int corner[3] = {v[0], v[t], v[t + 1]};
                for (int c = 0; c < 3; ++c) {
                    const PackedVertex& pv = mesh.vertices[corner[c]];
                    const Vector3 p = world.transformPoint(Vector3(pv.x, pv.y, pv.z));
                    tri.p[c][0] = p.x, tri.p[c][1] = p.y, tri.p[c][2] = p.z;
                }
                triangles.push_back(tri);
            }
        }
    }
};

std::string scratchPath(const char* name) {
    return benchscratch::path(name);
}

bool programExists(const char* name) {
    const std::string command = std::string("command -v ") + name + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Standard error is merged in, so a report is found whichever stream it is printed on. If the pipe
// cannot be opened the result is empty, which the callers' patterns do not match, and they return
// -1.
std::string runAndCapture(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// The horizontal field of view of the scene's camera: a 35 mm wide film behind a 50 mm lens.
double horizontalFieldOfViewDegrees() {
    // Comes to about 38.6 degrees. LetterScene sets no lens or film size, so these numbers stand
    // for the camera's defaults and must agree with the lens and sensor width in the Blender
    // script.
    return 2.0 * std::atan(17.5 / 50.0) * 180.0 / M_PI;
}

// POV-Ray's trace time in seconds for the triangles (mirrored in z: its space is left-handed), or a
// negative value when it did not run.
double povrayTraceSeconds(const LetterScene& title, int antiAlias) {
    const std::string scene = scratchPath("scene.pov"), picture = scratchPath("pov.png");
    std::ofstream out(scene);
    // The camera and the light get the same change of sign in z as the vertices; all three must
    // change together to keep the view the same.
    out << "camera { location <0, 0, " << -kCameraDistance << "> look_at <0, 0, 0> right x*" << kWidth << "/" << kHeight
        << " angle " << horizontalFieldOfViewDegrees() << " }\n"
        << "light_source { <-100, 150, -300> color rgb 1 }\n"
        << "mesh2 { vertex_vectors { " << title.triangles.size() * 3;
    for (const Triangle& t : title.triangles)
        for (const auto& p : t.p) out << ", <" << p[0] << "," << p[1] << "," << -p[2] << ">";
    out << " } face_indices { " << title.triangles.size();
    // Corners are not shared between triangles, so triangle i simply takes vertices 3i to 3i + 2.
    for (size_t i = 0; i < title.triangles.size(); ++i)
        out << ", <" << 3 * i << "," << 3 * i + 1 << "," << 3 * i + 2 << ">";
    out << " } pigment { rgb <0.9, 0.7, 0.2> } }\n";
    // Flushes the text to disk before the other program opens it.
    out.close();
    // A threshold of 0.0 lets practically any difference between neighbouring pixels call for
    // extra rays; method 1 with +R3 then shoots a 3 x 3 grid of them.
    const std::string aa = antiAlias > 1 ? " +A0.0 +AM1 +R" + std::to_string(antiAlias) : " -A";
    const std::string log = runAndCapture("povray -D -V +W" + std::to_string(kWidth) + " +H" + std::to_string(kHeight) +
                                          aa + " +I" + scene + " +O" + picture);
    std::smatch match;
    // Skips to the bracketed figure: from "Trace Time: 0 hours 0 minutes 3 seconds (3.210
    // seconds)" it takes 3.210.
    const std::regex trace(R"(Trace Time:[^(]*\(\s*([0-9.]+) seconds\))");
    return std::regex_search(log, match, trace) ? std::stod(match[1]) : -1.0;
}

// Blender's workbench render call in seconds (the second of two, after its shaders are compiled), or a
// negative value when it did not run.
double blenderRenderSeconds(const LetterScene& title, int antiAlias) {
    const std::string mesh = scratchPath("scene.obj"), script = scratchPath("render.py");
    std::ofstream obj(mesh);
    for (const Triangle& t : title.triangles)
        for (const auto& p : t.p) obj << "v " << p[0] << " " << p[1] << " " << p[2] << "\n";
    for (size_t i = 0; i < title.triangles.size(); ++i)
        obj << "f " << 3 * i + 1 << " " << 3 * i + 2 << " " << 3 * i + 3 << "\n";
    obj.close();
    std::ofstream py(script);
    // The axis options keep the coordinates as written, and an unrotated Blender camera looks down
    // -z, so placing it at +z is enough. No light or colour is passed on. An anti-alias factor
    // above 1 becomes 8 samples, whatever the factor.
    py << "import bpy, time\n"
       << "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
       << "bpy.ops.wm.obj_import(filepath='" << mesh << "', forward_axis='Y', up_axis='Z')\n"
       << "cam = bpy.data.cameras.new('C'); cam.lens = 50; cam.sensor_width = 35; cam.sensor_fit = 'HORIZONTAL'\n"
       << "node = bpy.data.objects.new('C', cam); node.location = (0, 0, " << kCameraDistance << ")\n"
       << "s = bpy.context.scene; s.collection.objects.link(node); s.camera = node\n"
       << "s.render.engine = 'BLENDER_WORKBENCH'; s.display.render_aa = '" << (antiAlias > 1 ? "8" : "OFF") << "'\n"
       << "s.render.resolution_x = " << kWidth << "; s.render.resolution_y = " << kHeight
       << "; s.render.resolution_percentage = 100\n"
       << "bpy.ops.render.render()\n"
       << "t = time.time(); bpy.ops.render.render(); print('RENDER_SECONDS', time.time() - t)\n";
    py.close();
    const std::string log = runAndCapture("blender -b --factory-startup --python " + script);
    std::smatch match;
    const std::regex seconds(R"(RENDER_SECONDS ([0-9.eE+-]+))");
    return std::regex_search(log, match, seconds) ? std::stod(match[1]) : -1.0;
}

// The values travel as the benchmark's third integer argument and show up in its name as peer:0 to
// peer:2.
enum Peer { kNoPeer, kPovray, kBlender };

// Arguments: anti-alias factor, motion-blur passes, peer.
void BM_GLRoadFrame(benchmark::State& state) {
    const int antiAlias = static_cast<int>(state.range(0));
    const int motionBlur = static_cast<int>(state.range(1));
    const auto peer = static_cast<Peer>(state.range(2));
    LetterScene title;
    title.state.quality.antiAliasFactor = antiAlias;
    title.state.quality.motionBlurPasses = motionBlur;
    double peerSeconds = 0.0;
    if (peer == kPovray) {
        if (!programExists("povray")) return state.SkipWithError("POV-Ray is not installed");
        peerSeconds = povrayTraceSeconds(title, antiAlias);
    } else if (peer == kBlender) {
        if (!programExists("blender")) return state.SkipWithError("Blender is not installed");
        peerSeconds = blenderRenderSeconds(title, antiAlias);
    }
    // Without a peer the value stays 0.0 and passes; -1 marks a program that was found but gave no
    // time.
    if (peerSeconds < 0.0) return state.SkipWithError("the peer did not render");
    {
        // The enclosing block destroys the context and the picture before the shared contexts are
        // released below.
        RenderContextGL context;
        ImageBuffer picture(kWidth, kHeight, ImageBuffer::kFloat);
        // This frame is left out of the timing, so first-use set-up does not count, and it shows
        // that the scene renders at all before the loop starts.
        if (context.renderToImage(picture, title.scene, title.state) != 0)
            return state.SkipWithError("the OpenGL road failed");
        picture.saveFile(scratchPath("gl.png").c_str(), true); // to compare with the peers' pictures by eye
        std::vector<double> seconds;
        for (auto _ : state) {
            seconds.push_back(
                pairedtiming::secondsOf([&] { context.renderToImage(picture, title.scene, title.state); }));
        }
        const double own = pairedtiming::median(seconds);
        state.counters["own_ms"] = 1e3 * own;
        state.counters["draws"] = context.lastFrameDrawCount();
        if (peer != kNoPeer) {
            state.counters["peer_ms"] = 1e3 * peerSeconds;
            // Below 1 means the OpenGL frame was faster: 0.05 s against a peer's 2 s gives 0.025.
            state.counters["ratio"] = own / peerSeconds;
        }
    }
    state.counters["triangles"] = static_cast<double>(title.triangles.size());
    releaseSharedGLContexts();
}
// The iteration count is fixed, so the function is not called again to find a suitable count,
// which would run the slow peer each time. Motion blur is not passed to the peers, so the row with
// 4 passes has none.
BENCHMARK(BM_GLRoadFrame)
    ->ArgNames({"aa", "mb", "peer"})
    ->Args({1, 1, kPovray})
    ->Args({1, 1, kBlender})
    ->Args({3, 1, kPovray})
    ->Args({3, 1, kBlender})
    ->Args({1, 1, kNoPeer})
    ->Args({3, 4, kNoPeer})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
