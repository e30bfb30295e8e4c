// The world boxes a scene keeps for picking never answer for a scene that has changed since: after each kind of
// change the pick through the kept boxes names the same object and element, at every point of a grid of view
// points, as the pick that tests every listed object exactly.
#include "document/BuiltInResources.h"
#include "tests/document/PickingScene.h"
#include "document/MemberCopying.h"
#include "document/ScenePicking.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/BuiltInScene.h"
#include "scene/Group.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

constexpr int kWidth = 64, kHeight = 48;
// The view points compared: every fourth pixel across and up.
constexpr int kStep = 4;

struct PickBounds : ::testing::Test, PickingScene {
    static void SetUpTestSuite() { ASSERT_EQ(createBuiltInResources(), 0); }

    PickBounds() : PickingScene("boxes", kWidth, kHeight) {}
    void SetUp() override {
        for (const Vector3& place : {Vector3(-40, 0, 0), Vector3(30, 15, -60), Vector3(5, -25, 40)}) addBall(place);
    }
    Object* ball(int index) { return scene.objectAt(index); }

    // Picks the view points through the kept boxes and through the exact test of each object, and counts the
    // hits of each object; a difference anywhere fails.
    int sweepAndCompare(const char* after) {
        DynArray<Object*> everyObject;
        for (int i = 0; i < scene.objectCount(); ++i) everyObject.append(scene.objectAt(i));
        PickOptions exact;
        exact.objects = &everyObject;
        int hits = 0;
        for (int y = 0; y < kHeight; y += kStep)
            for (int x = 0; x < kWidth; x += kStep) {
                Object *kept = nullptr, *tested = nullptr;
                int keptElement = -2, testedElement = -2;
                pickAtViewPoint(view, camera, kWidth, kHeight, x, y, &kept, &keptElement, PickOptions{});
                pickAtViewPoint(view, camera, kWidth, kHeight, x, y, &tested, &testedElement, exact);
                EXPECT_EQ(kept, tested) << after << " at " << x << "," << y;
                EXPECT_EQ(keptElement, testedElement) << after << " at " << x << "," << y;
                hits += kept != nullptr;
            }
        return hits;
    }
    bool picksSomewhere(Object* object) {
        for (int y = 0; y < kHeight; y += kStep)
            for (int x = 0; x < kWidth; x += kStep)
                if (pickObjectAt(view, camera, kWidth, kHeight, x, y, PickOptions{}) == object) return true;
        return false;
    }
};

TEST_F(PickBounds, EveryChangeIsSeenByTheNextPick) {
    struct Change {
        const char* name;
        std::function<void(PickBounds&)> make;
    };
    const Change changes[] = {
        {"a ball moved across the view",
         [](PickBounds& t) {
             t.ball(0)->transform().setTranslate({45, -5, 10});
         }},
        {"a ball grown", [](PickBounds& t) { t.ball(1)->transform().setScale(t.ball(1)->transform().scale() * 2.0); }},
        {"a ball turned and given a matrix",
         [](PickBounds& t) {
             Matrix4 m;
             m.makeTranslation(-10, 20, 30);
             t.ball(2)->transform().setMatrix(m);
         }},
        {"a ball hidden", [](PickBounds& t) { t.ball(0)->setVisible(false); }},
        {"a ball shown again", [](PickBounds& t) { t.ball(0)->setVisible(true); }},
        {"a ball locked", [](PickBounds& t) { t.ball(1)->setLocked(true); }},
        {"a ball added",
         [](PickBounds& t) {
             t.addBall({-5, 5, 80});
         }},
        {"a ball deleted", [](PickBounds& t) { t.scene.destroyMember(t.ball(0)); }},
        {"a ball put under a moved group",
         [](PickBounds& t) {
             auto* rig = new Group(&t.scene, "rig");
             rig->transform().setTranslate({0, 40, 0});
             t.ball(0)->setParentByName("rig");
         }},
        {"the group moved",
         [](PickBounds& t) {
             t.scene.findGroup("rig")->transform().setTranslate({-30, 0, 0});
         }},
        {"a transform assigned whole", [](PickBounds& t) { t.ball(1)->transform() = t.ball(0)->transform(); }},
        {"the camera moved",
         [](PickBounds& t) {
             t.camera->DAGNode::transform().setTranslate({30, -20, 300});
         }},
    };
    EXPECT_GT(sweepAndCompare("nothing"), 0);
    for (const Change& change : changes) {
        change.make(*this);
        EXPECT_GT(sweepAndCompare(change.name), 0) << change.name;
    }
}

TEST_F(PickBounds, AMovedParentCarriesItsChildsBoxAlong) {
    auto* rig = new Group(&scene, "rig");
    ball(0)->setParentByName("rig");
    sweepAndCompare("reparented");
    ASSERT_TRUE(picksSomewhere(ball(0)));
    // Far out of view: the child's kept box must go with it.
    rig->transform().setTranslate({5000, 0, 0});
    EXPECT_FALSE(picksSomewhere(ball(0)));
    sweepAndCompare("parent moved away");
    rig->transform().setTranslate({0, 0, 0});
    EXPECT_TRUE(picksSomewhere(ball(0)));
}

TEST_F(PickBounds, ABallMovedIntoTheRayIsHitAtOnce) {
    // Park the first ball out of view, pick so the boxes are kept, then bring it back beside the others.
    ball(0)->transform().setTranslate({0, 5000, 0});
    EXPECT_FALSE(picksSomewhere(ball(0)));
    ball(0)->transform().setTranslate({-40, 0, 0});
    EXPECT_TRUE(picksSomewhere(ball(0)));
    sweepAndCompare("moved into the ray");
}

// Enough balls that the kept boxes are searched through a tree of several levels: scattered, overlapping, pairs at
// one place (the first listed is the one picked), and then moved, the pick still names what the exact test names.
TEST_F(PickBounds, ATreeOfManyBoxesPicksAsTheExactTest) {
    std::mt19937 random(95);
    std::uniform_real_distribution<double> across(-150.0, 150.0), deep(-200.0, 100.0);
    for (int i = 0; i < 60; ++i) addBall({across(random), across(random) * 0.75, deep(random)});
    for (int i = 0; i < 60; i += 3) addBall(ball(i)->transform().translate());
    EXPECT_GT(sweepAndCompare("scattered"), 0);
    for (int i = 0; i < scene.objectCount(); i += 7) ball(i)->transform().setTranslate({across(random), 0, 0});
    EXPECT_GT(sweepAndCompare("every seventh moved"), 0);
    scene.destroyMember(ball(10));
    EXPECT_GT(sweepAndCompare("one deleted"), 0);
}

} // namespace
