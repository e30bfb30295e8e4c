// Sampling through a table of the stop pairs' mixing colours gives exactly the colours of mixing as one goes, for
// every mixing method and outer edge; a table of another gradient is not used.
#include "shading/Gradient.h"
#include "shading/GradientPairTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Uneven on purpose: the colours start at 0.1 and end at 0.9, which leaves a stretch outside the
// stops at both ends, the middle stop moves its midpoint to 0.3, and the smoothness lies between
// none and full. The opacity falls across the whole range, so it can't be taken as one constant.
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
        // Without this the comparison could pass for nothing: a table that doesn't serve the
        // gradient is set aside, and both samples would then be mixed the same way.
        ASSERT_TRUE(table.serves(gradient));
        for (int edges : {Gradient::kEdgeRepeat, Gradient::kEdgeMirror, Gradient::kEdgeClamp, Gradient::kEdgeNone})
            for (int step = -40; step <= 140; ++step) {
                // Runs from -0.397 to 1.403, well past both ends, so the outer edge modes come
                // into play. The added 0.003 keeps the positions off the stops, with the offset of
                // 0.05 as well.
                const double position = step * 0.01 + 0.003;
                float direct[4], tabled[4];
                // The call without a table is the reference; the next one differs only in the
                // table.
                gradient.sampleRGBA(position, 0.05, edges, direct);
                gradient.sampleRGBA(position, 0.05, edges, tabled, table);
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(direct[c], tabled[c]) << method << " " << edges << " " << position << " " << c;
            }
    }
}

TEST(GradientPairTable, ColourAndOpacityForPicturesAgreeWithTheUntabledSample) {
    for (int method : {Gradient::kRGB, Gradient::kHSV, Gradient::kSpecialRGB, Gradient::kColorWheel}) {
        const Gradient gradient = threeStops(method);
        const GradientPairTable table = GradientPairTable::of(gradient);
        for (int edges : {Gradient::kEdgeRepeat, Gradient::kEdgeMirror, Gradient::kEdgeClamp, Gradient::kEdgeNone})
            for (int step = -40; step <= 140; ++step) {
                const double position = step * 0.01 + 0.003;
                // The call without a table gives a colour object, the one with a table writes
                // three 16-bit numbers. Both give the opacity as a double.
                ovColor color;
                double opacity = 0, tabledOpacity = 0;
                uint16_t rgb[3];
                gradient.sampleColorAndOpacity(position, 0.05, edges, color, opacity);
                gradient.sampleColorAndOpacity(position, 0.05, edges, rgb, tabledOpacity, table);
                ASSERT_EQ(rgb[0], color.red()) << method << " " << edges << " " << position;
                ASSERT_EQ(rgb[1], color.green()) << method << " " << edges << " " << position;
                ASSERT_EQ(rgb[2], color.blue()) << method << " " << edges << " " << position;
                // Compared exactly, not within a tolerance: a table may save work but not change
                // the last bit.
                ASSERT_EQ(opacity, tabledOpacity) << method << " " << edges << " " << position;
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
    // Handing over a foreign table is allowed. The gradient sees that it isn't served and mixes
    // from its own stops, so the result is grey and not one of the red gradient's colours.
    grey.sampleRGBA(0.5, 0.0, Gradient::kEdgeClamp, tabled, table);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(direct[c], tabled[c]);
    // A copy is another gradient too.
    const Gradient copy = red;
    // The table belongs to the one gradient object it was made from, not to equal contents, so a
    // copy needs a table of its own.
    EXPECT_FALSE(table.serves(copy));
}

// Opacity stops that all hold one opacity give it without a search; the outer edges still make black where they
// do, and a position that is not a number is black too, as the search gives. Stops out of order keep the search.
TEST(GradientPairTable, OneOpacityEverywhereIsTheSearchsOpacity) {
    const double nan = std::nan("");
    // Positions of the opacity stops, and whether the table should mark the opacity as constant.
    // An empty list counts as constant, and so do two stops at one position. The last case has
    // equal opacities too, but its order runs from 0.8 down to 0.2, so it stays with the search.
    struct Case {
        std::vector<double> positions;
        bool constant;
    } cases[] = {{{}, true}, {{0.5}, true}, {{0.0, 0.3, 1.0}, true}, {{0.2, 0.2, 0.7}, true}, {{0.8, 0.2}, false}};
    for (const Case& k : cases) {
        Gradient gradient = threeStops(Gradient::kSpecialRGB);
        // Clears the opacity stops that threeStops made, and the new ones are appended directly so
        // that the out-of-order case keeps its order.
        gradient.opacityStops.setCount(0);
        for (double at : k.positions) {
            ColorStop stop(at, 40000, 40000, 40000);
            // An uneven midpoint must make no difference between stops of equal opacity.
            stop.midPoint = 0.2;
            gradient.opacityStops.append(stop);
        }
        const GradientPairTable table = GradientPairTable::of(gradient);
        ASSERT_TRUE(table.serves(gradient));
        EXPECT_EQ(table.opacityConstant, k.constant) << k.positions.size();
        for (int edges : {Gradient::kEdgeRepeat, Gradient::kEdgeMirror, Gradient::kEdgeClamp, Gradient::kEdgeNone})
            for (double position : {-0.7, -0.0, 0.0, 0.2, 0.35, 0.5, 1.0, 1.0001, 2.5, nan}) {
                float direct[4], tabled[4];
                gradient.sampleRGBA(position, 0.05, edges, direct);
                gradient.sampleRGBA(position, 0.05, edges, tabled, table);
                for (int c = 0; c < 4; ++c) {
                    // NaN is unequal to itself, so two NaNs are passed over as agreeing. NaN on
                    // one side only still reaches the comparison and fails.
                    if (std::isnan(direct[c]) && std::isnan(tabled[c])) continue;
                    ASSERT_EQ(direct[c], tabled[c]) << edges << " " << position << " " << c;
                }
            }
    }
}

// Between two stops of one colour every sample is that colour, to the last step.
TEST(GradientPairTable, EqualStopsMixToThemselves) {
    Gradient gradient;
    gradient.interpSmoothness = 0.35;
    gradient.addStop(false, ColorStop(0.0, 65535, 65535, 65535));
    gradient.addStop(false, ColorStop(1.0, 65535, 65535, 65535));
    gradient.addStop(true, ColorStop(0.0, 65535, 65535, 65535));
    gradient.addStop(true, ColorStop(1.0, 65535, 65535, 65535));
    // 10,001 positions from 0 to 1. Two weighted shares of 65535 can add up to slightly less
    // through rounding, and cutting that to a whole number would give 65534; the exact comparison
    // with 1.0 would catch a single such step.
    for (int step = 0; step <= 10000; ++step) {
        float rgba[4];
        gradient.sampleRGBA(step * 0.0001, 0.0, Gradient::kEdgeClamp, rgba);
        for (int c = 0; c < 4; ++c) ASSERT_EQ(rgba[c], 1.0f) << step << " " << c;
    }
}
