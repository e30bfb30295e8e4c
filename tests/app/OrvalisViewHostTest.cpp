// The running application answers the OpenGL views' questions from its scene and track managers.
#include "app/OrvalisApp.h"
#include "render/gl/GLViewHost.h"

#include <gtest/gtest.h>

#include <string>

// While an application lives, the view host answers from its managers, and the changes made here
// through the scene and track managers show at once in the same host reference. Once the
// application is gone, current() still returns a usable host that gives neutral answers.
TEST(OrvalisViewHost, TheRunningApplicationAnswersTheViews) {
    {
        OrvalisApp app;
        EXPECT_EQ(applicationTrackManager(), &app.trackManager());
        const GLViewHost& host = GLViewHost::current();
        EXPECT_FALSE(host.offlineMode());
        app.sceneManager().setOfflineMode(true);
        EXPECT_TRUE(host.offlineMode());

        VellTrackManager& tracks = app.trackManager();
        EXPECT_EQ(host.frameEnd(), 300);
        tracks.setFrameEnd(450);
        // The fraction is dropped, giving frame 1815; at 30 frames a second that is 60 seconds and
        // 15 frames, shown as "01:00:15".
        tracks.setCurrentTime(1815.75);
        EXPECT_EQ(host.currentFrame(), 1815);
        EXPECT_EQ(host.frameEnd(), 450);
        EXPECT_EQ(host.currentTimecode(), "01:00:15");
        EXPECT_FALSE(host.timelinePlaying());
    }
    // Gone with the application: the views draw online at frame 0 of 0 again.
    EXPECT_EQ(applicationTrackManager(), nullptr);
    EXPECT_FALSE(GLViewHost::current().offlineMode());
    EXPECT_EQ(GLViewHost::current().frameEnd(), 0);
}

struct TimecodeCase {
    double rate;
    int frames;
    bool forceHours;
    const char* text;
};

TEST(VellTrackManagerTimecode, SecondsMinutesAndHoursAppearAsTheyAreNeeded) {
    // The last field counts frames below one second: 1499 at 25 is 59 seconds and 24 frames. 90000
    // + 1526 is one hour, then 61 seconds and 1 frame. forceHours shows the hour and minute fields
    // even when they are zero.
    const TimecodeCase cases[] = {
        {30, 0, false, "00:00"},
        {30, 45, false, "01:15"},
        {30, 1815, false, "01:00:15"},
        {30, 108000, false, "1:00:00:00"},
        {30, 45, true, "0:00:01:15"},
        {25, 1499, false, "59:24"},
        {25, 90000 + 1526, false, "1:01:01:01"},
    };
    VellTrackManager tracks;
    for (const TimecodeCase& c : cases) {
        tracks.setFramesPerSecond(c.rate);
        std::string text;
        EXPECT_EQ(tracks.formatTimecode(c.frames, text, c.forceHours), 0);
        EXPECT_EQ(text, c.text) << c.frames << " frames at " << c.rate;
    }
}
