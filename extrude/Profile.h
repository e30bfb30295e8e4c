#pragma once

#include "foundation/Bounds2.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "scene/PortVariant.h"
#include "scene/SceneMember.h"

class CompositeCurve2;
struct CurvePoint;
class InputProfile2;
class Matrix4;
class ProfileGeometry;

// What a caller asks of a flattened outline, named at the call: flattenedProfile({.applyMirror = true}, nullptr).
struct FlattenRequest {
    bool applyPointModification = true;
    // Mirrored outlines are mirrored only where the profile allows it.
    bool applyMirror = false;
    bool orientUpward = false;
    double tolerance = 1.5;
    double cornerAngle = 30.0;
};

// The same for the even steps of a motion track.
struct TrackFlattenRequest {
    bool applyPointModification = true;
    bool applyMirror = false;
    int trackSegments = 20;
    double cornerAngle = 30.0;
    bool smoothJoints = false;
};

// A scene member holding one 2D outline: the face of an extruded object, a bevel cross-section, one character
// of 3D text or one frame of an outline sequence. The outline and its flattened forms in three quality
// variants are reached through the member's output ports, so a flattening is recomputed only when the outline
// or the requested parameters changed. Four kinds derive from it, told apart by their class code.
class Profile : public SceneMember {
public:
    enum ClassCode : int { kStored = 1, kLibrary = 2, kSequence = 3, kCharacter = 4 };

    class FlattenedProfileSettings;
    class ProfilePort;
    class FlattenedProfilePort;
    class BoundsPort;

    // The names of the seven ports, in construction order.
    static const char* const kPortNames[7];

    Profile(SceneX* scene, const char* name, int classCode);
    Profile(SceneX* target, Profile* source, int mode);
    ~Profile() override;

    int classCode() const { return classCode_; }

    virtual int profileSerial() = 0;
    virtual void refreshInputProfile();
    virtual InputProfile2* inputProfile() = 0;
    virtual ProfileGeometry* flattenedProfile(const FlattenRequest& request, int* serial) = 0;
    virtual ProfileGeometry* flattenedTrackProfile(const TrackFlattenRequest& request, int* serial) = 0;
    virtual Bounds2 bounds2D() = 0;
    // The flattened outline of one variant with the settings its port holds.
    virtual ProfileGeometry* flattenedProfile(PortVariant variant);

    int memberKind() const override { return kMemberProfile; }
    void markUsed() override { setUsedMark(); }
    // Profiles take their settings from the objects and styles that use them.
    void pushSettings() override {}

    // The box of an outline's points, skipping Bezier handles when asked; the empty box without points.
    static Bounds2 outlineBox(const InputProfile2& outline, bool skipHandles);
    Bounds2 outlineBox(bool skipHandles);

    // Hit tests of the editors.
    struct PointQuery {
        bool includeParametric = false;
        bool skipHandles = false;
        bool skipSelected = false;
        Point2D corner1, corner2;
        CurvePoint* point = nullptr;
        CurvePoint* anchor = nullptr;
        CurvePoint* coincident = nullptr;
        CurvePoint* previousHandle = nullptr;
        CurvePoint* nextHandle = nullptr;
        CompositeCurve2* shape = nullptr;
        int shapeIndex = -1;
    };
    bool pickOutline(bool includeParametric, const Point2D& p, double maxDistance, CompositeCurve2** shape,
                     int* shapeIndex, double* fraction);
    bool shapesCrossingRect(bool includeParametric, const Point2D& c1, const Point2D& c2,
                            DynArray<CompositeCurve2*>* shapes, DynArray<int>* indices, double* fraction,
                            bool firstOnly);
    bool pickShape(bool includeParametric, const Point2D& c1, const Point2D& c2, CompositeCurve2** shape,
                   int* shapeIndex, double* fraction);
    bool pickPoint(PointQuery& query);
    CompositeCurve2* innermostShapeAt(const Point2D& p, double* distance);
    // The meeting point of two segments; parallel segments meet only when they overlap on one line, answered by
    // the end of b with the smaller x.
    static bool segmentIntersection(const Point2D& a0, const Point2D& a1, const Point2D& b0, const Point2D& b1,
                                    Point2D* out);

    // Selection marks of the outline's shapes and points.
    void deselectAllPoints();
    bool hasSelection();
    bool isAllSelected();
    bool selectAll(DynArray<CurvePoint*>& points, bool selectedShapesOnly);
    bool collectSelection(DynArray<CurvePoint*>& anchors, DynArray<CurvePoint*>& moved,
                          DynArray<CompositeCurve2*>& shapes);
    int selectPointsInRect(DynArray<Profile*>& members, DynArray<CurvePoint*>& points, const Point2D& c1,
                           const Point2D& c2, uint8_t selectValue, bool add);

    // Structural edits.
    bool addPoint(const Point2D& p, bool bezier);
    bool insertPointAt(const Point2D& p, const Point2D& c1, const Point2D& c2, int flagA, bool atStart,
                       CurvePoint** inserted, int flagB);
    bool deletePoints(const Point2D* position, bool rejoin);
    bool separatePieces();
    bool connectPoints(const CurvePoint* a, const CurvePoint* b);
    bool removeDegenerateEndCurves();
    void orientShapesUpward();
    void setAutoHandle(bool on);
    void transform(const Matrix4& m, bool addRotation, bool negateRotation);
    bool removeShape(CompositeCurve2* shape);
    bool ownsShape(const CompositeCurve2* shape);
    // Fits a drawn stroke with curves and merges it into the outline; the shape that received it, or null.
    CompositeCurve2* addFreehandStroke(const DynArray<Point2D>& points, double closeDistance, double smoothness);
    // The same for a stroke drawn on the canvas: fitted within the tolerance, which also joins its ends.
    CompositeCurve2* shapeFromStroke(const DynArray<Point2D>& points, double tolerance, double smoothness);

protected:
    // The flattening parameters of the application's pick requests: the default hard shading angle.
    static double pickCornerAngle();

private:
    CompositeCurve2* mergeStroke(const DynArray<Point2D>& points, double closeDistance, double fittingError,
                                 double smoothness);

    int classCode_;
};

class NameRef;
// The profile a name link leads to, or null when the name is free or names a member of another kind (a style
// or an object of the same name in a damaged file).
Profile* linkedProfile(const NameRef& link);
