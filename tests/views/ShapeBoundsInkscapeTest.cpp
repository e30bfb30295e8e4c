// The Shape tool's shapes, written as SVG paths, have the bounds Inkscape's --query-all reports for them: the
// geometric box of every curve, whose extrema lie between anchors on the circles, ellipses, rounded corners and
// gear tips. Skipped where Inkscape is not installed.
#include "geometry/CompositeCurve2.h"
#include "views/VellSceneViewVector.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace viewtest {
namespace {

const char* const kInkscape = "/usr/bin/inkscape";

struct Box {
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
    void add(double x, double y) {
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
};

// The cubic's coordinate at t.
double cubicAt(double a, double b, double c, double d, double t) {
    const double s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

// The parameters in (0, 1) where the cubic's coordinate turns: the roots of its derivative.
std::vector<double> turningPoints(double a, double b, double c, double d) {
    // The derivative over 3 is qa t^2 + qb t + qc.
    const double qa = -a + 3 * b - 3 * c + d, qb = 2 * (a - 2 * b + c), qc = b - a;
    std::vector<double> roots;
    if (std::fabs(qa) < 1e-14) {
        if (std::fabs(qb) > 1e-14) roots.push_back(-qc / qb);
    } else {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            roots.push_back((-qb + std::sqrt(disc)) / (2 * qa));
            roots.push_back((-qb - std::sqrt(disc)) / (2 * qa));
        }
    }
    std::vector<double> inside;
    for (double t : roots)
        if (t > 0 && t < 1) inside.push_back(t);
    return inside;
}

// The box of the curves themselves: anchors and every turning point of a Bezier segment, never its handles.
Box exactBox(const CompositeCurve2& shape) {
    Box box;
    for (const Curve2& c : shape.curves) {
        const DynArray<CurvePoint>& p = c.points;
        if (p.count() == 0) continue;
        box.add(p[0].x, p[0].y);
        if (c.type != Curve2::Bezier) {
            for (int i = 1; i < p.count(); ++i) box.add(p[i].x, p[i].y);
            continue;
        }
        for (int i = 0; i + 3 < p.count(); i += 3) {
            const CurvePoint &a = p[i], &b = p[i + 1], &e = p[i + 2], &d = p[i + 3];
            box.add(d.x, d.y);
            for (double t : turningPoints(a.x, b.x, e.x, d.x))
                box.add(cubicAt(a.x, b.x, e.x, d.x, t), cubicAt(a.y, b.y, e.y, d.y, t));
            for (double t : turningPoints(a.y, b.y, e.y, d.y))
                box.add(cubicAt(a.x, b.x, e.x, d.x, t), cubicAt(a.y, b.y, e.y, d.y, t));
        }
    }
    return box;
}

// The shape's curves as SVG path data, every number at full precision.
std::string svgPathData(const CompositeCurve2& shape) {
    std::ostringstream d;
    d.precision(17);
    for (const Curve2& c : shape.curves) {
        const DynArray<CurvePoint>& p = c.points;
        if (p.count() == 0) continue;
        d << "M " << p[0].x << ' ' << p[0].y;
        if (c.type == Curve2::Bezier) {
            for (int i = 0; i + 3 < p.count(); i += 3)
                d << " C " << p[i + 1].x << ' ' << p[i + 1].y << ' ' << p[i + 2].x << ' ' << p[i + 2].y << ' '
                  << p[i + 3].x << ' ' << p[i + 3].y;
        } else {
            for (int i = 1; i < p.count(); ++i) d << " L " << p[i].x << ' ' << p[i].y;
        }
        d << ' ';
    }
    if (shape.isClosed()) d << 'Z';
    return d.str();
}

// Inkscape's answer to --query-all for the file: each object's id with its x, y, width and height. Inkscape runs
// with a home of its own, so it leaves no preferences or caches behind.
std::map<std::string, Box> inkscapeBoxes(const std::string& svg, const std::string& home) {
    std::map<std::string, Box> boxes;
    const std::string command = "HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/config' XDG_CACHE_HOME='" + home +
                                "/cache' XDG_DATA_HOME='" + home + "/share' " + kInkscape + " --query-all '" + svg +
                                "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return boxes;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream fields(text);
        std::string id;
        double x = 0, y = 0, w = 0, h = 0;
        if (!(fields >> id >> x >> y >> w >> h)) continue;
        Box& box = boxes[id];
        box.add(x, y);
        box.add(x + w, y + h);
    }
    pclose(pipe);
    return boxes;
}

struct ShapeCase {
    const char* id;
    int subTool;
    double width, height, x, y;
    // Parameters that replace the sub-tool's defaults, from the first; NAN keeps a default.
    std::vector<double> params;
};

const ShapeCase kShapes[] = {
    {"square", 51, 40, 40, 20, 30, {}},  {"rectangle", 52, 63, 21.5, -12, 8, {}},
    {"rounded", 53, 50, 30, 10, 10, {}}, {"rounded-wide", 53, 37, 80, -40, 55.25, {0.35}},
    {"circle", 54, 45, 45, 0, 0, {}},    {"ellipse", 55, 90, 26, 33, -17, {}},
    {"hexagon", 56, 60, 60, 5, 5, {}},   {"pentagon", 56, 48, 31, -7, 12, {5}},
    {"star", 57, 70, 70, 18, -9, {}},    {"star-eight", 57, 44, 60, 2, 3, {8, 0.4}},
    {"plus", 58, 50, 40, 0, 20, {}},     {"plus-thin", 58, 30, 70, -14, 6, {0.2, 0.3, 0.25, 0.75}},
    {"gear", 59, 64, 64, 25, 25, {}},    {"gear-twelve", 59, 80, 52, -30, 10, {12, 0.25, 0.6, 0.35, 0.2}},
};

TEST(ShapeBoundsAgainstInkscape, EveryShapeTypeHasTheBoxInkscapeQueries) {
    if (access(kInkscape, X_OK) != 0) GTEST_SKIP() << "Inkscape is not installed";
    char folder[] = "/tmp/kinemora-inkscape-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string home = folder, svg = home + "/shapes.svg";
    std::map<std::string, Box> ours;
    {
        std::ofstream out(svg);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">\n";
        for (const ShapeCase& c : kShapes) {
            CompositeCurve2 shape;
            VellSceneViewVector::setUpShape(shape, c.subTool);
            for (size_t i = 0; i < c.params.size(); ++i)
                if (!std::isnan(c.params[i])) shape.shapeParams[i] = c.params[i];
            shape.shapeWidth = c.width;
            shape.shapeHeight = c.height;
            shape.shapeX = c.x;
            shape.shapeY = c.y;
            shape.regenerateShape();
            ASSERT_GT(shape.curves.count(), 0) << c.id;
            ours[c.id] = exactBox(shape);
            out << "<path id=\"" << c.id << "\" style=\"fill:#000000;stroke:none\" d=\"" << svgPathData(shape)
                << "\"/>\n";
        }
        out << "</svg>\n";
    }
    const std::map<std::string, Box> theirs = inkscapeBoxes(svg, home);
    std::system(("rm -rf '" + home + "'").c_str());
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.id);
        const auto found = theirs.find(c.id);
        ASSERT_NE(found, theirs.end()) << "Inkscape reported no box";
        const Box &a = ours[c.id], &b = found->second;
        // Inkscape prints six significant digits.
        const double tolerance = 1e-3 * std::max(a.xmax - a.xmin, a.ymax - a.ymin);
        EXPECT_NEAR(b.xmin, a.xmin, tolerance);
        EXPECT_NEAR(b.ymin, a.ymin, tolerance);
        EXPECT_NEAR(b.xmax, a.xmax, tolerance);
        EXPECT_NEAR(b.ymax, a.ymax, tolerance);
    }
}

} // namespace
} // namespace viewtest
