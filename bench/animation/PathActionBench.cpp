// Path actions for 100,000 elements at one frame, beside Eigen composing as many Euler rotations (the floor), and
// the grouping of 10,000 and 100,000 characters of one text by word and by line, which must grow linearly.

#include <benchmark/benchmark.h>

#include <Eigen/Geometry>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/PathActionInputs.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

namespace {

// Both the path action benchmark and its Eigen floor use this count, so their times compare
// directly, element for element.
constexpr int kElements = 100000;

// One action and one pair of poses serve the whole run; from call to call only the element index
// changes in the inputs.
void BM_PathActionTumble(benchmark::State& state) {
    AnimPathAction action;
    action.actionType = AnimPathAction::PathFreeWanderTumble;
    action.amount1 = 90;
    action.amount2 = 10;
    action.randomSeed = 7;
    Transform from("trs", "xyz"), to("trs", "xyz"), out;
    to.setRotate(Vector3(10, 20, 30));
    // Declared outside the loops, so anything evaluate keeps in it carries over from one element
    // and iteration to the next.
    PathActionBlendState blend;
    for (auto _ : state) {
        for (int i = 0; i < kElements; ++i) {
            PathActionInputs in;
            in.out = &out;
            in.motionProgress = in.actionProgress = 0.4;
            in.elementIndex = i;
            // Reference, base and start pose are one transform, so the end pose differs from all
            // three by its rotation alone.
            in.ref = in.base = in.fromPose = &from;
            in.toPose = &to;
            in.state = &blend;
            action.evaluate(in);
            // Handing the matrix over as a used value keeps the compiler from dropping the work.
            benchmark::DoNotOptimize(out.matrix());
        }
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_PathActionTumble)->Unit(benchmark::kMillisecond);

// The floor: one Euler rotation matrix composed per element.
void BM_EigenEulerFloor(benchmark::State& state) {
    // The angles are filled in before the timed loop, so only the composing is measured.
    std::vector<Eigen::Vector3d> angles(kElements);
    for (int i = 0; i < kElements; ++i) angles[i] = Eigen::Vector3d(i * 0.001, i * 0.002, i * 0.003);
    for (auto _ : state) {
        for (const Eigen::Vector3d& a : angles) {
            // Eigen multiplies angle-axis rotations as quaternions; the matrix is made once, from
            // the finished product.
            Eigen::Matrix3d m = (Eigen::AngleAxisd(a.x(), Eigen::Vector3d::UnitX()) *
                                 Eigen::AngleAxisd(a.y(), Eigen::Vector3d::UnitY()) *
                                 Eigen::AngleAxisd(a.z(), Eigen::Vector3d::UnitZ()))
                                    .toRotationMatrix();
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_EigenEulerFloor)->Unit(benchmark::kMillisecond);

// A text of words of five letters (the blanks make no objects), eight words to a line, under its text null.
struct LongTitle {
    std::unique_ptr<SceneX> scene;
    ObjectP* textNull = nullptr;
    TextBlock* block = nullptr;
    AnimPose* pose = nullptr;

    explicit LongTitle(int characters) {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("scene");
        block = new TextBlock(scene.get(), "Title Block");
        block->setOfficialName("Title");
        textNull = ObjectP::createNullObject(scene.get(), "Title", 1);
        DynArray<SceneMember*> elements;
        elements.append(textNull);
        for (int i = 0; i < characters; ++i) {
            // Indices 5, 11, 17 and so on are blanks, so 10,000 characters hold 1,666 blanks and
            // 8,334 letters.
            const bool blank = i % 6 == 5;
            block->appendChar(new TextChar(static_cast<uint16_t>(blank ? ' ' : 'a' + i % 26)));
            // Eight words of five letters and a blank take 48 characters: lines start at 0, 48,
            // 96, each on a letter, as index 47 is a blank.
            if (i % 48 == 0) block->appendLineStart(i);
            // The blank is already in the block, so i stays the character's index there for the
            // profiles that follow.
            if (blank) continue;
            const std::string name = "g" + std::to_string(i);
            new ProfileT(scene.get(), (name + "f").c_str(), block, i);
            auto* glyph = new ObjectX(scene.get(), name.c_str());
            // The profile and the parent are given by name, so these strings must match the names
            // used above.
            glyph->setFaceByName((name + "f").c_str());
            glyph->setParentByName("Title");
            elements.append(glyph);
        }
        auto* track = new AnimTrack(scene.get(), "Track", AnimTrack::kObjectTrack);
        pose = new AnimPose(scene.get(), track);
        pose->setFrames(0, 30);
        pose->addObjectCaches(elements);
        track->appendSegment(pose);
    }

    void regroup(int mode) {
        block->setAnimateByMode(mode);
        DynArray<AnimTrackSegment*> segments;
        segments.append(pose);
        AnimTrackSegment::regroupTextNull(textNull, segments, true);
    }
};

void BM_GroupTextByWordAndLine(benchmark::State& state) {
    LongTitle title(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The two calls set different modes, so from the second call on each starts from the
        // grouping the other left.
        title.regroup(4);
        title.regroup(3);
    }
    // Each iteration regroups twice, hence the factor 2; blanks count as items too. With linear
    // growth the item rate stays about level between the two sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_GroupTextByWordAndLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
