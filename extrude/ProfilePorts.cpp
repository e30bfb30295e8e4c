// The ports of Profile: the outline itself, the outline flattened into loops, and the box of those loops.
#include "extrude/ProfilePorts.h"

#include "extrude/FlattenedProfileSettings.h"

#include <cmath>

namespace {

// Half the absolute shoelace sum over the loop's positions, closed from the last back to the first.
double loopArea(Shape2DB& shapes, const Shape2DB::Loop& loop) {
    double sum = 0.0;
    int n = loop.positions.count();
    for (int i = 0; i < n; ++i) {
        const Point2D& a = shapes.position(loop.positions[i]);
        const Point2D& b = shapes.position(loop.positions[(i + 1) % n]);
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) * 0.5;
}

// Rebuilds the geometry without the closed loops of more than two points whose area is below the limit. The
// positions, normals and texture coordinates stay where they are, so the kept loops keep their indices.
// Whether it dropped any (the kept loops then have no length).
bool dropSmallLoops(ProfileGeometry& geometry, double minArea) {
    bool any = false;
    for (int i = 0; i < geometry.loopCount() && !any; ++i) {
        const Shape2DB::Loop& loop = geometry.loopRecord(i);
        any = loop.positions.count() > 2 && loopArea(geometry, loop) < minArea;
    }
    if (!any) return false;
    ProfileGeometry kept;
    for (int i = 0; i < geometry.positionCount(); ++i) kept.addPosition(geometry.position(i));
    for (int i = 0; i < geometry.normalCount(); ++i) kept.addNormal(geometry.normal(i));
    for (int i = 0; i < geometry.texCoordCount(); ++i) kept.addTexCoord(geometry.texCoord(i));
    for (int i = 0; i < geometry.loopCount(); ++i) {
        const Shape2DB::Loop& loop = geometry.loopRecord(i);
        if (loop.positions.count() > 2 && loopArea(geometry, loop) < minArea) continue;
        kept.addLoop(loop.kind, loop.material, loop.positions.count(), loop.positions.data(), loop.normals.count(),
                     loop.normals.data(), loop.texCoords.count(), loop.texCoords.data());
    }
    geometry = kept;
    return true;
}

// The corners of the outline's anchor box as loose positions; a flat box is widened by 2 on every side.
void addBoxCorners(ProfileGeometry& geometry, const InputProfile2& outline) {
    Bounds2 box = Profile::outlineBox(outline, true);
    if (box.xmin > box.xmax || box.ymin > box.ymax) return;
    if (box.xmin == box.xmax || box.ymin == box.ymax) {
        geometry.addPosition(Point2D(box.xmin - 2.0, box.ymin - 2.0));
        geometry.addPosition(Point2D(box.xmax + 2.0, box.ymax + 2.0));
    } else {
        geometry.addPosition(Point2D(box.xmin, box.ymin));
        geometry.addPosition(Point2D(box.xmax, box.ymax));
    }
}

} // namespace

void Profile::ProfilePort::setProfile(const InputProfile2& outline) {
    if (&outline != &outline_) outline_.assign(outline);
    takeNewSerial();
}

bool Profile::FlattenedProfilePort::compute(Settings* settings) {
    auto* source = static_cast<InputProfile2*>(input_.evaluateUpstream());
    if (source == nullptr) return false;
    FlattenedProfileSettings defaults = FlattenedProfileSettings::initial(kVariantPreview);
    const FlattenedProfileSettings& s = settings ? *static_cast<FlattenedProfileSettings*>(settings) : defaults;

    // Orienting, corner treatments and mirroring change the outline they work on: never the stored one. An
    // outline that none of them touches is flattened where it is.
    bool changes = s.orientUpward || (s.applyPointModification && source->pointModificationOn()) ||
                   (s.applyMirror && source->mirrorOn());
    InputProfile2 copy;
    if (changes) copy.assign(*source);
    InputProfile2& work = changes ? copy : *source;
    if (s.orientUpward) work.orientShapes();
    geometry_.clear();
    // An outline flattened where it is is flattened shape by shape (nothing is applied to the whole outline
    // first), so the kept loops of the shapes an edit left alone stand for flattening them again.
    const bool byShape = !s.trackMode && !changes;
    int result = 0;
    if (s.trackMode)
        result = work.flattenBySteps({.derived = s.applyPointModification != 0,
                                      .rebuildMirror = s.applyMirror != 0,
                                      .steps = s.trackSegments,
                                      .smoothAngle = s.cornerAngle,
                                      .shareNormals = s.smoothJoints != 0},
                                     &geometry_);
    else if (byShape)
        result = shapes_.flatten(
            work, {.derived = s.applyPointModification != 0, .tolerance = s.tolerance, .smoothAngle = s.cornerAngle},
            geometry_);
    else
        result = work.flattenByTolerance(s.applyPointModification != 0, s.applyMirror != 0, s.tolerance, s.cornerAngle,
                                         &geometry_);
    if (result != 0) return false;
    if (s.addInputBounds) addBoxCorners(geometry_, *source);
    const bool dropped = s.minLoopArea != 0.0 && !s.trackMode && dropSmallLoops(geometry_, s.minLoopArea);
    // The kept loops came with their lengths, measured over the same positions in the same order.
    if (byShape && !dropped) return true;
    for (int i = 0; i < geometry_.loopCount(); ++i) {
        if (geometry_.loopRecord(i).kind != 3) geometry_.computeLoopLength(i);
    }
    return true;
}

bool Profile::BoundsPort::compute(Settings*) {
    box_.reset();
    auto* geometry = static_cast<ProfileGeometry*>(input_.evaluateUpstream());
    if (geometry == nullptr) return false;
    for (int i = 0; i < geometry->loopCount(); ++i) {
        Bounds2 loop = geometry->loopBounds(i);
        if (loop.xmin > loop.xmax) continue;
        box_.extendByPoint(loop.xmin, loop.ymin);
        box_.extendByPoint(loop.xmax, loop.ymax);
    }
    return true;
}
