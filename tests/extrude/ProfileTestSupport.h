#pragma once

#include "../scene/SceneTestSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileI.h"
#include "foundation/AFileIO.h"
#include "geometry/InputProfile2.h"
#include "scene/PortVariant.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace profiletest {

inline Curve2 linearCurve(std::initializer_list<Point2D> points) {
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : points) curve.points.append(CurvePoint(p));
    return curve;
}

// A closed square path of the given side with its lower left corner at (x, y).
inline CompositeCurve2 square(double x, double y, double side) {
    CompositeCurve2 shape;
    shape.curves.append(linearCurve({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}));
    shape.detectClosedCurves();
    return shape;
}

inline CompositeCurve2 openLine(const Point2D& a, const Point2D& b) {
    CompositeCurve2 shape;
    shape.curves.append(linearCurve({a, b}));
    shape.detectClosedCurves();
    return shape;
}

// An open path of straight segments through the points.
inline CompositeCurve2 openPolyline(const std::vector<Point2D>& points) {
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : points) curve.points.append(CurvePoint(p));
    shape.curves.append(curve);
    shape.detectClosedCurves();
    return shape;
}

// The object's render geometry with its face profile set to the glyph, scaled to the em.
inline PackedObjDB* extrudeGlyph(ProfileI* face, ObjectX* object, const InputProfile2& glyph, double em) {
    InputProfile2 outline(glyph);
    outline.scale(em);
    face->profilePort().setProfile(outline);
    face->refreshInputProfile();
    object->pushSettings();
    return object->evaluateGeometry(kVariantRender, nullptr);
}

inline InputProfile2 outlineOf(std::initializer_list<CompositeCurve2> shapes) {
    InputProfile2 outline;
    for (const CompositeCurve2& shape : shapes) outline.shapes.append(shape);
    return outline;
}

// The object's block as the keyword writer puts it out.
inline std::string blockText(CommandEnabler* object) {
    TempFile file;
    {
        AFileIO io(object, false);
        if (io.openOutput(file.path()) != 0) return "<cannot write>";
        object->writeBlock(&io);
        io.closeOutput();
    }
    return file.contents();
}

// Reads the text (a body followed by its "end" line) into the object; the reader's result.
inline int readBody(CommandEnabler* object, const std::string& text) {
    TempFile file;
    file.write(text);
    AFileIO io(object, false);
    if (io.openInput(file.path()) != 0) return -2;
    return io.readObject(object);
}

// Every member's block, as the writer puts them out when it writes the whole scene.
inline std::string allText(SceneX* scene) {
    scene->writeAll = 1;
    return sceneText(scene);
}

// Reads the text, writes the scene again and answers the written text ("<failed: ...>" when reading failed).
inline std::string roundTrip(const std::string& text) {
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    if (!scene) return "<failed: " + message + ">";
    return allText(scene.get());
}

} // namespace profiletest
