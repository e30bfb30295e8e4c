// FaceFitting: layers turned to face a point, fitted into a camera's view, or framed by moving the camera.
#include "plugin/effect/layer_utilities/FaceFitting.h"

#include "foundation/Angles.h"
#include "plugin/effect/layer_utilities/LayerStreams.h"

#include <cmath>
#include <vector>

using namespace hostsdk;

namespace {

// Works out how a flat face and a camera must stand to each other for the face to fill the view,
// or how a layer must turn to face a point, and writes the result to the host. The tools at the
// end collect the selected records, open an undo group and call the workers, the fitting ones
// after merging several records into one face. One layer fit solves for scale at a fixed distance,
// the other for the distance, and both end in placeFaceBeforeCamera; framing moves the camera
// instead. Scene and host rotations differ in the signs of y and z, hence the repeated negations.
constexpr const char* kFitFaceGroup = "FitFace";
constexpr double kNearest = 0.0001;
constexpr double kFlatHorizon = 0.001;
constexpr double kStraight = 0.9999;
// The default camera's zoom for a composition W pixels wide: W x pixel aspect x 900 / 648.
constexpr double kDefaultZoomNumerator = 900.0;
constexpr double kDefaultZoomDenominator = 648.0;

bool knownMode(int mode) {
    return mode == kFitBoth || mode == kFitWidth || mode == kFitHeight;
}

Matrix4 scaleMatrix(double x, double y, double z) {
    Matrix4 m;
    m.makeScale(x, y, z);
    return m;
}

Matrix4 translationMatrix(double x, double y, double z) {
    Matrix4 m;
    m.makeTranslation(x, y, z);
    return m;
}

Matrix4 rotationMatrix(double x, double y, double z) {
    Matrix4 m;
    m.makeEulerRotation(x, y, z, "xyz");
    return m;
}

Transform decomposed(const Matrix4& m) {
    return Transform::fromMatrix(m, Vector3{}, "trs", "xyz");
}

// A record's face frame: its matrix without the pixel aspect, moved to its centre, turned the host's way.
Matrix4 faceFrame(const LayerRecord& r, bool unitScale) {
    // The products read left to right: the centre offset applies first, then the layer's matrix,
    // then the division by the aspect along world x.
    Matrix4 m = scaleMatrix(1.0 / r.pixelAspect, 1.0, 1.0);
    m = r.transform.matrix() * m;
    m = translationMatrix(r.centreOffset.x, -r.centreOffset.y, r.centreOffset.z) * m;
    Transform t = decomposed(m);
    const Vector3 a = t.rotate();
    t.setRotate(Vector3{a.x, -a.y, -a.z});
    // With unit scale, lengths measured in this frame stay in world units, which
    // computeCombinedFace relies on for its width and height.
    if (unitScale) t.setScale(Vector3{1.0, 1.0, 1.0});
    return t.matrix();
}

// Half the composition's width over the zoom is the slope of the view's edge, which the fits
// compare with the face's. A camera record without a layer gets a computed zoom: 1920 wide with
// square pixels gives about 2666.7.
double cameraZoom(ArrangeContext& ctx, const LayerRecord& camera) {
    if (camera.layer == nullptr)
        return ctx.frame.width * ctx.frame.pixelAspect * kDefaultZoomNumerator / kDefaultZoomDenominator;
    return readLayerValue(ctx, camera.layer, kLayerStreamZoom).x;
}

// The camera's orientation for these rotate angles: its axes x, -y and z through the Euler rotation.
Vector3 cameraOrientation(const Vector3& angles) {
    const Matrix4 r = rotationMatrix(angles.x, angles.y, angles.z);
    Matrix4 axes;
    axes.makeFromAxes(Vector3{}, r.transformPoint(Vector3{1.0, 0.0, 0.0}), r.transformPoint(Vector3{0.0, -1.0, 0.0}),
                      r.transformPoint(Vector3{0.0, 0.0, 1.0}));
    return decomposed(axes).rotate();
}

bool isUsable(double v) {
    return std::isfinite(v);
}

// Steps 3 to 6 of both fit workers: the face moved to `distance` in front of the camera with the factors.
int placeFaceBeforeCamera(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face,
                          const LayerRecord& layer, double distance, double sx, double sy, bool useRotations) {
    // A zero zoom, size or scale in the callers' divisions can arrive here as infinity or NaN, and
    // nothing has been written yet.
    if (!isUsable(distance) || !isUsable(sx) || !isUsable(sy)) return -1;
    const Vector3 s = face.transform.scale();
    const Vector3 offset = face.centreOffset;
    // The camera looks along its own -z. The offset is taken off at its final scale so that the
    // face's centre, not its anchor, lands on the axis: offset 50 at scale 2 with factor 1.5 moves
    // x by -150.
    const Vector3 placed = camera.transform.matrix().transformPoint(
        Vector3{-(s.x * sx * offset.x), s.y * sy * offset.y, s.z * offset.z - distance});
    const Vector3 c = cameraOrientation(camera.transform.rotate());
    Vector3 position = placed;
    Vector3 rotation{c.x, -c.y, c.z};
    Vector3 factors{sx, sy, 1.0};
    // The address decides: a layer fitted on its own comes in as both face and layer, so a copy of
    // its record would take this branch.
    if (&face != &layer) {
        Transform turned = layer.transform;
        const Vector3 a = turned.rotate();
        turned.setRotate(Vector3{a.x, -a.y, -a.z});
        turned.setScale(Vector3{1.0, 1.0, 1.0});
        const Matrix4 lr = turned.matrix() * scaleMatrix(1.0 / layer.pixelAspect, 1.0, 1.0);
        Matrix4 fm = face.transform.matrix() * scaleMatrix(1.0 / face.pixelAspect, 1.0, 1.0);
        fm = translationMatrix(offset.x, -offset.y, offset.z) * fm;
        Matrix4 inverseFace;
        if (Matrix4::inverse(inverseFace, fm) != 0) return -1;
        // Takes the layer from its own space to the world, back into the old face's space and out
        // through the placed face, so that it keeps its place in the group.
        const Matrix4 g = lr * inverseFace *
                          (scaleMatrix(sx, sy, 1.0) * rotationMatrix(c.x, c.y, -c.z) *
                           translationMatrix(placed.x, placed.y, placed.z));
        const Transform t = decomposed(g);
        position = t.translate();
        const Vector3 r = t.rotate();
        rotation = Vector3{r.x, -r.y, -r.z};
        // The layer went in with unit scale, so this is a factor on its present scale, not a new
        // scale.
        factors = t.scale();
    }
    shiftLayerPosition(ctx, layer.layer, position - layer.transform.translate());
    writeLayerRotation(ctx, layer.layer, useRotations, rotation);
    multiplyLayerScale(ctx, layer.layer, factors);
    return 0;
}

// The face each record is fitted as: the combined face of all of them, or each its own.
template <typename Worker>
int fitEachLayer(const HostBasicSuite& basic, int32_t pluginId, const LayerRecord* camera, int mode, Worker worker) {
    if (camera == nullptr) return 0;
    if (!knownMode(mode)) return -1;
    LayerSuiteHandler suites(basic);
    ArrangeContext ctx{suites, pluginId, {}};
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame);
    if (records.isEmpty()) return 0;
    LayerRecord combined;
    const CombinedFace made = computeCombinedFace(records, combined);
    if (made == CombinedFace::Degenerate) return -1;
    UndoGroup group(suites, kFitFaceGroup);
    // The conditional yields a reference, so a lone record arrives as the same object twice, as
    // placeFaceBeforeCamera tests. Results are dropped: a layer that cannot be fitted does not
    // stop the others.
    for (const LayerRecord& r : records) worker(ctx, *camera, made == CombinedFace::Built ? combined : r, r);
    return 0;
}

} // namespace

bool rotationToFace(const Vector3& from, const Vector3& target, Vector3& angles) {
    const Vector3 d = target - from;
    const double squared = d.lengthSquared();
    if (!(squared > 0.0) || std::sqrt(squared) < kNearest) return false;
    const Vector3 dir = d / std::sqrt(squared);
    const Vector3 flat{dir.x, 0.0, dir.z};
    Vector3 horizon;
    Vector3::normalize(horizon, flat);
    // Straight above or below there is no horizontal direction to take a yaw from, so only the
    // pitch is set, negative for a target with greater y, as further down.
    if (flat.length() < kFlatHorizon) {
        angles = Vector3{dir.y <= 0.0 ? 90.0 : -90.0, 0.0, 0.0};
        return true;
    }
    const double cosPitch = horizon.dot(dir);
    // Rounding can take the cosine past 1, where acos gives NaN, so anything within about 0.8
    // degrees counts as level. From the origin to (3, 4, 0) the cosine is 0.6, which gives a pitch
    // of -53.1 and a yaw of -90.
    double pitch = std::fabs(cosPitch) > kStraight ? 0.0 : std::acos(cosPitch) * kDegreesPerRadian;
    if (dir.y >= 0.0) pitch = -pitch;
    double yaw = horizon.z > kStraight    ? 0.0
                 : -horizon.z > kStraight ? 180.0
                                          : std::acos(horizon.z) * kDegreesPerRadian;
    if (dir.x > 0.0) yaw = -yaw;
    const Matrix4 m =
        translationMatrix(0.0, 0.0, -1.0) * rotationMatrix(pitch, 0.0, 0.0) * rotationMatrix(0.0, yaw, 0.0);
    angles = decomposed(m).rotate();
    return true;
}

int faceLayerToPoint(ArrangeContext& ctx, const LayerRecord& record, const Vector3& target, bool useRotations) {
    Vector3 angles;
    if (!rotationToFace(record.transform.matrix().translation(), target, angles)) return -1;
    writeLayerRotation(ctx, record.layer, useRotations, angles);
    return 0;
}

CombinedFace computeCombinedFace(const LayerRecords& records, LayerRecord& face) {
    // The face is not touched here, so the caller must already hold the record to use.
    if (records.count() < 2) return CombinedFace::Single;
    std::vector<Vector3> corners;
    for (const LayerRecord& r : records) {
        const Matrix4 m = faceFrame(r, false);
        for (const double sx : {-0.5, 0.5})
            for (const double sy : {-0.5, 0.5})
                corners.push_back(m.transformPoint(Vector3{sx * r.width, sy * r.height, 0.0}));
    }
    const LayerRecord& first = records[0];
    // The group is measured along the first layer's axes, so that layer's rotation becomes the
    // combined face's.
    const Matrix4 frame = faceFrame(first, true);
    Matrix4 inverse;
    if (Matrix4::inverse(inverse, frame) != 0) return CombinedFace::Degenerate;
    Vector3 low, high;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = inverse.transformPoint(corners[i]);
        // The first corner seeds both bounds; starting from zero would pull the frame's origin
        // into the box.
        if (i == 0) {
            low = high = p;
            continue;
        }
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.y);
        high.z = std::max(high.z, p.z);
    }
    face = first;
    Transform t = first.transform;
    const Vector3 a = t.rotate();
    t.setRotate(Vector3{a.x, -a.y, -a.z});
    t.setScale(Vector3{1.0, 1.0, 1.0});
    // An x range from -100 to 300 gives a centre of 100 and a width of 400. The face lies at the
    // corners' greatest z, and the next line restores the pixel aspect that faceFrame divided out.
    Vector3 centre = frame.transformPoint(Vector3{(low.x + high.x) / 2.0, (low.y + high.y) / 2.0, high.z});
    centre.x *= first.pixelAspect;
    t.setTranslate(centre);
    face.transform = t;
    face.centreOffset = Vector3{};
    face.width = high.x - low.x;
    face.height = high.y - low.y;
    return CombinedFace::Built;
}

int fitFaceByScaling(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face, const LayerRecord& layer,
                     int mode, bool useRotations) {
    if (!knownMode(mode)) return -1;
    const Vector3 dv = camera.transform.translate() - face.transform.translate() - face.centreOffset;
    const double squared = dv.lengthSquared();
    const double dist = std::sqrt(squared);
    if (!(squared > 0.0) || dist < kNearest || !(layer.width > 0.0) || !(layer.height > 0.0)) return -1;
    const double zoom = cameraZoom(ctx, camera);
    const Vector3 s = face.transform.scale();
    const double w = ctx.frame.width, h = ctx.frame.height, p = ctx.frame.pixelAspect;
    // Each factor is the slope of the view's edge over the face's. At zoom 2666.7 a 1920 x 1080
    // view has 0.36 and 0.2025; a 500 x 500 face 1000 away has 0.25, so sx is 1.44 and sy 0.81.
    double sx = (w / 2.0 / zoom) * p / (face.width / 2.0 / dist) / s.x;
    double sy = (h / 2.0 / zoom) / (face.height / 2.0 / dist) / s.y;
    if (mode == kFitWidth) sy = sx;
    if (mode == kFitHeight) sx = sy;
    return placeFaceBeforeCamera(ctx, camera, face, layer, dist, sx, sy, useRotations);
}

int fitFaceByDistance(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face, const LayerRecord& layer,
                      int mode, bool useRotations) {
    if (!knownMode(mode)) return -1;
    const Vector3 s = face.transform.scale();
    const double fw = face.width * s.x, fh = face.height * s.y;
    // A negative scale on one axis gives a negative size and is refused along with zero and NaN.
    if (!(fw > 0.0) || !(fh > 0.0)) return -1;
    const double zoom = cameraZoom(ctx, camera);
    const double w = ctx.frame.width, h = ctx.frame.height, p = ctx.frame.pixelAspect;
    // The height sets the distance for kFitHeight and kFitBoth: a face 540 high in a 1080 view at
    // zoom 2666.7 goes to 270 / 0.2025, about 1333.
    double dist = (fh / 2.0) / (h / 2.0 / zoom);
    double sx = 1.0;
    if (mode == kFitWidth) dist = (fw / 2.0) / (p * w / 2.0 / zoom);
    // Needs the distance settled above: the height already fits, so only x is stretched.
    if (mode == kFitBoth) sx = (w / 2.0 / zoom * p) / (fw / 2.0 / dist);
    return placeFaceBeforeCamera(ctx, camera, face, layer, dist, sx, 1.0, useRotations);
}

int frameFaceWithCamera(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face, bool combined,
                        int mode, bool useRotations) {
    if (!knownMode(mode)) return -1;
    const Vector3 s = face.transform.scale();
    const double fw = face.width * s.x, fh = face.height * s.y;
    if (!(fw > 0.0) || !(fh > 0.0)) return -1;
    const double zoom = cameraZoom(ctx, camera);
    const double w = ctx.frame.width, h = ctx.frame.height, p = ctx.frame.pixelAspect;
    Transform frameTransform = decomposed(face.transform.matrix());
    Vector3 faceAngles = face.transform.rotate();
    // A combined face already holds its rotation the host's way, a plain record does not. Each
    // branch negates the one that differs, so frameTransform ends up the host's way and faceAngles
    // the scene's.
    if (!combined) {
        const Vector3 a = frameTransform.rotate();
        frameTransform.setRotate(Vector3{a.x, -a.y, -a.z});
    } else {
        faceAngles = Vector3{faceAngles.x, -faceAngles.y, -faceAngles.z};
    }
    frameTransform.setScale(Vector3{1.0, 1.0, 1.0});
    const Vector3 c = cameraOrientation(faceAngles);
    const double dw = (fw / 2.0) / (p * w / 2.0 / zoom);
    const double dh = (fh / 2.0) / (h / 2.0 / zoom);
    double distance = mode == kFitWidth ? dw : dh;
    double fx = 1.0, fy = 1.0;
    if (mode == kFitBoth) {
        const double aspect = w * p / h;
        // A face wider than the view is fitted by width and stretched in y, otherwise by height
        // and stretched in x, so the factor never shrinks it. In a 16:9 view an 800 x 200 face has
        // ratio 4 and gets fy = 2.25.
        if (fw / fh > aspect) {
            distance = dw;
            fy = (fw / fh) / aspect;
        } else {
            fx = aspect / (fw / fh);
        }
    }
    if (!isUsable(distance) || !isUsable(fx) || !isUsable(fy)) return -1;
    const Vector3 offset = face.centreOffset;
    const Vector3 placed = frameTransform.matrix().transformPoint(Vector3{offset.x, -offset.y, distance - offset.z});
    // Without a camera layer there is nothing to move, so the face is not stretched either.
    if (camera.layer == nullptr) return 0;
    int32_t flags = 0;
    // Auto-orientation lets the host turn the camera, which would compete with the rotation
    // written below.
    if (ctx.suites.layers().layerFlags(ctx.suites.ref(), camera.layer, &flags) == 0 &&
        (flags & kLayerFlagAutoOrient) != 0)
        ctx.suites.layers().setLayerFlag(ctx.suites.ref(), camera.layer, kLayerFlagAutoOrient, 0);
    // A combined face has no single layer to stretch, so there kFitBoth settles only the distance.
    if (!combined) multiplyLayerScale(ctx, face.layer, Vector3{fx, fy, 1.0});
    shiftLayerPosition(ctx, camera.layer, placed - camera.transform.translate());
    writeLayerValue(ctx, camera.layer, kLayerStreamAnchor, readLayerValue(ctx, face.layer, kLayerStreamPosition));
    writeLayerRotation(ctx, camera.layer, useRotations, Vector3{c.x, c.y, -c.z});
    return 0;
}

int turnLayersToFace(const HostBasicSuite& basic, int32_t pluginId, bool useRotations, const LayerRecord* reference) {
    if (reference == nullptr) return 0;
    LayerSuiteHandler suites(basic);
    ArrangeContext ctx{suites, pluginId, {}};
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame);
    if (records.isEmpty()) return 0;
    UndoGroup group(suites, kFitFaceGroup);
    const Vector3 target = reference->transform.matrix().translation();
    // A selected reference layer lies on its own target, so it is refused and keeps its rotation.
    for (const LayerRecord& r : records) faceLayerToPoint(ctx, r, target, useRotations);
    return 0;
}

int fitLayersByScaling(const HostBasicSuite& basic, int32_t pluginId, bool useRotations, const LayerRecord* camera,
                       int mode) {
    return fitEachLayer(basic, pluginId, camera, mode,
                        [&](ArrangeContext& ctx, const LayerRecord& cam, const LayerRecord& face,
                            const LayerRecord& r) { fitFaceByScaling(ctx, cam, face, r, mode, useRotations); });
}

int fitLayersByDistance(const HostBasicSuite& basic, int32_t pluginId, bool useRotations, const LayerRecord* camera,
                        int mode) {
    return fitEachLayer(basic, pluginId, camera, mode,
                        [&](ArrangeContext& ctx, const LayerRecord& cam, const LayerRecord& face,
                            const LayerRecord& r) { fitFaceByDistance(ctx, cam, face, r, mode, useRotations); });
}

int frameLayersWithCamera(const HostBasicSuite& basic, int32_t pluginId, bool useRotations, const LayerRecord* camera,
                          int mode) {
    if (camera == nullptr) return 0;
    if (!knownMode(mode)) return -1;
    LayerSuiteHandler suites(basic);
    ArrangeContext ctx{suites, pluginId, {}};
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame);
    if (records.isEmpty()) return 0;
    // Set beforehand because a single record leaves computeCombinedFace without writing to it.
    LayerRecord face = records[0];
    const CombinedFace made = computeCombinedFace(records, face);
    if (made == CombinedFace::Degenerate) return -1;
    if (made == CombinedFace::Built) face.layer = records[0].layer;
    UndoGroup group(suites, kFitFaceGroup);
    frameFaceWithCamera(ctx, *camera, face, made == CombinedFace::Built, mode, useRotations);
    return 0;
}
