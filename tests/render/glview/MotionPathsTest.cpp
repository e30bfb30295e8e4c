// Motion paths of the flying-letter title: recorded once by stepping the scene through the transition's frames,
// at the letters' world positions of the independent reference, and drawn from the caches afterwards.
#include <gtest/gtest.h>

#include <stdexcept>

#include "GLViewTestSupport.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "TraceRunSupport.h"
#include "animation/AnimElementCache.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/MotionPathsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "tests/animation/TitleTrack.h"
#include "platform/sys/Sanitizers.h"

namespace {

// Checks recording and drawing of motion paths by calling glDrawMotionPaths on a prepared title
// scene and then inspecting the element caches, the current frame, the camera and the GL matrix
// stack. The fixture installs a track manager and a timeline host as application-wide pointers,
// and the time evaluation counts its calls, so a test can tell a draw that stepped the scene from
// one that used the caches. Two tests work as a pair: one runs the other under a tracer and counts
// the GL calls of each drawing mode in the dump.
constexpr int kSize = 64;

// The timeline as the views see it: the title's one row with a control on its transition.
struct TimelineHost : GLViewHost {
    bool playing = false;
    TimelineSegmentView transition;
    AnimTrack* track = nullptr;
    bool timelinePlaying() const override { return playing; }
    // Built anew on each call with the address of this object's own control, so a copied host
    // hands out the copy's control and changes made to the copy take effect.
    std::vector<TimelineRowView> timelineRows() const override {
        TimelineRowView row;
        row.track = track;
        row.segments = {nullptr, &transition, nullptr};
        return {row};
    }
};

// The track's node has to be a DAGNode, because callers dereference the result at once.
DAGNode* nodeOf(AnimTrack& track) {
    return dynamic_cast<DAGNode*>(track.trackNodeMember());
}

class MotionPathsTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        title = titletrack::buildTitleTrack();
        // The skip returns from SetUp with title still null. The test body does not run then, but
        // TearDown does, so TearDown must not use title.
        if (!title) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        setApplicationTrackManager(&title->manager);
        host.track = title->track;
        // The transition starts at frame 20 and lasts 40 frames, so a full path holds 40 points,
        // for frames 20 to 59.
        host.transition = TimelineSegmentView{true, title->transition, 20, 40};
        GLViewHost::install(&host);
        state = glview::squareView(kSize);
        state.showMotionPaths = true;
        state.camera.name.assignCString("dflt_cam");
        // A time change moves the camera as a camera track would.
        title->manager.setEvaluation([this](double frame) {
            // Counts before it may throw, and moves the camera first too, so a failing step leaves
            // a displaced camera for the draw to put back.
            ++evaluations;
            title->title->camera->setEye(Vector3(frame, 1, 50));
            if (frame == throwAt) throw std::runtime_error("stepping failed");
        });
        // Frame 75 lies outside 20 to 59, so a draw that failed to return from its stepping would
        // be noticed.
        title->manager.setCurrentTime(75, true);
        // Drops what the setup itself evaluated, so tests count only their own draws.
        evaluations = 0;
    }
    // Both global pointers refer to members of the fixture, so they are cleared before those
    // members are destroyed.
    void TearDown() override {
        GLViewHost::install(nullptr);
        setApplicationTrackManager(nullptr);
        rendergl::SharedGroupTest::TearDown();
    }
    const DynArray<AnimElementCache*>& caches() const { return title->transition->elementCaches(); }
    // Counts the caches holding at least one point, whether or not their path is complete.
    int pathsRecorded() const {
        int n = 0;
        for (const AnimElementCache* cache : caches()) n += cache->pathPoints().count() > 0;
        return n;
    }
    std::unique_ptr<titletrack::TitleTrack> title;
    TimelineHost host;
    ViewDisplayState state;
    int evaluations = 0;
    // A frame the tests never visit, so by default nothing throws. The comparison is exact, which
    // works because the frames are whole numbers.
    double throwAt = -100;
};

TEST_F(MotionPathsTest, PositionsAreTheReferenceWorldPositionsAndASecondDrawRecordsNothing) {
    // A copy taken before the draw. The eye's x follows the frame, so a camera left behind by the
    // stepping would show, say, 59 instead of 75.
    const Vector3 eye = title->title->camera->eye();
    glDrawMotionPaths(title->title->scene, state);
    EXPECT_EQ(title->manager.currentFrame(), 75) << "the frame it was at";
    const Vector3 after = title->title->camera->eye();
    EXPECT_EQ(after.x, eye.x) << "the camera stands where it stood";
    EXPECT_EQ(after.y, eye.y);
    EXPECT_EQ(after.z, eye.z);

    // The first element stands for a text block's null: it counts only while the state shows those nulls.
    EXPECT_EQ(caches()[0]->pathPoints().count(), 0);
    EXPECT_EQ(pathsRecorded(), caches().count() - 1);
    state.showTextNullAids = true;
    glDrawMotionPaths(title->title->scene, state);
    EXPECT_EQ(title->manager.currentFrame(), 75);

    const size_t letters = title->glyphs.size();
    int checked = 0;
    double worst = 0.0;
    for (const AnimElementCache* cache : caches()) {
        auto* glyph = dynamic_cast<Object*>(cache->object());
        const auto at = std::find(title->glyphs.begin(), title->glyphs.end(), glyph);
        // Elements that are not letters have no reference matrix and are passed over; the count of
        // checked letters after the loop makes sure that no letter was lost this way.
        if (at == title->glyphs.end()) continue;
        const size_t letter = static_cast<size_t>(at - title->glyphs.begin());
        const DynArray<Vector3>& points = cache->pathPoints();
        // Has to stop the test on failure, since the loop below indexes points 0 to 39.
        ASSERT_EQ(points.count(), 40) << "letter " << letter;
        const Vector3 pivot = glyph->transform().pivot();
        for (int f = 0; f < 40; ++f) {
            // The reference is stored frame by frame with all letters of a frame together: point 0
            // of letter 2 is compared with entry 20 * letters + 2. The pivot is multiplied as a
            // row vector, so the translation sits in elements 12 to 14.
            const std::array<double, 16>& m = title->reference.world[(20 + f) * letters + letter];
            const double expected[3] = {pivot.x * m[0] + pivot.y * m[4] + pivot.z * m[8] + m[12],
                                        pivot.x * m[1] + pivot.y * m[5] + pivot.z * m[9] + m[13],
                                        pivot.x * m[2] + pivot.y * m[6] + pivot.z * m[10] + m[14]};
            const double got[3] = {points[f].x, points[f].y, points[f].z};
            for (int k = 0; k < 3; ++k) {
                worst = std::max(worst, std::fabs(got[k] - expected[k]));
                EXPECT_NEAR(got[k], expected[k], 1e-6) << "letter " << letter << " frame " << 20 + f;
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(letters));
    // Covers both draws so far: the 40 frames of the path are evaluated, and so is the return to
    // frame 75.
    EXPECT_GT(evaluations, 40);

    evaluations = 0;
    glDrawMotionPaths(title->title->scene, state);
    // Zero also rules out a needless return to the current frame, which would be evaluated as
    // well.
    EXPECT_EQ(evaluations, 0) << "every path was recorded";
    EXPECT_EQ(title->manager.currentFrame(), 75);
    for (const AnimElementCache* cache : caches())
        if (cache->pathPoints().count() > 0) {
            // Still 40 and not 80: drawing again does not append to a recorded path.
            EXPECT_EQ(cache->pathPoints().count(), 40);
        }
}

// Each row: what is switched, and whether the draw records paths.
TEST_F(MotionPathsTest, SwitchesThatRecordNothing) {
    const struct {
        const char* what;
        void (*apply)(ViewDisplayState&, TimelineHost&, AnimTrack&);
        bool records;
    } cases[] = {
        {"mode 4", [](ViewDisplayState& s, TimelineHost&, AnimTrack&) { s.motionPathMode = 4; }, false},
        {"paths off", [](ViewDisplayState& s, TimelineHost&, AnimTrack&) { s.showMotionPaths = false; }, false},
        {"playing", [](ViewDisplayState&, TimelineHost& h, AnimTrack&) { h.playing = true; }, false},
        {"playing, paths while playing",
         [](ViewDisplayState& s, TimelineHost& h, AnimTrack&) { h.playing = s.pathsWhilePlaying = true; }, true},
        {"control shows no path", [](ViewDisplayState&, TimelineHost& h, AnimTrack&) { h.transition.showPath = false; },
         false},
        {"track hidden", [](ViewDisplayState&, TimelineHost&, AnimTrack& t) { nodeOf(t)->setVisible(false); }, false},
        {"points only", [](ViewDisplayState& s, TimelineHost&, AnimTrack&) { s.motionPathMode = 1; }, true},
    };
    for (const auto& c : cases) {
        // Paths left by an earlier row would make this one look as if it had recorded.
        title->transition->clearPathPoints();
        ViewDisplayState s = state;
        // The row changes copies of the state and host, so nothing carries over to the next row.
        // The copy must be the installed host, and it lives only until the end of this pass.
        TimelineHost h = host;
        GLViewHost::install(&h);
        // Visibility belongs to the shared track and not to a copy, so it is reset by hand;
        // otherwise the row after "track hidden" would record nothing.
        nodeOf(*title->track)->setVisible(true);
        c.apply(s, h, *title->track);
        evaluations = 0;
        glDrawMotionPaths(title->title->scene, s);
        EXPECT_EQ(pathsRecorded() > 0, c.records) << c.what;
        EXPECT_EQ(evaluations > 0, c.records) << c.what;
        EXPECT_EQ(title->manager.currentFrame(), 75) << c.what;
    }
    nodeOf(*title->track)->setVisible(true);
    // The last row's host no longer exists here, so the fixture's own is installed again.
    GLViewHost::install(&host);
}

TEST_F(MotionPathsTest, AHiddenLetterIsNotRecordedFirstButIsRefreshedWithTheOthers) {
    Object* hidden = title->glyphs[2];
    hidden->setVisible(false);
    glDrawMotionPaths(title->title->scene, state);
    int index = -1;
    AnimTrackSegment::findCacheByObject(caches(), hidden, &index);
    ASSERT_GE(index, 0);
    EXPECT_EQ(caches()[index]->pathPoints().count(), 0) << "never recorded for the first time";
    EXPECT_GT(pathsRecorded(), 0);

    // With a path of its own, it is cleared and recorded again when another letter makes the scene step.
    hidden->setVisible(true);
    glDrawMotionPaths(title->title->scene, state);
    ASSERT_EQ(caches()[index]->pathPoints().count(), 40);
    hidden->setVisible(false);
    int other = -1;
    AnimTrackSegment::findCacheByObject(caches(), title->glyphs[5], &other);
    // One missing path of a visible letter is enough to make the next draw step through the frames
    // again.
    caches()[other]->clearPathPoints();
    glDrawMotionPaths(title->title->scene, state);
    // Exactly 40 shows that the old points went first; appending would have given 80.
    EXPECT_EQ(caches()[index]->pathPoints().count(), 40) << "cleared, then recorded frame by frame";
    EXPECT_EQ(caches()[other]->pathPoints().count(), 40);
}

// A time change that fails half way still leaves the scene at its frame and the camera where it stood.
TEST_F(MotionPathsTest, FailedRecordingRestoresFrameAndCamera) {
    const Vector3 eye = title->title->camera->eye();
    // Part of the way into frames 20 to 59, so some steps succeed before the failure. The return
    // to 75 does not meet this frame and can complete.
    throwAt = 30;
    EXPECT_THROW(glDrawMotionPaths(title->title->scene, state), std::runtime_error);
    throwAt = -100;
    EXPECT_EQ(title->manager.currentFrame(), 75);
    EXPECT_EQ(title->title->camera->eye().x, eye.x);
    EXPECT_EQ(title->title->camera->eye().z, eye.z);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A depth of 1 is the bare stack, with no pushed matrix left on it.
    EXPECT_EQ(depth, 1) << "the matrix popped";
}

constexpr const char* kSubjectVariable = "KINEMORA_MOTION_PATH_TRACE_SUBJECT";

// Drawn only when the tracing test runs this program under apitrace: the paths recorded, then drawn in each
// mode, a flush between the modes.
TEST_F(MotionPathsTest, TraceSubject) {
    if (!std::getenv(kSubjectVariable)) GTEST_SKIP() << "run by MotionPathsTest.CallsOfEachMode";
    state.showTextNullAids = true;
    // Records the paths ahead of the first flush, so the stretches between the later flushes hold
    // drawing from the caches only.
    glDrawMotionPaths(title->title->scene, state);
    for (int mode = 1; mode <= 4; ++mode) {
        glFlush();
        state.motionPathMode = mode;
        glDrawMotionPaths(title->title->scene, state);
    }
    glFlush();
}

TEST_F(MotionPathsTest, CallsOfEachMode) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer's preload cannot come before the address sanitizer";
#endif
    if (!gltrace::onPath("apitrace")) GTEST_SKIP() << "apitrace is not installed";
    const std::string dump = gltrace::traceOfSubject(kSubjectVariable, "MotionPathsTest.TraceSubject");
    std::vector<std::string> parts;
    // Cuts the dump at each flush; 9 is the length of "glFlush()". The subject flushes five times,
    // which gives six parts: recording, modes 1 to 4, and whatever follows the last flush. An
    // empty dump gives a single part.
    for (size_t at = 0;;) {
        const size_t flush = dump.find("glFlush()", at);
        parts.push_back(dump.substr(at, flush == std::string::npos ? std::string::npos : flush - at));
        if (flush == std::string::npos) break;
        at = flush + 9;
    }
    ASSERT_EQ(parts.size(), 6u) << "no trace was written";
    // Plain text search, so the call must be spelled exactly as the dump prints it, arguments
    // included.
    auto count = [](const std::string& text, const std::string& call) {
        int n = 0;
        for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) ++n;
        return n;
    };
    const int letters = static_cast<int>(title->glyphs.size());
    // Expected draws for modes 1 to 4, at index mode - 1: points, lines, both, nothing.
    const struct { int points, strips; } modes[] = {{letters, 0}, {0, letters}, {letters, letters}, {0, 0}};
    for (int mode = 1; mode <= 4; ++mode) {
        const std::string& part = parts[static_cast<size_t>(mode)];
        EXPECT_EQ(count(part, "glDrawArrays(mode = GL_POINTS, first = 0, count = 40)"), modes[mode - 1].points) << mode;
        EXPECT_EQ(count(part, "glDrawArrays(mode = GL_LINE_STRIP, first = 0, count = 40)"), modes[mode - 1].strips)
            << mode;
        EXPECT_EQ(count(part, "glPointSize(size = 2)"), modes[mode - 1].points) << mode;
        // The total excludes draws of another kind or length: in mode 3 it must be exactly twice
        // the number of letters.
        EXPECT_EQ(count(part, "glDrawArrays("), modes[mode - 1].points + modes[mode - 1].strips) << mode;
    }
    EXPECT_EQ(count(parts[4], "glDrawArrays("), 0) << "mode 4 draws nothing";
}

} // namespace
