// The OpenGL calls of scene view paints, read from an apitrace of this program painting them: the program runs
// itself under `apitrace trace` (Mesa's OSMesa as the library the tracer forwards to).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SceneViewFixture.h"
#include "tests/render/glview/TraceRunSupport.h"
#include "render/gl/SceneDrawHooks.h"
#include "toolkit/ovMessageLoop.h"
#include "platform/sys/Sanitizers.h"

namespace {

constexpr const char* kSubjectVariable = "KINEMORA_VIEW_TRACE_SUBJECT";

using gltrace::onPath;
using gltrace::run;
using gltrace::selfPath;

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

VellSceneView* innerView = nullptr;

class SceneViewTraceSubject : public viewtest::SceneViewFixture {};

// Painted only when the tracing test runs this program under apitrace: three changes before one idle walk, then
// one paint that reaches another view's paint from inside its drawing. The first view clears to a colour of its
// own, the other to the Medium scheme's grey.
TEST_F(SceneViewTraceSubject, Paint) {
    if (!std::getenv(kSubjectVariable)) GTEST_SKIP() << "run by SceneViewTrace.PaintsAndTheirContexts";
    twoSquares();
    VellSceneView& view = makeView("|CamTop");
    VellSceneView& other = makeView("|CamTop");
    view.setBounds(ovRect(0, 0, kWidth, kHeight));
    ovDocumentWindows().append(parent.get());
    view.redraw();
    view.setBackground(0.1f, 0.2f, 0.3f, 1.0f);
    view.redraw();
    other.setNeedsRedraw(false);
    parent->setNeedsRedraw(false);
    ovRepaintAll();
    innerView = &other;
    sceneDrawHooks().drawViewBorder = [](SceneX&, const ViewDisplayState&) {
        ovEvent event;
        innerView->onPaint(event);
    };
    view.displayState().showViewBorder = true;
    ovEvent event;
    view.onPaint(event);
    sceneDrawHooks() = SceneDrawHooks();
    ovDocumentWindows().removeAt(ovDocumentWindows().indexOf(parent.get()), 1);
}

TEST(SceneViewTrace, PaintsAndTheirContexts) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer's preload cannot come before the address sanitizer";
#endif
    if (!onPath("apitrace")) GTEST_SKIP() << "apitrace is not installed";
    char folder[] = "/tmp/viewtraceXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string trace = std::string(folder) + "/views.trace";
    run(std::string("TRACE_LIBGL='") + KINEMORA_TRACED_GL + "' " + kSubjectVariable +
        "=1 apitrace trace --api gl -o '" + trace + "' '" + selfPath() +
        "' --gtest_filter=SceneViewTraceSubject.Paint 2>&1");
    const std::string dump = run("apitrace dump --call-nos=no --color=never '" + trace + "' 2>/dev/null");
    std::remove(trace.c_str());
    rmdir(folder);
    ASSERT_FALSE(dump.empty()) << "no trace was written";
    EXPECT_EQ(occurrences(dump, "glClearColor(red = 0.1, green = 0.2, blue = 0.3, alpha = 1)"), 2)
        << "one paint for the three changes, one for the paint that reached the other view's";
    EXPECT_EQ(occurrences(dump, "glClearColor(red = 0.63"), 0)
        << "the other view, reached inside a paint, drew nothing";
}

} // namespace
