// A pose driven by its track: elements placed at a frame (against a numpy reference), the re-arrangement with its
// shuffle (against GSL's ran3) and distribution on real objects, and the starts and tweaks recorded from the scene.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/PoseDistribution.h"
#include "foundation/SeededRandom.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gsl/gsl_rng.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Leaves rotation and scale neutral unless given, so a test names only what it is about. The
// orders are fixed to "trs" and "xyz" to keep the expected numbers independent of a transform's
// defaults.
Transform placed(const Vector3& pivot, const Vector3& translate, const Vector3& rotate = {},
                 const Vector3& scale = {1, 1, 1}) {
    Transform t("trs", "xyz");
    t.setPivot(pivot);
    t.setTranslate(translate);
    t.setRotate(rotate);
    t.setScale(scale);
    return t;
}

// A pose with one cache per object, each arranged at its sample. The objects are the elements of a track whose
// node stands under the scene root, as a title's glyphs stand under their text.
struct PoseFixture {
    // Has to stay the first member: the track node and the pose are built from its address, in
    // declaration order.
    SceneX scene;
    Group* trackNode = new Group(&scene, "Track");
    AnimPose pose{&scene, nullptr};
    std::vector<ObjectP*> objects;

    // Adds one cube of size 2 and one cache together, so objects[i] and the cache at index i
    // belong to each other as long as a test adds elements only through here.
    ObjectP* add(const char* name, const Transform& sample) {
        ObjectP* object = ObjectP::createCubeObject(&scene, name, 2, 2, 2);
        object->setParentByName("Track");
        objects.push_back(object);
        AnimElementCache* cache = pose.addElementCache();
        cache->setObject(object);
        cache->setParent(trackNode);
        // Start first, then the sample: setting the start empties the list of samples, so the
        // other order would leave the cache with none.
        cache->setStartTransform(sample);
        cache->appendSample(sample);
        return object;
    }
};

TEST(PosePlacement, ASpinningFadingPoseMatchesTheNumpyReference) {
    // The file is one stream of numbers whose order is set by the loops below: amount, start,
    // duration and count, then twelve numbers for each element, then for each of three steps the
    // frame, the progress and sixteen matrix values per element. Changing a loop means changing
    // the file.
    std::ifstream in(KINEMORA_TEST_DATA "/animation/pose_placement.txt");
    double amount = 0;
    int start = 0, duration = 0, count = 0;
    in >> amount >> start >> duration >> count;
    PoseFixture f;
    f.pose.setFrames(start, duration);
    f.pose.action().actionType = AnimPathAction::PoseSpin;
    f.pose.action().amount1 = amount;
    f.pose.vis().visType = AnimVis::FadeOn;
    // One name for each element in the file, so the count read above must not exceed three.
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < count; ++i) {
        double v[12];
        for (double& x : v) in >> x;
        f.add(names[i], placed({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}, {v[9], v[10], v[11]}));
    }
    for (int step = 0; step < 3; ++step) {
        double frame = 0, progress = 0;
        in >> frame >> progress;
        // Writes the placement and opacity into the scene's objects, so it has to run before they
        // are read below. The two flags ask for the sample rather than the start, and leave the
        // tweak out.
        f.pose.prepareAtTime(frame, false, false);
        EXPECT_DOUBLE_EQ(f.pose.progressAt(frame), progress);
        for (ObjectP* object : f.objects) {
            EXPECT_DOUBLE_EQ(object->opacity(), progress) << "fading on";
            const Matrix4& world = object->worldMatrix();
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k) {
                    double expected = 0;
                    in >> expected;
                    EXPECT_NEAR(world.m[r][k], expected, 1e-9) << object->name() << " at " << frame;
                }
        }
    }
    // Fails when the file is missing or too short, where the loops above could otherwise compare
    // against numbers never read. The file must also have a newline after its last number, since
    // reading right up to the end would clear this state too.
    ASSERT_TRUE(in.good());
}

TEST(PosePlacement, ProgressAtTheEdgesOfShortPoses) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    // All the cases start at frame 10. A pose of 11 frames has its last at 10 + 11 - 1 = 20, so 25
    // lies past it and gives 1, while 5 lies before it and gives 0. With a single frame, frame 10
    // is both first and last and counts as finished. No frames at all give 0, and a frame that is
    // no number gives 1.
    const struct {
        int duration;
        double frame;
        double progress;
    } cases[] = {{0, 5, 0.0},   {1, 10, 1.0},  {1, 11, 1.0}, {1, 9, 0.0},
                 {11, 10, 0.0}, {11, 25, 1.0}, {11, 5, 0.0}, {11, NAN, 1.0}};
    for (const auto& c : cases) {
        pose.setFrames(10, c.duration);
        EXPECT_EQ(pose.progressAt(c.frame), c.progress) << c.duration << " " << c.frame;
    }

    PoseFixture f;
    ObjectP* a = f.add("A", placed({}, {5, 0, 0}));
    // Moves the object away from its sample at x = 5, so that any placing by the pose would show
    // as a 5 in place of the 1.
    a->transform().setTranslate(Vector3(1, 1, 1));
    f.pose.setFrames(0, 0);
    f.pose.setModified(true);
    f.pose.prepareAtTime(0, false, false);
    DynArray<AnimTrackSegment*> list;
    list.append(&f.pose);
    f.pose.evaluate(list, 0);
    EXPECT_EQ(a->transform().translate().x, 1.0) << "a pose without frames does nothing";
    // With no frames the pose is passed over before its arrangement is made, so the work is still
    // marked as due.
    EXPECT_TRUE(f.pose.isModified());

    // One frame: the action has run its course at that frame.
    f.pose.setFrames(0, 1);
    f.pose.action().actionType = AnimPathAction::PoseSpin;
    f.pose.action().amount1 = 90;
    f.pose.prepareAtTime(0, false, false);
    EXPECT_NEAR(a->transform().rotate().y, 90.0, 1e-9);
    EXPECT_EQ(a->transform().translate().x, 5.0);
}

TEST(PosePlacement, StartsTweaksAndGroupedElements) {
    PoseFixture f;
    f.pose.setFrames(0, 11);
    f.pose.action().actionType = AnimPathAction::PosePitch;
    f.pose.action().amount1 = 100;
    ObjectP* a = f.add("A", placed({}, {5, 0, 0}));
    ObjectP* b = f.add("B", placed({}, {7, 0, 0}));
    // The new start has dropped the sample that the fixture added, so the sample at x = 5 is
    // appended again. Start and sample now differ, -3 against 5, and the x value tells which one
    // was used.
    f.pose.elementCaches()[0]->setStartTransform(placed({}, {-3, 0, 0}));
    f.pose.elementCaches()[0]->appendSample(placed({}, {5, 0, 0}));
    f.pose.elementCaches()[0]->setTweak(placed({}, {0, 2, 0}));
    // Object B keeps its own cache but is now also a member of a group, which is enough to take it
    // out of the action.
    f.pose.addGroup("G")->addMember(b);
    f.pose.prepareAtTime(10, true, false);
    EXPECT_EQ(a->transform().translate().x, -3.0) << "at the start";
    EXPECT_EQ(a->transform().translate().y, 0.0) << "without the tweak";
    f.pose.prepareAtTime(10, true, true);
    EXPECT_EQ(a->transform().translate().y, 2.0) << "with the tweak";
    // Frame 10 is the last of the 11, so the progress is 1 and the pitch reaches its full 100
    // degrees about x.
    f.pose.prepareAtTime(10, false, false);
    EXPECT_NEAR(a->transform().rotate().x, 100.0, 1e-9);
    EXPECT_EQ(b->transform().rotate().x, 0.0) << "a grouped object is moved by its group's cache, not the action";
}

TEST(PosePlacement, TweaksRecordedFromTheSceneUndoThePosesOwnPlacement) {
    PoseFixture f;
    f.pose.setFrames(0, 10);
    ObjectP* a = f.add("A", placed({}, {5, 0, 0}, {}, {2, 2, 2}));
    DynArray<SceneMember*> objects;
    objects.append(a);
    // The object is set by hand, as if it had been moved in the scene. The expected tweak is what
    // remains once the sample is taken out: 8 - 5 = 3 for the translation, 30 - 0 for the
    // rotation, and for the scale 4 / 2 = 2 and 1 / 2 = 0.5.
    a->transform() = placed({}, {8, 1, 0}, {0, 0, 30}, {4, 1, 2});
    f.pose.evaluateObjects(3, &objects, nullptr, true);
    const Transform& tweak = f.pose.elementCaches()[0]->tweak();
    EXPECT_EQ(tweak.translate().x, 3.0);
    EXPECT_EQ(tweak.rotate().z, 30.0);
    EXPECT_EQ(tweak.scale().x, 2.0);
    EXPECT_EQ(tweak.scale().y, 0.5);

    // A placement flattened to nothing on one axis cannot divide: the object's scale is taken as it is.
    f.pose.elementCaches()[0]->clearSamples();
    f.pose.elementCaches()[0]->appendSample(placed({}, {5, 0, 0}, {}, {0, 1, 1}));
    // Set back to none, so that the 4 expected below can only come from the second recording and
    // not from a tweak left over.
    f.pose.elementCaches()[0]->setTweak(Transform());
    f.pose.evaluateObjects(3, &objects, nullptr, true);
    EXPECT_EQ(f.pose.elementCaches()[0]->tweak().scale().x, 4.0);

    // With the last flag false the same call records starts instead of tweaks, and takes the
    // object's placement whole: x is 8, with nothing subtracted.
    f.pose.evaluateObjects(3, &objects, nullptr, false);
    EXPECT_EQ(f.pose.elementCaches()[0]->startTransform().translate().x, 8.0);
    EXPECT_EQ(f.pose.elementCaches()[0]->sampleCount(), 0) << "a new start drops the samples";
}

// Knuth's subtractive generator as GSL's ran3 draws it (see PathActionTest): the first value of a seed.
double ran3First(gsl_rng* rng, int32_t seed) {
    // The seed is negated in unsigned arithmetic, where going below zero wraps around in a defined
    // way.
    gsl_rng_set(rng, 0ul - static_cast<unsigned long>(seed));
    // The generator draws whole numbers below a thousand million, so the factor turns them into a
    // fraction of 1.
    return static_cast<double>(gsl_rng_get(rng)) * 1e-9;
}

// The shuffled order of n positions as the oracle draws it.
std::vector<int> oracleShuffle(int n, int32_t seed, int type) {
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    gsl_rng* rng = gsl_rng_alloc(gsl_rng_ran3);
    double value = ran3First(rng, seed + 1);
    int k = 0;
    for (int j = 0; j < n; ++j) {
        // The counter k is the position within the block. The first position of a block has
        // nothing before it to swap with, so it draws no number, and the sequence of values does
        // not advance there.
        if (type > 0 && k == type) {
            k = 0;
        } else if (k > 0) {
            // Each number is the first one of a new seed made from the number before. The whole
            // chain therefore depends on the starting seed alone.
            value = ran3First(rng, static_cast<int32_t>(value * 1000000.0));
            // Gives a step back between 0 and k for a fraction below 1, which keeps j - d inside
            // the block. With k = 2 and a value of 0.5 the step is the whole part of 1.5, so
            // position j swaps with the one just before it. The value is narrowed to float first,
            // which can decide cases close to a whole number.
            const int d = static_cast<int>(static_cast<float>(value) * (k + 1));
            if (d != 0) std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(j - d)]);
        }
        ++k;
    }
    gsl_rng_free(rng);
    return order;
}

TEST(PoseEvaluation, TheShuffleIsGslsRan3AndEveryElementKeepsAPlaceOfItsOwn) {
    const struct {
        int32_t seed;
        int type;
    } cases[] = {{7, -1}, {1234, -1}, {99, 3}, {5, 1}, {31, 2}};
    const char* names[] = {"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7"};
    for (const auto& c : cases) {
        PoseFixture f;
        f.pose.setFrames(0, 10);
        // The elements stand 10 apart, so after the shuffle an element's x value tells which place
        // it was given.
        for (int i = 0; i < 8; ++i) f.add(names[i], placed({}, {10.0 * i, 0, 0}));
        f.pose.settings().shuffleSeed = c.seed;
        f.pose.settings().shuffleType = c.type;
        // Evaluating makes the arrangement anew for a pose marked as modified, and takes the mark
        // off again, as checked below.
        f.pose.setModified(true);
        DynArray<AnimTrackSegment*> list;
        list.append(&f.pose);
        // Whatever else draws numbers in between must not change the shuffle.
        seededRandom(4242);
        f.pose.evaluate(list, 0);
        EXPECT_FALSE(f.pose.isModified());
        const std::vector<int> order = oracleShuffle(8, c.seed, c.type);
        for (int k = 0; k < 8; ++k) {
            // The order lists, for each place k, the element that lands there. That element's
            // sample must then stand at 10 * k, and as each k is visited once, no place is used
            // twice.
            const AnimElementCache* moved = f.pose.elementCaches()[order[static_cast<size_t>(k)]];
            ASSERT_EQ(moved->sampleCount(), 1);
            EXPECT_EQ(moved->sampleAt(0)->translate().x, 10.0 * k) << "seed " << c.seed << " type " << c.type;
        }
        if (c.type == 1) {
            for (int k = 0; k < 8; ++k) EXPECT_EQ(order[static_cast<size_t>(k)], k) << "blocks of one never swap";
        }
    }
}

// Two clocks with fixed but different readings. A seed taken from the clock shows up as 777 or
// 31337, which makes it easy to tell from a stored one.
uint32_t fixedClock() {
    return 777;
}

uint32_t otherClock() {
    return 31337;
}

// A stored seed of 0 is a seed like any other: a pose read from a file shuffles the same way whatever the clock
// says, and evaluating it never writes a seed into the project.
TEST(PoseEvaluation, AZeroSeedIsUsedAsStoredWhateverTheClock) {
    const char* names[] = {"E0", "E1", "E2", "E3", "E4", "E5"};
    // Empty on the first pass, which fills it; the second pass, under the other clock, is compared
    // with it.
    std::vector<double> firstRun;
    for (AnimPathAction::TickClock clock : {fixedClock, otherClock}) {
        PoseFixture f;
        f.pose.setTickClock(clock);
        f.pose.setFrames(0, 10);
        for (int i = 0; i < 6; ++i) f.add(names[i], placed({}, {10.0 * i, 0, 0}));
        // Shuffling and random distance are both switched on, while their seeds are left at 0, so
        // each seed gets its chance to be replaced by the clock.
        f.pose.settings().shuffleType = -1;
        f.pose.settings().randomizeDistance = 5;
        f.pose.setModified(true);
        DynArray<AnimTrackSegment*> list;
        list.append(&f.pose);
        f.pose.evaluate(list, 0);
        EXPECT_EQ(f.pose.settings().shuffleSeed, 0);
        EXPECT_EQ(f.pose.settings().randomizeSeed, 0);
        std::vector<double> run;
        for (int i = 0; i < 6; ++i) run.push_back(f.pose.elementCaches()[i]->sampleAt(0)->translate().x);
        if (firstRun.empty())
            firstRun = run;
        else
            EXPECT_EQ(run, firstRun) << "the same arrangement under another clock";
    }
}

TEST(PoseEvaluation, AZeroShuffleSeedShufflesAsTheOracleDoesWithSeedZero) {
    const char* names[] = {"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7"};
    PoseFixture f;
    f.pose.setTickClock(fixedClock);
    f.pose.setFrames(0, 10);
    for (int i = 0; i < 8; ++i) f.add(names[i], placed({}, {10.0 * i, 0, 0}));
    f.pose.settings().shuffleType = -1;
    f.pose.setModified(true);
    DynArray<AnimTrackSegment*> list;
    list.append(&f.pose);
    f.pose.evaluate(list, 0);
    // The oracle adds one to the seed before its first draw, so a stored 0 starts the chain at 1
    // like any other seed would start at its successor.
    const std::vector<int> order = oracleShuffle(8, 0, -1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(f.pose.elementCaches()[order[static_cast<size_t>(k)]]->sampleAt(0)->translate().x, 10.0 * k);
}

// The user's new pose draws its seeds once, and keeps seeds it already has.
TEST(PoseEvaluation, ANewPoseDrawsItsSeedsOnce) {
    PoseFixture f;
    f.pose.setTickClock(fixedClock);
    f.pose.drawSeeds();
    EXPECT_EQ(f.pose.settings().shuffleSeed, 777);
    EXPECT_EQ(f.pose.settings().randomizeSeed, 777);
    // By now both seeds are 777 and no longer 0, so drawing again under a clock that reads 31337
    // must leave them as they are.
    f.pose.setTickClock(otherClock);
    f.pose.drawSeeds();
    EXPECT_EQ(f.pose.settings().shuffleSeed, 777);
    EXPECT_EQ(f.pose.settings().randomizeSeed, 777);
}

TEST(PoseEvaluation, ThreeCubesOnALineLandWhereTheLayoutPutsThem) {
    PoseFixture f;
    f.pose.setFrames(0, 30);
    // All three start at the same point, so any distance between them afterwards is the work of
    // the layout.
    for (const char* name : {"A", "B", "C"}) f.add(name, placed({}, {0, 0, 0}));
    f.pose.settings().distributeType = AnimPoseSettings::HorizontalLine;
    f.pose.settings().distributeParam1 = 1;
    f.pose.settings().distributeSize = 100;
    f.pose.settings().distributeParam2b = 360;
    f.pose.setModified(true);
    DynArray<AnimTrackSegment*> list;
    list.append(&f.pose);
    f.pose.evaluate(list, 0);
    const double expected[] = {-49.0, 0.0, 49.0}; // width 2: -50 + w/2, 0, 50 - w/2
    for (int i = 0; i < 3; ++i) {
        const Transform* sample = f.pose.elementCaches()[i]->sampleAt(0);
        ASSERT_NE(sample, nullptr);
        // Pivot and translation are added because the layout may divide the position between them;
        // only the sum says where the element stands.
        EXPECT_NEAR(sample->pivot().x + sample->translate().x, expected[i], 1e-9);
    }
    f.pose.prepareAtTime(15, false, false);
    // Carries the layout through to the scene: row 3 of the matrix holds the translation, and with
    // no action set the object stays at its sample at frame 15.
    EXPECT_NEAR(f.objects[2]->worldMatrix().m[3][0], 49.0, 1e-9);
}

TEST(PoseEvaluation, ACameraPoseOnlyRecordsTheCamera) {
    SceneX scene;
    auto* camera = new CameraX(&scene, "Cam");
    camera->transform().setTranslate(Vector3(1, 2, 3));
    AnimPose pose(&scene, nullptr);
    pose.setFrames(0, 5);
    pose.addElementCache()->setCamera(camera);
    // A shuffle is asked for, but the pose holds only a camera. Evaluating must still finish, take
    // the modified mark off and leave the one sample that no line here has added.
    pose.settings().shuffleType = -1;
    pose.setModified(true);
    DynArray<AnimTrackSegment*> list;
    list.append(&pose);
    pose.evaluate(list, 0);
    EXPECT_FALSE(pose.isModified());
    ASSERT_EQ(pose.elementCaches()[0]->sampleCount(), 1);
    const Transform* sample = pose.elementCaches()[0]->sampleAt(0);
    EXPECT_TRUE(sample->equals(camera->transform())) << "the camera's placement at the pose's start";
}

TEST(PosePlacements, EveryCacheResetsToItsOwnIdentity) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    ObjectP* a = ObjectP::createCubeObject(&scene, "A", 2, 2, 2);
    a->transform().setTranslate(Vector3(30, 0, 0));
    auto* node = new Group(&scene, "G");
    pose.addElementCache()->setObject(a);
    AnimElementCache* groupCache = pose.addElementCache();
    groupCache->setGroup(node);
    // The group's cache has no object whose bounds could give a pivot. The odd pivot of 9 shows
    // that its start is left as it is instead of being overwritten with a default.
    groupCache->setStartTransform(placed({9, 9, 9}, {1, 1, 1}));
    pose.resetElementsToIdentity();
    EXPECT_EQ(a->transform().translate().x, 0.0);
    // Measured after the reset, when the cube is back at the origin. Taken earlier, the centre
    // would include the old shift of 30 and not match the pivot stored in the start.
    const Vector3 centre = a->hierarchyBounds(0, false, nullptr).center();
    EXPECT_EQ(pose.elementCaches()[0]->startTransform().pivot().x, centre.x);
    EXPECT_EQ(pose.elementCaches()[0]->startTransform().pivot().y, centre.y);
    EXPECT_EQ(groupCache->startTransform().pivot().x, 9.0) << "no object: the cache keeps its own start";

    pose.elementCaches()[0]->setStartTransform(placed({}, {4, 5, 6}));
    pose.moveGlyphStartsToTweaks();
    EXPECT_EQ(pose.elementCaches()[0]->tweak().translate().x, 0.0) << "a cube is no glyph";

    a->transform().setTranslate(Vector3(3, 0, 0));
    // Takes the object's present placement, x = 3, as the new start. Since a new start empties the
    // samples, the single sample counted below was added by this call.
    pose.captureStartsAsSamples();
    EXPECT_EQ(pose.elementCaches()[0]->startTransform().translate().x, 3.0);
    EXPECT_EQ(pose.elementCaches()[0]->sampleCount(), 1);
    // The flags decide where the placement goes. With only the third one true it becomes the tweak
    // and the start stays; in the call below, the first and the last send it to the start and set
    // the tweak back to none.
    pose.storeElementPlacement(a, placed({}, {0, 0, 7}), false, false, true, false);
    EXPECT_EQ(pose.elementCaches()[0]->tweak().translate().z, 7.0);
    pose.storeElementPlacement(a, placed({}, {0, 8, 0}), true, false, false, true);
    EXPECT_EQ(pose.elementCaches()[0]->startTransform().translate().y, 8.0);
    EXPECT_EQ(pose.elementCaches()[0]->tweak().translate().z, 0.0);
}

TEST(PoseDistributionScale, AHundredThousandElementsWrapAroundACylinder) {
    constexpr int kCount = 100000;
    // Given its full size at once, because the elements keep pointers to these transforms; a
    // vector that grew while being filled would move them and leave the pointers dangling.
    std::vector<Transform> transforms(kCount, Transform("trs", "xyz"));
    DynArray<DistributionElement> elements;
    elements.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        DistributionElement el;
        // Lays the elements out in rows of 300: the remainder is the column and the whole-number
        // quotient the row, so element 997 stands in column 97 of row 3.
        transforms[static_cast<size_t>(i)].setTranslate(Vector3(i % 300, i / 300, 0));
        el.transform = &transforms[static_cast<size_t>(i)];
        el.parentBox.extendByPoint(Vector3(i % 300, i / 300, 0));
        el.size = Vector3(1, 1, 1);
        elements.append(el);
    }
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::Cylinder;
    s.distributeSize = 30;
    s.globalScale = Vector3(50, 50, 50);
    DistributionContext context;
    // A fixed origin replaces a centre worked out from real objects, as these elements have none
    // in a scene.
    context.centreOfElements = []() { return Vector3(); };
    distributeElements(elements, s, context, Vector3());
    // Checks 101 of the elements, from 0 to 99700. The step of 997 shares no factor with the row
    // length of 300, so the samples fall in different columns rather than repeating a few. The
    // positions are not compared, only tested for values that are infinite or no number.
    for (int i = 0; i < kCount; i += 997)
        for (const auto& row : transforms[static_cast<size_t>(i)].matrix().m)
            for (double v : row) ASSERT_TRUE(std::isfinite(v));
}

} // namespace
