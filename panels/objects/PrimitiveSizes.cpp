// The per-type layout of the primitive pane and the size carry-over of a primitive type change.
#include "panels/objects/PrimitiveSizes.h"

#include "scene/ObjectP.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Halfway along its travel a radius slider stands at 100 of 1000, where a linear one would stand
// at 500, so small radii get half of the travel.
constexpr double kRadiusMidTravel = 100;
constexpr double kTorusRadiusMidTravel = 10;
constexpr double kTorusRadiusMaximum = 100;

// Rows are found by type, so their order is free. Slots a row leaves out keep the struct defaults:
// a null title or label, a maximum of 1000 and linear travel. The number beside a face label is
// the face switch, not the box position: on a cube, box 1 "Back" drives switch 3.
const PrimitiveLayout kLayouts[] = {
    {kPrimitiveSphere, {{"Radius", 1000, kRadiusMidTravel}}, {}},
    {kPrimitivePlane, {{"Width"}, {"Height"}}, {}},
    {kPrimitiveCube,
     {{"Width"}, {"Height"}, {"Depth"}},
     {{"Front", 0}, {"Back", 3}, {"Top", 1}, {"Bottom", 4}, {"Right", 5}, {"Left", 2}}},
    {kPrimitiveSlab,
     {{"Width"}, {"Height"}, {"Depth"}},
     {{"Front", 0}, {"Back", 3}, {"Top", 1}, {"Bottom", 4}, {"Right", 5}, {"Left", 2}}},
    {kPrimitiveCylinder, {{"Radius", 1000, kRadiusMidTravel}, {"Height"}}, {{"Sides", 0}, {"Top", 1}, {"Bottom", 2}}},
    {kPrimitiveCone, {{"Radius", 1000, kRadiusMidTravel}, {"Height"}}, {{"Sides", 0}, {"Bottom", 1}}},
    {kPrimitiveTorus, {{"Width"}, {"Depth"}, {"Radius", kTorusRadiusMaximum, kTorusRadiusMidTravel}}, {}},
    {kPrimitivePyramid3, {{"Width"}, {"Height"}}, {{"Right", 0}, {"Left", 1}, {"Back", 2}, {"Bottom", 3}}},
    {kPrimitivePyramid4,
     {{"Width"}, {"Height"}},
     {{"Front", 0}, {"Back", 1}, {"Right", 2}, {"Left", 3}, {"Bottom", 4}}},
};

// One assignment Starget = factor x Ssource, the sizes numbered 1 to 3.
struct SizeStep {
    // Steps run in the order written, and each one reads the sizes as the earlier steps left them.
    int target;
    int source;
    double factor;
};

// A row applies when the new type is in the first list and the old type is in the second.
struct SizeConversion {
    std::initializer_list<int> newTypes;
    std::initializer_list<int> oldTypes;
    std::initializer_list<SizeStep> steps;
};

constexpr int kSphere = kPrimitiveSphere, kPlane = kPrimitivePlane, kCube = kPrimitiveCube,
              kCylinder = kPrimitiveCylinder, kCone = kPrimitiveCone, kTorus = kPrimitiveTorus,
              kPyramid3 = kPrimitivePyramid3, kPyramid4 = kPrimitivePyramid4, kSlab = kPrimitiveSlab;
// A slab is a cube one twentieth as high.
constexpr double kSlabHeight = 0.05;
// The factor applies to S1 as it stands at that step. From a plane 200 wide, S1 is first halved to
// 100 and S3 then becomes 25, an eighth of the old width.
constexpr double kTorusRadius = 0.25;

// A pair without a row, such as cylinder to cone or cube to plane, keeps its sizes. Step order
// matters: torus to cube copies S2 into S3 before S2 is overwritten, and a slab's height is scaled
// last. A sphere of radius 50 becomes a slab through 100, 100, 100, and then S2 drops to 5.
const SizeConversion kConversions[] = {
    {{kSphere}, {kPlane, kCube, kPyramid3, kPyramid4, kSlab}, {{1, 1, 0.5}}},
    {{kSphere}, {kTorus}, {{1, 1, 1}}},
    {{kPlane}, {kSphere}, {{1, 1, 2}, {2, 1, 1}}},
    {{kPlane}, {kCylinder, kCone}, {{1, 1, 2}, {2, 2, 1}}},
    {{kPlane}, {kTorus}, {{1, 1, 2}, {2, 2, 2}}},
    {{kPlane}, {kSlab}, {{2, 1, 1}}},
    {{kCube}, {kSphere}, {{1, 1, 2}, {2, 1, 1}, {3, 1, 1}}},
    {{kCube}, {kPlane, kPyramid3, kPyramid4}, {{3, 1, 1}}},
    {{kCube}, {kCylinder, kCone}, {{1, 1, 2}, {3, 1, 1}}},
    {{kCube}, {kTorus}, {{1, 1, 2}, {3, 2, 2}, {2, 1, 1}}},
    {{kCube}, {kSlab}, {{2, 1, 1}}},
    {{kCylinder, kCone}, {kSphere}, {{2, 1, 2}}},
    {{kCylinder, kCone}, {kPlane}, {{1, 1, 0.5}}},
    {{kCylinder, kCone}, {kCube}, {{1, 3, 0.5}}},
    {{kCylinder, kCone}, {kTorus}, {{1, 1, 1}, {2, 1, 2}}},
    {{kCylinder, kCone}, {kPyramid3, kPyramid4}, {{1, 1, 0.5}, {2, 2, 1}}},
    {{kCylinder, kCone}, {kSlab}, {{1, 3, 0.5}, {2, 1, 2}}},
    {{kTorus}, {kSphere, kCylinder, kCone}, {{1, 1, 1}, {2, 1, 1}, {3, 1, kTorusRadius}}},
    {{kTorus}, {kPlane}, {{1, 1, 0.5}, {2, 2, 0.5}, {3, 1, kTorusRadius}}},
    {{kTorus}, {kCube, kSlab}, {{1, 1, 0.5}, {2, 3, 0.5}, {3, 1, kTorusRadius}}},
    {{kTorus}, {kPyramid3, kPyramid4}, {{1, 1, 0.5}, {2, 1, 1}, {3, 1, kTorusRadius}}},
    {{kPyramid3, kPyramid4}, {kSphere, kCylinder, kCone, kTorus}, {{1, 1, 2}, {2, 1, 1}}},
    {{kPyramid3, kPyramid4}, {kPlane}, {{1, 1, 1}}},
    {{kPyramid3, kPyramid4}, {kSlab}, {{2, 1, 1}}},
    {{kSlab}, {kSphere}, {{1, 1, 2}, {2, 1, 1}, {3, 1, 1}, {2, 2, kSlabHeight}}},
    {{kSlab}, {kPlane, kPyramid3, kPyramid4}, {{3, 1, 1}, {2, 2, kSlabHeight}}},
    {{kSlab}, {kCube}, {{2, 1, kSlabHeight}}},
    {{kSlab}, {kCylinder, kCone}, {{1, 1, 2}, {3, 1, 1}, {2, 2, kSlabHeight}}},
    {{kSlab}, {kTorus}, {{1, 1, 2}, {3, 2, 2}, {2, 1, 1}, {2, 2, kSlabHeight}}},
};

bool contains(std::initializer_list<int> types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A number other than 1 or 2 means the third size, here and in setSize, so the table must keep to
// 1 to 3.
double sizeOf(const ObjectP& object, int which) {
    return which == 1 ? object.primVal1() : which == 2 ? object.primVal2() : object.primVal3();
}

// Through the setter, so that the links of the object's type apply at each step.
void setSize(ObjectP& object, int which, double value) {
    if (which == 1)
        object.setPrimVal1(value);
    else if (which == 2)
        object.setPrimVal2(value);
    else
        object.setPrimVal3(value);
}

} // namespace

// The result points into the constant table, so it stays valid and must not be deleted.
const PrimitiveLayout* primitiveLayout(int type) {
    for (const PrimitiveLayout& layout : kLayouts)
        if (layout.type == type) return &layout;
    // Types without a row end here, the custom and null primitives among them.
    return nullptr;
}

// The box must be 0 to 5. Cube and slab both have a row in kLayouts, which is why the layout is
// used without a null test; removing either row would break this. Cube box 5 "Left" gives switch
// 2, while pyramid box 2 stays 2.
int primitiveFaceOfBox(int type, int box) {
    if (type == kPrimitiveCube || type == kPrimitiveSlab) return primitiveLayout(type)->faces[box].face;
    return box;
}

// The object must already carry its new type, while its sizes are still those of oldType. Calling
// it with both types equal changes nothing, since no row lists a type on both sides.
void convertPrimitiveSizes(ObjectP& object, int oldType) {
    const int newType = object.primitiveType();
    for (const SizeConversion& row : kConversions) {
        if (!contains(row.newTypes, newType) || !contains(row.oldTypes, oldType)) continue;
        // The source is read back from the object at each step, so whatever the setter made of an
        // earlier value carries on into the next one.
        for (const SizeStep& step : row.steps) setSize(object, step.target, sizeOf(object, step.source) * step.factor);
        // One row describes the whole conversion of a pair, so the search ends at the first match.
        return;
    }
}
