// A pose block (its segment lines, groups, caches, warp, distribution settings, action and fade) is outside input:
// any bytes must give a pose or the reader's failure, never a crash, a hang or an overrun. A pose that was read
// is used as its track uses it, in a scene of three cubes, a group and a camera: re-arranged, placed at frames
// around its span, its placements recorded back as starts and tweaks. Then it is written, read back, written and
// read again, and the last two texts must be the same.
#include "animation/AnimPose.h"
#include "document/MemberKinds.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

uint32_t fixedClock() {
    return 4321;
}

struct PoseScene {
    SceneX scene;
    PoseScene() {
        for (const char* name : {"A", "B", "C"}) ObjectP::createCubeObject(&scene, name, 10, 20, 5);
        new Group(&scene, "G");
        new CameraX(&scene, "Cam");
    }
};

bool readPose(AnimPose& pose, const char* path) {
    AFileIO io(&pose, false);
    return io.openInput(path) == 0 && io.readObject(&pose) == 0;
}

std::string poseText(AnimPose& pose) {
    static MemoryFile file("pose-text");
    file.assign(nullptr, 0);
    {
        AFileIO io(&pose, false);
        if (io.openOutput(file.path()) != 0) return std::string();
        pose.writeBody(&io);
        io.writeFormattedLine("end AnimPose\n");
        io.closeOutput();
    }
    return file.text();
}

std::string rewritten(SceneX& scene, const std::string& text) {
    static MemoryFile file("pose-reread");
    file.assign(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    AnimPose pose(&scene, nullptr);
    pose.setTickClock(fixedClock);
    if (!readPose(pose, file.path())) __builtin_trap();
    return poseText(pose);
}

void use(AnimPose& pose, SceneX& scene) {
    DynArray<AnimTrackSegment*> list;
    list.append(&pose);
    pose.evaluate(list, 0);
    const double frames[] = {pose.frameStart() - 1.0, static_cast<double>(pose.frameStart()),
                             pose.frameStart() + pose.duration() / 2.0, static_cast<double>(pose.frameEnd())};
    for (double frame : frames) {
        pose.prepareAtTime(frame, false, false);
        pose.prepareAtTime(frame, true, true);
    }
    DynArray<SceneMember*> objects;
    for (int i = 0; i < scene.objectCount(); ++i) objects.append(scene.objectAt(i));
    pose.evaluateObjects(pose.frameStart(), &objects, nullptr, true);
    pose.evaluateObjects(pose.frameStart(), &objects, nullptr, false);
    AnimPose copy(&scene, nullptr);
    copy.setTickClock(fixedClock);
    copy.copyFrom(0, pose);
    copy.copySettingsFrom(pose);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000) return 0;
    static MemoryFile input("pose-input");
    input.assign(data, size);
    PoseScene world;
    AnimPose pose(&world.scene, nullptr);
    pose.setTickClock(fixedClock);
    if (!readPose(pose, input.path())) return 0;
    // A pose of a billion frames is read as it is; the frames placed stay a handful.
    use(pose, world.scene);
    const std::string first = poseText(pose);
    const std::string second = rewritten(world.scene, first);
    const std::string third = rewritten(world.scene, second);
    if (second != third) __builtin_trap();
    return 0;
}
