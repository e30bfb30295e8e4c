// The parameters the view drawing hands to OpenGL, read from a trace of a small draw: this
// program runs itself under apitrace with only the traced draw switched on, and reads the dump.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ObjectDrawingGL.h"
#include "render/gl/SceneObjectPasses.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "platform/sys/Sanitizers.h"

extern char** environ;

namespace {

constexpr int kSize = 64;
constexpr const char* kTracedDrawVariable = "KINEMORA_TRACED_DRAW";

// Runs the program with the given arguments (no shell), with the traced-draw variable and the
// library the tracer forwards to added to the environment when asked; returns what it wrote to
// standard output, and its exit status.
[[maybe_unused]] std::string run(const std::vector<std::string>& args, bool tracedDraw, int& status) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    if (tracedDraw) {
        environment.emplace_back(std::string(kTracedDrawVariable) + "=1");
        environment.emplace_back(std::string("TRACE_LIBGL=") + KINEMORA_TRACED_GL);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    status = -1;
    if (spawned == 0) waitpid(child, &status, 0);
    return text;
}

[[maybe_unused]] bool apitraceInstalled() {
    int status = 0;
    run({"apitrace", "help"}, false, status);
    return status == 0;
}

[[maybe_unused]] std::string stippleMask(std::initializer_list<uint32_t> rows) {
    std::string mask = "mask = {";
    const std::vector<uint32_t> pattern(rows);
    for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 4; ++b) {
            if (row || b) mask += ", ";
            mask += std::to_string((pattern[row % pattern.size()] >> (24 - 8 * b)) & 0xff);
        }
    return mask + "}";
}

// The first line of the dump that holds every piece, in order.
[[maybe_unused]] std::string lineWith(const std::string& dump, std::initializer_list<std::string> pieces) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        size_t at = 0;
        bool all = true;
        for (const std::string& piece : pieces) {
            at = line.find(piece, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
            at += piece.size();
        }
        if (all) return line;
    }
    return {};
}

MaterialX* flatMaterial(SceneX& scene, const char* name, const RGBAColor& color, double transparency) {
    auto* material = new MaterialX(&scene, name);
    material->setMaterialStyle(MaterialX::kAbsolute);
    material->setBaseColor(color.r, color.g, color.b, color.a);
    material->setTransparency(transparency);
    return material;
}

} // namespace

// The draw that is traced: a 30/120 degree spot and a directional light among nine lights, an
// opaque wall, a half-transparent plate, an object of opacity 0.3 and a ghosted one.
class TracedDraw : public rendergl::SharedGroupTest {};

TEST_F(TracedDraw, Fixture) {
    if (!std::getenv(kTracedDrawVariable)) GTEST_SKIP() << "drawn only under the tracer";
    fetchGLEntryPoints();
    glViewport(0, 0, kSize, kSize);
    SceneX scene;
    auto* camera = new CameraX(&scene, "C");
    ViewDisplayState state = glview::squareView(kSize);
    state.camera.name = AString::fromCString("C");
    state.shadingMode = 2;
    auto* spot = new LightX(&scene, "Spot");
    spot->setType(Light::kSpot);
    spot->setConeAngles(0, 30, 120);
    auto* sun = new LightX(&scene, "Sun");
    sun->setType(Light::kDirectional);
    for (int i = 2; i < 9; ++i) new LightX(&scene, ("Bulb" + std::to_string(i)).c_str());

    flatMaterial(scene, "Red", RGBAColor{1, 0, 0, 1}, 0.0);
    flatMaterial(scene, "Glass", RGBAColor{0, 0, 1, 1}, 0.5);
    auto* wall = new ObjectP(&scene, "Wall", glview::gridMesh(2, 2, 200, 200));
    wall->DAGNode::transform().setTranslate(Vector3(-100, -100, -10));
    wall->assignMaterial(0, "Red", true);
    auto* plate = new ObjectP(&scene, "Plate", glview::gridMesh(1, 1, 20, 20));
    plate->assignMaterial(0, "Glass", true);
    auto* faint = new ObjectP(&scene, "Faint", glview::gridMesh(1, 1, 10, 10));
    faint->assignMaterial(0, "Red", true);
    faint->setOpacity(0.3);

    glInitFrame(state);
    glSetupCamera(state, *camera);
    EXPECT_EQ(glApplySceneLights(scene, state), 1);
    glDrawSceneObjects(scene, state);

    // The plate ghosted among the drawn members.
    state.drawMembers.append(wall->nameRef());
    state.ghostMembers.append(plate->nameRef());
    glDrawObject(*plate, state, 0, nullptr, kTransparentPass, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ApiTrace, ViewDrawingHandsOpenGLTheExactParameters) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer cannot load ahead of the address sanitizer";
#else
    if (!apitraceInstalled()) GTEST_SKIP() << "apitrace is not installed";
    char folder[] = "/tmp/kinemora-trace-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string trace = std::string(folder) + "/draw.trace";
    int status = 0;
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    run({"apitrace", "trace", "--api", "gl", "-o", trace, self, "--gtest_filter=TracedDraw.Fixture"}, true, status);
    ASSERT_EQ(status, 0) << "the traced draw failed";
    const std::string dump = run({"apitrace", "dump", "--call-nos=no", trace}, false, status);
    std::remove(trace.c_str());
    rmdir(folder);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(dump.empty());

    // The spot: cut-off min(outer, 89) + 1, its exponent from the middle of the cone. A light
    // keeps its cone within a right angle, so the 120 degrees are stored as 90 and the middle
    // of the cone is at 60 degrees.
    EXPECT_FALSE(lineWith(dump, {"glLightf(light = GL_LIGHT0, pname = GL_SPOT_CUTOFF, param = 90)"}).empty());
    const std::string exponent = lineWith(dump, {"glLightf(light = GL_LIGHT0, pname = GL_SPOT_EXPONENT, param = "});
    ASSERT_FALSE(exponent.empty());
    const double value = std::stod(exponent.substr(exponent.rfind('=') + 1));
    EXPECT_NEAR(value, std::log(0.9) / std::log(std::cos(60.0 * M_PI / 180.0)), 1e-4);
    EXPECT_FALSE(lineWith(dump, {"glLightf(light = GL_LIGHT1, pname = GL_SPOT_CUTOFF, param = 180)"}).empty());
    EXPECT_FALSE(lineWith(dump, {"glLightfv(light = GL_LIGHT1, pname = GL_POSITION, params = {0, 0, 1, 0})"}).empty())
        << "a directional light is placed at infinity along its axis";
    // Nine lights: the ninth is left out, and no call names a light past the eighth.
    const std::regex lightCall("gl(Light[fi]v?|GetLight[fi]v|Enable|Disable|IsEnabled)\\((light|cap) = ([^,)]+)");
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, lightCall)) continue;
        const std::string name = match[3];
        if (name.rfind("GL_LIGHT", 0) == 0 && name.size() == 9) {
            EXPECT_LE(name[8], '7') << line;
        }
        if (match[2] == "light") {
            EXPECT_EQ(name.rfind("GL_LIGHT", 0), 0u) << line;
        }
        EXPECT_EQ(name.find("16392"), std::string::npos) << line;
    }

    // The stipples: opacity 0.3 and the ghost's diagonal lines, with the dashed line stipple.
    EXPECT_FALSE(lineWith(dump, {"glPolygonStipple(" + stippleMask({0u, 0x22222222u, 0u, 0x88888888u})}).empty());
    EXPECT_FALSE(
        lineWith(dump, {"glPolygonStipple(" + stippleMask({0x11111111u, 0x22222222u, 0x44444444u, 0x88888888u})})
            .empty());
    EXPECT_FALSE(lineWith(dump, {"glLineStipple(factor = 1, pattern = 43690)"}).empty());

    // The transparent pass blends colour over and keeps the alpha of what is behind.
    EXPECT_FALSE(lineWith(dump, {"glBlendFuncSeparate", "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA", "GL_ONE,",
                                 "GL_ONE_MINUS_SRC_ALPHA)"})
                     .empty())
        << "no separate blend function in the trace";
    EXPECT_FALSE(lineWith(dump, {"glAlphaFunc(func = GL_LESS, ref = 1)"}).empty());
    EXPECT_FALSE(lineWith(dump, {"glAlphaFunc(func = GL_GEQUAL, ref = 0.99)"}).empty());
#endif
}
