// Rows of positions sampled at once give, bit for bit, the values of sampling each position alone without a
// table: for every mixing method, smoothness, midpoint and outer edge, for stops that share a position, lists out
// of order, empty and one-stop lists, and positions at the stops, outside 0..1, infinite and not a number.
#include "shading/Gradient.h"
#include "shading/GradientPairTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// A stop as plain numbers, so the cases below can be written as rows: position, three 16-bit
// components, midpoint.
struct StopSpec {
    double position;
    int red, green, blue;
    double midPoint;
};

// The name goes into the failure messages, since the loops run through many combinations.
struct ListCase {
    const char* name;
    std::vector<StopSpec> colours;
    std::vector<StopSpec> opacities;
};

// Appended as given: addStop would sort them.
void fill(DynArray<ColorStop>& list, const std::vector<StopSpec>& specs) {
    for (const StopSpec& s : specs) {
        ColorStop stop(s.position, s.red, s.green, s.blue);
        stop.midPoint = s.midPoint;
        list.append(stop);
    }
}

const std::vector<ListCase>& listCases() {
    // Built on the first call and then shared. The cases with shared positions put three colour
    // stops at 0.3 and use midpoints of exactly 0 and 1, where a division by the midpoint, or by
    // what is left of it, would be a division by zero. The empty case has neither colours nor
    // opacities. The last case has twelve colours and ten opacities, the longest lists here, so
    // that searching a long list is covered besides short ones.
    static const std::vector<ListCase> cases = {
        {"three stops, varied opacity",
         {{0.1, 65535, 0, 0, 0.5}, {0.45, 4000, 52000, 9000, 0.3}, {0.9, 1000, 2000, 60000, 0.5}},
         {{0.0, 65535, 65535, 65535, 0.5}, {0.6, 20000, 20000, 20000, 0.7}, {1.0, 9000, 9000, 9000, 0.5}}},
        {"one opacity", {{0.0, 0, 0, 0, 0.5}, {1.0, 65535, 65535, 65535, 0.5}}, {{0.2, 30000, 30000, 30000, 0.5}}},
        {"shared positions and end midpoints",
         {{0.0, 100, 200, 300, 0.0},
          {0.3, 60000, 100, 5, 1.0},
          {0.3, 5, 60000, 100, 0.5},
          {0.3, 9, 9, 9, 0.5},
          {1.0, 65535, 65535, 0, 0.5}},
         {{0.0, 0, 0, 0, 1.0}, {0.5, 65535, 65535, 65535, 0.0}, {0.5, 1000, 1000, 1000, 0.5}}},
        {"out of order",
         {{0.8, 65535, 0, 0, 0.5}, {0.2, 0, 65535, 0, 0.5}, {0.5, 0, 0, 65535, 0.5}},
         {{0.9, 65535, 65535, 65535, 0.5}, {0.1, 0, 0, 0, 0.5}}},
        {"empty", {}, {}},
        {"one stop", {{0.4, 1234, 40000, 777, 0.5}}, {{0.7, 50000, 50000, 50000, 0.5}}},
        {"many stops",
         {{0.0, 0, 0, 0, 0.5},
          {0.05, 65535, 0, 0, 0.2},
          {0.11, 0, 65535, 0, 0.8},
          {0.2, 0, 0, 65535, 0.5},
          {0.21, 65535, 65535, 0, 0.5},
          {0.5, 3, 60000, 60000, 0.5},
          {0.93, 60000, 3, 60000, 0.6},
          {0.999, 65535, 65535, 65535, 0.5}},
         {{0.0, 65535, 65535, 65535, 0.5}, {0.33, 0, 0, 0, 0.4}, {0.66, 65535, 65535, 65535, 0.5}}},
        {"more stops than are counted through",
         {{0.0, 0, 0, 0, 0.5},
          {0.02, 65535, 0, 0, 0.3},
          {0.02, 0, 65535, 0, 0.5},
          {0.1, 0, 0, 65535, 0.9},
          {0.15, 65535, 0, 65535, 0.5},
          {0.3, 100, 200, 300, 0.5},
          {0.31, 60000, 60000, 0, 0.0},
          {0.5, 0, 60000, 60000, 1.0},
          {0.5, 7, 7, 7, 0.5},
          {0.72, 40000, 1, 40000, 0.5},
          {0.8, 1, 40000, 1, 0.5},
          {0.97, 65535, 65535, 65535, 0.5}},
         {{0.0, 0, 0, 0, 0.5},
          {0.1, 65535, 65535, 65535, 0.5},
          {0.2, 0, 0, 0, 0.5},
          {0.3, 65535, 65535, 65535, 0.5},
          {0.4, 0, 0, 0, 0.5},
          {0.5, 65535, 65535, 65535, 0.5},
          {0.6, 0, 0, 0, 0.5},
          {0.7, 65535, 65535, 65535, 0.5},
          {0.8, 0, 0, 0, 0.5},
          {0.9, 65535, 65535, 65535, 0.5}}},
    };
    return cases;
}

std::vector<double> positionsFor(const Gradient& gradient) {
    // Values where a shortcut is most likely to differ: both zeros, both sides of the end at 1,
    // whole turns outside the range, the infinities and NaN.
    std::vector<double> positions = {-0.7,
                                     -0.0,
                                     0.0,
                                     1.0,
                                     1.0001,
                                     2.5,
                                     -3.25,
                                     0.9999,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::nan("")};
    // Exactly on the stops, where the search passes from one pair to the next and where several
    // stops may share a position.
    for (const ColorStop& s : gradient.colorStops) positions.push_back(s.position);
    for (const ColorStop& s : gradient.opacityStops) positions.push_back(s.position);
    for (int step = -40; step <= 140; ++step) positions.push_back(step * 0.01 + 0.003);
    // A fixed seed, so a failure comes back at the same positions on the next run.
    std::mt19937 random(95112u);
    std::uniform_real_distribution<double> anywhere(-1.5, 2.5);
    // More than one piece of a row, so the pieces join.
    for (int k = 0; k < 700; ++k) positions.push_back(anywhere(random));
    return positions;
}

// Compares the bytes, which differs from == in two ways: 0.0 and -0.0 count as different, and a
// NaN agrees with a NaN of the same bits. A row that lost the sign of a zero would fail.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(GradientRowSampling, RowsAgreeWithSamplingEachPositionAlone) {
    // Eight lists, four methods and three smoothness values make 96 gradients, each sampled with
    // five edge values and two offsets.
    for (const ListCase& list : listCases())
        for (int method : {Gradient::kRGB, Gradient::kHSV, Gradient::kSpecialRGB, Gradient::kColorWheel})
            for (double smoothness : {0.0, 0.4, 1.0}) {
                Gradient gradient;
                gradient.interpType = method;
                gradient.interpSmoothness = smoothness;
                fill(gradient.colorStops, list.colours);
                fill(gradient.opacityStops, list.opacities);
                // Made only after the method, the smoothness and the stops are in place, because
                // it is worked out from them.
                const GradientPairTable table = GradientPairTable::of(gradient);
                const std::vector<double> positions = positionsFor(gradient);
                const int count = static_cast<int>(positions.size());
                // The casts give the braced list one element type, int, to match the plain 0.
                for (int edges : {0, int(Gradient::kEdgeRepeat), int(Gradient::kEdgeMirror), int(Gradient::kEdgeClamp),
                                  int(Gradient::kEdgeNone)})
                    for (double offset : {0.0, 0.05}) {
                        // Four floats for each position, side by side: position 5 fills elements
                        // 20 to 23.
                        std::vector<float> rgba(4 * positions.size());
                        gradient.sampleRGBARow(positions.data(), count, offset, edges, rgba.data(), table);
                        // Here colour and opacity are kept apart: three 16-bit numbers for each
                        // position in one array, one double in the other.
                        std::vector<uint16_t> rgb(3 * positions.size());
                        std::vector<double> opacity(positions.size());
                        gradient.sampleColorAndOpacityRow(positions.data(), count, offset, edges, rgb.data(),
                                                          opacity.data(), table);
                        for (size_t k = 0; k < positions.size(); ++k) {
                            float alone[4];
                            // The reference: one position, no table. Since the row gets the same
                            // positions in the same order, element k of both belongs together even
                            // where the row is worked through in pieces.
                            gradient.sampleRGBA(positions[k], offset, edges, alone);
                            for (int c = 0; c < 4; ++c)
                                ASSERT_TRUE(sameBits(alone[c], rgba[4 * k + c]))
                                    << list.name << ", method " << method << ", smoothness " << smoothness << ", edges "
                                    << edges << ", at " << positions[k] << ": " << alone[c] << " alone, "
                                    << rgba[4 * k + c] << " in the row";
                            ovColor colour;
                            double level = 0;
                            gradient.sampleColorAndOpacity(positions[k], offset, edges, colour, level);
                            // The colour object is opened into three numbers so that it can be
                            // compared with the row's layout.
                            const uint16_t expected[3] = {colour.red(), colour.green(), colour.blue()};
                            for (int c = 0; c < 3; ++c)
                                ASSERT_EQ(rgb[3 * k + c], expected[c])
                                    << list.name << ", method " << method << ", edges " << edges << ", at "
                                    << positions[k];
                            // Ordinary equality, so this also requires the opacity to be a number,
                            // even at infinite and NaN positions: a NaN here would fail against
                            // itself.
                            ASSERT_EQ(opacity[k], level) << list.name << ", edges " << edges << ", at " << positions[k];
                        }
                    }
            }
}
