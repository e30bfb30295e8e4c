#pragma once

#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "scene/DAGNode.h"
#include "shading/CameraState.h"

// The scene node that looks at the scene. Outside the TRANSFORM mode the camera places itself from its own
// parameters (an orbit about a target, a handheld eye with heading and pitch, or an eye looking at a target) and
// rebuilds its node transform from them on every request. It holds the lens (focal length over film-gate width,
// or an orthographic width), the image aspect, the clipping distances, an under-scan margin and the software
// renderer's depth-of-field values. Cameras and lights look along their local -z axis.
class Camera : public DAGNode {
public:
    enum Mode { kOrbit = 0, kHandheld = 1, kLookAt = 2, kTransform = 3 };
    enum Projection { kPerspective = 0, kOrthographic = 1 };
    // Room of the lens-type text, its terminating zero included.
    static constexpr int kLensTypeSize = 8;

    Camera(SceneX* scene, int kind, const char* name);
    Camera(SceneX* scene, int kind, const char* name, Camera* source);
    Camera(SceneX* target, int kind, Camera* source, int mode);

    // Every camera field of another camera except the frustum planes, without the node placement.
    void assignCameraFields(const Camera& other);

    virtual void setDefaults();
    // Mode, lens type, projection, the lens and framing values and scaleVertically; neither the depth of field
    // nor the node placement.
    virtual void copyCameraSettings(Camera* other);
    // The node placement and the camera settings.
    virtual void copyFrom(Camera* other);

    virtual void setMode(int mode) { mode_ = mode; }
    virtual int mode() const { return mode_; }
    // Texts longer than the field are cut to its seven characters.
    virtual void setLensType(const char* text);
    virtual const char* lensType() const { return lensType_; }
    virtual void setProjection(int projection) { projection_ = projection; }
    virtual int projection() const { return projection_; }
    virtual void setAspect(double aspect) { aspect_ = aspect; }
    virtual double aspect() const { return aspect_; }
    virtual void setEye(const Vector3& eye) { eye_ = eye; }
    virtual void setTarget(const Vector3& target) { target_ = target; }
    virtual void setDistance(double distance) { distance_ = distance; }
    virtual void setTumbleLeftRight(double degrees) { tumbleLeftRight_ = degrees; }
    virtual void setTumbleUpDown(double degrees) { tumbleUpDown_ = degrees; }
    virtual void setRoll(double degrees) { roll_ = degrees; }
    virtual const Vector3& eye() const { return eye_; }
    virtual const Vector3& target() const { return target_; }
    virtual double distance() const { return distance_; }
    virtual double tumbleLeftRight() const { return tumbleLeftRight_; }
    virtual double tumbleUpDown() const { return tumbleUpDown_; }
    virtual double roll() const { return roll_; }
    // -1 and no change for a value <= 0.
    virtual int setLens(double lens);
    virtual double lens() const { return lens_; }
    virtual int setAperture(double aperture);
    virtual double aperture() const { return aperture_; }
    virtual int setOrthoWidth(double width);
    virtual double orthoWidth() const { return orthoWidth_; }
    // Horizontal field of view in degrees through the lens; -1 and no change for a value <= 0.
    virtual int setFieldOfView(double degrees);
    virtual double fieldOfView() const;
    virtual void orthoExtents(double& left, double& right, double& bottom, double& top) const;
    virtual void setClip(double nearClip, double farClip);
    virtual double nearClip() const { return nearClip_; }
    virtual double farClip() const { return farClip_; }
    // The six planes (right, left, bottom, top, near, far) of OpenGL's column-major model-view and projection;
    // stored for boxInFrustum.
    virtual bool frustumPlanes(const float modelView[16], const float projection[16]);
    // False when the box lies wholly outside one stored plane.
    virtual bool boxInFrustum(const Bounds3& box) const;
    virtual void setUnderScan(double fraction) { underScan_ = fraction; }
    virtual double underScan() const { return underScan_; }
    virtual void setScaleVertically(bool on) { scaleVertically_ = on; }
    virtual bool scaleVertically() const { return scaleVertically_; }
    // The camera's places over a blurred frame's shutter, pass by pass, for a render whose camera moves by other
    // means than the scene's time (the effect plug-in's composition camera). Empty: the passes find the camera
    // where the scene's time puts it. Render-time state: copies of the camera do not take it.
    DynArray<Transform>& motionTransforms() { return motionTransforms_; }
    const DynArray<Transform>& motionTransforms() const { return motionTransforms_; }
    virtual bool depthOfField() const { return depthOfField_; }
    virtual void setDepthOfField(bool on) { depthOfField_ = on; }
    virtual double focusDistance() const { return focusDistance_; }
    virtual void setFocusDistance(double distance) { focusDistance_ = distance; }
    virtual double focusBlur() const { return focusBlur_; }
    // The blur is the depth-of-field radius in pixels, whose kernels grow with its cube: it is held to
    // 0..kLargestFocusBlur, and a value that is no number leaves it as it was.
    static constexpr double kLargestFocusBlur = 100.0;
    virtual void setFocusBlur(double blur) {
        if (blur == blur) focusBlur_ = blur < 0.0 ? 0.0 : (blur > kLargestFocusBlur ? kLargestFocusBlur : blur);
    }

    // The camera's frame inside a view rectangle (x0, x1, y0, y1, measured from 0) for a frame aspect.
    virtual void fitRectToAspect(const int view[4], double aspect, int result[4]) const;
    // How members are framed: the margin around them, and which of their boxes count.
    struct FitOptions {
        double margin = 0.0;
        bool useLocal = false;
        bool parentBoundsKind = false;
    };
    // Frames the scene's objects; without force only when some object counts for framing.
    virtual void fitToScene(const FitOptions& fit, bool force);
    virtual void fitToFirstSelected(const FitOptions& fit);
    virtual void fitToSelection(double margin, bool useLocal, bool parentBoundsKind);
    virtual void fitToMembers(DynArray<DAGNode*>& nodes, double margin, bool useLocal, bool parentBoundsKind,
                              const DynArray<Vector3>* extraPoints);
    // Aims the camera at the box's centre and pulls it back until every point fills the frame with the margin.
    virtual void fitToPoints(const Bounds3& box, const DynArray<Vector3>& points, double margin, bool divideByAspect);

    // The projection forms of the drawing code. Pixel aspect a, shifts of the frame by fractions of its size,
    // view aspect d or b; the optional outputs receive left, right, top, bottom.
    virtual Matrix4 projectionMatrix(double pixelAspect, double shiftX, double shiftY, double viewAspect,
                                     double* left = nullptr, double* right = nullptr, double* top = nullptr,
                                     double* bottom = nullptr) const;
    virtual Matrix4 projectionMatrixVertical(double pixelAspect, double shiftX, double shiftY, double viewAspect,
                                             double* left = nullptr, double* right = nullptr, double* top = nullptr,
                                             double* bottom = nullptr) const;
    virtual Matrix4 projectionMatrixForAspect(double pixelAspect, double viewAspect, double shiftX, double shiftY,
                                              double* left = nullptr, double* right = nullptr, double* top = nullptr,
                                              double* bottom = nullptr) const;
    virtual Matrix4 projectionMatrixFitted(double pixelAspect, double viewAspect, double shiftX, double shiftY) const;
    virtual Matrix4 simpleProjectionMatrix(double aspect) const;

    // The near and far points under a screen position (0..1 from the left and bottom edges), in world space or
    // in camera space.
    virtual void worldPointRay(double sx, double sy, Vector3& nearPoint, Vector3& farPoint);
    virtual void screenPointRay(double sx, double sy, Vector3& nearPoint, Vector3& farPoint) const;

    Transform& transform() override;
    void registerKeywords(NameTable& table) override;
    int writeBody(CommandIO* io) override;
    const char* className() const override { return "Camera"; }

    void saveState(CameraState& state, bool withProjection);
    void restoreState(const CameraState& state, bool withProjection);

    // The camera keywords' handlers, after the node keywords in every camera class's table.
    static void registerCameraKeywords(NameTable& table);
    static const char* modeText(int mode);
    static const char* projectionText(int projection);

private:
    // Everything copyCameraSettings copies.
    void copySettingsOf(const Camera& other);
    // The frame built from the half extents and shifts, in the row-vector layout (the transpose of OpenGL's).
    Matrix4 frameMatrix(double halfWidth, double halfHeight, double shiftX, double shiftY, double* left, double* right,
                        double* top, double* bottom) const;
    double baseExtent(double underScan) const;

    int mode_ = kTransform;
    int projection_ = kPerspective;
    char lensType_[kLensTypeSize] = "3";
    double lens_ = 50.0;
    double aperture_ = 35.0;
    double aspect_ = 1.0;
    double nearClip_ = 0.1;
    double farClip_ = 30000.0;
    double orthoWidth_ = 400.0;
    Vector3 eye_{0.0, 0.0, 100.0};
    Vector3 target_;
    double distance_ = 100.0;
    double tumbleLeftRight_ = 0.0;
    double tumbleUpDown_ = 0.0;
    double roll_ = 0.0;
    double underScan_ = 0.0;
    bool scaleVertically_ = false;
    bool depthOfField_ = false;
    DynArray<Transform> motionTransforms_{0, 8};
    double focusDistance_ = 0.0;
    double focusBlur_ = 0.0;
    double frustumPlanes_[6][4] = {};
};
