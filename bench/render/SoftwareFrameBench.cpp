// A final frame of the software renderer beside POV-Ray 3.7 in the same run: 1920 x 1080, a title of 40 bevelled
// glyphs (swept bevelled rings, 7,168 triangles each, over a backdrop) under one spot light with a soft shadow,
// anti-alias 1 to 5, on 1 to 15 threads. POV-Ray gets the same triangles as one mesh2 with their normals, the
// same camera, resolution and light, an area light of 5 x 5 for the soft shadow, the same samples per pixel
// (+AM1 +A0 +R<aa>: aa x aa rays everywhere) and no radiosity; its time includes reading the mesh. Skipped
// cleanly when `povray` is not installed. Our frame's time is the least of five runs, POV-Ray's one run.
#include "bench/support/ScratchFolder.h"
#include "geometry/PackedObjDB.h"
#include "render/image/ImageBuffer.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kGlyphs = 40;
constexpr int kLoopSteps = 128;  // around the glyph's stroke
constexpr int kBevelSteps = 6;   // per rounded edge of the stroke's section
constexpr double kCameraZ = 100; // the default camera's place

// One glyph: a stroke of width 1.6 and depth 1.2 with edges rounded by 0.3, swept around a rounded rectangle
// 6 wide and 10 high, in the x-y plane around the origin, facing +z.
PackedObjDB glyphMesh() {
    PackedObjDB mesh;
    mesh.flags |= PackedObjDB::kHasNormals | PackedObjDB::kHasTexCoords;
    struct Section {
        double offset, z, nOffset, nz;
    };
    std::vector<Section> section;
    const double halfWidth = 0.8, halfDepth = 0.6, radius = 0.3;
    const double centres[4][2] = {{halfWidth - radius, halfDepth - radius},
                                  {-(halfWidth - radius), halfDepth - radius},
                                  {-(halfWidth - radius), -(halfDepth - radius)},
                                  {halfWidth - radius, -(halfDepth - radius)}};
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k <= kBevelSteps; ++k) {
            const double a = (corner + double(k) / kBevelSteps) * M_PI / 2;
            section.push_back({centres[corner][0] + radius * std::cos(a), centres[corner][1] + radius * std::sin(a),
                               std::cos(a), std::sin(a)});
        }
    const int M = int(section.size());
    for (int i = 0; i < kLoopSteps; ++i) {
        // The centre line: a rounded rectangle, its corners quarter circles of radius 1.5.
        const double t = double(i) / kLoopSteps * 4;
        const int side = int(t);
        const double f = t - side, r = 1.5, hx = 3.0 - r, hy = 5.0 - r;
        const double cx[4] = {hx, -hx, -hx, hx}, cy[4] = {hy, hy, -hy, -hy};
        const double a = (side + f) * M_PI / 2;
        const double nx = std::cos(a), ny = std::sin(a);
        const double px = cx[side] + r * nx, py = cy[side] + r * ny;
        for (const Section& s : section)
            mesh.appendVertex(float(px + s.offset * nx), float(py + s.offset * ny), float(s.z), float(i) / kLoopSteps,
                              float(&s - section.data()) / M, float(s.nOffset * nx), float(s.nOffset * ny),
                              float(s.nz));
    }
    for (int i = 0; i < kLoopSteps; ++i)
        for (int j = 0; j < M; ++j) {
            const int a = i * M + j, b = ((i + 1) % kLoopSteps) * M + j;
            const int a2 = i * M + (j + 1) % M, b2 = ((i + 1) % kLoopSteps) * M + (j + 1) % M;
            const int first[3] = {a, b, b2}, second[3] = {a, b2, a2};
            mesh.addFaceOfVertices(3, first, 0, 0, -1);
            mesh.addFaceOfVertices(3, second, 0, 0, -1);
        }
    return mesh;
}

struct TitleScene {
    SceneX scene;
    ViewDisplayState state;
    PackedObjDB glyph = glyphMesh();
    PackedObjDB backdrop;
    std::vector<Matrix4> placements;
    double visibleWidth = 0;
    Vector3 lightAt;
    double coneOuter = 40.0;

    TitleScene() {
        auto* camera = new CameraX(&scene, "dflt_cam");
        visibleWidth = kCameraZ * camera->aperture() / camera->lens();
        auto* material = new MaterialX(&scene, "defaultMtl");
        material->setBaseColor(0.9f, 0.75f, 0.3f, 1.0f);
        // Two rows of 20 glyphs across 90 % of the frame's width, slightly turned so the bevels catch the light.
        const double pitch = 0.9 * visibleWidth / 20, scale = pitch / 8.0;
        for (int g = 0; g < kGlyphs; ++g) {
            auto* object = new ObjectP(&scene, ("Glyph" + std::to_string(g)).c_str(), glyph);
            object->transform().setScale(Vector3{scale, scale, scale});
            object->transform().setRotate(Vector3{0.0, 20.0, 0.0});
            object->transform().setTranslate(
                Vector3{-0.45 * visibleWidth + pitch * (g % 20 + 0.5), g < 20 ? 7 * scale : -7 * scale, 0.0});
            placements.push_back(object->worldMatrix());
        }
        backdrop = *ObjectP::createPlaneObject(&scene, "Backdrop", 2 * visibleWidth, 2 * visibleWidth, 0)
                        ->evaluateGeometry(1, nullptr);
        scene.findObject("Backdrop")->transform().setTranslate(Vector3{0, 0, -10 * scale});
        placements.push_back(scene.findObject("Backdrop")->worldMatrix());
        auto* spot = new LightX(&scene, "Key");
        spot->setType(Light::kSpot);
        spot->setConeAngles(0, 35.0, coneOuter);
        spot->setCastsShadows(true);
        lightAt = Vector3{-0.2 * visibleWidth, 0.2 * visibleWidth, 1.2 * visibleWidth};
        spot->DAGNode::transform().setTranslate(lightAt);
        state.viewWidth = state.frameWidth = kWidth;
        state.viewHeight = state.frameHeight = kHeight;
        state.quality.renderShadows = true;
    }

    // The same triangles in world space as one POV-Ray mesh2 (POV-Ray's z runs the other way).
    void writePovScene(const std::string& path) const {
        std::ofstream out(path);
        std::vector<const PackedObjDB*> meshes(kGlyphs, &glyph);
        meshes.push_back(&backdrop);
        out << "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n";
        const double angle = 2 * std::atan(0.5 * visibleWidth / kCameraZ) * 180 / M_PI;
        out << "camera { perspective location <0,0," << -kCameraZ << "> look_at <0,0,0> right x*" << kWidth << "/"
            << kHeight << " up y angle " << angle << " }\n";
        const double size = 0.05 * visibleWidth;
        out << "light_source { <" << lightAt.x << "," << lightAt.y << "," << -lightAt.z << "> color rgb 1 spotlight "
            << "point_at <" << lightAt.x << "," << lightAt.y << ",0> radius 35 falloff " << coneOuter << " area_light <"
            << size << ",0,0>, <0," << size << ",0>, 5, 5 adaptive 1 }\n";
        out << "mesh2 {\n vertex_vectors { ";
        size_t total = 0;
        for (const PackedObjDB* mesh : meshes) total += size_t(mesh->vertexCount());
        out << total;
        auto emit = [&](bool normals) {
            for (size_t m = 0; m < meshes.size(); ++m) {
                const Matrix4& world = placements[m];
                Matrix4 inverse;
                Matrix4::inverse(inverse, world);
                for (int i = 0; i < meshes[m]->vertexCount(); ++i) {
                    const PackedVertex& v = meshes[m]->vertex(i);
                    Vector3 p;
                    if (normals) {
                        const Vector3 n{v.nx, v.ny, v.nz};
                        p = Vector3{n.x * inverse.m[0][0] + n.y * inverse.m[0][1] + n.z * inverse.m[0][2],
                                    n.x * inverse.m[1][0] + n.y * inverse.m[1][1] + n.z * inverse.m[1][2],
                                    n.x * inverse.m[2][0] + n.y * inverse.m[2][1] + n.z * inverse.m[2][2]};
                    } else {
                        p = world.transformPoint(Vector3{v.x, v.y, v.z});
                    }
                    out << ",<" << p.x << "," << p.y << "," << -p.z << ">";
                }
            }
        };
        emit(false);
        out << " }\n normal_vectors { " << total;
        emit(true);
        out << " }\n face_indices { ";
        size_t faces = 0;
        for (const PackedObjDB* mesh : meshes)
            for (const PackedPolygon& polygon : mesh->polygons)
                faces += size_t(std::max(0, int(polygon.vertexCount) - 2));
        out << faces;
        size_t base = 0;
        for (const PackedObjDB* mesh : meshes) {
            for (const PackedPolygon& polygon : mesh->polygons) {
                const int* list = mesh->indices.data() + polygon.firstIndex;
                for (int k = 0; k + 2 < polygon.vertexCount; ++k)
                    out << ",<" << base + list[0] << "," << base + list[k + 1] << "," << base + list[k + 2] << ">";
            }
            base += size_t(mesh->vertexCount());
        }
        out << " }\n texture { pigment { rgb <0.9,0.75,0.3> } finish { ambient 0 diffuse 0.8 } }\n}\n";
    }
};

TitleScene& title() {
    static TitleScene scene;
    return scene;
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BM_SoftwareFrame(benchmark::State& state) {
    TitleScene& scene = title();
    scene.state.quality.antiAliasFactor = int(state.range(0));
    scene.state.quality.renderThreadCount = int(state.range(1));
    ImageBuffer image(kWidth, kHeight, ImageBuffer::kFloat);
    renderSceneSoftware(&image, &scene.scene, scene.state); // the objects' meshes are made once, outside the time
    double processSeconds = 0;
    for (auto _ : state) {
        image.fill(RGBAColor{0, 0, 0, 0});
        const double before = processCpuSeconds();
        benchmark::DoNotOptimize(renderSceneSoftware(&image, &scene.scene, scene.state));
        processSeconds += processCpuSeconds() - before;
    }
    // The CPU time of every thread together: equal on 1 and 15 threads when nothing but the cores' count
    // limits the scaling, so that a busy machine's share of the cores does not pass for the renderer's own loss.
    state.counters["processCpu_s"] = processSeconds / static_cast<double>(state.iterations());
}

bool povrayInstalled() {
    return std::system("command -v povray >/dev/null 2>&1") == 0;
}

void BM_PovRayFrame(benchmark::State& state) {
    if (!povrayInstalled()) {
        state.SkipWithError("povray is not installed");
        return;
    }
    static const std::string file = [] {
        const std::string path = benchscratch::path("title.pov");
        title().writePovScene(path);
        return path;
    }();
    const int aa = int(state.range(0));
    const std::string antiAlias = aa > 1 ? " +AM1 +A0.0 +R" + std::to_string(aa) : " -A";
    const std::string command = "povray +I" + file + " -F -D -V -GA +W" + std::to_string(kWidth) + " +H" +
                                std::to_string(kHeight) + " +WT" + std::to_string(state.range(1)) + antiAlias +
                                " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("povray failed");
}

// Anti-alias 1 to 5 on 15 threads, and anti-alias 3 on fewer threads.
void frameArguments(benchmark::internal::Benchmark* b) {
    for (int aa = 1; aa <= 5; ++aa) b->Args({aa, 15});
    for (int threads : {1, 2, 4, 8, 12}) b->Args({3, threads});
    b->ArgNames({"aa", "threads"})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
}

// Our frames are short: the least of five, so that a busy machine's stalls fall out.
void ownFrameArguments(benchmark::internal::Benchmark* b) {
    frameArguments(b);
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_SoftwareFrame)->Apply(ownFrameArguments);
BENCHMARK(BM_PovRayFrame)->Apply(frameArguments);

} // namespace
