// Gradients: sorting, editing, scene text and sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>

#include "foundation/LastErrorText.h"
#include "ShadingTestSupport.h"
#include "shading/Gradient.h"
#include "shading/GradientUnit.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// All three components are equal, so a test can look at red alone.
ColorStop grey(double position, int value) {
    return ColorStop(position, value, value, value);
}

// The defaults give a plain straight mix that can be worked out by hand: halfway at the middle, no
// smoothing, RGB. The midpoint is set on the first stop, since a stop's midpoint belongs to the
// stretch from it to the next.
Gradient whiteToBlack(double midPoint = 0.5, double smoothness = 0.0, int method = Gradient::kRGB) {
    Gradient g;
    g.setWhiteToBlack();
    g.colorStops[0].midPoint = midPoint;
    g.interpSmoothness = smoothness;
    g.interpType = method;
    return g;
}

} // namespace

TEST(Gradient, SortSwapsWholeStopsAndIsNotStable) {
    Gradient g;
    g.colorStops.append(ColorStop(0.5, 1, 0, 0)); // A
    g.colorStops.append(ColorStop(0.5, 2, 0, 0)); // B
    g.colorStops.append(ColorStop(0.1, 3, 0, 0)); // C
    // Red serves as a label. The result is C, B, A: A and B share position 0.5 but have changed
    // places, which exchanging A with C across the list brings about. Code that needs equal stops
    // to stay in order can't rely on this sort.
    g.sortStops(false);
    EXPECT_EQ(g.colorStops[0].color.red(), 3);
    EXPECT_EQ(g.colorStops[1].color.red(), 2);
    EXPECT_EQ(g.colorStops[2].color.red(), 1);
}

TEST(Gradient, EditingOperations) {
    Gradient g;
    g.addStop(false, grey(0.2, 100));
    // A new stop at a taken position goes in front of the one already there, so the returned
    // pointer is to element 0.
    ColorStop* first = g.addStop(false, grey(0.2, 100));
    EXPECT_EQ(first, &g.colorStops[0]);
    // There is no stop 5, which gives -1 and changes nothing.
    EXPECT_EQ(g.replaceStop(false, 5, grey(0.1, 1)), -1);
    // The return value is the index after sorting: stop 1 moves to 0.1, before the stop at 0.2,
    // and is now stop 0.
    EXPECT_EQ(g.replaceStop(false, 1, grey(0.1, 7)), 0);
    // An index past the end is ignored, so both stops remain.
    g.removeStop(false, 9);
    EXPECT_EQ(g.colorStops.count(), 2);

    // Hue +1 at 65535 wraps to 65535 + 257 - 65792 = 0.
    Gradient h;
    ColorStop hsv;
    hsv.color.setHSV(65535, 100, 200);
    h.colorStops.append(hsv);
    h.selectStop(false, 0, false);
    // Component 4 is the hue, which goes round in a circle and so wraps past its top.
    h.adjustSelected(4, 1, nullptr);
    EXPECT_EQ(h.colorStops[0].color.hue(), 0);
    // Component 6 is the value, which stops at its top instead of wrapping.
    h.adjustSelected(6, 1000, nullptr);
    EXPECT_EQ(h.colorStops[0].color.value(), 65535);

    Gradient d;
    d.colorStops.append(grey(0.3, 5));
    d.colorStops.append(grey(0.6, 9));
    d.selectStop(false, 1, false);
    // The copy is placed after its original and takes over the selection, so a following edit
    // moves the copy and leaves the original where it was.
    d.duplicateSelected(false);
    ASSERT_EQ(d.colorStops.count(), 3);
    EXPECT_FALSE(d.colorStops[1].selected);
    EXPECT_TRUE(d.colorStops[2].selected);
}

TEST(Gradient, KeywordBlockRoundTripsByteForByte) {
    Gradient g;
    g.colorStops.append(ColorStop(0.0, 65535, 65535, 65535));
    ColorStop hsv(0.75, 0, 0, 0);
    // Turns the stop's colour into an HSV one; it is then written with its own keyword and its
    // three numbers unconverted.
    hsv.color.setHSV(1000, 2000, 3000);
    g.colorStops.append(hsv);
    g.opacityStops.append(ColorStop(0.5, 65535, 65535, 65535));
    const std::string text = blockText(g);
    EXPECT_NE(text.find("HSVColor 1000 2000 3000"), std::string::npos);
    EXPECT_NE(text.find("InterpType \"Special RGB\""), std::string::npos);
    // Opacity stops stand at the gradient's own level: their lines are not indented further.
    EXPECT_NE(text.find("  begin OpacityStop\n  RGBColor"), std::string::npos) << text;
    Gradient back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_EQ(blockText(back), text);
    // If the model were lost on reading, the stop would come back as RGB and its three numbers
    // would mean another colour.
    EXPECT_EQ(back.colorStops[1].color.model(), ovColor::kHSV);
}

TEST(Gradient, ReadingRefusesWhatIsNotAStopAndKeepsUnknownTypes) {
    Gradient g;
    // Set to something definite beforehand, to show that an unknown type name keeps the present
    // value.
    g.type = Gradient::kCircle;
    EXPECT_EQ(readBlock(g, "begin Gradient\nType \"Spiral\"\nInterpType \"Lab\"\nend Gradient\n"), 0);
    EXPECT_EQ(g.type, Gradient::kCircle);
    EXPECT_EQ(g.interpType, Gradient::kSpecialRGB);
    Gradient bad;
    // An unknown block inside the gradient makes the read fail, while an unknown name after a
    // known keyword is passed over.
    EXPECT_NE(readBlock(bad, "begin Gradient\nbegin Bloom\nend Gradient\n"), 0);
    // An unreadable number keeps its default and is reported; the read goes on.
    Gradient badNumber;
    const double smoothness = badNumber.interpSmoothness;
    EXPECT_EQ(readBlock(badNumber, "begin Gradient\nInterpSmoothness x\nend Gradient\n"), 0);
    EXPECT_EQ(badNumber.interpSmoothness, smoothness);
    // A result of 0 from find means that the message begins with this text.
    EXPECT_EQ(std::string(lastErrorText()).find("Warning: 1 unreadable value"), 0u);
}

TEST(GradientSampling, WorkedCases) {
    // A quarter of the way to black leaves 65535 × 0.75 = 49151.25, and the fraction is cut off.
    EXPECT_EQ(whiteToBlack().sampleStops(whiteToBlack().colorStops, 0.25, false, 0.0, 0).red(), 49151);
    const Gradient quarterMid = whiteToBlack(0.25);
    // With the midpoint at 0.25 the half mix is already reached there: 32767.5, cut to 32767.
    EXPECT_EQ(quarterMid.sampleStops(quarterMid.colorStops, 0.25, false, 0.0, 0).red(), 32767);

    const Gradient g = whiteToBlack();
    auto red = [&](double position, int edges) {
        return g.sampleStops(g.colorStops, position, false, 0.0, edges).red();
    };
    EXPECT_EQ(red(0.25, Gradient::kEdgeRepeat), red(1.25, Gradient::kEdgeRepeat));
    // The end itself is not wrapped round to the start, which would be white. It gives the same as
    // just before the end, where 65535 × 0.0001 = 6.55 is cut to 6.
    EXPECT_EQ(red(1.0, Gradient::kEdgeRepeat), red(0.9999, 0));
    // Mirrored at 1, position 1.75 comes back to 2 - 1.75 = 0.25.
    EXPECT_EQ(red(0.25, Gradient::kEdgeMirror), red(1.75, Gradient::kEdgeMirror));
    int marker = 0;
    // The marker reports where a position fell: -2 for this one before the start, where the edge
    // mode gives black, and 4 for the clamped one past the end below.
    const ovColor outside = g.sampleStops(g.colorStops, -0.1, false, 0.0, Gradient::kEdgeNone, &marker);
    EXPECT_EQ(outside.red(), 0);
    EXPECT_EQ(marker, -2);
    g.sampleStops(g.colorStops, 1.5, false, 0.0, Gradient::kEdgeClamp, &marker);
    EXPECT_EQ(marker, 4);

    Gradient noOpacity;
    noOpacity.colorStops.append(ColorStop(0.0, 0, 0, 0));
    // Without opacity stops a gradient is fully opaque, so an empty list doesn't mean invisible.
    EXPECT_FLOAT_EQ(noOpacity.sampleOpacity(0.5, 0.0, 0), 1.0f);
    EXPECT_FALSE(noOpacity.hasTransparency());
    noOpacity.opacityStops.append(grey(0.0, 65535));
    noOpacity.opacityStops.append(grey(1.0, 0));
    EXPECT_TRUE(noOpacity.hasTransparency());

    // Huge and infinite positions and offsets end at once.
    for (double v : {1e300, -1e300, kInf, kNaN})
        for (int edges = 0; edges <= 4; ++edges) (void)g.sampleStops(g.colorStops, v, false, v, edges);
}

TEST(GradientSampling, SmoothnessAndMethods) {
    // Smoothness 1 is the smooth cubic: at t = 0.25 the parameter is 3/16 - 2/64 = 0.15625.
    const Gradient smooth = whiteToBlack(0.5, 1.0);
    // The midpoint is 0.5, so 0.15625 lies 0.3125 of the way to the half mix: 65535 × 0.6875 +
    // 32767.5 × 0.3125 = 55295.16, cut to 55295.
    EXPECT_EQ(smooth.sampleStops(smooth.colorStops, 0.25, false, 0.0, 0).red(),
              static_cast<int>(65535 * (1 - 0.15625 / 0.5) + 32767.5 * (0.15625 / 0.5)));
    // HSV keeps the hue as a plain number: red (hue 0) to blue (hue 43690) passes through green's hue.
    Gradient hsv;
    hsv.interpType = Gradient::kHSV;
    hsv.interpSmoothness = 0.0;
    hsv.colorStops.append(ColorStop(0.0, 65535, 0, 0));
    hsv.colorStops.append(ColorStop(1.0, 0, 0, 65535));
    ovColor mid = hsv.sampleStops(hsv.colorStops, 0.5, false, 0.0, 0);
    EXPECT_EQ(mid.model(), ovColor::kHSV);
    // Halfway between hue 0 and hue 43690. The mix does not take the shorter way round the circle,
    // which would pass through magenta.
    EXPECT_EQ(mid.hue(), 21845);
}

// A smoothness or midpoint out of its range, as a damaged file can hold, mixes no further than the stops: the
// colour stays between white and black instead of leaving the range of a component.
TEST(GradientSampling, MixingStaysBetweenTheStops) {
    struct Case {
        double midPoint, smoothness;
    };
    // Smoothness far out in both directions and NaN, a midpoint close to zero, where dividing by
    // it gives a huge number, and a negative midpoint.
    for (const Case c : {Case{0.5, 1e120}, Case{0.5, -1e120}, Case{1e-300, 0.0}, Case{-3.0, 0.5}, Case{0.5, kNaN}}) {
        const Gradient g = whiteToBlack(c.midPoint, c.smoothness);
        for (double position : {0.1, 0.25, 0.5, 0.9}) {
            const ovColor colour = g.sampleStops(g.colorStops, position, false, 0.0, 0);
            // Both ends are grey, so every proper mix has three equal components.
            EXPECT_TRUE(colour.red() == colour.green() && colour.green() == colour.blue())
                << c.midPoint << " " << c.smoothness << " at " << position;
        }
    }
    // Smoothed that far, a quarter of the way along bends back before the first stop: its colour is the first.
    const Gradient bent = whiteToBlack(0.5, 1e120);
    // Smoothness 1 already lowers the parameter from 0.25 to 0.15625. The same pull at 1e120 takes
    // it far below 0, where it is held at the first stop, white.
    EXPECT_EQ(bent.sampleStops(bent.colorStops, 0.25, false, 0.0, 0).red(), 65535);
}

TEST(GradientSampling, AngleDegrees) {
    // The angle starts at 0 for (0, -1) and grows through (1, 0) at 90 and (0, 1) at 180, which is
    // clockwise from the top when y points down. The zero vector has no direction and gives 90.
    EXPECT_DOUBLE_EQ(angleDegrees(1, 0), 90);
    EXPECT_DOUBLE_EQ(angleDegrees(0, 1), 180);
    EXPECT_DOUBLE_EQ(angleDegrees(0, -1), 0);
    EXPECT_DOUBLE_EQ(angleDegrees(-1, 0), 270);
    EXPECT_DOUBLE_EQ(angleDegrees(0, 0), 90);
    EXPECT_NEAR(angleDegrees(1, -1), 45, 1e-6);
}

TEST(GradientUnit, DefaultsRoundTripAndCopyKeepsTheName) {
    GradientUnit unit;
    const std::string text = blockText(unit);
    EXPECT_NE(text.find("Name \"Gradient\""), std::string::npos);
    EXPECT_NE(text.find("OuterEdges \"Repeat\""), std::string::npos);
    // Starts under another name, so the text comparison below also shows that reading takes the
    // name from the block.
    GradientUnit back("Other");
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_TRUE(back.sameSettings(unit));
    EXPECT_EQ(blockText(back), text);

    GradientUnit a("A"), b("B");
    a.gradient.setSingleWhite();
    b = a;
    // Assignment copies the settings, here the single white stop, but leaves the target its own
    // name. Reading a block, in contrast, replaces it.
    EXPECT_STREQ(b.Name, "B");
    EXPECT_EQ(b.gradient.colorStops.count(), 1);
}

TEST(GradientUnit, ReadingRules) {
    GradientUnit unit;
    EXPECT_EQ(readBlock(unit, "begin GradientUnit\nTargetDarkCutoff 64\nTargetType \"Sparkle\"\n"
                              "TransferMode \"Dissolve\"\nend GradientUnit\n"),
              0);
    // The file holds the cut-off in 8-bit steps and the field holds a fraction: 64 becomes about
    // 0.251.
    EXPECT_DOUBLE_EQ(unit.TargetDarkCutoff, 64.0 / 255.0);
    // Beyond the last 8-bit step is the full cut-off: read as 25,355 steps it would be written as more than 1 and
    // read again as something else.
    GradientUnit beyond;
    // Too large a number doesn't fail the read; it is held at the top.
    ASSERT_EQ(readBlock(beyond, "begin GradientUnit\nTargetDarkCutoff 6465535\nend GradientUnit\n"), 0);
    EXPECT_EQ(beyond.TargetDarkCutoff, 1.0);
    EXPECT_EQ(unit.TargetType, 2);
    EXPECT_EQ(unit.TransferMode, 1);
    GradientUnit bloom;
    // As in a plain gradient, an unknown inner block is refused.
    EXPECT_NE(readBlock(bloom, "begin GradientUnit\nbegin BloomGradient\nend GradientUnit\n"), 0);

    // A name holding a quote is written so that it reads back whole.
    GradientUnit quoted("My \"best\" wipe");
    GradientUnit back;
    ASSERT_EQ(readBlock(back, blockText(quoted)), 0);
    EXPECT_STREQ(back.Name, "My \"best\" wipe");
}

TEST(Gradient, TheStoredExampleReadsAndWritesBackUnchanged) {
    // A gradient as a gradient-wipe block holds it, one level below its owner.
    const std::string example = " begin Gradient\n"
                                "  Type \"Linear\"\n"
                                "  InterpType \"Special RGB\"\n"
                                "  InterpSmoothness 1.000000\n"
                                "  begin ColorStop\n"
                                "   RGBColor 65535 65535 65535\n"
                                "   Position 0.000000\n"
                                "   MidPoint 0.500000\n"
                                "  end ColorStop\n"
                                "  begin OpacityStop\n"
                                "  RGBColor 65535 65535 65535\n"
                                "  Position 0.500000\n"
                                "  MidPoint 0.500000\n"
                                "  end OpacityStop\n"
                                " end Gradient\n";
    Gradient g;
    ASSERT_EQ(readBlock(g, example), 0);
    EXPECT_EQ(g.colorStops.count(), 1);
    EXPECT_EQ(g.opacityStops.count(), 1);
    // The two kinds of stop are indented differently, three spaces for a colour stop's lines and
    // two for an opacity stop's. Writing has to keep both, as well as the six decimals, or stored
    // text would change just by being opened and saved.
    EXPECT_EQ(blockText(g), example);
}
