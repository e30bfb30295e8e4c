// Sampling through a table of the stop pairs' mixing colours gives exactly the colours of mixing as one goes, for
// every mixing method and outer edge; a table of another gradient is not used.
#include "shading/Gradient.h"
#include "shading/GradientPairTable.h"

#include <gtest/gtest.h>

namespace {

Gradient threeStops(int method) {
    Gradient gradient;
    gradient.interpType = method;
    gradient.interpSmoothness = 0.4;
    gradient.addStop(false, ColorStop(0.1, 65535, 0, 0));
    ColorStop middle(0.45, 4000, 52000, 9000);
    middle.midPoint = 0.3;
    gradient.addStop(false, middle);
    gradient.addStop(false, ColorStop(0.9, 1000, 2000, 60000));
    gradient.addStop(true, ColorStop(0.0, 65535, 65535, 65535));
    gradient.addStop(true, ColorStop(1.0, 9000, 9000, 9000));
    return gradient;
}

} // namespace

TEST(GradientPairTable, SamplesAgreeWithMixingAsOneGoes) {
    for (int method : {Gradient::kRGB, Gradient::kHSV, Gradient::kSpecialRGB, Gradient::kColorWheel}) {
        const Gradient gradient = threeStops(method);
        const GradientPairTable table = GradientPairTable::of(gradient);
        ASSERT_TRUE(table.serves(gradient));
        for (int edges : {Gradient::kEdgeRepeat, Gradient::kEdgeMirror, Gradient::kEdgeClamp, Gradient::kEdgeNone})
            for (int step = -40; step <= 140; ++step) {
                const double position = step * 0.01 + 0.003;
                float direct[4], tabled[4];
                gradient.sampleRGBA(position, 0.05, edges, direct);
                gradient.sampleRGBA(position, 0.05, edges, tabled, table);
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(direct[c], tabled[c]) << method << " " << edges << " " << position << " " << c;
            }
    }
}

TEST(GradientPairTable, ATableOfAnotherGradientIsNotUsed) {
    const Gradient red = threeStops(Gradient::kRGB);
    Gradient grey;
    grey.addStop(false, ColorStop(0.0, 0, 0, 0));
    grey.addStop(false, ColorStop(1.0, 65535, 65535, 65535));
    const GradientPairTable table = GradientPairTable::of(red);
    EXPECT_FALSE(table.serves(grey));
    float direct[4], tabled[4];
    grey.sampleRGBA(0.5, 0.0, Gradient::kEdgeClamp, direct);
    grey.sampleRGBA(0.5, 0.0, Gradient::kEdgeClamp, tabled, table);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(direct[c], tabled[c]);
    // A copy is another gradient too.
    const Gradient copy = red;
    EXPECT_FALSE(table.serves(copy));
}
