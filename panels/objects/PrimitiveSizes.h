#pragma once

class ObjectP;

// How the "Primitive Settings" pane lays itself out for a primitive type, and how a primitive's three sizes are
// carried over when its type changes, so that the new shape keeps roughly the old extent.

// One size slider of a type: its title, its range and the value at the middle of a curved travel (0: linear).
struct PrimitiveSizeSlider {
    const char* title = nullptr;
    double maximum = 1000;
    double curveMiddle = 0;
};

// One face check box of a type: its label and the face switch it shows and sets.
struct PrimitiveFaceBox {
    const char* label = nullptr;
    int face = 0;
};

struct PrimitiveLayout {
    int type = 0;
    PrimitiveSizeSlider sizes[3];
    PrimitiveFaceBox faces[6];
};

// The layout of a type the pane offers; null for others, which leave the pane as it was.
const PrimitiveLayout* primitiveLayout(int type);
// The face switch check box 0 to 5 sets on an object of the type: mapped for cubes and slabs, else the same.
int primitiveFaceOfBox(int type, int box);
// Converts the object's sizes, which were those of oldType, to its current type through its size setters.
void convertPrimitiveSizes(ObjectP& object, int oldType);
