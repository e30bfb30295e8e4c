// The test host itself: its composition reader, its counted handles and its script runner, over a small entry
// point of the test's own that answers what a script asks of it.
#include "testhost/Composition.h"
#include "testhost/HostHandleTable.h"
#include "testhost/HostScript.h"
#include "testhost/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Keeps a handle as its global data, fills the output with opaque red and answers 512 for command 13.
int scriptedEntry(int command, hostsdk::HostCallData* inData, hostsdk::HostReply* outData, hostsdk::HostParamDef**,
                  hostsdk::HostWorld* output, void*) {
    if (command == hostsdk::kCmdGlobalSetup) {
        // The reply carries the handle out; the host passes it back in inData on later calls,
        // which is how the setdown branch finds it to dispose of it.
        outData->globalData = inData->utils->newHandle(inData->effectRef, 4);
    } else if (command == hostsdk::kCmdGlobalSetdown) {
        inData->utils->disposeHandle(inData->effectRef, inData->globalData);
    } else if (command == hostsdk::kCmdRender) {
        for (int y = 0; y < output->height; ++y) {
            // Rows are stepped by rowBytes, not by width * 4, because the host pads them.
            auto* row = static_cast<uint8_t*>(output->data) + y * output->rowBytes;
            // Bytes are in the order alpha, red, green, blue, while the test reads the picture
            // back as RGBA.
            for (int x = 0; x < output->width; ++x) std::memcpy(row + 4 * x, "\xff\xff\x00\x00", 4);
        }
    } else if (command == hostsdk::kCmdUserChangedParam) {
        // Any nonzero answer would serve; this one has the value 512 that the scripts expect.
        // Commands without a branch answer 0.
        return hostsdk::kErrInternalStructDamaged;
    }
    return 0;
}

} // namespace

TEST(TestHostComposition, ReadsLayersAndRefusesWhatItCannotMeanWithTheLine) {
    Composition comp;
    std::string error;
    // The text mixes a trailing comment, a quoted name with a space and indented lines. Keywords
    // after a layer line belong to that layer until the next one begins.
    ASSERT_TRUE(readComposition("size 320 200 # a small one\nrate 30\nlayer \"Back plate\"\n  kind picture\n"
                                "  picture plates/back.png\n  3d 1\n  transform 12 1 2.5 -3\nlayer Title\n"
                                "  effect kinemora\n  param 2 1\n  project title.ova\n",
                                "/data", comp, error))
        << error;
    EXPECT_EQ(comp.width, 320);
    EXPECT_EQ(comp.rate, 30);
    ASSERT_EQ(comp.layers.size(), 2u);
    EXPECT_EQ(comp.layers[0].name, "Back plate");
    // Relative paths are joined to the folder given to readComposition.
    EXPECT_EQ(comp.layers[0].picture, "/data/plates/back.png");
    EXPECT_TRUE(comp.layers[0].threeD);
    ASSERT_EQ(comp.layers[0].transforms.size(), 1u);
    // A transform line holds the frame first and then x, y and z, so the fourth number is z.
    EXPECT_DOUBLE_EQ(comp.layers[0].transforms[0].z, -3.0);
    // The effect layer is the one with an effect line. The pointer leads into comp.layers, so it
    // must not be kept across another read into comp.
    ASSERT_EQ(comp.effectLayer(), &comp.layers[1]);
    EXPECT_EQ(comp.layers[1].params.at(2), 1.0);
    EXPECT_EQ(comp.layers[1].project, "/data/title.ova");
    // Each text has one bad line, and the message must name it, counting from 1. The sizes 0 and
    // 16385 lie just outside the range, so both of its ends are tested.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"size 0 480", "line 1: size takes a width and a height of 1 to 16384"},
        {"size 640 16385", "line 1: size takes a width and a height of 1 to 16384"},
        {"aspect 1 0", "line 1: aspect takes two positive whole numbers"},
        {"kind solid", "line 1: a layer keyword before any layer"},
        {"layer a\ncolor 1 1 2 1", "line 2: color takes four values of 0 to 1"},
        {"rate 24\nspeed 3", "line 2: unknown keyword"},
    };
    for (const Case& c : cases) {
        // The same comp is reused, and only the return value and the message are checked, not what
        // a refused read leaves in it.
        EXPECT_FALSE(readComposition(c.text, "/data", comp, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(TestHostComposition, ReadsCamerasAndLightsWithTheirMatricesAndStreams) {
    Composition comp;
    std::string error;
    ASSERT_TRUE(readComposition("layer Cam\n  kind camera\n  matrix 3 1 0 0 0 0 1 0 0 0 0 1 0 10 20 -30 1\n"
                                "  stream 11 800\nlayer Key\n  kind light\n  light-type spot\n  video 0\n"
                                "  stream 17 1 0.5 0 1\n",
                                "/data", comp, error))
        << error;
    ASSERT_EQ(comp.layers.size(), 2u);
    ASSERT_EQ(comp.layers[0].matrices.size(), 1u);
    EXPECT_EQ(comp.layers[0].matrices[0].frame, 3);
    // After the frame number 3 come 16 values with the translation in the last four, 10 20 -30 1,
    // so m[14] is its z.
    EXPECT_DOUBLE_EQ(comp.layers[0].matrices[0].m[14], -30.0);
    EXPECT_EQ(comp.layers[0].streams.at(11), std::vector<double>{800.0});
    EXPECT_EQ(comp.layers[1].lightType, "spot");
    EXPECT_FALSE(comp.layers[1].videoOn);
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(comp.layers[1].streams.at(17), (std::vector<double>{1.0, 0.5, 0.0, 1.0}));
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"layer a\nkind lamp", "line 2: kind is solid, picture, camera, light or text"},
        {"layer a\nlight-type area", "line 2: light-type is parallel, spot, point or ambient"},
        {"layer a\nmatrix 0 1 2 3", "line 2: matrix takes a frame and 16 values"},
        {"layer a\nstream 17 1 2 3 4 5", "line 2: stream takes a number and 1 to 4 values"},
        {"layer a\nvideo 2", "line 2: video is 0 or 1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(readComposition(c.text, "/data", comp, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(TestHostHandles, CountLocksAndRecordWhatACarefulHostRefuses) {
    HostHandleTable handles;
    hostsdk::HostHandle handle = handles.create(8);
    ASSERT_NE(handles.lock(handle), nullptr);
    // A resize may move the memory, so it is refused while a lock is held, and the refusal is
    // recorded as a fault as well as returned.
    EXPECT_EQ(handles.resize(handle, 16), hostsdk::kErrBadCallbackParam);
    handles.unlock(handle);
    // The first unlock balances the lock; this one is recorded as a fault but must not push the
    // count below zero, so the resize that follows still succeeds.
    handles.unlock(handle);
    EXPECT_EQ(handles.resize(handle, 16), 0);
    EXPECT_EQ(handles.size(handle), 16u);
    handles.lock(handle);
    // Disposing of a locked handle is a fault, yet the handle is released all the same: the second
    // dispose no longer finds it, and none is left alive.
    handles.dispose(handle);
    handles.dispose(handle);
    EXPECT_EQ(handles.liveCount(), 0u);
    const std::vector<std::string> expected = {"resize of a locked handle", "unlock of a handle that is not locked",
                                               "dispose of a locked handle",
                                               "dispose of a handle that is not the host's"};
    // The whole list is compared, so the order counts and a fault recorded for one of the valid
    // calls would fail the test too.
    EXPECT_EQ(handles.faults(), expected);
}

TEST(TestHostScript, RunsTheStepsWritesTheFramesAndChecksTheResults) {
    Composition comp;
    std::string error;
    ASSERT_TRUE(readComposition("size 4 3\nlayer a\neffect e\n", "/", comp, error)) << error;
    TestHost host(scriptedEntry, comp);
    std::ostringstream log;
    const std::string folder = ::testing::TempDir();
    // An expect line sets the answer wanted from the command after it; without one, 0 is wanted.
    // It writes nothing to the log, so five script lines leave four log lines.
    EXPECT_EQ(runHostScript(host, "global-setup\nrender 2\nexpect 512\ncommand 13\nglobal-setdown\n", folder, log), 0)
        << log.str();
    EXPECT_EQ(log.str(), "global-setup -> 0\nrender 2 -> 0\ncommand 13 -> 512\nglobal-setdown -> 0\n");
    // The output rows are padded; the picture holds the pixels only.
    EXPECT_GT(host.output().rowBytes, 4 * 4);
    EXPECT_EQ(host.outputRgba()[0], 255);
    EXPECT_EQ(host.outputRgba()[3], 255);
    std::ostringstream second;
    // The earlier expect does not carry over to a new run, so 512 is now a mismatch: the runner
    // returns 1 and names the script line.
    EXPECT_EQ(runHostScript(host, "command 13\n", folder, second), 1);
    EXPECT_EQ(second.str(), "command 13 -> 512\nline 1: expected 0\n");
    std::ostringstream third;
    // A step the runner does not know gives 2, which sets a faulty script apart from a failed
    // expectation.
    EXPECT_EQ(runHostScript(host, "jump 3\n", folder, third), 2);
}
