// The timing block, tracks and segments of a scene text are outside input: any bytes must give a scene or the
// reader's failure, never a crash, a hang or an overrun. The first byte chooses how the rest is read: as a scene
// file, or in the preset mode that names objects by index and makes placeholders. A scene that was read is used
// as the timeline uses it (segment lookups at frames, poses, time code at its rate), then written, read back,
// written and read again, and the last two texts must be the same. The same bytes are also read as the body of a
// path action, which is evaluated for a few elements as poses and transitions do, written, read back and compared.
#include "animation/AnimGlobals.h"
#include "animation/AnimPathAction.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/PathActionInputs.h"
#include "document/MemberKinds.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<SceneX> readInMode(const char* path, bool preset) {
    auto scene = std::make_unique<SceneX>();
    AFileIO io(scene.get(), preset);
    if (io.openInput(path) != 0) return nullptr;
    if (SceneTextReader::read(scene.get(), &io) != 0) return nullptr;
    return scene;
}

// Frames around every segment's ends, and the lookups the timeline and the evaluation make there.
void lookUpFrames(AnimTrack* track) {
    const int count = track->segmentCount();
    for (int i = 0; i < count && i < 64; ++i) {
        const AnimTrackSegment* segment = track->segment(i);
        const int probes[] = {segment->frameStart() - 1, segment->frameStart(), segment->frameEnd(),
                              segment->frameEnd() + 1};
        for (int frame : probes) {
            int index = 0;
            track->segmentAtFrame(frame, false, &index, nullptr);
            track->segmentAtFrame(frame, true, &index, segment);
            track->segmentContaining(frame, &index);
            track->poseAtFrame(frame);
        }
    }
    DynArray<SceneMember*> objects;
    track->collectObjects(objects, -1.0);
    track->collectObjects(objects, 0.0);
}

// Time code of the scene's range at its rate, and the text of the input's first line read back as time code.
void useTimeCode(SceneX* scene, const uint8_t* data, size_t size) {
    auto* timing = static_cast<AnimGlobals*>(scene->timing());
    if (!timing) return;
    char text[64];
    for (int frames : {timing->frameStart(), timing->frameEnd(), timing->workFrameEnd()}) {
        timing->formatTimecode(frames, text, sizeof text, false);
        timing->parseTimecode(text);
    }
    std::string line(reinterpret_cast<const char*>(data), size < 80 ? size : 80);
    line = line.substr(0, line.find('\n'));
    timing->parseTimecode(line.c_str());
    timing->timecodeToSeconds(line.c_str());
}

// The action's ten lines and its end line, as a block body.
std::string pathActionText(AnimPathAction& action) {
    static MemoryFile file("path-action-text");
    file.assign(nullptr, 0);
    {
        AFileIO io(&action, false);
        if (io.openOutput(file.path()) != 0) return std::string();
        action.writeBody(&io);
        io.writeFormattedLine("end AnimPathAction\n");
        io.closeOutput();
    }
    return file.text();
}

// The action turns elements in both forms at the ends and the middle of its window; then its ten lines read back
// into an action with the same settings.
void usePathAction(const char* path) {
    AnimPathAction action;
    {
        AFileIO io(&action, false);
        if (io.openInput(path) != 0 || io.readObject(&action) != 0) return;
    }
    SceneX scene;
    const Transform from = Transform::fromMatrix(Matrix4(), Vector3(1, 2, 3));
    Transform to("trs", "xyz");
    to.setRotate(Vector3(30, 200, -40));
    const Transform frame;
    for (double t : {0.0, 0.1, 0.5, 0.8, 1.0}) {
        for (int element = 0; element < 3; ++element) {
            for (bool transition : {false, true}) {
                Transform out;
                PathActionBlendState state;
                int combine = 0;
                PathActionInputs in;
                in.out = &out;
                in.scene = &scene;
                in.motionProgress = t;
                in.actionProgress = t;
                in.elementIndex = element;
                in.ref = in.base = &from;
                in.fromPose = &from;
                if (transition) {
                    in.toPose = &to;
                    in.pathFrame = &frame;
                    in.pathDirection = Vector3(0, 1, 0);
                    in.pathUp = Vector3(0, 0, 1);
                    in.state = &state;
                } else {
                    in.combineByMatrix = &combine;
                }
                action.evaluate(in);
                action.evaluateLegacy(in);
            }
        }
    }
    // Written, read back and written again: the two texts must be the same (a value the reader cannot take, such
    // as a written "nan", keeps its default instead and is let pass).
    const std::string first = pathActionText(action);
    AnimPathAction back;
    {
        static MemoryFile written("path-action-written");
        written.assign(reinterpret_cast<const uint8_t*>(first.data()), first.size());
        AFileIO io(&back, false);
        if (io.openInput(written.path()) != 0 || io.readObject(&back) != 0) __builtin_trap();
    }
    const double values[] = {action.startTime, action.endTime, action.amount1,
                             action.amount2,   action.amount3, action.amount4};
    bool finite = true;
    for (double value : values) finite = finite && std::isfinite(value);
    if (finite && pathActionText(back) != first) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 200000) return 0;
    const bool preset = (data[0] & 1) != 0;
    static MemoryFile input("animation-input");
    input.assign(data + 1, size - 1);
    usePathAction(input.path());
    std::unique_ptr<SceneX> scene = readInMode(input.path(), preset);
    if (!scene) return 0;
    for (int i = 0; i < scene->trackCount(); ++i) lookUpFrames(static_cast<AnimTrack*>(scene->trackAt(i)));
    useTimeCode(scene.get(), data + 1, size - 1);
    std::unique_ptr<SceneX> third = checkSceneTextRoundTrip(std::move(scene));
    for (int i = 0; i < third->trackCount(); ++i) lookUpFrames(static_cast<AnimTrack*>(third->trackAt(i)));
    return 0;
}
