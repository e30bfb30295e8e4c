#pragma once

#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

// The coloured guide lines of the selected warp tracks, as the scene views draw them: segments between points
// 2k and 2k + 1, one colour per point. Colour 1 draws the warps' main lines, colour 2 the second lines of the
// bend and fold styles, colour 3 the centre crosses.
struct WarpGuideOverlay {
    struct Colour {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    };
    static constexpr int kMainLine = 0;
    static constexpr int kSecondLine = 1;
    static constexpr int kCross = 2;

    DynArray<Vector3> points;
    DynArray<Colour> colours;
    Colour lineColours[3] = {{1.0f, 0.8f, 0.0f, 1.0f}, {0.0f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.2f, 0.2f, 1.0f}};

    void clear() {
        points.setCount(0);
        colours.setCount(0);
    }
    void addSegment(const Vector3& a, const Vector3& b, int kind) {
        points.append(a);
        points.append(b);
        colours.append(lineColours[kind]);
        colours.append(lineColours[kind]);
    }
};
