// The launch windows of a transition's elements: overlap, gaps, clumps and the launch orders, with the random
// draws checked against GSL's ran3 (Knuth's subtractive generator).
#include <gtest/gtest.h>
#include <gsl/gsl_rng.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "animation/TransitionTiming.h"
#include "tests/animation/TransitionTestSupport.h"

namespace {

// GSL's ran3 seeds by subtracting where ours adds, so the seed is handed over negated (unsigned arithmetic).
double ran3First(gsl_rng* rng, int32_t seed) {
    gsl_rng_set(rng, 0ul - static_cast<unsigned long>(seed));
    // The generator works with integers modulo 1e9, so this factor brings the draw into the range
    // 0 to 1.
    return static_cast<double>(gsl_rng_get(rng)) * 1e-9;
}

// The draw after seeding: the seeding draw's value, taken to six decimals, seeds the next one.
double ran3AfterSeed(gsl_rng* rng, int32_t seed) {
    const double first = ran3First(rng, seed);
    // A first draw of 0.123456789 becomes 123456.789 and is cut, not rounded, to the seed 123456.
    // The result goes through float because the tests compare within 1e-12, and a draw left in
    // double precision would miss by more than that.
    return static_cast<float>(ran3First(rng, static_cast<int32_t>(first * 1000000.0)));
}

// Elements stand one unit apart along x, all at the same depth. Two rows that differ in z alone
// give the transition a plain move between its poses.
std::vector<Transform> row(int count, double z) {
    std::vector<Transform> out;
    for (int i = 0; i < count; ++i) out.push_back(placement({double(i), 0, z}));
    return out;
}

// pose - transition - pose over `count` elements, rebuilt with the sequence's settings.
struct Built {
    // The segments hold the address of the scene inside this object. Keeping it on the heap leaves
    // that address unchanged when a Built is moved, and the transition pointer is valid as long as
    // the Built lives.
    std::unique_ptr<TransitionScene> scene;
    AnimTransition* transition = nullptr;
};
Built build(int count, int duration, const AnimSequenceParams& sequence) {
    Built b;
    b.scene = std::make_unique<TransitionScene>(count);
    b.scene->addPose(row(count, 0));
    b.transition = b.scene->addTransition(duration);
    b.scene->addPose(row(count, -10));
    b.transition->sequence = sequence;
    // The settings must be in place before the evaluate, which rebuilds the windows and orders of
    // a modified transition. A later change to the sequence needs the flag set again.
    b.transition->setModified(true);
    // EXPECT and not ASSERT, since gtest's fatal checks need a function that returns void.
    EXPECT_EQ(b.transition->evaluate(b.scene->segments, 1), 0);
    return b;
}

} // namespace

TEST(TransitionTiming, EdgeCases) {
    // Overlap 100 means no overlap in time: four elements take a quarter each, so element 2 runs
    // from 2/4 to 3/4. Overlap 0 starts them together.
    struct Case {
        const char* what;
        int count, duration;
        double overlap;
        int element;
        double start, end;
    } cases[] = {
        {"overlap 0: every element over the whole segment", 4, 20, 0, 2, 0.0, 1.0},
        {"overlap 100: one after another", 4, 20, 100, 2, 0.5, 0.75},
        {"overlap 100: the last", 4, 20, 100, 3, 0.75, 1.0},
        {"a single launching element runs 0 to 1", 1, 20, 100, 0, 0.0, 1.0},
        {"a single launching element at overlap 50", 1, 20, 50, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        AnimSequenceParams sequence;
        sequence.overlap = c.overlap;
        Built b = build(c.count, c.duration, sequence);
        EXPECT_NEAR(b.transition->startTimes()[c.element], c.start, 1e-12) << c.what;
        EXPECT_NEAR(b.transition->endTimes()[c.element], c.end, 1e-12) << c.what;
    }
}

TEST(TransitionTiming, ProgressAtTheFramesOfTheSegment) {
    AnimSequenceParams sequence;
    // A one-frame transition stands half way at its only frame.
    Built one = build(2, 1, sequence);
    EXPECT_DOUBLE_EQ(one.transition->elementProgress(one.transition->frameStart(), 0).eased, 0.5);
    // Without eases the eased progress is the linear one.
    Built plain = build(2, 9, sequence);
    for (int f = 0; f < 9; ++f) {
        const auto p = plain.transition->elementProgress(plain.transition->frameStart() + f, 1);
        // Nine frames give 0.1 to 0.9. The transition never shows 0 or 1 itself, as those are the
        // poses on either side, and the same rule gives 1/2 for a single frame.
        EXPECT_DOUBLE_EQ(p.eased, (f + 1) / 10.0);
        EXPECT_DOUBLE_EQ(p.action, p.eased);
    }
}

TEST(TransitionTiming, GapsStayInsideTheSegmentAndFollowRan3) {
    gsl_rng* rng = gsl_rng_alloc(gsl_rng_ran3);
    AnimSequenceParams sequence;
    sequence.overlap = 60;
    sequence.startGaps = 100;
    sequence.endGaps = 40;
    const int count = 9, duration = 30;
    Built b = build(count, duration, sequence);
    const double step = launchStepOf(count, duration, 60);
    for (int p = 0; p < count; ++p) {
        const LaunchWindow plain = launchWindowOf(p, count, duration, 60);
        // Starts and ends draw from separate seeds made from the position alone, so a window's
        // shift does not depend on the elements handled before it.
        const double rs = ran3AfterSeed(rng, p + 1000), re = ran3AfterSeed(rng, p + 2000);
        const double start = std::clamp(plain.start + (0.5 - rs) * step, 0.0, 1.0);
        // The draw is scaled by endGaps / 100 before it is taken from 0.5. With 40 the shift lies
        // between 0.1 and 0.5 of a step, so ends only move later, while starts at 100 may move
        // half a step either way.
        const double end = std::clamp(plain.end + (0.5 - re * 0.4) * step, 0.0, 1.0);
        EXPECT_NEAR(b.transition->startTimes()[p], start, 1e-12) << p;
        EXPECT_NEAR(b.transition->endTimes()[p], end, 1e-12) << p;
        EXPECT_GE(b.transition->startTimes()[p], 0.0);
        EXPECT_LE(b.transition->endTimes()[p], 1.0);
        EXPECT_LE(std::fabs(b.transition->startTimes()[p] - plain.start), step * 0.5 + 1e-12);
    }
    gsl_rng_free(rng);
}

TEST(TransitionTiming, ClumpsOfTwoHoldOneOrTwoElements) {
    gsl_rng* rng = gsl_rng_alloc(gsl_rng_ran3);
    AnimSequenceParams sequence;
    sequence.overlap = 100;
    sequence.clumps = 2;
    const int count = 12;
    Built b = build(count, 40, sequence);
    int p = 0;
    while (p < count) {
        // The draw is mapped to 0.75 to 1.25 and multiplied by the clump setting. A draw of 0.4
        // gives 0.95 * 2 = 1.9, cut to 1; a draw of 0.6 gives 1.05 * 2 = 2.1, cut to 2. The seed
        // uses the position where the clump begins.
        const int size = static_cast<int>((ran3AfterSeed(rng, p + 100000) * 0.5 + 0.75) * 2);
        ASSERT_GE(size, 1);
        ASSERT_LE(size, 2);
        const double first = launchWindowOf(p, count, 40, 100).start;
        EXPECT_NEAR(b.transition->startTimes()[p], first, 1e-12);
        // The last clump may be drawn larger than the elements left, so the walk also stops at the
        // count.
        for (int k = 1; k < size && p + k < count; ++k) {
            const double own = launchWindowOf(p + k, count, 40, 100).start;
            // A follower keeps a quarter of its distance to the clump's first element. With own
            // starts of 0 and 0.08 the second one launches at 0.02.
            EXPECT_NEAR(b.transition->startTimes()[p + k], first + (own - first) * 0.25, 1e-12);
        }
        p += size;
    }
    // One or less: no clumps.
    sequence.clumps = 1;
    Built none = build(count, 40, sequence);
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(none.transition->startTimes()[i], launchWindowOf(i, count, 40, 100).start, 1e-12);
    gsl_rng_free(rng);
}

TEST(TransitionTiming, RandomOrderIsTheRan3Shuffle) {
    gsl_rng* rng = gsl_rng_alloc(gsl_rng_ran3);
    AnimSequenceParams sequence;
    sequence.launchType = AnimSequenceParams::Random;
    sequence.launchSeed = 31337;
    const int count = 10;
    Built b = build(count, 20, sequence);
    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i) expected[i] = i;
    // The shuffle is seeded with the launch seed plus one. After that the draws form a chain, each
    // seeding the next by its six decimals, so one extra or missing draw changes the rest of the
    // order.
    double value = ran3First(rng, 31337 + 1);
    for (int j = 1; j < count; ++j) {
        value = static_cast<float>(ran3First(rng, static_cast<int32_t>(value * 1000000.0)));
        // For a draw below 1, k runs from 0 to j and counts back from j. At j = 3 a draw of 0.6
        // gives 2.4, so k = 2 and places 3 and 1 are swapped.
        const int k = static_cast<int>(value * (j + 1));
        if (k != 0) std::swap(expected[j], expected[j - k]);
    }
    ASSERT_EQ(b.transition->launchOrder().count(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(b.transition->launchOrder()[i], expected[i]) << i;
    for (int i = 0; i < count; ++i) EXPECT_EQ(b.transition->processingOrder()[i], expected[i]);
    EXPECT_EQ(b.transition->sequence.launchSeed, 31337);
    gsl_rng_free(rng);
}

TEST(TransitionTiming, SelectionKeepsAStoredOrderAndBirthRecomputesIt) {
    for (auto type : {AnimSequenceParams::Selection, AnimSequenceParams::Birth}) {
        AnimSequenceParams sequence;
        sequence.launchType = type;
        Built b = build(4, 20, sequence);
        auto& order = b.transition->launchOrderList();
        // The build has already evaluated once and filled the list, so it is emptied before the
        // new order goes in. The second evaluate then meets an order that differs from the one it
        // would compute.
        order.setCount(0);
        for (int i : {2, 0, 3, 1}) order.append(i);
        b.transition->setModified(true);
        ASSERT_EQ(b.transition->evaluate(b.scene->segments, 1), 0);
        const bool kept = type == AnimSequenceParams::Selection;
        EXPECT_EQ(b.transition->launchOrder()[0], kept ? 2 : 0);
        EXPECT_EQ(b.transition->processingOrder()[1], kept ? 0 : 1);
        // A seed of 0 or 1 takes the clock at the first rebuild and keeps it.
        EXPECT_EQ(b.transition->sequence.launchSeed, 777);
    }
}

TEST(TransitionTiming, SelectionOrderFollowsTheScene) {
    TransitionScene s(4);
    s.addPose(row(4, 0));
    AnimTransition* t = s.addTransition(20);
    s.addPose(row(4, -5));
    t->sequence.launchType = AnimSequenceParams::RevSelection;
    // The selection is made before the evaluate, which reads it. The last one selected, 3, leads,
    // then 1, and the unselected elements follow in falling order: 2, 0.
    s.scene.addToSelection(s.objects[1], SelectionOptions());
    s.scene.addToSelection(s.objects[3], SelectionOptions());
    t->setModified(true);
    ASSERT_EQ(t->evaluate(s.segments, 1), 0);
    const int expected[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t->launchOrder()[i], expected[i]);
}

TEST(TransitionTiming, DirectionalOrdersSortByTheBoxesAndBreakTiesByTheOtherAxis) {
    // A and B stand level within 0.01, so the other axis decides between them.
    const Vector3 places[] = {{0, 10, 0}, {5, 10.005, 0}, {3, 0, 0}, {-4, 20, 0}};
    struct Case {
        AnimSequenceParams::LaunchType type;
        // From the top, C3 at 20 leads, then C0 and C1 count as level and x puts C0 first, then
        // C2. From the bottom the whole list is reversed, including the tie, so C1 comes before
        // C0.
        int expected[4];
    } cases[] = {
        {AnimSequenceParams::TopBottom, {3, 0, 1, 2}},
        {AnimSequenceParams::BottomTop, {2, 1, 0, 3}},
        {AnimSequenceParams::LeftRight, {3, 0, 2, 1}},
        {AnimSequenceParams::RightLeft, {1, 2, 0, 3}},
    };
    for (const Case& c : cases) {
        // The scene starts empty because the null objects have no extent to sort by. The cubes
        // must be added before the poses and the transition, which make their element caches from
        // the objects present at that moment.
        TransitionScene s(0);
        std::vector<Transform> start, end;
        for (int i = 0; i < 4; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "C%d", i);
            s.objects.push_back(ObjectP::createCubeObject(&s.scene, name, 2, 2, 2));
            s.objects.back()->setParentByName("Title");
            start.push_back(placement(places[i]));
            // Only z differs between the two poses, so the order by x or y is the same at both
            // ends of the transition.
            end.push_back(placement(places[i] + Vector3(0, 0, -30)));
        }
        s.addPose(start);
        AnimTransition* t = s.addTransition(20);
        s.addPose(end);
        t->sequence.launchType = c.type;
        t->setModified(true);
        ASSERT_EQ(t->evaluate(s.segments, 1), 0);
        ASSERT_EQ(t->launchOrder().count(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t->launchOrder()[i], c.expected[i]) << c.type << " at " << i;
    }
}

// Gaps and clumps as a preset file may give them, up to 1e308: every window stays within the segment and the
// clump count stays in range (the sanitizer build sees any overflow).
TEST(TransitionTiming, JitterAtTheEdgesOfTheNumbersKeepsWindowsInTheSegment) {
    const double huge[] = {1.0e308, 1.0e300, INFINITY, 2.5};
    for (const double value : huge) {
        LaunchJitter jitter;
        jitter.startGaps = value;
        jitter.endGaps = value;
        jitter.clumps = value;
        // The walk carries the clump state from one position to the next, so the positions are
        // visited in rising order and each value starts with a fresh walk.
        ClumpWalk walk;
        for (int position = 0; position < 50; ++position) {
            LaunchWindow window = launchWindowOf(position, 50, 100, 50.0);
            jitterLaunch(window, position, launchStepOf(50, 100, 50.0), jitter, walk);
            ASSERT_TRUE(std::isfinite(window.start) && std::isfinite(window.end)) << value << " at " << position;
            EXPECT_GE(window.start, -1e-9);
            EXPECT_LE(window.end, 1.0 + 1e-9);
        }
    }
}
