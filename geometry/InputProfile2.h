#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/CompositeCurve2.h"

#include <cstdint>

class CommandIO;
class Geo2Interface;
class Matrix4;
class NameTable;

using PathList2 = DynArray<CompositeCurve2>;

// How flattenBySteps walks the outline, named at the call: flattenBySteps({.steps = 8, .shareNormals = true}, target).
struct StepFlattening {
    // The point-modified and mirrored outline instead of the drawn one.
    bool derived = false;
    bool rebuildMirror = false;
    int steps = 20;
    double smoothAngle = 30.0;
    bool shareNormals = false;
};

// Which points findPoint looks at, named at the call: findPoint(q, 1, {.anchorsOnly = true}, &shape).
struct PointSearch {
    bool selectedShapesOnly = false;
    bool anchorsOnly = false;
    // Without a point within the tolerance, the nearest point (other than excluded) answers.
    bool nearestFallback = false;
    const CurvePoint* excluded = nullptr;
};

// One complete 2D outline: its paths and the switches that derive the outline the extruder sees from them.
class InputProfile2 : public CommandEnabler {
public:
    uint8_t autoHandle = 0;
    uint8_t pointModification = 0;
    uint8_t mirror = 0;
    double rotAngle = 0;
    Point2D originalOffset{0, 0};
    PathList2 shapes{0, 2};
    // Set while another editing mode owns the curves: the editors draw them dimmed.
    uint8_t dimmed = 0;

    InputProfile2();
    InputProfile2(const InputProfile2& other);
    InputProfile2& operator=(const InputProfile2& other);
    ~InputProfile2() override;
    // The outline of a new profile object: a square ring.
    static InputProfile2 makeDefault();
    // What stands for a character the font lacks: a 0.9 em square ring with a 0.1 em border, in em units.
    static InputProfile2 makeMissingGlyphBox() { return makeDefault(); }

    // CommandEnabler
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "InputProfile2"; }

    void assign(const InputProfile2& other);
    void clear();
    bool equals(const InputProfile2& other) const;
    bool autoHandleOn() const { return autoHandle != 0; }
    bool pointModificationOn() const { return pointModification != 0; }
    bool mirrorOn() const { return mirror != 0; }
    int shapeCount() const { return shapes.count(); }
    // The shape's selected flag and its skip-points flag; both false for an index outside the shapes.
    bool shapeFlags(int i, bool& skip) const;

    // Whole-profile geometry.
    void transform(const Matrix4& m, bool addRotation, bool negateRotation);
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void scale(double s) { scale(s, s); }
    void scaleAbout(double sx, double sy, const Point2D& centre);
    void appendTranslatedShapes(const InputProfile2& other, double dx, double dy);
    void makeAllCustom();

    // Derived outlines and flattening.
    bool updatePointModification();
    bool applyPointModification();
    void applyMirror();
    bool applyAutoHandles();
    void refreshShapes();
    int flattenByTolerance(bool derived, bool rebuildMirror, double tolerance, double smoothAngle,
                           Geo2Interface* target);
    int flattenBySteps(const StepFlattening& walk, Geo2Interface* target);

    // Finders for the editors.
    CurvePoint* findPoint(const Point2D& q, double tolerance, const PointSearch& search, int* shapeIndex);
    CurvePoint* handleBeforeAnchor(const CurvePoint* a, const CurvePoint* b);
    CurvePoint* handleOfAnchor(const CurvePoint* a, const CurvePoint* b);
    CurvePoint* jointTwin(const CurvePoint* point);
    CurvePoint* previousDistinctAnchor(const CurvePoint* point);
    CurvePoint* nextDistinctAnchor(const CurvePoint* point);
    CompositeCurve2* selectedShape();
    bool shapeInfo(int i, bool& parametric) const;
    CurvePoint* lastPoint();
    void selectOpenEnds();

    // Tidying.
    void orientShapes();
    void normalizeOpenDirection();
    void snapAxisPoints();
    int collectOpenEnds(DynArray<Point2D>& lower, DynArray<Point2D>& upper);
    void normalizeHandles();

    // Editing.
    void smoothAnchor(CurvePoint*& p, bool broken, bool keepHandles);
    // A corner (handles on the anchor) becomes smooth, handles along its neighbours' line (broken with alt), and
    // a smooth anchor a corner; closing takes the path's far end as the first anchor's neighbour. False when the
    // anchor has no handles of a Bezier curve.
    bool convertAnchor(CurvePoint* point, bool alt, bool closing);
    CompositeCurve2* replaceSpan(CompositeCurve2& replacement, const CurvePoint* a, const CurvePoint* b);
    bool connectEnds(const CurvePoint* a, const CurvePoint* b);

    // Appends one closed Linear path per polygon of an OBJ outline file; -1 when it cannot be read.
    int appendObjOutlines(const char* path);

private:
    static void registerKeywords(NameTable& table);
    void resetValues();
    bool locatePathOfPoint(const CurvePoint* p, int& shape, int& curve);
};
