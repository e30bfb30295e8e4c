// The built-in bevels: each is drawn here from a few strokes (lines, rounds, scoops and bumps), most as a front
// half that the back face mirrors, and turned into the scene text the built-in scene reads.
#include "document/BuiltInProfiles.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The faces sit a hair inside 0 and 100 so that a bevel's end points never coincide with the face outlines.
constexpr double kFront = 0.0049;
// Together with kFront this sums to 100.001001, so the two faces mirror about 50.0005005 and not
// exactly about kMiddle.
constexpr double kBack = 99.996101;
constexpr double kMiddle = 50.0;
// Where the back slope of a both-ends bevel meets the side, less the bevel's size.
constexpr double kBackSlope = 99.995102;
// A cubic's handle length for a quarter circle, as a fraction of the radius.
constexpr double kQuarterHandle = 0.5523;
// A single cubic through a half circle reaches its apex with handles 4/3 of the bulge.
constexpr double kHalfHandle = 4.0 / 3.0;

// x is the distance outwards from the face's outline and y the depth, from the front near 0 to the
// back near 100.
struct Point {
    double x, y;
};

// A Bezier stroke holds exactly four points: start, two handles and end. A straight one is a
// polyline of two or more. Each stroke repeats the last point of the stroke before it as its own
// first.
struct Stroke {
    bool bezier;
    std::vector<Point> points; // the first point is where the stroke starts
};

using Path = std::vector<Stroke>;

// Builds a path from chained calls. `at_` is the end of the last stroke, or the starting point
// while nothing is drawn, and each call draws on from there in absolute coordinates.
class Pen {
public:
    Pen(double x, double y) : at_{x, y} {}

    Pen& to(double x, double y) {
        // A straight run is extended for as long as it lasts; a new stroke begins only at the
        // start or after a curve. Two calls in a row from the start therefore give one stroke of
        // three points.
        if (path_.empty() || path_.back().bezier) path_.push_back({false, {at_}});
        path_.back().points.push_back({x, y});
        at_ = {x, y};
        return *this;
    }
    Pen& cubic(Point a, Point b, Point end) {
        // A curve is a stroke of its own even directly after another curve, because a Bezier
        // stroke has room for four points only.
        path_.push_back({true, {at_, a, b, end}});
        at_ = end;
        return *this;
    }
    // A convex quarter round: leaves across the depth, arrives along it.
    Pen& roundTo(double x, double y) {
        const Point from = at_;
        // From (0, 0.0049) to (8, 8) the handles are (4.4184, 0.0049) and about (8, 3.5843).
        return cubic({from.x + (x - from.x) * kQuarterHandle, from.y}, {x, y - (y - from.y) * kQuarterHandle}, {x, y});
    }
    // A concave quarter: leaves along the depth, arrives across it.
    Pen& scoopTo(double x, double y) {
        const Point from = at_;
        // From (0, 0.0049) to (12, 12) the handles are about (0, 6.6298) and (5.3724, 12): the
        // same quarter as a round, bent the other way.
        return cubic({from.x, from.y + (y - from.y) * kQuarterHandle}, {x - (x - from.x) * kQuarterHandle, y}, {x, y});
    }
    // A half round to (x, y) bulging by `bulge` across the depth (outwards when positive).
    Pen& bumpTo(double x, double y, double bulge) {
        const Point from = at_;
        // At its middle a cubic has gone three quarters of the way to its handles, which the
        // factor 4/3 makes up for. With a bulge of 10 the handles stand 13.33 out and the curve
        // reaches 10. When the ends differ in x, the bulge counts from their mean.
        return cubic({from.x + bulge * kHalfHandle, from.y}, {x + bulge * kHalfHandle, y}, {x, y});
    }
    // `count` notches of depth `depth` cut into the wall at x from here to y.
    Pen& grooves(int count, double depth, double y) {
        // Each notch takes the middle of its pitch, from 0.3 to 0.7, with its bottom at 0.5. From
        // (10, 10), two notches 4 deep up to 50 have a pitch of 20: the first opens at 16, is
        // deepest at (6, 20) and closes at 24, and the second follows at 36, 40 and 44.
        const double wall = at_.x, start = at_.y, pitch = (y - start) / count;
        for (int i = 0; i < count; ++i) {
            const double base = start + pitch * i;
            to(wall, base + pitch * 0.3).to(wall - depth, base + pitch * 0.5).to(wall, base + pitch * 0.7);
        }
        // The last notch closes 0.3 of a pitch short of the end, so the wall still has to be drawn
        // up to y.
        return to(wall, y);
    }
    // `count` rounded ribs of height `height` standing on the wall up to y.
    Pen& ribs(int count, double height, double y) {
        // The ribs touch with no flat wall between them: eight ribs from 6 to 94 are 11 deep each
        // and meet at 17, 28 and so on.
        const double wall = at_.x, start = at_.y, pitch = (y - start) / count;
        for (int i = 0; i < count; ++i) bumpTo(wall, start + pitch * (i + 1), height);
        return *this;
    }
    // `count` sharp teeth of height `height` on the wall up to y.
    Pen& teeth(int count, double height, double y) {
        // Each tooth rises to its tip at half a pitch and returns to the wall at the full pitch.
        // Four teeth of height 12 from (4, 4) to 96 have a pitch of 23, so the first has its tip
        // at (16, 15.5) and ends at (4, 27).
        const double wall = at_.x, start = at_.y, pitch = (y - start) / count;
        for (int i = 0; i < count; ++i) to(wall + height, start + pitch * (i + 0.5)).to(wall, start + pitch * (i + 1));
        return *this;
    }
    // `count` stair steps of rise and run each, outwards.
    Pen& steps(int count, double run, double rise) {
        // The second call must read `at_` after the first has moved it, which the evaluation order
        // of chained calls guarantees since C++17. Three steps of run 6 and rise 10 from the start
        // end at (18, 30.0049).
        for (int i = 0; i < count; ++i) to(at_.x, at_.y + rise).to(at_.x + run, at_.y);
        return *this;
    }
    Path done() const { return path_; }

private:
    Point at_;
    Path path_;
};

Point mirror(Point p) {
    // Swaps the two faces, 0.0049 with 99.996101, and keeps x, so applying it twice gives the
    // point back.
    return {p.x, kFront + kBack - p.y};
}

// The front half and its mirror image through the middle of the depth, joined where they meet.
Path mirrored(Path front) {
    // An empty path has no last point to mirror, and back() on it would be undefined.
    if (front.empty()) return front;
    Path whole = front;
    const Point last = front.back().points.back();
    const Point image = mirror(last);
    // A half that ends at kMiddle still needs this join: its image lies at 50.001001, a thousandth
    // further on. It is left out only when the two coincide exactly.
    if (last.y != image.y) whole.push_back({false, {last, image}});
    // The mirrored half runs from the middle to the back, so both the strokes and the points
    // within them are taken in reverse. A reversed cubic stays the same curve, with its handles
    // still between its ends.
    for (auto stroke = front.rbegin(); stroke != front.rend(); ++stroke) {
        Stroke back{stroke->bezier, {}};
        for (auto p = stroke->points.rbegin(); p != stroke->points.rend(); ++p) back.points.push_back(mirror(*p));
        whole.push_back(std::move(back));
    }
    // Neighbouring straight strokes become one.
    Path merged;
    for (Stroke& stroke : whole) {
        if (!merged.empty() && !stroke.bezier && !merged.back().bezier) {
            // The first point of the added stroke is skipped because it repeats the last one
            // already there. In "Basic, Highlight Edges" the three front points, the join and the
            // mirrored half become one stroke of six points.
            merged.back().points.insert(merged.back().points.end(), stroke.points.begin() + 1, stroke.points.end());
        } else {
            merged.push_back(std::move(stroke));
        }
    }
    return merged;
}

Path line(std::initializer_list<Point> points) {
    return {{false, points}};
}

// The drawing starts at the front on the outline and should stop at the middle of the depth, since
// whatever gap is left to its mirror image is closed with a straight line.
Path front(const std::function<void(Pen&)>& draw) {
    Pen pen(0, kFront);
    draw(pen);
    return mirrored(pen.done());
}

// Nothing is mirrored or joined here, so the drawing has to reach the back face by itself. It
// serves the bevels whose front and back differ and those whose pattern runs through the full
// depth.
Path whole(const std::function<void(Pen&)>& draw) {
    Pen pen(0, kFront);
    draw(pen);
    return pen.done();
}

// The path is a function, so reading the names draws nothing; a bevel is drawn when its block is
// written.
struct Entry {
    const char* name;
    std::function<Path()> path;
};

// These start at -kFront, a hair in front of the face, unlike the drawings made with a Pen. With
// size 10 the front slope ends at (10, 10.0049); the wall then runs to the back and turns square,
// or stops at 89.995102 and slopes in to (0, 99.996101).
Path bevel(double size, bool frontOnly) {
    if (frontOnly) return line({{0, -kFront}, {size, size + kFront}, {size, kBack}, {0, kBack}});
    return line({{0, -kFront}, {size, size + kFront}, {size, kBackSlope - size}, {0, kBack}});
}

const std::vector<Entry>& entries() {
    // Built once, on the first call, and kept until the program ends. The order of the rows is the
    // order of both the scene blocks and the list of names, so a new row shifts all that follow it
    // in both.
    static const std::vector<Entry> table = {
        {"Basic, Flat Sides",
         [] {
             return line({{0, kFront}, {0, kBack}});
         }},
        {"Basic, Highlight Edges", [] { return front([](Pen& p) { p.to(1.5, 1.5).to(1.5, kMiddle); }); }},
        {"Bead, Double Edge", [] { return front([](Pen& p) { p.bumpTo(0, 12, 6).bumpTo(0, 24, 6).to(0, kMiddle); }); }},
        {"Bead, Medium", [] { return front([](Pen& p) { p.bumpTo(0, 20, 10).to(0, kMiddle); }); }},
        {"Bead, Small", [] { return front([](Pen& p) { p.bumpTo(0, 10, 5).to(0, kMiddle); }); }},
        {"Bevel, Small Front", [] { return bevel(10, true); }},
        {"Bevel, Small", [] { return bevel(10, false); }},
        {"Bevel, Medium Front", [] { return bevel(17.5, true); }},
        {"Bevel, Medium", [] { return bevel(17.5, false); }},
        {"Bevel, Large Front", [] { return bevel(25, true); }},
        {"Bevel, Large", [] { return bevel(25, false); }},
        {"Bevel, Power", [] { return front([](Pen& p) { p.to(35, 35).to(35, kMiddle); }); }},
        {"Bevel, Power Grooves", [] { return front([](Pen& p) { p.to(30, 30).grooves(2, 3, kMiddle); }); }},
        {"Bevel, Flat", [] { return front([](Pen& p) { p.to(10, 30).to(10, kMiddle); }); }},
        {"Bevel, Flatter", [] { return front([](Pen& p) { p.to(8, 40).to(8, kMiddle); }); }},
        {"Bevel with In-Point", [] { return front([](Pen& p) { p.to(10, 10).to(10, 42).to(5, kMiddle); }); }},
        {"Bevel with Point", [] { return front([](Pen& p) { p.to(10, 10).to(10, 42).to(15, kMiddle); }); }},
        {"Bevel with Scoop", [] { return front([](Pen& p) { p.scoopTo(12, 12).to(12, kMiddle); }); }},
        {"Bowl, Crescent", [] { return whole([](Pen& p) {
                                    // The first handle shares x with the start and the second with
                                    // the end, so the curve leaves and arrives along the depth.
                                    p.cubic({0, 40}, {25, 70}, {25, kBack}).to(0, kBack);
                                }); }},
        {"Bowl, L", [] { return whole([](Pen& p) { p.to(0, 75).scoopTo(20, kBack).to(0, kBack); }); }},
        {"Bowl, T", [] { return front([](Pen& p) { p.to(0, 35).scoopTo(15, kMiddle); }); }},
        {"Bulb, Holiday", [] { return whole([](Pen& p) { p.to(5, 10).bumpTo(5, 85, 18).to(0, kBack); }); }},
        {"Bulb, Light", [] { return whole([](Pen& p) { p.bumpTo(6, 70, 20).to(4, 85).to(4, 95).to(0, kBack); }); }},
        {"Chiseled", [] { return front([](Pen& p) { p.to(20, kMiddle); }); }},
        {"Chiseled, Beveled", [] { return front([](Pen& p) { p.to(5, 5).to(20, kMiddle); }); }},
        {"Chiseled, Double", [] { return front([](Pen& p) { p.to(12, 25).to(8, 30).to(20, kMiddle); }); }},
        {"Chiseled, Small Lip", [] { return front([](Pen& p) { p.to(3, kFront).to(3, 3).to(20, kMiddle); }); }},
        {"Chiseled, Medium Lip", [] { return front([](Pen& p) { p.to(6, kFront).to(6, 6).to(20, kMiddle); }); }},
        {"Chiseled, Large Lip", [] { return front([](Pen& p) { p.to(10, kFront).to(10, 10).to(20, kMiddle); }); }},
        {"Chiseled, Rounded", [] { return front([](Pen& p) { p.to(16, 40).roundTo(20, kMiddle); }); }},
        {"Chiseled, Steps", [] { return front([](Pen& p) { p.steps(5, 4, 10); }); }},
        {"Circle, Rim", [] { return front([](Pen& p) { p.bumpTo(0, 30, 15).to(3, 35).to(3, kMiddle); }); }},
        {"Circle, Shallow", [] { return whole([](Pen& p) { p.bumpTo(0, kBack, 12); }); }},
        {"Circle, Shallow Flanged",
         [] { return front([](Pen& p) {
                  // After a square lip 4 wide the curve arrives along the depth, its last handle
                  // and its end both at x = 12, so it runs into its mirror image without a corner.
                  p.to(4, kFront).to(4, 8).cubic({10, 20}, {12, 35}, {12, kMiddle});
              }); }},
        {"Circle, Shallow Scooped", [] { return front([](Pen& p) { p.scoopTo(6, 15).roundTo(12, kMiddle); }); }},
        {"Constructionist 1",
         [] { return front([](Pen& p) { p.to(8, kFront).to(8, 12).to(14, 12).to(14, kMiddle); }); }},
        {"Constructionist 2",
         [] { return front([](Pen& p) { p.to(0, 10).to(10, 10).to(10, 25).to(18, 25).to(18, kMiddle); }); }},
        {"Corrugated", [] { return whole([](Pen& p) { p.to(6, 6).ribs(8, 3, 94).to(0, kBack); }); }},
        {"Deco 1",
         [] { return front([](Pen& p) { p.to(6, 6).to(6, 15).to(12, 21).to(12, 30).to(18, 36).to(18, kMiddle); }); }},
        {"Deco 2", [] { return front([](Pen& p) { p.to(10, 10).to(10, 20).to(5, 25).to(15, 35).to(15, kMiddle); }); }},
        {"Fins, Thin", [] { return whole([](Pen& p) { p.to(4, 4).teeth(6, 8, 96).to(0, kBack); }); }},
        {"Fins, Thin Stepped",
         [] { return front([](Pen& p) { p.to(4, 4).teeth(2, 6, 24).to(8, 28).teeth(2, 6, kMiddle); }); }},
        {"Fins, Medium", [] { return whole([](Pen& p) { p.to(4, 4).teeth(4, 12, 96).to(0, kBack); }); }},
        {"Fins, Medium Stepped",
         [] { return front([](Pen& p) { p.to(4, 4).teeth(1, 10, 24).to(10, 28).teeth(1, 10, kMiddle); }); }},
        {"Fins, Large", [] { return whole([](Pen& p) { p.to(4, 4).teeth(3, 18, 96).to(0, kBack); }); }},
        {"Fins, Large Stepped",
         [] { return front([](Pen& p) { p.to(4, 4).teeth(1, 14, 24).to(14, 28).teeth(1, 14, kMiddle); }); }},
        {"Flare, Curved", [] { return whole([](Pen& p) {
                                   // It leaves along the depth and then bends out towards (25,
                                   // kBack), steepest at the rim; the last line closes it along
                                   // the back.
                                   p.cubic({0, 60}, {10, 90}, {25, kBack}).to(0, kBack);
                               }); }},
        {"Flare, Straight", [] { return whole([](Pen& p) { p.to(25, kBack).to(0, kBack); }); }},
        {"Grooves, Beveled", [] { return front([](Pen& p) { p.to(10, 10).grooves(2, 4, kMiddle); }); }},
        {"Grooves, Small", [] { return front([](Pen& p) { p.to(5, 5).grooves(3, 2, kMiddle); }); }},
        {"Grooves, Large", [] { return front([](Pen& p) { p.to(8, 8).grooves(2, 6, kMiddle); }); }},
        {"Grooves, 3 Inlaid", [] { return whole([](Pen& p) { p.to(6, 6).grooves(3, 4, 94).to(0, kBack); }); }},
        {"Halo", [] { return front([](Pen& p) { p.to(0, 20).bumpTo(0, 40, 15).to(0, kMiddle); }); }},
        {"Heart", [] { return whole([](Pen& p) { p.bumpTo(12, 45, 12).bumpTo(0, kBack, 12); }); }},
        {"Heart, Clipped",
         [] { return whole([](Pen& p) { p.to(8, kFront).bumpTo(12, 45, 10).bumpTo(0, kBack, 12); }); }},
        {"Outline", [] { return front([](Pen& p) { p.to(6, kFront).to(6, kMiddle); }); }},
        {"Outline, Box", [] { return front([](Pen& p) { p.to(0, 10).to(12, 10).to(12, kMiddle); }); }},
        {"Outline, Pressed Box",
         [] { return front([](Pen& p) { p.to(12, kFront).to(12, 10).to(6, 16).to(6, kMiddle); }); }},
        {"Outline, Rounded Box", [] { return front([](Pen& p) { p.to(0, 4).roundTo(12, 16).to(12, kMiddle); }); }},
        {"Pipe, Full", [] { return front([](Pen& p) { p.roundTo(kMiddle, kMiddle); }); }},
        {"Piping, Small", [] { return front([](Pen& p) { p.to(4, 4).to(4, 38).bumpTo(4, kMiddle, 6); }); }},
        {"Piping, Large", [] { return front([](Pen& p) { p.to(4, 4).to(4, 30).bumpTo(4, kMiddle, 10); }); }},
        {"Pleats, 2", [] { return whole([](Pen& p) { p.teeth(2, 15, kBack); }); }},
        {"Pleats, 3", [] { return whole([](Pen& p) { p.teeth(3, 12, kBack); }); }},
        {"Pleats, 4", [] { return whole([](Pen& p) { p.teeth(4, 10, kBack); }); }},
        {"Pleats, 10", [] { return whole([](Pen& p) { p.teeth(10, 5, kBack); }); }},
        {"Point, Small", [] { return front([](Pen& p) { p.to(0, 30).to(8, kMiddle); }); }},
        {"Point, Medium", [] { return front([](Pen& p) { p.to(0, 20).to(15, kMiddle); }); }},
        {"Point, Wide", [] { return front([](Pen& p) { p.to(0, 10).to(25, kMiddle); }); }},
        {"Point, Full", [] { return front([](Pen& p) { p.to(30, kMiddle); }); }},
        {"Round & Grooved", [] { return front([](Pen& p) { p.roundTo(12, 12).grooves(2, 3, kMiddle); }); }},
        {"Round Edges, Small", [] { return front([](Pen& p) { p.roundTo(8, 8).to(8, kMiddle); }); }},
        {"Round Edges, Large", [] { return front([](Pen& p) { p.roundTo(18, 18).to(18, kMiddle); }); }},
        {"Round Edges + 3 Grooves",
         [] { return whole([](Pen& p) { p.roundTo(10, 10).grooves(3, 3, 90).roundTo(0, kBack); }); }},
        {"Round, Bubble Rims", [] { return front([](Pen& p) { p.bumpTo(0, 14, 7).roundTo(14, kMiddle); }); }},
        {"Round, Bumper", [] { return front([](Pen& p) { p.to(4, 4).to(4, 25).roundTo(14, kMiddle); }); }},
        {"Round, Butterfly Rims",
         [] { return front([](Pen& p) { p.scoopTo(10, 10).bumpTo(10, 30, 6).to(10, kMiddle); }); }},
        {"Round, Double", [] { return whole([](Pen& p) { p.bumpTo(0, kMiddle, 12).bumpTo(0, kBack, 12); }); }},
        {"Round, Half", [] { return whole([](Pen& p) { p.bumpTo(0, kBack, 25); }); }},
        {"Round, Mushroom Cap",
         [] { return whole([](Pen& p) { p.roundTo(20, 30).scoopTo(6, 60).to(6, kBack).to(0, kBack); }); }},
        {"Round, Quarter", [] { return whole([](Pen& p) { p.roundTo(25, 25).to(25, kBack).to(0, kBack); }); }},
        {"Scallops, 2 Point", [] { return whole([](Pen& p) { p.bumpTo(0, kMiddle, -8).bumpTo(0, kBack, -8); }); }},
        {"Scallops, 3 Point",
         [] { return whole([](Pen& p) { p.bumpTo(0, 33.3, -6).bumpTo(0, 66.6, -6).bumpTo(0, kBack, -6); }); }},
        {"Scoop, Full", [] { return front([](Pen& p) { p.to(20, kFront).scoopTo(0, kMiddle); }); }},
        {"Scoop, Half", [] { return front([](Pen& p) { p.to(12, kFront).scoopTo(6, 20).to(6, kMiddle); }); }},
        {"Semicircle", [] { return whole([](Pen& p) { p.bumpTo(0, kBack, kMiddle); }); }},
        {"Semicircle, 4 Stripe", [] { return front([](Pen& p) { p.roundTo(30, 30).grooves(2, 2, kMiddle); }); }},
        {"Semicircle, 6 Stripe", [] { return front([](Pen& p) { p.roundTo(30, 30).grooves(3, 2, kMiddle); }); }},
        {"Semicircle, Grooved", [] { return front([](Pen& p) { p.roundTo(30, 30).grooves(1, 5, kMiddle); }); }},
        {"Semicircle, Scooped",
         [] { return front([](Pen& p) { p.roundTo(30, 30).to(30, 40).scoopTo(24, kMiddle); }); }},
        {"Shrinkwrap", [] { return front([](Pen& p) { p.roundTo(3, 3).to(3, kMiddle); }); }},
        {"Star, Overhang", [] { return front([](Pen& p) { p.to(20, 10).to(10, 20).to(10, kMiddle); }); }},
        {"Star, Overhanging", [] { return front([](Pen& p) { p.to(25, 5).to(12, 20).to(12, kMiddle); }); }},
        {"Star, Shallow", [] { return front([](Pen& p) { p.to(8, 25).to(4, kMiddle); }); }},
        {"Star, Sharp", [] { return front([](Pen& p) { p.to(20, 15).to(6, 30).to(6, kMiddle); }); }},
        {"Steps", [] { return front([](Pen& p) { p.steps(3, 6, 10).to(18, kMiddle); }); }},
        {"Thrashed",
         [] {
             // An uneven zigzag with no symmetry, so it is drawn through the full depth point by
             // point.
             return whole(
                 [](Pen& p) { p.to(7, 8).to(3, 19).to(11, 31).to(5, 46).to(9, 62).to(2, 77).to(8, 90).to(0, kBack); });
         }},
        {"Threads", [] { return whole([](Pen& p) { p.to(2, 2).teeth(12, 3, 98).to(0, kBack); }); }},
        {"Tiers, Beveled",
         [] { return front([](Pen& p) { p.to(6, 6).to(6, 18).to(12, 24).to(12, 36).to(18, 42).to(18, kMiddle); }); }},
        {"Tiers, Rounded",
         [] {
             // Each round arrives along the depth and flows into the wall after it, but leaves
             // across the depth, so the foot of each tier stays a sharp corner.
             return front(
                 [](Pen& p) { p.roundTo(6, 6).to(6, 18).roundTo(12, 24).to(12, 36).roundTo(18, 42).to(18, kMiddle); });
         }},
        {"Tongue, Beveled", [] { return front([](Pen& p) { p.to(0, 30).to(8, 38).to(8, kMiddle); }); }},
        {"Tongue, Small", [] { return front([](Pen& p) { p.to(0, 36).to(6, 36).to(6, kMiddle); }); }},
        {"Tongue, Large", [] { return front([](Pen& p) { p.to(0, 25).to(15, 25).to(15, kMiddle); }); }},
        {"VexCave", [] { return whole([](Pen& p) { p.roundTo(15, 30).scoopTo(25, kBack).to(0, kBack); }); }},
        {"VexCave, Pouting",
         [] { return whole([](Pen& p) { p.roundTo(15, 30).scoopTo(25, 85).to(20, kBack).to(0, kBack); }); }},
        {"Wacko",
         [] {
             // The negative bulge turns the middle curve inwards: from (15, 35) to (2, 60) its
             // handles are at x = 7 and x = -6, and its middle is at 2.5, where a straight line
             // would be at 8.5.
             return whole(
                 [](Pen& p) { p.bumpTo(5, 20, 10).to(15, 35).bumpTo(2, 60, -6).to(12, 80).bumpTo(0, kBack, 8); });
         }},
        {"Wavey", [] { return whole([](Pen& p) { p.to(5, 5).ribs(4, 5, 95).to(0, kBack); }); }},
    };
    return table;
}

std::string pointLine(const char* indent, Point p) {
    char text[96];
    // Six decimals hold the constants above in full, so 99.996101 is written without loss. The
    // size given to snprintf would cut an overlong line and not run past the buffer.
    std::snprintf(text, sizeof text, "%sp %f %f", indent, p.x, p.y);
    return text;
}

// Writes one bevel as a ProfileI block with a single shape, one Curve2 for each stroke. Each
// "begin" needs its "end", and the indent grows by one space per level.
void appendBlock(std::vector<std::string>& lines, const Entry& entry) {
    lines.push_back(" begin ProfileI");
    // The name goes between the quotes as it is, so a name in the table must not contain a quote
    // itself.
    lines.push_back(std::string("  name \"") + entry.name + "\"");
    lines.push_back("  filename \",0,0\"");
    lines.push_back("  layer \"\"");
    lines.push_back("  begin InputProfile2");
    lines.push_back("   begin CompositeCurve2");
    // The bevel is drawn here, once, and kept for the loops below.
    const Path path = entry.path();
    for (size_t i = 0; i < path.size(); ++i) {
        lines.push_back("    begin Curve2");
        lines.push_back(path[i].bezier ? "     type Bezier" : "     type Linear");
        for (const Point& p : path[i].points) lines.push_back(pointLine("     ", p));
        // The flags tell which ends join a neighbour: head and tail are 0/1, 1/1 and 1/0 for a
        // path of three strokes, and 0/0 for one of a single stroke. The shared point is still
        // written in both curves.
        lines.push_back(i > 0 ? "     attachedHead 1" : "     attachedHead 0");
        lines.push_back(i + 1 < path.size() ? "     attachedTail 1" : "     attachedTail 0");
        lines.push_back("     closed 0");
        lines.push_back("    end Curve2");
    }
    lines.push_back("   end CompositeCurve2");
    lines.push_back("  end InputProfile2");
    lines.push_back(" end ProfileI");
}

} // namespace

const std::vector<std::string>& builtInProfileLines() {
    // All the blocks are made on the first call and then reused, so the reference stays good for
    // the rest of the program and later calls cost nothing.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        for (const Entry& entry : entries()) appendBlock(made, entry);
        return made;
    }();
    return lines;
}

const char* const* builtInProfileNames() {
    // The strings are the literals of the table and the array is static, so callers own neither
    // and may keep both.
    static const std::vector<const char*> names = [] {
        std::vector<const char*> made;
        // Same order as the blocks, so name i belongs to block i.
        for (const Entry& entry : entries()) made.push_back(entry.name);
        return made;
    }();
    // The array holds one pointer per table row and no null at its end, so a reader has to stop by
    // count.
    return names.data();
}
