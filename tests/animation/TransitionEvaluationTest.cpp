// Transitions of 3 and 12 elements placed frame by frame, against tools/make_transition_reference.py: overlap,
// eases, clumps and gaps, random launches, bowed paths and auto-smoothing through the neighbouring poses. A bowed
// path is compared by where its points lie along the line of travel and how far off it, which does not depend on
// how the bow is turned about that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "animation/AnimPose.h"
#include "scene/WarpInstance.h"
#include "tests/animation/TransitionTestSupport.h"

namespace {

// One element at one frame. Values 0 to 2 are the translation, 3 how far along the line of travel,
// 4 the distance off it, 5 to 7 the rotation, 8 to 10 the scale and 11 to 13 the pivot. The
// array's size has to match the file's columns, as the cell after the last number is read as the
// flag.
struct Row {
    int element;
    double values[15];
    bool translateKnown;
};

// Rows are grouped by case name and keep the file's order. checkCase finds a row by its position,
// so within a case the file must list one element's 24 frames in order before the next element's.
std::map<std::string, std::vector<Row>> referenceRows() {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/animation/transition_frames.csv");
    std::map<std::string, std::vector<Row>> out;
    std::string line;
    // The first line holds the column titles, on which std::stoi would throw.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, cell;
        std::getline(fields, name, ',');
        Row row{};
        std::getline(fields, cell, ',');
        row.element = std::stoi(cell);
        std::getline(fields, cell, ','); // frame
        for (double& v : row.values) {
            std::getline(fields, cell, ',');
            v = std::stod(cell);
        }
        std::getline(fields, cell, ',');
        row.translateKnown = cell == "1";
        out[name].push_back(row);
    }
    return out;
}

// Pose k of the reference's scene, element i.
Transform poseAt(int pose, int i) {
    Vector3 t(10.0 * i + 3 * pose, 2.0 * pose + 0.5 * i, -4.0 * pose - (i % 3));
    // The extra offset takes pose 1 off the line of the other poses and gives the elements
    // different directions: from pose 0 to 1, element 0 travels (10, -1, 7) and element 2 travels
    // (10, 1, 7). The bend at pose 1 gives auto-smoothing something to round.
    if (pose == 1) t += Vector3(7.0, -3.0 + i, 11.0);
    const Vector3 r = pose == 0 ? Vector3() : Vector3(15.0 * pose, 90.0, 350.0 - i);
    const double s = 1.0 + 0.25 * pose;
    return placement(t, r, {s, s, s}, {0.5 * pose, 0.0, 0.25 * i});
}

std::vector<Transform> poseOf(int pose, int count) {
    std::vector<Transform> out;
    for (int i = 0; i < count; ++i) out.push_back(poseAt(pose, i));
    return out;
}

// The settings of one reference case. The defaults leave overlap, gaps, clumps, eases, bow and
// smoothing off, so a case names only what it turns on, and assigning a fresh FrameCase clears the
// previous one.
struct FrameCase {
    double overlap = 0, startGaps = 0, endGaps = 0, clumps = 0, startEase = 0, endEase = 0, easeAmount = 50;
    AnimSequenceParams::LaunchType type = AnimSequenceParams::Birth;
    enum Bow { Straight, Bowed, Even } bow = Straight;
    bool smooth = false;
    double startSmooth = 100, endSmooth = 100;
    // 0: pose 0 to 1 in a track of three; 1: the first transition of P T P T P T P; 3: its second.
    int track = 0;
};

void apply(AnimTransition& t, const FrameCase& s) {
    t.sequence.overlap = s.overlap;
    t.sequence.startGaps = s.startGaps;
    t.sequence.endGaps = s.endGaps;
    t.sequence.clumps = s.clumps;
    t.sequence.startEase = s.startEase;
    t.sequence.endEase = s.endEase;
    t.sequence.easeAmount = s.easeAmount;
    t.sequence.launchType = s.type;
    // The seed is fixed so that a random launch order comes out the same on every run and can be
    // compared with stored frames.
    t.sequence.launchSeed = 4242;
    // Even falls in here too: it keeps the centre, overshoot and pinch of the bowed case and
    // changes only how the amount is spread over the elements.
    if (s.bow != FrameCase::Straight) {
        t.path.bowAmount = 60;
        t.path.bowCenter = 20;
        t.path.startOvershoot = 10;
        t.path.endPinch = 30;
    }
    if (s.bow == FrameCase::Even) t.path.bowAmountStyle = AnimPath::Even;
    t.doAutoSmooth = s.smooth;
    t.smoothing.startSmooth = s.startSmooth;
    t.smoothing.endSmooth = s.endSmooth;
    // Marks the transition for rebuilding once the settings are in place, so that the next
    // evaluate works from them.
    t.setModified(true);
}

// Builds the track, rebuilds the one transition under test and compares it frame by frame with the
// reference. An ASSERT that fails here leaves only this function, so the caller still goes on to
// the remaining cases.
void checkCase(const std::string& name, int count, const FrameCase& settings, const std::vector<Row>& rows) {
    TransitionScene scene(count);
    AnimTransition* transition = nullptr;
    int index = 1;
    int from = 0, to = 1;
    if (settings.track == 0) {
        scene.addPose(poseOf(0, count), 30);
        transition = scene.addTransition(24);
        scene.addPose(poseOf(1, count));
    } else {
        scene.addPose(poseOf(0, count), 3);
        AnimTransition* first = scene.addTransition(24);
        scene.addPose(poseOf(1, count), 3);
        AnimTransition* second = scene.addTransition(24);
        scene.addPose(poseOf(2, count));
        scene.addTransition(24);
        scene.addPose(poseOf(3, count));
        transition = settings.track == 1 ? first : second;
        // Poses and transitions alternate from segment 0, so the transitions stand at the odd
        // indices and the track number serves as the segment index: 1 for the first transition, 3
        // for the second.
        index = settings.track;
        // The second transition runs from pose 1 to pose 2, and the line of travel below has to be
        // measured between those.
        if (settings.track == 3) from = 1, to = 2;
    }
    apply(*transition, settings);
    ASSERT_EQ(transition->evaluate(scene.segments, index), 0) << name;
    // The loops below index rows without a check, so a short or overlong case has to stop here.
    ASSERT_EQ(rows.size(), static_cast<size_t>(count * 24)) << name;
    for (int z = 0; z < count; ++z) {
        const Vector3 a = poseAt(from, z).translate(), b = poseAt(to, z).translate();
        const Vector3 d = b - a;
        for (int f = 0; f < 24; ++f) {
            transition->prepareAtTime(transition->frameStart() + f, false, false);
            const Row& row = rows[z * 24 + f];
            ASSERT_EQ(row.element, z);
            const Transform& t = scene.objects[z]->transform();
            const Vector3 rel = t.translate() - a;
            // Projects the point onto the line of travel: 0 at the start pose, 1 at the end pose.
            // For element 0 from pose 0 to 1, d is (10, -1, 7) and d.dot(d) is 150, so the halfway
            // point gives 75 / 150 = 0.5. The poses differ in x for every element, so the divisor
            // is never 0.
            const double along = rel.dot(d) / d.dot(d);
            // What remains after taking off the part along the line is the distance from it, given
            // as a share of the line's length so that it compares across elements.
            const double height = (rel - d * along).length() / d.length();
            const std::string where = name + " element " + std::to_string(z) + " frame " + std::to_string(f);
            // The exact position is compared only where the reference vouches for it; the position
            // along the line and the distance off it are checked on every row.
            if (row.translateKnown) {
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.translate()[k], row.values[k], 1e-9) << where;
            }
            EXPECT_NEAR(along, row.values[3], 1e-9) << where;
            EXPECT_NEAR(height, row.values[4], 1e-9) << where;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.rotate()[k], row.values[5 + k], 1e-9) << where;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.scale()[k], row.values[8 + k], 1e-9) << where;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.pivot()[k], row.values[11 + k], 1e-9) << where;
        }
    }
}

} // namespace

TEST(TransitionEvaluation, FramesMatchTheIndependentReference) {
    const auto rows = referenceRows();
    std::vector<std::pair<std::string, FrameCase>> cases;
    FrameCase s;
    // The settings are copied into the list, so s can be reused for the next case.
    cases.push_back({"overlap0", s});
    s.overlap = 50;
    s.bow = FrameCase::Bowed;
    cases.push_back({"overlap50", s});
    s = FrameCase();
    s.overlap = 100;
    s.bow = FrameCase::Even;
    cases.push_back({"overlap100", s});
    s = FrameCase();
    s.overlap = 50, s.startEase = 30, s.endEase = 45, s.easeAmount = 80, s.bow = FrameCase::Bowed;
    cases.push_back({"ease", s});
    s = FrameCase();
    s.overlap = 70, s.startGaps = 80, s.endGaps = 60, s.clumps = 3;
    cases.push_back({"clumpsgaps", s});
    s = FrameCase();
    s.overlap = 60, s.type = AnimSequenceParams::Random, s.bow = FrameCase::Bowed;
    cases.push_back({"random", s});
    s = FrameCase();
    s.overlap = 40, s.smooth = true, s.startSmooth = 100, s.endSmooth = 60;
    cases.push_back({"smooth", s});
    // Builds on the case just before: overlap 40, smoothing on and a start smoothing of 100 carry
    // over, while the track changes to one with poses beyond the transition's end.
    s.endSmooth = 100, s.track = 1;
    cases.push_back({"smoothnext", s});
    s = FrameCase();
    s.smooth = true, s.startSmooth = 80, s.endSmooth = 100, s.track = 3;
    cases.push_back({"smoothprev", s});
    for (int count : {3, 12})
        for (const auto& [name, settings] : cases) {
            // The reference names a case by its name followed directly by the element count, so
            // overlap50 with 12 elements is looked up as overlap5012.
            const std::string key = name + std::to_string(count);
            // Stops with the key in the message before rows.at would throw for a name the file
            // lacks.
            ASSERT_TRUE(rows.count(key)) << key;
            checkCase(key, count, settings, rows.at(key));
        }
}

// The segments are T P T T P T. Index 0 has nothing before it, 2 has a transition after it, 3 has
// one before it and 5 has nothing after it, so none of them stands between two poses.
TEST(TransitionEvaluation, RefusesToRebuildAtTheEndsOrBesideATransition) {
    TransitionScene scene(2);
    AnimTransition* first = scene.addTransition(10);
    scene.addPose(poseOf(0, 2));
    AnimTransition* middle = scene.addTransition(10);
    AnimTransition* beside = scene.addTransition(10);
    scene.addPose(poseOf(1, 2));
    AnimTransition* last = scene.addTransition(10);
    struct Case {
        AnimTransition* t;
        int index;
    } cases[] = {{first, 0}, {middle, 2}, {beside, 3}, {last, 5}};
    const Transform before = scene.objects[0]->transform();
    for (const Case& c : cases) {
        c.t->setModified(true);
        EXPECT_EQ(c.t->evaluate(scene.segments, c.index), -1) << c.index;
        // A refused rebuild keeps the mark, so the transition is still due for rebuilding once its
        // neighbours allow it.
        EXPECT_TRUE(c.t->isModified());
        EXPECT_TRUE(c.t->startTimes().isEmpty());
        c.t->prepareAtTime(c.t->frameStart() + 1, false, false); // before any rebuild: nothing
    }
    EXPECT_TRUE(scene.objects[0]->transform().equals(before));
}

TEST(TransitionEvaluation, HoldAtStartKeepsTheStartAndAnEndedElementArrives) {
    TransitionScene scene(2);
    scene.addPose(poseOf(0, 2));
    AnimTransition* t = scene.addTransition(8);
    scene.addPose(poseOf(1, 2));
    t->setModified(true);
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    EXPECT_FALSE(t->isModified());
    // The second argument holds the elements at the start although frame 3 of 8 is asked for.
    t->prepareAtTime(t->frameStart() + 3, true, false);
    EXPECT_TRUE(scene.objects[1]->transform().translate().x == poseAt(0, 1).translate().x);
    // Past the last frame the element stands at the next pose.
    t->prepareAtTime(t->frameStart() + 20, false, false);
    EXPECT_NEAR(scene.objects[1]->transform().translate().z, poseAt(1, 1).translate().z, 1e-12);
}

TEST(TransitionEvaluation, AWarpTransitionBlendsThePosesWarps) {
    // A pose that holds a warp: the following transition with auto-smoothing blends its values.
    class WarpPose : public HeldPose {
    public:
        // The pose offers its own warp through warpInstance, so the warp must live as long as the
        // pose; holding it as a member ensures that.
        WarpPose(SceneX* scene, int start, int duration, double amount) : HeldPose(scene, start, duration) {
            warp.amount = amount;
        }
        WarpInstance* warpInstance() override { return &warp; }
        WarpInstance warp;
    };
    TransitionScene scene(1);
    auto* from = scene.adopt(new WarpPose(&scene.scene, 0, 10, 20.0));
    AnimTransition* t = scene.addTransition(9);
    // The first pose covers frames 0 to 9 and the 9-frame transition 10 to 18, so this pose has to
    // start at 19 to follow without a gap.
    scene.adopt(new WarpPose(&scene.scene, 19, 10, 70.0));
    (void)from;
    t->doAutoSmooth = true;
    t->smoothing.startSmooth = 0;
    t->smoothing.endSmooth = 0;
    t->setModified(true);
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    EXPECT_TRUE(t->isWarpTransition());
    EXPECT_TRUE(t->isModified()); // rebuilt at every call
    for (int f = 0; f < 9; ++f) {
        t->prepareAtTime(t->frameStart() + f, false, false);
        // The nine frames divide the way into ten equal parts, so neither pose's value is repeated
        // inside the transition: frame 0 gives 0.9 x 20 + 0.1 x 70 = 25 and frame 8 gives 65.
        const double e = (f + 1) / 10.0;
        EXPECT_NEAR(t->warpInstance()->amount, (1 - e) * 20.0 + e * 70.0, 1e-12);
        EXPECT_EQ(t->warpInstance()->limits, 300.0); // equal on both sides: kept
    }
    // With smoothing the values run along the curve through the two poses' values.
    t->smoothing.startSmooth = 100;
    t->smoothing.endSmooth = 100;
    // No setModified is needed for the new smoothing to take effect, because a warp transition
    // stays marked after each rebuild.
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    double previous = 20.0;
    for (int f = 0; f < 9; ++f) {
        t->prepareAtTime(t->frameStart() + f, false, false);
        // The curve's values are not worked out here; the test asks only that they rise at every
        // frame and stay strictly between 20 and 70.
        EXPECT_GT(t->warpInstance()->amount, previous);
        previous = t->warpInstance()->amount;
    }
    EXPECT_LT(previous, 70.0);
}

TEST(TransitionEvaluation, ManyElementsWithAutoSmoothStayBounded) {
    const int count = 2000;
    TransitionScene scene(count);
    std::vector<Transform> a, b;
    for (int i = 0; i < count; ++i) {
        // The elements stand in a grid of 50 columns and 40 rows and travel 50 units straight
        // back, so z alone tells how far one has come.
        a.push_back(placement({double(i % 50), double(i / 50), 0}));
        b.push_back(placement({double(i % 50), double(i / 50), -50}, {0, 0, 90}));
    }
    scene.addPose(a);
    AnimTransition* t = scene.addTransition(300);
    scene.addPose(b);
    t->doAutoSmooth = true;
    t->sequence.overlap = 80;
    t->setModified(true);
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    // One sample a frame and the end, on the translation only: the memory grows with the frames, not beyond.
    EXPECT_EQ(t->smoothCurvesOf(0)[AnimTransition::TranslateChannel]->sampleParameters.count(), 300 + 1);
    // The pivots do not differ between the two poses, and their curve takes no samples, which
    // keeps 2000 elements affordable.
    EXPECT_EQ(t->smoothCurvesOf(0)[AnimTransition::PivotChannel]->sampleParameters.count(), 0);
    // The positions checked afterwards are those left by the last call, at frame 299, the
    // transition's final frame.
    for (int f : {0, 150, 299}) t->prepareAtTime(t->frameStart() + f, false, false);
    // The first launched has arrived; the last has not yet left (it waits at the first sample of its curve,
    // sample, 1/301 of the curve's parameter along its way).
    EXPECT_EQ(scene.objects[0]->transform().translate().z, -50.0);
    EXPECT_GT(scene.objects[count - 1]->transform().translate().z, -2.0);
}

TEST(TransitionEvaluation, AnAutoSmoothedTransitionOfMillionsOfFramesKeepsItsSampleTableBounded) {
    TransitionScene scene(1);
    scene.addPose({placement({0, 0, 0})});
    AnimTransition* t = scene.addTransition(402000000);
    scene.addPose({placement({0, 0, -50})});
    t->doAutoSmooth = true;
    t->setModified(true);
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    // An hour of frames at 30 a second and the end: a damaged file's duration takes no gigabytes.
    EXPECT_EQ(t->smoothCurvesOf(0)[AnimTransition::TranslateChannel]->sampleParameters.count(), 108000 + 1);
    t->prepareAtTime(t->frameStart() + 201000000, false, false);
    EXPECT_NEAR(scene.objects[0]->transform().translate().z, -25.0, 1.0) << "half way along at half the frames";
}

TEST(TransitionEvaluation, RunsBetweenRealPoses) {
    TransitionScene scene(3);
    std::vector<std::unique_ptr<AnimPose>> poses;
    for (int k = 0; k < 2; ++k) {
        auto* pose = new AnimPose(&scene.scene, nullptr);
        // Starting at the scene's next free frame makes the pose follow straight on from what is
        // already in the track.
        pose->setFrames(scene.nextFrame, 10);
        for (int i = 0; i < 3; ++i) {
            // A real pose hands out its transforms through one cache per object, so every object
            // the transition should move needs its entry before the track is evaluated.
            AnimElementCache* cache = pose->addElementCache();
            cache->setObject(scene.objects[i]);
            cache->setParent(scene.title);
            cache->setStartTransform(poseAt(k, i));
        }
        scene.adopt(pose);
        // Adding the transition after the first pose only gives the order pose, transition, pose,
        // which puts it at index 1.
        if (k == 0) scene.addTransition(12);
    }
    AnimTransition* t = static_cast<AnimTransition*>(scene.segments[1]);
    t->setModified(true);
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(t->startTransforms()[i].translate().x, poseAt(0, i).translate().x, 1e-9);
        EXPECT_NEAR(t->endTransforms()[i].translate().y, poseAt(1, i).translate().y, 1e-9);
    }
    t->prepareAtTime(t->frameStart() + 5, false, false);
    const Vector3 a = poseAt(0, 2).translate(), b = poseAt(1, 2).translate();
    const Vector3 p = scene.objects[2]->transform().translate();
    // Frame 5 is the sixth of 12, so the element should be near the middle of its way; the wide
    // tolerance checks that it is travelling, not its exact timing.
    EXPECT_NEAR((p - a).dot(b - a) / (b - a).dot(b - a), 0.5, 0.1);
}

namespace {

// The long cases of tools/make_transition_reference.py: case name to the reference point of every frame.
std::map<std::string, std::vector<Vector3>> longSmoothReference() {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/animation/transition_long_smooth.csv");
    std::map<std::string, std::vector<Vector3>> out;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, cell;
        std::getline(fields, name, ',');
        std::getline(fields, cell, ','); // frame, in order
        double v[3];
        for (double& x : v) {
            std::getline(fields, cell, ',');
            x = std::stod(cell);
        }
        // Points are stored in file order, so a point's index is its frame number, which the
        // comparison below relies on.
        out[name].push_back(Vector3(v[0], v[1], v[2]));
    }
    return out;
}

} // namespace

// A 300-frame transition over 1000 units follows its smooth curve by the curve's true length: on a gentle curve
// and on a loop, every frame's point lies within half a unit of the point the reference finds by integrating
// the curve's speed.
TEST(TransitionEvaluation, ALongAutoSmoothedTransitionKeepsToTheCurvesTrueLength) {
    const auto reference = longSmoothReference();
    struct Case {
        const char* name;
        bool before, after;
        Vector3 beforeAt, afterAt;
        double smooth;
    } cases[] = {
        {"gentle", false, true, {}, {1000, 400, 0}, 100},
        {"loop", true, true, {2000, 800, 0}, {-1000, 800, 0}, 100},
    };
    constexpr int kFrames = 300;
    for (const Case& c : cases) {
        ASSERT_TRUE(reference.count(c.name)) << c.name;
        const std::vector<Vector3>& expected = reference.at(c.name);
        ASSERT_EQ(expected.size(), size_t(kFrames));
        TransitionScene scene(1);
        int index = 1;
        // The extra pose and transition in front give the curve a neighbour before its start and
        // push the tested transition from index 1 to index 3.
        if (c.before) {
            scene.addPose({placement(c.beforeAt)});
            scene.addTransition(10);
            index = 3;
        }
        scene.addPose({placement({0, 0, 0})});
        AnimTransition* t = scene.addTransition(kFrames);
        scene.addPose({placement({1000, 0, 0})});
        if (c.after) {
            scene.addTransition(10);
            scene.addPose({placement(c.afterAt)});
            // The track's last pose is never the far neighbour of a curve.
            scene.addTransition(10);
            scene.addPose({placement({0, 0, 0})});
        }
        t->doAutoSmooth = true;
        t->smoothing.startSmooth = c.smooth;
        t->smoothing.endSmooth = c.smooth;
        t->setModified(true);
        ASSERT_EQ(t->evaluate(scene.segments, index), 0) << c.name;
        // Keeping the largest distance over the 300 frames gives one figure to judge and report
        // for the whole curve.
        double worst = 0;
        for (int f = 0; f < kFrames; ++f) {
            t->prepareAtTime(t->frameStart() + f, false, false);
            worst = std::max(worst, (scene.objects[0]->transform().translate() - expected[size_t(f)]).length());
        }
        // On the straight line, 1000 units in 300 frames is about 3.3 units a frame, so half a
        // unit allows a lag of roughly a seventh of one frame.
        EXPECT_LT(worst, 0.5) << c.name;
    }
}
