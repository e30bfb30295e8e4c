// Path building of the Illustrator reader: moveto, lineto and curveto operators into the curves of one path,
// and paths into the current profile.
#include "extrude/AIParser.h"

#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/InputProfile2.h"

#include <cmath>

namespace {

constexpr double kJointDistance = 0.1;

// Moves the end of each curve onto the start of the next (of the first, for the last) when they nearly meet.
void joinJoints(CompositeCurve2& path) {
    const int n = path.curves.count();
    for (int i = n - 1; i >= 0; --i) {
        Curve2& curve = path.curves[i];
        Curve2& next = path.curves[i == n - 1 ? 0 : i + 1];
        const int last = curve.points.count() - 1;
        if (last < 0 || next.points.count() == 0) continue;
        CurvePoint& end = curve.points[last];
        const CurvePoint& start = next.points[0];
        if (std::hypot(end.x - start.x, end.y - start.y) < kJointDistance) {
            end.x = start.x;
            end.y = start.y;
        }
    }
}

} // namespace

void AIParser::ensurePath() {
    if (!profile_) newProfile();
    if (!path_) path_ = std::make_unique<CompositeCurve2>();
}

void AIParser::setCurrentPoint(float x, float y) {
    currentX_ = x;
    currentY_ = y;
    startPending_ = true;
    hasCurrentPoint_ = true;
}

void AIParser::newSegment(int type) {
    Curve2 curve;
    curve.type = int16_t(type);
    path_->curves.append(curve);
    segment_ = path_->curves.count() - 1;
}

void AIParser::endSegment() {
    segment_ = -1;
}

void AIParser::lineTo(float x, float y) {
    if (ignorePath_) return;
    ensurePath();
    if (segment_ < 0 || path_->curves[segment_].type != Curve2::Linear) {
        endSegment();
        newSegment(Curve2::Linear);
    }
    Curve2& curve = path_->curves[segment_];
    if (startPending_) curve.appendPoint(currentX_, currentY_);
    startPending_ = false;
    curve.appendPoint(x, y);
    currentX_ = x;
    currentY_ = y;
    hasCurrentPoint_ = true;
}

void AIParser::curveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (ignorePath_) return;
    ensurePath();
    endSegment();
    newSegment(Curve2::Bezier);
    Curve2& curve = path_->curves[segment_];
    curve.appendPoint(currentX_, currentY_);
    curve.appendPoint(x1, y1);
    curve.appendPoint(x2, y2);
    curve.appendPoint(x3, y3);
    currentX_ = x3;
    currentY_ = y3;
    startPending_ = true;
    hasCurrentPoint_ = true;
    endSegment();
}

// The closing operators draw a line back to the path's first point when the path ends elsewhere.
void AIParser::closePath() {
    if (!path_ || path_->curves.count() == 0 || ignorePath_) return;
    const Curve2& first = path_->curves[0];
    if (first.points.count() == 0) return;
    const CurvePoint start = first.points[0];
    if (std::fabs(start.x - currentX_) > 0.0001 || std::fabs(start.y - currentY_) > 0.0001)
        lineTo(float(start.x), float(start.y));
}

void AIParser::endPath(bool kept) {
    if (path_) {
        path_->detectClosedCurves();
        joinJoints(*path_);
        if (kept && profile_ && path_->curves.count() > 0) {
            profile_->outline().shapes.append(*path_);
            if (groupDepth_ > 0) ++groupPaths_;
        } else if (!kept && groupDepth_ == 0 && !byLayer_) {
            dropCurrentEntry();
        }
    } else if (!kept && groupDepth_ == 0 && !byLayer_ && profile_ && profile_->outline().shapes.count() == 0) {
        dropCurrentEntry();
    }
    path_.reset();
    segment_ = -1;
    startPending_ = false;
    ignorePath_ = false;
}

void AIParser::paintPath(bool close, int kind) {
    if (close) closePath();
    endPath(true);
    finishObject(kind, false);
}

// "n" and "N" end a path that is not painted; it only counts inside a clip group or when it came before any
// layer name (older files draw their art that way).
void AIParser::unpaintedPath(bool close) {
    if (clipGroup_ || movetoBeforeLayer_) {
        objectScope_.fillAndStroke = layerScope_.fillAndStroke = fileScope_.fillAndStroke = true;
        return paintPath(close, 0);
    }
    endPath(false);
    finishObject(2, false);
}

void AIParser::beginGroup(bool compound) {
    if (byLayer_ || (!compound && ignoreGroups_)) return;
    if (groupDepth_++ == 0) {
        groupPaths_ = 0;
        objectScope_ = Scope();
        if (!singleProfile_) newProfile();
    }
}

void AIParser::endGroup(bool compound) {
    if (byLayer_ || (!compound && ignoreGroups_) || groupDepth_ == 0) return;
    closeGroup(compound ? 4 : 3);
}

void AIParser::closeGroup(int kind) {
    --groupDepth_;
    finishObject(kind, false);
}
