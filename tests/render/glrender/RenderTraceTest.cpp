// The OpenGL calls of a multipass frame, read from an apitrace of this program rendering it: the nesting of
// the passes, the additive sums, each level's division by its own grid and the composite's corners.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "render/gl/RenderContextGL.h"
#include "platform/sys/Sanitizers.h"

namespace {

constexpr const char* kSubject = "KINEMORA_GL_ROAD_TRACE_SUBJECT";

class TracedFrame : public glrender::SceneFixture {};

// Rendered only when the trace test runs this program under apitrace: motion blur of two passes around
// anti-aliasing of 2 x 2 jittered passes, on pbuffer targets.
TEST_F(TracedFrame, Render) {
    if (!std::getenv(kSubject)) GTEST_SKIP() << "rendered by GLRoadTrace.NestedPassesAndTheirWeights";
    square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    state.useFramebuffer = false;
    state.quality.antiAliasFactor = 2;
    state.quality.motionBlurPasses = 2;
    state.quality.motionBlurShutter = 0.5;
    RenderContextGL renderer;
    auto picture = newPicture();
    ASSERT_EQ(renderer.renderToImage(*picture, scene, state), 0);
}

[[maybe_unused]] size_t countOf(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

[[maybe_unused]] std::string localParameter(const char* value) {
    const std::string v(value);
    return "glProgramLocalParameter4fARB(target = GL_FRAGMENT_PROGRAM_ARB, index = 0, x = " + v + ", y = " + v +
           ", z = " + v + ", w = " + v + ")";
}

} // namespace

TEST(GLRoadTrace, NestedPassesAndTheirWeights) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer cannot load ahead of the address sanitizer";
#else
    if (std::system("apitrace help > /dev/null 2>&1") != 0) GTEST_SKIP() << "apitrace is not installed";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    char folder[] = "/tmp/glroadtraceXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string trace = std::string(folder) + "/frame.trace", dumpFile = std::string(folder) + "/frame.txt";
    std::system(("TRACE_LIBGL='" KINEMORA_TRACED_GL "' " + std::string(kSubject) + "=1 apitrace trace --api gl -o '" +
                 trace + "' '" + self + "' --gtest_filter=TracedFrame.Render > /dev/null 2>&1")
                    .c_str());
    std::system(("apitrace dump --call-nos=no --color=never '" + trace + "' > '" + dumpFile + "' 2>/dev/null").c_str());
    std::stringstream dump;
    dump << std::ifstream(dumpFile).rdbuf();
    std::remove(trace.c_str());
    std::remove(dumpFile.c_str());
    rmdir(folder);
    const std::string text = dump.str();
    ASSERT_NE(text.find("glPushAttrib"), std::string::npos) << "no trace was written";

    EXPECT_EQ(countOf(text, "glPushAttrib(mask = GL_ALL_ATTRIB_BITS)"), 8u) << "2 x (2 x 2) scene draws";
    EXPECT_EQ(countOf(text, "glBlendFunc(sfactor = GL_ONE, dfactor = GL_ONE)"), 10u)
        << "every pass is added to its level's sum";
    EXPECT_NE(text.find("glLightModeli(pname = GL_LIGHT_MODEL_COLOR_CONTROL, param = GL_SEPARATE_SPECULAR_COLOR)"),
              std::string::npos);
    // In order: the inner average of four, again for the second sub-frame, the outer average of two, then the
    // composite without media, its first corner at the top left with the main picture's first row.
    const std::vector<std::string> sequence = {localParameter("0.25"),
                                               localParameter("0.25"),
                                               localParameter("0.5"),
                                               localParameter("0"),
                                               "glMultiTexCoord2fARB(target = GL_TEXTURE0, s = 0, t = 0)",
                                               "glMultiTexCoord2fARB(target = GL_TEXTURE2, s = 0, t = 0)",
                                               "glVertex2f(x = 0, y = 48)",
                                               "glMultiTexCoord2fARB(target = GL_TEXTURE0, s = 64, t = 0)",
                                               "glVertex2f(x = 64, y = 48)"};
    size_t at = 0;
    for (const std::string& call : sequence) {
        const size_t found = text.find(call, at);
        ASSERT_NE(found, std::string::npos) << call;
        at = found + call.size();
    }
    EXPECT_EQ(countOf(text, "glProgramLocalParameter4fARB"), 4u);
#endif
}
