#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/Curve2.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>

class AString;
class CommandIO;
class Geo2Interface;
class Matrix4;
class NameTable;

using CurveList2 = DynArray<Curve2>;
using PointRefList = DynArray<CurvePoint*>;

// The anchor and moved-point lists a selection is collected into, each taking a point once however often it is
// offered: a set beside each list keeps the check constant in the lists' length.
class SelectedPointLists {
public:
    SelectedPointLists(PointRefList& anchors, PointRefList& moved);
    void addAnchor(CurvePoint* point);
    void addMoved(CurvePoint* point);
    int movedCount() const { return moved_.count(); }

private:
    PointRefList& anchors_;
    PointRefList& moved_;
    std::unordered_set<const CurvePoint*> listedAnchors_, listedMoved_;
};

// One path of an outline: curves joined end to start, optionally generated from a parametric shape, with
// the derived outlines of its corner treatments and its mirror image.
class CompositeCurve2 : public CommandEnabler, public CurveBlockAllocated {
public:
    enum ShapeType : int32_t {
        CUSTOM = 0,
        SQUARE = 1,
        RECT = 2,
        ROUND_RECT = 3,
        CIRCLE = 4,
        ELLIPSE = 5,
        POLY = 6,
        STAR = 7,
        PLUS = 8,
        GEAR = 9
    };
    static constexpr int kShapeParamCount = 5;
    // How near two curve ends lie, on each axis, to count as joined.
    static constexpr double kJoinTolerance = 0.0001;
    static bool endsJoin(const Point2D& a, const Point2D& b) {
        return std::fabs(a.x - b.x) <= kJoinTolerance && std::fabs(a.y - b.y) <= kJoinTolerance;
    }

    int32_t closed = 0;
    int32_t shapeType = CUSTOM;
    double shapeX = 0, shapeY = 0;
    double shapeWidth = 0, shapeHeight = 0;
    double shapeParams[kShapeParamCount] = {0, 0, 0, 0, 0};
    uint8_t pointModification = 0;
    uint8_t mirror = 0;
    double rotAngle = 0;
    uint8_t shapeSelected = 0;
    // Set: the editors draw the shape's outline but none of its points.
    uint8_t skipPoints = 0;
    CurveList2 curves{0, 2};
    CurveList2 modifiedCurves{0, 10};
    CurveList2 mirroredCurves{0, 10};

    CompositeCurve2();
    CompositeCurve2(const CompositeCurve2& other);
    CompositeCurve2& operator=(const CompositeCurve2& other);
    ~CompositeCurve2() override;

    // CommandEnabler
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "CompositeCurve2"; }

    void assign(const CompositeCurve2& other);
    void clear();
    void makeCustom();
    bool equals(const CompositeCurve2& other) const;
    bool isClosed() const { return (closed & 1) != 0; }
    bool isParametric() const { return shapeType != CUSTOM; }

    // Closure rule: recomputes joint and closed flags of a list (the path's own curves by default).
    void detectClosedCurves(CurveList2* list = nullptr);

    // Queries.
    CurvePoint* firstAnchor();
    CurvePoint* lastAnchor();
    CurvePoint* lastPoint();
    bool hasLinearCurve() const;
    bool hasUsableCurve() const;
    CurveList2& activeCurves();
    CurveList2& outlineCurves();
    const CurveList2& curvesInUse(bool useMirrored) const;
    bool parameterOfPoint(Point2D& q, double tolerance, double& t) const;
    CurvePoint* handleBeforeAnchor(const CurvePoint* a, const CurvePoint* b, CurveList2* list = nullptr);
    CurvePoint* handleOfAnchor(const CurvePoint* a, const CurvePoint* b, CurveList2* list = nullptr);
    CurvePoint* jointTwin(const CurvePoint* point, CurveList2* list = nullptr);
    CurvePoint* previousDistinctAnchor(const CurvePoint* point, CurveList2* list = nullptr);
    CurvePoint* nextDistinctAnchor(const CurvePoint* point, CurveList2* list = nullptr);
    int curveIndexOfPoint(const CurvePoint* point, const CurveList2* list = nullptr) const;
    void deselectAll();

    // Whole-path geometry.
    void translate(double dx, double dy);
    void transform(const Matrix4& m, bool addRotation, bool negateRotation);
    void convertLinearToBezier();
    void collapseShortHandles(double limit);
    void appendTranslatedCurves(const CompositeCurve2& other, double dx, double dy);

    // Evaluation and flattening.
    Point2D pointAtParameter(bool useMirrored, double t, Point2D* normal = nullptr) const;
    void anchorParameters(DynArray<double>& list) const;
    int flattenByTolerance(bool useMirrored, double tolerance, double smoothAngle, int shapeIndex,
                           Geo2Interface* target) const;
    int flattenBySteps(bool useMirrored, int steps, double smoothAngle, bool shareNormals, int shapeIndex,
                       Geo2Interface* target) const;
    double yAtX(bool useMirrored, double x, Point2D* normal) const;

    // Tidying and point selection.
    void reverse(CurveList2* list = nullptr);
    void reverseIfEndBelowStart();
    void collectPoints(PointRefList& list, bool select);
    // Adds the selected anchors, and with them the handles they move, each point once.
    bool collectSelectedPoints(PointRefList& anchors, PointRefList& moved);
    bool collectSelectedPoints(SelectedPointLists& lists);
    void removePointRefs(PointRefList& list) const;
    void normalizeToUnitSquare();

    // Parametric shapes.
    void regenerateShape();
    static const char* shapeTypeName(int type);
    static int parseShapeType(const char* text);
    void writeShapeParams(CommandIO* io) const;
    void slidersFromParams(double& s1, AString& l1, double& s2, AString& l2, double& s3, AString& l3, double& s4,
                           AString& l4, double& s5, AString& l5) const;
    void setParamsFromSliders(double s1, double s2, double s3, double s4, double s5);
    void makeRect(double w, double h);
    void makeRoundRect(double w, double h, double roundness);
    void makeEllipse(double w, double h);
    void makePolygon(double w, double h, int sides);
    void makeStar(double w, double h, int points, double valleyDepth, double tipRoundness, double valleyRoundness);
    void makePlus(double w, double h, double p1, double p2, double p3, double p4);
    void makeGear(double w, double h, int teeth, double tipWidth, double rootWidth, double valleyDepth);
    void makeLine(double w, double h, bool asBezier);
    void makeBulge(double a, double b);
    void makeTriangle(double w, double h);

    // Corner treatments, mirroring and automatic handles.
    bool applyPointModification();
    void buildMirror(bool fromModified);
    bool applyAutoHandles();

    // Path editing.
    bool appendPenPoint(const Point2D& p, bool closeOnStart, bool bezierMode);
    bool deletePoints(const CurvePoint* point, bool rejoin, bool invertSelection);
    CurvePoint* convertCurveToBezier(int i, const Point2D& p);
    bool splitAtPoint(const Point2D& p, double lo, double hi, int flagA, bool atStart, CurvePoint** joint, int flagB);
    bool startAtGap();
    bool splitAtFirstGap(CompositeCurve2& out);
    bool dropStubEnds();
    void tidyImported();
    bool join(CompositeCurve2& other, const Point2D& q, bool keepCorner, bool& joined);

private:
    static void registerKeywords(NameTable& table);
    void mendJoints();
};

static_assert(alignof(CompositeCurve2) <= kCurveBlockAlignment, "outline blocks are aligned for outline types only");
