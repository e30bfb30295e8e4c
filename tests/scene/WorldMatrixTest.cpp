// Tests of WorldMatrix: random chains match the reference table.
#include "SceneTestSupport.h"
#include "scene/Group.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// World matrices of random chains of nodes against products computed independently with numpy
// (tools/world_matrices.py).
TEST(WorldMatrix, RandomChainsMatchTheReferenceTable) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/scene/world_matrices.txt");
    // Stops here if the table can't be opened; reading on would leave no cases to compare.
    ASSERT_TRUE(in.good());
    int cases = 0;
    in >> cases;
    ASSERT_GT(cases, 0);
    for (int c = 0; c < cases; ++c) {
        // A scene for each case, so the names G0, G1 and so on can be used again.
        SceneX scene;
        int depth = 0;
        in >> depth;
        std::vector<Group*> chain;
        for (int d = 0; d < depth; ++d) {
            // Pivot, translation, rotation and scale, three numbers each, then the rotation order
            // as a word. The reads must keep this sequence.
            double v[12];
            for (double& x : v) in >> x;
            std::string order;
            in >> order;
            auto* group = new Group(&scene, ("G" + std::to_string(d)).c_str());
            // Parents are found by name, so the names within one chain have to differ.
            if (d > 0) group->setParentByName(chain.back()->name());
            Transform& t = group->transform();
            t.setPivot(Vector3{v[0], v[1], v[2]});
            t.setTranslate(Vector3{v[3], v[4], v[5]});
            t.setRotate(Vector3{v[6], v[7], v[8]});
            t.setScale(Vector3{v[9], v[10], v[11]});
            t.setRotationOrder(order.c_str());
            chain.push_back(group);
        }
        double expected[16];
        for (double& x : expected) in >> x;
        ASSERT_TRUE(in.good());
        // The last node's matrix takes in all its parents. back() needs a depth of at least 1.
        const Matrix4& world = chain.back()->worldMatrix();
        // Row by row: element 7 is m[1][3].
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(world.m[i / 4][i % 4], expected[i], 1e-9) << "case " << c << " element " << i;
        }
    }
}

} // namespace
