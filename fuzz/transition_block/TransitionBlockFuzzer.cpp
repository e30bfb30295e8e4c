// Feeds arbitrary bytes to a transition's reader inside a track pose - transition - pose over three objects,
// rebuilds it and places its elements at a few frames as the track would, then writes it, reads that back and
// writes it again: the second and third texts must agree.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "animation/AnimElementCache.h"
#include "animation/AnimTransition.h"
#include "foundation/MemCmdIO.h"
#include "foundation/NameTable.h"
#include "platform/sys/GlobalMemory.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

// A pose that holds its elements at their cached starts.
class HeldPose : public AnimTrackSegment {
public:
    // Both neighbours of the transition are poses of this kind. prepareAtTime ignores its time
    // argument, so the pose looks the same at any frame.
    HeldPose(SceneX* scene, int start, int duration) : AnimTrackSegment(scene, nullptr) { setFrames(start, duration); }
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override {
        static NameTable table(17);
        return &table;
    }
    bool isTransition() const override { return false; }
    void prepareAtTime(double, bool, bool) override {
        // Caches without an object are passed over, so a node transform is written only where
        // there is an object to place.
        for (AnimElementCache* cache : elementCaches())
            if (cache->object()) cache->nodeTransform() = cache->startTransform();
    }
};

// The caller owns the block and frees it. An empty input is neither locked nor copied, so bytes
// may then be null.
HGLOBAL blockOf(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (size > 0) std::memcpy(GlobalLock(block), bytes, size), GlobalUnlock(block);
    return block;
}

// The text ends at the first zero byte, or at the end of the block when there is none, so a block
// without a terminator is not read past its size.
std::string textOf(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text(bytes, ::strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

// The inner scope destroys the reader before its input block is freed; freeing the block first
// would leave the reader holding a dead handle.
void read(AnimTransition& transition, const void* bytes, size_t size) {
    HGLOBAL input = blockOf(bytes, size);
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        io.readObject(&transition);
    }
    GlobalFree(input);
}

std::string write(AnimTransition& transition) {
    HGLOBAL output = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    {
        MemCmdIO io(nullptr);
        io.setOutput(output, 0);
        transition.writeBody(&io);
        // The closing line is added by hand after the body, so that the text can go through read()
        // again.
        io.writeFormattedLine("end AnimTransition\n");
        io.finishOutput();
    }
    std::string text = textOf(output);
    GlobalFree(output);
    return text;
}

// The objects are set apart by index so that no two share a position: with depth -50, object 2
// starts at (20, 4, -50) with rotation (0, 60, -50). The caller deletes the pose.
HeldPose* poseOver(SceneX& scene, ObjectP* const (&objects)[3], int start, double depth) {
    auto* pose = new HeldPose(&scene, start, 5);
    for (int i = 0; i < 3; ++i) {
        AnimElementCache* cache = pose->addElementCache();
        cache->setObject(objects[i]);
        Transform t("trs", "xyz");
        t.setTranslate({10.0 * i, 2.0 * i, depth});
        t.setRotate({0, 30.0 * i, depth});
        cache->setStartTransform(t);
    }
    return pose;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    SceneX scene;
    ObjectP* objects[3] = {ObjectP::createNullObject(&scene, "E0", 0), ObjectP::createNullObject(&scene, "E1", 0),
                           ObjectP::createNullObject(&scene, "E2", 0)};
    HeldPose* before = poseOver(scene, objects, 0, 0.0);
    auto* transition = new AnimTransition(&scene, nullptr);
    // A constant clock keeps the time of the run out of the result, so an input behaves the same
    // each time it is replayed.
    transition->setTickClock([]() -> uint32_t { return 1234u; });
    read(*transition, data, size);
    // The second pose differs from the first in depth and in z rotation, which gives the
    // transition something to blend.
    HeldPose* after = poseOver(scene, objects, 100, -50.0);
    DynArray<AnimTrackSegment*> segments;
    segments.append(before);
    segments.append(transition);
    segments.append(after);
    transition->setModified(true);
    transition->evaluate(segments, 1);
    const double start = transition->frameStart();
    const double length = transition->duration();
    // One frame before the transition, its first, its middle, its last and one past its end: a
    // start of 5 and a length of 10 give 4, 5, 10, 14 and 15.
    for (double f : {start - 1.0, start, start + length * 0.5, start + length - 1.0, start + length})
        transition->prepareAtTime(f, false, true);

    const std::string first = write(*transition);
    AnimTransition second(&scene, nullptr), third(&scene, nullptr);
    read(second, first.data(), first.size());
    const std::string secondText = write(second);
    read(third, secondText.data(), secondText.size());
    if (write(third) != secondText) std::abort();
    delete before;
    delete transition;
    delete after;
    return 0;
}
