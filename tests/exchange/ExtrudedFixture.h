#pragma once
// An extruded object for the writer tests: a square face outline extruded with a two-segment bevel, its
// perimeter (part 0), front (1) and back (2) each with a material of its own ("Part0" .. "Part2").

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <string>
#include <utility>

inline CompositeCurve2 square(double x, double y, double side) {
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p :
         {Point2D(x, y), Point2D(x + side, y), Point2D(x + side, y + side), Point2D(x, y + side), Point2D(x, y)})
        curve.points.append(CurvePoint(p));
    shape.curves.append(curve);
    shape.detectClosedCurves();
    return shape;
}

inline ProfileI* squareProfile(SceneX& scene, const char* name, double side) {
    auto* profile = new ProfileI(&scene, name);
    InputProfile2 outline;
    outline.shapes.append(square(0, 0, side));
    profile->profilePort().setProfile(outline);
    profile->refreshInputProfile();
    return profile;
}

inline ObjectX* extruded(SceneX& scene, const char* name, const char* face) {
    auto* style = new ObjectXStyle(&scene, "Style", 15);
    style->setDepth(8.0);
    // Perimeter (part 0, its intervals' default), front (1) and back (2), each with a material of its own.
    for (int part = 0; part < 3; ++part) {
        const std::string material = "Part" + std::to_string(part);
        new MaterialX(&scene, material.c_str());
        style->assignMaterialByName(part, material.c_str(), true);
    }
    style->setFrontMtlidx(1);
    style->setBackMtlidx(2);
    auto* bevel = new ProfileI(&scene, "Bevel");
    InputProfile2 edge;
    for (const auto& [a, b] :
         {std::pair{Point2D(0, 0), Point2D(10, 20)}, std::pair{Point2D(10, 20), Point2D(10, 100)}}) {
        CompositeCurve2 shape;
        Curve2 line;
        line.type = Curve2::Linear;
        line.points.append(CurvePoint(a));
        line.points.append(CurvePoint(b));
        shape.curves.append(line);
        shape.detectClosedCurves();
        edge.shapes.append(shape);
    }
    bevel->profilePort().setProfile(edge);
    bevel->refreshInputProfile();
    style->setPerimProfileByName("Bevel");
    auto* object = new ObjectX(&scene, name);
    object->setFaceByName(face);
    object->setStyleByName("Style");
    object->setParentByName(scene.root()->name());
    object->pushSettings();
    return object;
}
