// The editing state of a profile view (the Object Drawing panel's and the Material Splits panel's): what the
// bevel profile view draws from, and the perimeter and hole elements of the edited style through which materials
// are split along a bevel.
//
// The hole profile is shown in its own coordinates; the perimeter profile is mirrored to the left of it, a perim
// point (x, y) being drawn at (-x - 33, y). Presses, drags and releases either move the split boundaries of a
// shape's material intervals (split editing) or drop the current material on an interval or an end face
// (marker editing); each gesture records at most one undo step.
#pragma once

#include <vector>

#include "extrude/ProfileProperty.h"
#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/Point2D.h"
#include "render/gl/ProfileViewEdit.h"

class Camera;
class CompositeCurve2;
class ObjectXStyle;
class Profile;

// One shape's flattened curve: the running length at each of its points and the shape it came from.
struct CurveLengthTable {
    DynArray<double> lengths{20, 10};
    int shape = -1;
    std::vector<Point2D> points;
    double total() const { return lengths.isEmpty() ? 0.0 : lengths[lengths.count() - 1]; }
};

class ProfileViewState : public ProfileViewEdit {
public:
    enum EditKind : int { kEditNothing = 0, kEditSplits = 1, kEditMarkers = 2, kEditInert = 3 };
    enum PressState : int { kIdle = 0, kOnCurve = 1, kBoundaryGrabbed = 2 };
    // The state's flag bits, shared with what the profile renderer reads of them.
    enum StateFlags : int { kSnapToCorners = 0x01, kSplitReset = 0x02, kHoverValid = 0x04, kMarkerGesture = 0x08 };
    // What the selection info reports for a changed row.
    enum RowKind : int { kPerimRow = 4, kHoleRow = 8 };
    // The perim is mirrored about this distance to the left of the hole.
    static constexpr double kPerimMirror = 33.0;
    // Pick distances in pixels: nothing farther from a curve than kCurveReach is on it; boundaries, corners and
    // markers are caught within kGrabReach.
    static constexpr double kCurveReach = 30.0;
    static constexpr double kGrabReach = 5.0;
    static constexpr double kTolerance = 0.2;
    static constexpr double kFitFactor = 0.2;
    // The margins above and below the profiles that zoom to fit leaves, and that of a long extrusion.
    static constexpr double kFitMargin = 15.0;
    static constexpr double kLongFitMargin = 30.0;

    explicit ProfileViewState(Camera* camera = nullptr, int left = 0, int right = 0, int bottom = 0, int top = 0);

    void attach(Camera* camera, int left, int right, int bottom, int top);
    // Nothing when the style is edited already; null clears it. With zoom and a camera the view is fitted.
    void setEditedStyle(ObjectXStyle* style, bool zoom);
    // Kinds 1 to 3 become the edit kind (others keep it); the pick is cleared.
    void resetPick(int kind);
    void clearHover();

    int editKind() const { return editKind_; }
    Camera* camera() const { return camera_; }
    ObjectXStyle* editedStyle() const { return editedObject; }
    ProfileProperty::ShapeIntervals* propertyRow(bool perim, int row) const { return findElement(perim, row); }
    int perimRowCount() const;
    // Taken when it names one of the style's material slots.
    void setCurrentMaterial(int index);
    int currentMaterial() const { return material; }

    // The first material of the style's stack of that perim part (made on demand for parts 0 to 5); none without a
    // style.
    NameRef partMaterialName(int part) const;
    // 0 after the named material (the empty name for an unset handle) went to that part, -1 without a style.
    int setPartMaterial(int part, const NameRef& material);
    // The part gets "defaultMtl".
    void setPartMaterial(int part);
    // What the last gesture changed: the row, its kind (4 perim, 8 hole; for markers 1 front, 2 back) and the
    // first selection mark of the row under the pointer.
    void selectionInfo(int* row, int* kind, int* mark) const;

    // A view pixel in profile units through the camera's orthographic frame.
    static Point2D screenToProfile(const Camera& camera, double x, double y, double width, double height,
                                   double* unitsPerPixel);
    void press(double x, double y, bool shift);
    void drag(double x, double y);
    void release();
    void zoomToFit();
    // The box zoom to fit hands the camera: both profiles side by side, with the vertical margin.
    static Bounds3 fitBox(ObjectXStyle& style);

    // Gesture state, for the views that draw it.
    int pressState() const { return pressState_; }
    int changedRow() const { return changedRow_; }
    double boundaryParameter() const { return boundaryParameter_; }
    double hoverParameter() const { return dragParameter; }
    int hoverRow() const { return shape; }
    int markerHit() const { return mode; }
    const DynArray<CurveLengthTable>& lengthTables(bool perim) const { return perim ? perimLengths_ : holeLengths_; }
    void setDepthRange(double top, double bottom) { minY = top, maxY = bottom; }

    int assignMaterial(int part, const NameRef& material) { return setPartMaterial(part, material); }

private:
    struct CurveHit {
        bool found = false;
        bool perim = true;
        int table = -1;
        Point2D point;
        double parameter = -1.0;
        double distance = 0.0;
    };

    Point2D toProfile(double x, double y);
    void rebuildLengthTables();
    Profile* sideProfile(bool perim) const;
    bool holeTracksPerim() const;
    CurveHit nearestOnCurves(const Point2D& p) const;
    void hitTestSplits(const Point2D& p);
    void hitTestMarkers(const Point2D& p);
    bool shapeOf(bool perim, int row, CompositeCurve2& out) const;
    int grabbedInterval() const;
    void dragBoundary();
    void releaseSplit();
    void releaseMarker();
    void recordUndo(bool splitEdit);
    void undoGesture();
    void changed(int serial, int row);

    Camera* camera_ = nullptr;
    int left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
    double width_ = 0.0, height_ = 0.0;
    Point2D pressPoint_;
    bool shiftAtPress_ = false;
    bool undoRecorded_ = false;
    double unitsPerPixel_ = 1.0;
    double grabParameter_ = -1.0;
    int editKind_ = kEditNothing;
    int pressState_ = kIdle;
    int changedRow_ = -1;
    double boundaryParameter_ = -1.0;
    DynArray<CurveLengthTable> perimLengths_{1, 10};
    DynArray<CurveLengthTable> holeLengths_{1, 10};
    DynArray<NameRef> nameList_{6, 10};
};

// The Euclidean distance of two points; 0 when its square is not positive.
double distance2D(const Point2D& a, const Point2D& b);
