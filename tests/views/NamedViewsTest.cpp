// Named views: saving under a name asks before replacing, names differ by case, the bar's View menu lists the
// saved names and restores them, and the standard items turn the camera as their labels say.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneViewFixture.h"
#include "document/StandardViews.h"
#include "document/VellCameraManager.h"
#include "document/VellCameraView.h"
#include "views/NamedViews.h"

using viewtest::SceneViewFixture;

namespace {

// Drives saving and restoring of camera views without any dialog: scripted answers stand in for
// the user, and the camera manager's list and the camera's own numbers show the result. The tests
// look through one orbit camera, so a menu command's effect is read straight from it. The manager
// belongs to the fixture and is only lent to the scene manager, which has to let go of it before
// it is destroyed.
class NamedViewsTest : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        alt = orbitCamera("|CamAlt1");
        cameras = std::make_unique<VellCameraManager>(&scenes);
        scenes.setCameraManager(cameras.get());
    }
    void TearDown() override {
        views.clear();
        // The scene manager holds a plain pointer, so it is cleared before the camera manager
        // goes.
        scenes.setCameraManager(nullptr);
        cameras.reset();
        SceneViewFixture::TearDown();
    }
    // Answers the name question with the next name and the replace question with the next answer.
    NamedViewQuestions answering(std::vector<std::string> names, std::vector<bool> replies) {
        // Both counts restart with each script, so a test reads the replace questions of its
        // latest save only.
        asked = 0;
        replaceQuestions = 0;
        NamedViewQuestions q;
        q.askName = [this, names](std::string& name) {
            // Running out of names counts as cancelling, so an empty list cancels at the first
            // question.
            if (asked >= int(names.size())) return false;
            name = names[asked++];
            return true;
        };
        q.confirmReplace = [this, replies](const char*) {
            ++replaceQuestions;
            // The question is counted before it is answered; one without a scripted reply is
            // refused, so an unexpected question shows up in the count and as a failed save.
            return replaceQuestions <= int(replies.size()) && replies[replaceQuestions - 1];
        };
        return q;
    }
    std::vector<std::string> savedNames() const {
        std::vector<std::string> names;
        // Entry 0 is left out: the saved names start at 1, as their menu commands do at base + 1.
        for (int i = 1; i < cameras->viewCount(); ++i) names.emplace_back(cameras->viewAt(i)->name());
        return names;
    }

    CameraX* alt = nullptr;
    std::unique_ptr<VellCameraManager> cameras;
    int asked = 0;
    int replaceQuestions = 0;
};

TEST_F(NamedViewsTest, SavingANameTwiceAsksToReplaceAndCaseMakesAnotherName) {
    VellSceneView& view = makeView("|CamAlt1");
    EXPECT_TRUE(saveNamedView(view, answering({"My View"}, {})));
    EXPECT_TRUE(saveNamedView(view, answering({"Other"}, {})));
    EXPECT_FALSE(saveNamedView(view, answering({"My View"}, {false})));
    EXPECT_EQ(replaceQuestions, 1);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"My View", "Other"}));
    alt->setDistance(333.0);
    EXPECT_TRUE(saveNamedView(view, answering({"My View"}, {true})));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Other", "My View"})) << "the replacement goes last";
    EXPECT_TRUE(saveNamedView(view, answering({"my view"}, {})));
    EXPECT_EQ(replaceQuestions, 0) << "another case is another name";
    EXPECT_EQ(savedNames().size(), 3u);
    EXPECT_FALSE(saveNamedView(view, answering({""}, {}))) << "an empty name";
    EXPECT_FALSE(saveNamedView(view, answering({}, {}))) << "cancelled";
    EXPECT_EQ(savedNames().size(), 3u);
}

TEST_F(NamedViewsTest, ANamedViewComesBackFromTheViewMenu) {
    VellSceneView& view = makeView("|CamAlt1");
    alt->setDistance(250.0);
    alt->setTumbleLeftRight(30.0);
    ASSERT_TRUE(saveNamedView(view, answering({"Side"}, {})));
    // Turns the camera away first, so that the restore below has something to bring back.
    applyViewCommand(view, VellCameraManager::kFrontCommand);
    EXPECT_NE(alt->tumbleLeftRight(), 30.0);
    applyViewCommand(view, VellCameraManager::kSavedViewCommandBase + 1);
    EXPECT_DOUBLE_EQ(alt->tumbleLeftRight(), 30.0);
    EXPECT_DOUBLE_EQ(alt->distance(), 250.0);
    const double before = alt->tumbleLeftRight();
    // Only one view is saved, so base + 2 is just past the end and -1 is below every command.
    applyViewCommand(view, VellCameraManager::kSavedViewCommandBase + 2);
    applyViewCommand(view, -1);
    EXPECT_EQ(alt->tumbleLeftRight(), before) << "past the last named view nothing happens";
}

TEST_F(NamedViewsTest, EachStandardItemTurnsTheCameraAsItsLabelSays) {
    VellSceneView& view = makeView("|CamAlt1");
    const int views[] = {kViewFront,   kViewBack,  kViewHighRight, kViewHighLeft, kViewLowRight,
                         kViewLowLeft, kViewRight, kViewLeft,      kViewTop,      kViewBottom};
    for (int i = 0; i < 10; ++i) {
        CameraX reference(&scene, "reference");
        reference.setMode(Camera::kOrbit);
        applyStandardCameraView(&reference, views[i]);
        // The commands are consecutive, so the array above must keep their order: i = 2 sends the
        // front command + 2 and compares with the high right view.
        applyViewCommand(view, VellCameraManager::kFrontCommand + i);
        EXPECT_DOUBLE_EQ(alt->tumbleLeftRight(), reference.tumbleLeftRight()) << i;
        EXPECT_DOUBLE_EQ(alt->tumbleUpDown(), reference.tumbleUpDown()) << i;
    }
}

} // namespace
