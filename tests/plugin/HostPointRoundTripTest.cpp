// The importer places the scene in the host's terms and the effect reads host transforms back into the scene:
// each road must undo the other, odd sizes and pixel aspects included. numpy inverts the importer's points on
// its own.
#include "foundation/Matrix4.h"
#include "plugin/effect/HostMatrix.h"
#include "plugin/importer/HostPoint.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

TEST(HostPointRoundTrip, TheEffectsHostMatrixUndoesTheImportersPoints) {
    const HostFrame frames[] = {{640.0, 480.0, 1.0},
                                {641.0, 481.0, 1.0},
                                {720.0, 486.0, 0.9},
                                {1920.0, 1080.0, 1.0},
                                {720.0, 576.0, 1.4222222222222223},
                                {1.0, 1.0, 2.0}};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    ScratchPath table("host-points", ".txt");
    std::ofstream out(table.str());
    out.precision(17);
    for (const HostFrame& frame : frames) {
        for (int i = 0; i < 50; ++i) {
            const Vector3 scene{coordinate(random), coordinate(random), coordinate(random)};
            const Vector3 host = sceneToHostPoint(scene, frame);
            Matrix4 placed;
            placed.m[3][0] = host.x;
            placed.m[3][1] = host.y;
            placed.m[3][2] = host.z;
            const Matrix4 back = convertHostMatrix(placed, static_cast<int>(frame.width),
                                                   static_cast<int>(frame.height), frame.pixelAspect);
            EXPECT_NEAR(back.m[3][0], scene.x, 1e-9);
            EXPECT_NEAR(back.m[3][1], scene.y, 1e-9);
            EXPECT_NEAR(back.m[3][2], scene.z, 1e-9);
            out << frame.width << ' ' << frame.height << ' ' << frame.pixelAspect << ' ' << scene.x << ' ' << scene.y
                << ' ' << scene.z << ' ' << host.x << ' ' << host.y << ' ' << host.z << ' ' << back.m[3][0] << ' '
                << back.m[3][1] << ' ' << back.m[3][2] << '\n';
        }
    }
    out.close();
    const std::string answer =
        commandOutput("/usr/bin/python3 " KINEMORA_SOURCE_DIR "/tests/plugin/host_point_oracle.py " + table.str());
    ASSERT_FALSE(answer.empty()) << "numpy gave no answer";
    EXPECT_LE(std::stod(answer), 1e-9) << answer;
}

} // namespace
