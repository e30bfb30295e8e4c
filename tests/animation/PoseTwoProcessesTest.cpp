// A project's pose with stored seeds of 0 evaluated in two fresh processes started a while apart: both place
// every element in the same spot, so the arrangement never follows the clock of the run that opens the project.
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "tests/animation/AnimationFileSupport.h"
#include "tests/animation/TimelineFixture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

constexpr const char* kProjectVariable = "KINEMORA_POSE_PROJECT";
constexpr const char* kPlacementsVariable = "KINEMORA_POSE_PLACEMENTS";
constexpr int kElements = 8;
constexpr double kFrame = 5.0;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every object's world translation at the frame, one line each, to the last bit.
std::string placementsAt(SceneX& scene, VellTrackManager& manager) {
    manager.setCurrentTime(kFrame, true);
    std::string out;
    char line[160];
    for (int i = 0; i < scene.objectCount(); ++i) {
        if (scene.objectAt(i)->name()[0] != 'E') continue; // the track's own node stays where it is
        const Matrix4 world = scene.objectAt(i)->worldMatrix();
        std::snprintf(line, sizeof line, "%s %.17g %.17g %.17g\n", scene.objectAt(i)->name(), world.m[3][0],
                      world.m[3][1], world.m[3][2]);
        out += line;
    }
    return out;
}

// This test program again, running only the child case below with the project and the answer's file named.
int runChild(const std::string& project, const std::string& placements) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PoseFromAFile.DISABLED_ChildPlacesTheProjectsElements";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    std::vector<std::string> variables = {std::string(kProjectVariable) + "=" + project,
                                          std::string(kPlacementsVariable) + "=" + placements};
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(PoseFromAFile, ArrangesTheSameInTwoProcesses) {
    TimelineScene t;
    DynArray<SceneMember*> objects;
    for (int i = 0; i < kElements; ++i) {
        ObjectP* object = t.object(("E" + std::to_string(i)).c_str());
        object->transform().setTranslate(Vector3(10.0 * i, 0, 0));
        objects.append(object);
    }
    VellTrackManager::NewTrack withPose;
    withPose.firstPose = true;
    AnimTrack* track = t.manager.addTrack("Row", objects, AnimTrack::kObjectTrack, withPose);
    ASSERT_NE(track, nullptr);
    auto* pose = dynamic_cast<AnimPose*>(track->segment(0));
    ASSERT_NE(pose, nullptr);
    // A project written with seeds of 0: a shuffled order and a random offset of every element.
    pose->settings().shuffleType = -1;
    pose->settings().shuffleSeed = 0;
    pose->settings().randomizeDistance = 5;
    pose->settings().randomizeSeed = 0;
    pose->setModified(true);
    t.manager.reevaluateTracks();
    const std::string text = sceneTextIn(&t.scene, StreamMode::Scene);
    ASSERT_NE(text.find("shuffleSeed 0"), std::string::npos);

    const std::string folder = testing::TempDir() + "pose_two_processes_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string project = folder + "/row.ova";
    std::ofstream(project, std::ios::binary) << text;
    std::string answers[2];
    for (int run = 0; run < 2; ++run) {
        // The second process starts on a later millisecond than the first ended on, as a seed drawn from the
        // clock would show.
        const uint32_t ended = AnimPathAction::systemTickCount();
        for (int spin = 0; spin < 1000000 && AnimPathAction::systemTickCount() == ended; ++spin)
            std::this_thread::yield();
        const std::string placements = folder + "/placements_" + std::to_string(run) + ".txt";
        ASSERT_EQ(runChild(project, placements), 0) << "run " << run;
        answers[run] = fileText(placements);
        ASSERT_EQ(std::count(answers[run].begin(), answers[run].end(), '\n'), kElements) << answers[run];
    }
    EXPECT_EQ(answers[0], answers[1]);
    std::filesystem::remove_all(folder);
}

// Run only by the case above, in a process of its own.
TEST(PoseFromAFile, DISABLED_ChildPlacesTheProjectsElements) {
    const char* project = std::getenv(kProjectVariable);
    const char* placements = std::getenv(kPlacementsVariable);
    ASSERT_TRUE(project && placements);
    SceneX scene;
    VellTrackManager manager;
    manager.attachScene(&scene);
    ASSERT_EQ(readSceneText(&scene, fileText(project)).status, 0);
    manager.reevaluateTracks();
    std::ofstream(placements, std::ios::binary) << placementsAt(scene, manager);
}
