// The application object moves the outline sequences of its current scene only.
#include "app/OrvalisApp.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

// The test follows one application object through its life: instance() is null before and after
// it, and its address in between. setSequenceFrame returns the frame set before, so 3 comes back
// later. Frame 1 picks member index 1, "b", in the current scene's sequence.
TEST(OrvalisApp, SequenceFrameMovesTheCurrentSceneOnly) {
    EXPECT_EQ(OrvalisApp::instance(), nullptr);
    {
        OrvalisApp app;
        ASSERT_EQ(OrvalisApp::instance(), &app);
        EXPECT_EQ(app.setSequenceFrame(3), 0);
        SceneX current("current"), other("other");
        auto* sequence = new ProfileM(&current, "flip");
        sequence->appendMember(new ProfileI(&current, "a"));
        sequence->appendMember(new ProfileI(&current, "b"));
        app.sceneManager().setCurrentScene(&current);
        EXPECT_EQ(app.setSequenceFrame(1), 3);
        EXPECT_EQ(current.sequenceClock().frame, 1);
        EXPECT_EQ(other.sequenceClock().frame, 0);
        EXPECT_EQ(sequence->currentMember(), current.findProfile("b"));
        // Both scenes were declared after the application and are destroyed first, so the manager
        // must let go of `current` here or hold a dangling pointer.
        app.sceneManager().setCurrentScene(nullptr);
    }
    EXPECT_EQ(OrvalisApp::instance(), nullptr);
}
