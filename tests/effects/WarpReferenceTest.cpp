// Warps against references made outside the program: every style against an independent numpy implementation
// of the written formulas, and Twist, Bend and Taper against Blender's Simple Deform modifier.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/effects/WarpTestSupport.h"

namespace {

struct ReferenceCase {
    std::string name;
    std::vector<std::string> header;
    std::vector<WarpInstance> warps;
    std::vector<Vector3> points;
};

std::vector<ReferenceCase> readCases(const char* file) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/warp/" + file);
    std::vector<ReferenceCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "case") {
            cases.emplace_back();
            for (std::string f; fields >> f;) cases.back().header.push_back(f);
            cases.back().name = cases.back().header.at(0);
        } else if (word == "warp") {
            WarpInstance w;
            int ripple;
            fields >> w.style >> w.axis >> w.amount >> w.limits >> w.smoothing >> w.waveLength >> w.propagation >>
                w.center.x >> w.center.y >> w.center.z >> w.direction >> w.rotation >> w.globLoc >> ripple >>
                w.numWaves >> w.fadeWaves >> w.spherifyCustomWidth >> w.spherifyCustomHeight;
            w.useRippleControls = ripple != 0;
            cases.back().warps.push_back(w);
        } else if (word == "points") {
            continue;
        } else {
            Vector3 p;
            p.x = std::stod(word);
            fields >> p.y >> p.z;
            cases.back().points.push_back(p);
        }
    }
    return cases;
}

// The grid of tools/make_warp_reference.py: 9 x 7 points over -240..240 and -180..180, at z = -30 and 30.
DynArray<Vector3> referenceGrid() {
    DynArray<Vector3> grid;
    for (double z : {-30.0, 30.0}) {
        const DynArray<Vector3> layer = warptest::gridPoints(9, 7, 240, 180, z);
        for (int i = 0; i < layer.count(); ++i) grid.append(layer[i]);
    }
    return grid;
}

TEST(WarpReference, EveryStyleMatchesTheNumpyFormulas) {
    const std::vector<ReferenceCase> cases = readCases("warp_styles.txt");
    ASSERT_GE(cases.size(), 20u);
    int styles = 0;
    for (const ReferenceCase& c : cases) {
        styles |= 1 << c.warps[0].style;
        const DynArray<Vector3> out =
            warptest::deformed(referenceGrid(), c.warps.data(), static_cast<int>(c.warps.size()));
        ASSERT_EQ(out.count(), static_cast<int>(c.points.size())) << c.name;
        double worst = 0;
        for (int i = 0; i < out.count(); ++i) worst = std::max(worst, (out[i] - c.points[i]).length());
        // The ease curves are bisected the same way; what is left is the program's degree constant (eight
        // digits of pi / 180), a few millionths over these 500-unit grids.
        EXPECT_LT(worst, 2e-5) << c.name;
    }
    EXPECT_EQ(styles, ((1 << 18) - 1) & ~3 & ~(1 << kWarpNone)) << "every style from 2 to 17";
}

// The Simple Deform modifier twists by angle / (upper - lower) radians per unit between its limits, bends with
// radius 1 / (angle / (upper - lower)) and tapers by 1 + factor * c / (upper - lower) from its origin; the warps
// with the amounts below are the same deformations, so they must agree to Blender's single precision.
TEST(WarpReference, TwistBendAndTaperMatchBlendersSimpleDeform) {
    const std::vector<ReferenceCase> cases = readCases("blender_simple_deform.txt");
    ASSERT_EQ(cases.size(), 6u);
    const double gridSize = 400.0;
    const DynArray<Vector3> grid = warptest::gridPoints(65, 65, 200, 200);
    for (const ReferenceCase& c : cases) {
        const std::string& method = c.header.at(1);
        const int axis = c.header.at(2)[0] - 'X' + 1;
        const double amount = std::stod(c.header.at(3));
        const double lower = -200 + gridSize * std::stod(c.header.at(4));
        const double upper = -200 + gridSize * std::stod(c.header.at(5));
        const double origin = std::stod(c.header.at(6));
        WarpInstance warp;
        warp.axis = axis;
        if (method == "TWIST") {
            warp.style = kWarpTwistFromCenter;
            warp.limits = (upper - lower) / 2;
            warp.amount = amount * 180 / M_PI / 3.6; // the full turn between the limits is 3.6 x amount degrees
        } else if (method == "BEND") {
            warp.style = kWarpBendFromCenter;
            warp.limits = (upper - lower) / 2;
            const double L = 200.0; // half the default layer's width
            warp.amount = 100 * amount * L / (2 * warp.limits * M_PI);
        } else {
            // The taper runs from 1 at the origin; the warp's runs from 1 at -limits, so its centre sits there.
            warp.style = kWarpTaper;
            const double lim = (upper - lower) / 2;
            warp.limits = lim;
            warp.amount = 100 * amount;
            warp.center[axis - 1] = origin + lim;
        }
        const DynArray<Vector3> out = warptest::deformed(grid, warp);
        ASSERT_EQ(out.count(), static_cast<int>(c.points.size())) << c.name;
        double worst = 0;
        for (int i = 0; i < out.count(); ++i) worst = std::max(worst, (out[i] - c.points[i]).length());
        EXPECT_LT(worst, 1e-4 * gridSize) << c.name;
    }
}

} // namespace
