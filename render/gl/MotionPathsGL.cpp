// Motion paths: recorded by stepping the scene through a segment's frames, then drawn from the element caches.
#include "render/gl/MotionPathsGL.h"

#include <cstdint>

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/CameraState.h"

namespace {

constexpr int kModePoints = 1;
constexpr int kModeLines = 2;
constexpr int kModeBoth = 3;
constexpr int kModeNone = 4;

// Stepping through frames moves the scene and its cameras: whatever happens while recording, the scene goes
// back to the frame it was at and the view's camera to where it stood.
class SceneStepGuard {
public:
    SceneStepGuard(VellTrackManager& manager, Camera* camera)
        : manager_(manager), camera_(camera), frame_(manager.currentFrame()) {
        if (camera_) camera_->saveState(placement_, false);
    }
    SceneStepGuard(const SceneStepGuard&) = delete;
    SceneStepGuard& operator=(const SceneStepGuard&) = delete;
    ~SceneStepGuard() {
        if (manager_.currentFrame() != frame_) manager_.setCurrentTime(frame_, true);
        if (camera_) camera_->restoreState(placement_, false);
    }

private:
    VellTrackManager& manager_;
    Camera* camera_;
    double frame_;
    CameraState placement_;
};

// The matrix and the point state go back as they were, even when a time change throws.
class PathDrawStateGuard {
public:
    PathDrawStateGuard() {
        glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
        glPushMatrix();
    }
    PathDrawStateGuard(const PathDrawStateGuard&) = delete;
    PathDrawStateGuard& operator=(const PathDrawStateGuard&) = delete;
    ~PathDrawStateGuard() {
        glPopMatrix();
        glPopAttrib();
    }
};

// The track's rows are left out when the user hides the track, or solos others without ghosting any.
bool trackShown(AnimTrack& track, bool anySolo, bool anyGhost) {
    if (anySolo && !anyGhost && track.soloState() == AnimTrack::kOff) return false;
    return track.visibilityState() != AnimTrack::kOff;
}

struct PathMarks {
    AnimTrackSegment::PathPointRequest request;
    bool anyRecord = false;
};

// Which elements record a path they lack, and which have theirs cleared and recorded again when the segment
// is stepped through: hidden elements are never recorded for the first time.
PathMarks markElements(AnimTrackSegment& segment, const ViewDisplayState& state) {
    PathMarks marks;
    const DynArray<AnimElementCache*>& caches = segment.elementCaches();
    marks.request.include.setCount(caches.count());
    marks.request.clear.setCount(caches.count());
    for (int e = 0; e < caches.count(); ++e) {
        uint8_t record = 0, refresh = 0;
        AnimElementCache& cache = *caches[e];
        const bool hasPath = segment.hasPathPoints(e);
        const bool counted = e == 0 ? state.showTextNullAids : cache.isTopLevelElement();
        SceneMember* shown = cache.group() ? cache.group() : cache.object();
        auto* node = dynamic_cast<DAGNode*>(shown);
        if (!cache.group() && !counted) {
            refresh = hasPath;
        } else if (!node || !node->isVisible(true)) {
            refresh = hasPath;
        } else {
            record = !hasPath;
            if (!hasPath) refresh = 1;
        }
        marks.anyRecord = marks.anyRecord || record;
        marks.request.include[e] = refresh;
        marks.request.clear[e] = refresh;
    }
    return marks;
}

void recordSegment(VellTrackManager& manager, AnimTrackSegment& segment, const TimelineSegmentView& control,
                   const PathMarks& marks) {
    for (int f = control.firstFrame; f < control.firstFrame + control.length; ++f) {
        manager.setCurrentTime(f, true);
        if (!segment.computePathPoints(f, marks.request)) return;
    }
}

void colorRGB(const RGBAColor& c) {
    glColor3f(c.r, c.g, c.b);
}

static_assert(sizeof(Vector3) == 3 * sizeof(double), "path points are handed to OpenGL as an array");

// The recorded positions straight from the cache's array: one draw per element and mode.
void drawPaths(AnimTrackSegment& segment, const ViewDisplayState& state) {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (AnimElementCache* cache : segment.elementCaches()) {
        auto* object = dynamic_cast<Object*>(cache->object());
        const DynArray<Vector3>& points = cache->pathPoints();
        if (!object || points.isEmpty()) continue;
        const bool highlight =
            object->childCount(false) > 0 && !(object->hasObjectFlag(kObjectHasFragments) && object->isAnimationUnit());
        glVertexPointer(3, GL_DOUBLE, 0, points.data());
        if (state.motionPathMode == kModePoints || state.motionPathMode == kModeBoth) {
            colorRGB(state.color(highlight ? ViewDisplayState::kPathPointHighlightColor
                                           : ViewDisplayState::kPathPointColor));
            glPointSize(2.0f);
            glDrawArrays(GL_POINTS, 0, points.count());
        }
        if (state.motionPathMode == kModeLines || state.motionPathMode == kModeBoth) {
            const RGBAColor& c =
                state.color(highlight ? ViewDisplayState::kPathLineHighlightColor : ViewDisplayState::kPathLineColor);
            glColor4f(c.r, c.g, c.b, c.a);
            glDrawArrays(GL_LINE_STRIP, 0, points.count());
        }
    }
    glPopClientAttrib();
}

} // namespace

void glDrawMotionPaths(SceneX& scene, const ViewDisplayState& state) {
    if (!state.showMotionPaths || state.motionPathMode == kModeNone) return;
    const GLViewHost& host = GLViewHost::current();
    if (!state.pathsWhilePlaying && host.timelinePlaying()) return;
    VellTrackManager* manager = applicationTrackManager();
    if (!manager) return;
    bool anySolo = false, anyGhost = false;
    manager->isAnySoloActive(&anySolo, &anyGhost);
    const std::vector<TimelineRowView> rows = host.timelineRows();
    auto* camera = dynamic_cast<Camera*>(scene.findCamera(state.camera.name.cString()));
    const PathDrawStateGuard drawState;
    for (const TimelineRowView& row : rows) {
        if (!row.track || !trackShown(*row.track, anySolo, anyGhost)) continue;
        for (const TimelineSegmentView* control : row.segments) {
            if (!control || !control->showPath || !control->segment) continue;
            AnimTrackSegment& segment = *control->segment;
            const PathMarks marks = markElements(segment, state);
            if (marks.anyRecord) {
                const SceneStepGuard guard(*manager, camera);
                recordSegment(*manager, segment, *control, marks);
            }
            drawPaths(segment, state);
        }
    }
}
