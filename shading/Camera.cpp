// Camera: the scene node that looks at the scene, its placement and modes.
#include "shading/Camera.h"

#include <cmath>
#include <cstdio>

namespace {

// The degree conversions of the lens use the single-precision value of pi in both directions, so that a field
// of view read back from a lens gives the same lens again.
constexpr double kLensPi = 3.1415927;

} // namespace

// Fresh cameras start from setDefaults. The qualified call names this class's version, so an
// override in a derived camera does not run from here and has to be called by that class itself.
Camera::Camera(SceneX* scene, int kind, const char* name) : DAGNode(scene, kind, name) {
    Camera::setDefaults();
}

// setDefaults is not run in this copy: the source's fields go over the member initialisers, depth
// of field included. The source is dereferenced and must not be null.
Camera::Camera(SceneX* scene, int kind, const char* name, Camera* source) : DAGNode(scene, kind, name, source) {
    assignCameraFields(*source);
}

Camera::Camera(SceneX* target, int kind, Camera* source, int mode) : DAGNode(target, kind, source, mode) {
    assignCameraFields(*source);
}

// Fields are written directly, past the virtual setters, so this is usable from the constructors.
// The shared part sits in copySettingsOf; what belongs to full copies but not to
// copyCameraSettings is added here.
void Camera::assignCameraFields(const Camera& other) {
    copySettingsOf(other);
    depthOfField_ = other.depthOfField_;
    focusDistance_ = other.focusDistance_;
    focusBlur_ = other.focusBlur_;
}

// Both copy paths, the copying constructors and copyCameraSettings, end here. A new camera setting
// has to be added to this list, or copies silently keep their own value.
void Camera::copySettingsOf(const Camera& other) {
    mode_ = other.mode_;
    std::snprintf(lensType_, sizeof lensType_, "%s", other.lensType_);
    projection_ = other.projection_;
    lens_ = other.lens_;
    aperture_ = other.aperture_;
    aspect_ = other.aspect_;
    nearClip_ = other.nearClip_;
    farClip_ = other.farClip_;
    orthoWidth_ = other.orthoWidth_;
    eye_ = other.eye_;
    target_ = other.target_;
    distance_ = other.distance_;
    tumbleLeftRight_ = other.tumbleLeftRight_;
    tumbleUpDown_ = other.tumbleUpDown_;
    roll_ = other.roll_;
    underScan_ = other.underScan_;
    scaleVertically_ = other.scaleVertically_;
}

void Camera::setDefaults() {
    // An aperture of 35 with a lens of 50 gives a field of view of about 38.6 degrees.
    setAperture(35.0);
    setLens(50.0);
    setAspect(1.0);
    setOrthoWidth(400.0);
    setEye(Vector3(0.0, 0.0, 100.0));
    setTarget(Vector3());
    setDistance(100.0);
    setTumbleLeftRight(0.0);
    setTumbleUpDown(0.0);
    setRoll(0.0);
    setClip(0.1, 30000.0);
    // In this mode transform() hands back the node's matrix as it is, so the eye, target, distance
    // and tumble values above have no effect on the placement until another mode is set.
    setMode(kTransform);
    setProjection(kPerspective);
    setLensType("3");
    setUnderScan(0.0);
    setScaleVertically(false);
    setDepthOfField(false);
    setFocusDistance(0.0);
    setFocusBlur(0.0);
    // The qualified call reaches the node's stored transform without passing through
    // Camera::transform(), which may rebuild the matrix first.
    DAGNode::transform().setTransformOrder("trs");
    DAGNode::transform().setRotationOrder("zyx");
}

void Camera::copyCameraSettings(Camera* other) {
    copySettingsOf(*other);
}

// Depth of field stays as it was in this camera, unlike in a copy made by a constructor.
void Camera::copyFrom(Camera* other) {
    copyPlacementFrom(other);
    copyCameraSettings(other);
}

void Camera::setLensType(const char* text) {
    std::snprintf(lensType_, sizeof lensType_, "%s", text ? text : "");
}

int Camera::setLens(double lens) {
    // Written as a negated test so that NaN is refused along with zero and negatives. The lens is
    // a divisor in baseExtent and screenPointRay.
    if (!(lens > 0.0)) return -1;
    lens_ = lens;
    return 0;
}

int Camera::setAperture(double aperture) {
    if (!(aperture > 0.0)) return -1;
    aperture_ = aperture;
    return 0;
}

int Camera::setOrthoWidth(double width) {
    orthoWidth_ = width;
    return 0;
}

double Camera::fieldOfView() const {
    return 2.0 * std::atan2(aperture() / 2.0, lens()) * 180.0 / kLensPi;
}

int Camera::setFieldOfView(double degrees) {
    if (!(degrees > 0.0)) return -1;
    // The inverse of fieldOfView at the present aperture: 90 degrees with an aperture of 35 gives
    // 17.5 / tan(45) = 17.5. From 180 up to just under 360 degrees the tangent is negative, so
    // setLens refuses the result and the lens stays.
    return setLens((aperture() / 2.0) / std::tan(degrees * kLensPi / 180.0 / 2.0));
}

// The two distances must differ, since frameMatrix divides by far minus near.
void Camera::setClip(double nearClip, double farClip) {
    nearClip_ = nearClip;
    farClip_ = farClip;
}

Transform& Camera::transform() {
    Transform& node = DAGNode::transform();
    // A camera placed by its node's matrix (kTransform) keeps it: nothing to rebuild, no roll to work out.
    if (mode_ != kOrbit && mode_ != kHandheld && mode_ != kLookAt) return node;
    Matrix4 m;
    Matrix4 roll;
    // Roll is the leftmost factor below and so applies first, in the camera's own space: it turns
    // the picture about the view axis without moving the eye.
    roll.makeEulerRotation(0.0, 0.0, roll_);
    switch (mode_) {
    case kOrbit: {
        // The camera is pushed back along its z axis, turned about the origin, then carried to the
        // target. With no tumble and a distance of 100 it sits 100 along +z from the target,
        // looking back at it. The eye field plays no part.
        Matrix4 back, turn, to;
        back.makeTranslation(0.0, 0.0, distance_);
        turn.makeEulerRotation(tumbleUpDown_, tumbleLeftRight_, 0.0, "zyx");
        to.makeTranslation(target_);
        m = roll * back * turn * to;
        break;
    }
    case kHandheld: {
        Matrix4 turn, to;
        turn.makeEulerRotation(tumbleUpDown_, tumbleLeftRight_, 0.0, "zyx");
        to.makeTranslation(eye_);
        m = roll * turn * to;
        break;
    }
    case kLookAt: {
        // The z axis runs from target to eye because the camera looks along -z. If the two
        // coincide there is no direction to take, and world z stands in.
        Vector3 z = Vector3::normalized(eye_ - target_);
        if (z.lengthSquared() < 0.00001) z = Vector3(0.0, 0.0, 1.0);
        Vector3 x = Vector3::normalized(Vector3(0.0, 1.0, 0.0).cross(z));
        // Looking straight up or down makes world up parallel to z, and the cross product
        // vanishes. World x is then used: for z = (0, 1, 0) the picture's up axis becomes z cross
        // x = (0, 0, -1).
        if (x.lengthSquared() < 0.00001) x = Vector3(1.0, 0.0, 0.0);
        Vector3 y = Vector3::normalized(z.cross(x));
        m.makeFromAxes(eye_, x, y, z);
        if (roll_ != 0.0) m = roll * m;
        break;
    }
    default: return node;
    }
    // Any matrix set on the node by other means is overwritten here in these three modes; move
    // such a camera through its parameters instead.
    node.setMatrix(m);
    return node;
}

void Camera::saveState(CameraState& state, bool withProjection) {
    state.eye = eye();
    state.target = target();
    state.distance = distance();
    state.tumbleLeftRight = tumbleLeftRight();
    state.tumbleUpDown = tumbleUpDown();
    state.roll = roll();
    state.depthOfField = depthOfField();
    state.focusDistance = focusDistance();
    state.focusBlur = focusBlur();
    // The fields below keep whatever the state held before, so a state saved without them should
    // be restored without them too.
    if (!withProjection) return;
    state.mode = mode();
    state.projection = projection();
    std::snprintf(state.lensType, sizeof state.lensType, "%s", lensType());
    state.aperture = aperture();
    state.orthoWidth = orthoWidth();
}

// Values go back through the virtual setters, so their checks apply again: an aperture that is not
// positive leaves the present one in place.
void Camera::restoreState(const CameraState& state, bool withProjection) {
    setEye(state.eye);
    setTarget(state.target);
    setDistance(state.distance);
    setTumbleLeftRight(state.tumbleLeftRight);
    setTumbleUpDown(state.tumbleUpDown);
    setRoll(state.roll);
    setDepthOfField(state.depthOfField);
    setFocusDistance(state.focusDistance);
    setFocusBlur(state.focusBlur);
    if (!withProjection) return;
    setMode(state.mode);
    setProjection(state.projection);
    setLensType(state.lensType);
    setAperture(state.aperture);
    setOrthoWidth(state.orthoWidth);
    setDepthOfField(state.depthOfField);
    setFocusDistance(state.focusDistance);
    setFocusBlur(state.focusBlur);
}
